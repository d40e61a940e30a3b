// SPDX-License-Identifier: MIT
#pragma once
// The daily play-time limit in the grown-ups' corner: two buttons step it through a few lengths (no
// limit, a quarter of an hour up to three hours) past the parental gate; the value shows between them.
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class PlayTimeSetting : public eng::Behaviour {
 public:
  eng::ObjectRef value;      ///< a Text: "No limit", "30 min"
  eng::ObjectRef less;       ///< the buttons, not pressable while the limit is locked
  eng::ObjectRef more;
  eng::ObjectRef lockBadge;  ///< shown while the limit is locked; may be unset

  void Update() override;
  void Less();
  void More();

  static void Describe(eng::TypeBuilder<PlayTimeSetting>& t);

 private:
  void Step(int direction);
  int shown_ = -1;  // minutes on screen, +100000 when locked
};

}  // namespace bibo
