// SPDX-License-Identifier: MIT
#pragma once
// The toy carousel: one toy on show at a time, Next and Previous buttons that stop at the ends, and a
// refresh button. Every move and every refresh asks the bubble sheets to come back unpressed.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class FidgetManage : public eng::Behaviour {
 public:
  std::vector<eng::ObjectRef> fidgetList;  ///< the toys; only the current one is active
  int32_t i = 0;                           ///< index of the current toy

  void NextFidge();
  void PrevFidge();
  void Refresh();

  void Awake() override;

  static void Describe(eng::TypeBuilder<FidgetManage>& t);

 private:
  /// Shows toy `to` instead of toy i; nothing when `to` is outside the list.
  void MoveTo(int32_t to);
};

}  // namespace bibo
