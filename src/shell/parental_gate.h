// SPDX-License-Identifier: MIT
#pragma once
// A check before anything leaves the app (a web or store page, a mail, an advert's page) or a grown-up
// setting changes, that a small child cannot pass by tapping at random but a reading grown-up can: three
// numbers written in words are to be tapped in order on a keypad of 1 to 9. A wrong key closes the gate;
// after three wrong answers in a row the gate pauses for 5 s before it asks again. On unless the
// grown-ups' settings turn it off.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class GateVisit;

class ParentalGate : public eng::Behaviour {
 public:
  eng::ObjectRef question;  ///< the Text that asks for the numbers
  eng::ObjectRef keypad;    ///< the keys' parent; its keys cannot be pressed during a pause

  /// Runs `pass` at once when the gate is off or the asker's panel was passed a moment ago (GateVisit);
  /// otherwise shows the gate and runs `pass` only when a grown-up passes it, and only while `asker` is
  /// still in the scene. A wrong key or Cancel closes the gate and nothing runs.
  static void Ask(eng::Behaviour& asker, std::function<void()> pass);
  /// The same for what is not a behaviour of the scene (leaving the app, the share sheet): no panel
  /// remembers the pass, and `pass` runs whatever the scene holds by then.
  static void Ask(eng::Engine& engine, std::function<void()> pass);
  /// Opens `url` behind the gate; `opened` runs right after the address was handed on.
  static void OpenThroughGate(eng::Behaviour& asker, std::string url, std::function<void()> opened = {});
  /// True when the grown-ups' settings ask for the gate.
  static bool IsOn();
  /// True when `asker` may go on without the gate now: it is off, or the asker's panel was passed a
  /// moment ago.
  static bool Passes(const eng::Behaviour& asker);
  /// True while a gate is open on the screen.
  static bool Showing(eng::Engine& engine);

  void Key(int digit);
  void Cancel();
  void Update() override;
  /// The numbers asked for, in order (what a grown-up reads in the question).
  const int* asked() const { return asked_; }
  static constexpr int kDigits = 3;

  static void Describe(eng::TypeBuilder<ParentalGate>& t);

  static constexpr int kWrongAnswersBeforePause = 3;
  static constexpr float kPauseSeconds = 5;

 private:
  static void Show(eng::Engine& engine, eng::ObjectHandle asker, GateVisit* visit, std::function<void()> pass);
  void Open(eng::ObjectHandle asker, std::function<void()> pass);
  void ShowQuestion();
  void ShowPause(double seconds);
  void SetKeysPressable(bool pressable);
  void Close(const char* outcome);

  int asked_[kDigits] = {};
  int matched_ = 0;
  bool paused_ = false;
  bool closed_ = false;  // passed, failed or cancelled; gone at the end of the frame
  eng::ObjectHandle asker_;
  std::function<void()> pass_;
};

/// On a grown-ups' panel (the corner): once the gate is passed for something on it, everything else on
/// it goes on without asking for kSeconds, while the panel stays shown; then the gate asks again.
class GateVisit : public eng::Behaviour {
 public:
  static constexpr float kSeconds = 60;
  void OnDisable() override { passed_ = false; }
  /// The gate was passed now.
  void Passed();
  /// Passed less than kSeconds ago, and shown ever since.
  bool Fresh() const;
  static void Describe(eng::TypeBuilder<GateVisit>& t) {}

 private:
  bool passed_ = false;
  double passedAt_ = 0;  // unscaled seconds
};

}  // namespace bibo
