// SPDX-License-Identifier: MIT
#pragma once
// The grown-ups' corner: opens only past the parental gate (its GateVisit then lets the switches,
// sliders and links inside go on without asking again for a minute), shows why changes might not be
// saved, and closes.
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class GrownUpsCorner : public eng::Behaviour {
 public:
  eng::ObjectRef notice;  ///< a Text telling why changes are not saved; may be unset

  void OnEnable() override;
  void Open();
  void Close();

  static void Describe(eng::TypeBuilder<GrownUpsCorner>& t);
};

}  // namespace bibo
