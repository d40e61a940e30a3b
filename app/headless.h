// SPDX-License-Identifier: MIT
#pragma once
// The headless runner: a run without a window, driven by a script of input lines and written out as a
// trace, a log, and dumps of the scene and the store, for tests and tools.
#include "options.h"

namespace bibo {

/// Runs `options.frames` or `options.seconds` of fixed steps headless; the process exit code.
int RunHeadless(const Options& options);

}  // namespace bibo
