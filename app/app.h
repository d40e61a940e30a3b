// SPDX-License-Identifier: MIT
#pragma once
// Runs the bibo binary: the headless runner, or the desktop app.
namespace bibo {
int RunApp(int argc, char** argv);
}  // namespace bibo
