// SPDX-License-Identifier: MIT
#pragma once
// A check before anything leaves the app (a web or store page, a mail, the share sheet) that a small
// child cannot pass by tapping at random but a reading grown-up can: three numbers written in words
// are to be tapped in order on a keypad of 1 to 9. Off unless the "parentalGate" setting is 1.
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class ParentalGate : public eng::Behaviour {
 public:
  eng::ObjectRef question;  ///< the Text that asks for the numbers

  /// Runs `pass` at once when the gate is off; otherwise shows the gate and runs `pass` only when a
  /// grown-up passes it, and only while `asker` is still in the scene. A wrong key or Cancel closes
  /// the gate and nothing runs.
  static void Ask(eng::Behaviour& asker, std::function<void()> pass);
  /// Opens `url` behind the gate; `opened` runs right after the address was handed on.
  static void OpenThroughGate(eng::Behaviour& asker, std::string url, std::function<void()> opened = {});
  /// True when the setting asks for the gate.
  static bool IsOn(eng::Engine& engine);

  void Key(int digit);
  void Cancel();

  static void Describe(eng::TypeBuilder<ParentalGate>& t);

 private:
  void Open(eng::ObjectHandle asker, std::function<void()> pass);
  void Close(const char* outcome);

  static constexpr int kDigits = 3;
  int asked_[kDigits] = {};
  int matched_ = 0;
  eng::ObjectHandle asker_;
  std::function<void()> pass_;
};

}  // namespace bibo
