// SPDX-License-Identifier: MIT
#pragma once
// The app in a web page: the canvas, the browser's speakers and microphone around the engine's frames.
#include "options.h"

namespace bibo {

/// Starts the app in the page; it runs on at the browser's animation frames after this returns.
/// Non-zero when it cannot start (the page then shows why).
int RunWeb(const Options& options);

}  // namespace bibo
