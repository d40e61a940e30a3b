// SPDX-License-Identifier: MIT
#pragma once
// The windowed app: SDL window, speakers and microphone around the engine's frame loop.
#include "options.h"

namespace bibo {

/// Runs the app in a window until the user quits; the process exit code.
int RunDesktop(const Options& options);

}  // namespace bibo
