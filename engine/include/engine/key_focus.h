// SPDX-License-Identifier: MIT
#pragma once
// Play without a pointer: a focus that the keys move between the buttons of the screen and that presses
// the focused one. Tab, Down and the arrow in the reading direction go to the next button, Shift+Tab, Up
// and the other arrow to the one before, round at the ends; Return or Space held holds the button down,
// as a finger would; on a slider, Left and Right move it a tenth of the way. The stops are the buttons
// that do something and the sliders that a pointer could press at their centre, not the backdrops other
// buttons lie on, so behind an open panel's cover there are none. They are read in rows from the top, each
// row left to right, or right to left when a canvas holding them says so.
// The ring around the focused button shows from the first key on and hides at the next pointer event, so
// pointer play looks as it always did.
#include <string>
#include <vector>

#include "engine/canvas.h"
#include "engine/handle.h"

namespace eng {

class Engine;
class Object;
struct KeyEvent;

class KeyFocus {
 public:
  explicit KeyFocus(Engine& engine) : engine_(engine) {}

  /// Handles a key of the focus (Tab, the arrows, Return, Keypad Enter, Space); false for any other.
  /// While no ring shows, the first such key only shows it. Wherever the ring goes it clicks softly, and
  /// is traced as "focus" with the button's name and path.
  bool OnKey(const KeyEvent& key);
  /// The button the ring is around, or nullptr while the ring is hidden or the screen has no stop.
  Object* Ringed() const;
  /// Where the ring goes around Ringed(), in screen px.
  ScreenRect RingRect() const;
  /// The screen's stops in reading order.
  std::vector<Object*> Stops() const;
  /// Puts the focus on a button (the answer of a dialog that keeps the child where they are); the ring
  /// goes there if it shows, or at the next key.
  void Focus(Object& button);
  /// Called once a frame before drawing: a focused button that is gone or covered (a panel opened over it)
  /// hands the focus to the screen's first stop.
  void Settle();

 private:
  bool RingShown() const;
  bool IsStop(const Object& o) const;
  void FocusOn(Object* o);
  void ShowFirst();
  /// The ring went to `o`: a soft click, and the trace's "focus".
  void Announce(const Object& o);
  /// The stops, and whether they read right to left.
  std::vector<Object*> Stops(bool* rightToLeft) const;
  void Move(const KeyEvent& key);
  void Press(const std::string& key);
  void Release(const std::string& key);

  Engine& engine_;
  ObjectHandle focused_;
  bool shown_ = false;
  long pointerEventsAtKey_ = 0;  // the ring hides once a pointer event has come after the last key
  ObjectHandle held_;            // the button a key holds down, and that key
  std::string holdingKey_;
};

}  // namespace eng
