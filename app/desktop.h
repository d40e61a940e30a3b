// SPDX-License-Identifier: MIT
#pragma once
// The windowed app: SDL window, speakers and microphone around the engine's frame loop.
#include "core/grown_up_settings.h"
#include "engine/backend.h"
#include "engine/engine.h"
#include "options.h"
#include "shell/leave_prompt.h"

namespace bibo {

/// Runs the app in a window until the user quits; the process exit code.
int RunDesktop(const Options& options);

/// The window's keys and close button as the app's: keys play the key focus, Escape asks before leaving;
/// the close button leaves at once (in kiosk mode both ask a grown-up).
struct DesktopEvents : eng::WindowListener {
  DesktopEvents(eng::Engine& e, LeavePrompt& l) : engine(e), leave(l) {}
  void OnKey(const eng::KeyEvent& key) override;
  void OnQuitRequested() override;
  eng::Engine& engine;
  LeavePrompt& leave;
};

/// The window fills the screen from the start when the grown-ups' settings say fullscreen or kiosk; in
/// kiosk mode F11 cannot leave it. Follows the kiosk switch for as long as this lives.
class WindowMode {
 public:
  WindowMode(GrownUpSettings& settings, eng::DesktopWindow& window);
  ~WindowMode();
  WindowMode(const WindowMode&) = delete;
  WindowMode& operator=(const WindowMode&) = delete;

 private:
  GrownUpSettings& settings_;
  int listener_ = 0;
};

}  // namespace bibo
