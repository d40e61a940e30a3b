// SPDX-License-Identifier: MIT
#pragma once
// Asking before the app closes, so a child mashing keys does not end the session: Escape shows the
// "leave_dialog" template (a canvas holding the buttons "Yes" and "No") above every scene; Yes, or
// Escape again while it shows, leaves; No closes the dialog and play goes on. The window's close button
// leaves at once. In kiosk mode both ask the parental gate instead, and only a grown-up leaves.
#include "engine/handle.h"

namespace eng {
class Engine;
}  // namespace bibo

namespace bibo {

class LeavePrompt {
 public:
  explicit LeavePrompt(eng::Engine& engine) : engine_(engine) {}
  /// Escape: shows the dialog, or leaves when it already shows (or cannot be made). Call between
  /// frames' steps, as input (Engine::QueueInput).
  void Ask();
  /// The window's close button, or the desktop asking the app to end. Call as Ask.
  void Quit();
  /// The user chose to leave: the app's loop ends after this frame.
  bool leaving() const { return leaving_; }

 private:
  void Leave();
  void AskGrownUp();
  eng::Engine& engine_;
  eng::ObjectHandle dialog_;
  bool leaving_ = false;
};

}  // namespace bibo
