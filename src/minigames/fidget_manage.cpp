// SPDX-License-Identifier: MIT
#include "minigames/fidget_manage.h"

#include "core/keys.h"
#include "engine/engine.h"
#include "minigames/shown_entry.h"

namespace bibo {

// Steps through a list of toys by hiding the current entry and showing its neighbour. Both buttons
// go through MoveTo, which checks the range and signals a refresh through the stored settings.
void FidgetManage::Describe(eng::TypeBuilder<FidgetManage>& t) {
  t.Field("fidgetList", &FidgetManage::fidgetList);
  t.Handler("NextFidge", &FidgetManage::NextFidge);
  t.Handler("PrevFidge", &FidgetManage::PrevFidge);
  t.Handler("Refresh", &FidgetManage::Refresh);
}

// Shows the entry at i but hides no other, so the rest must start hidden.
void FidgetManage::Awake() { SetEntryShown(fidgetList, i, true); }

void FidgetManage::MoveTo(int32_t to) {
  // Returns before Refresh, so pressing Next on the last toy leaves the bubbles as they are.
  if (to < 0 || to >= static_cast<int32_t>(fidgetList.size())) return;
  Refresh();
  SetEntryShown(fidgetList, i, false);
  i = to;
  SetEntryShown(fidgetList, i, true);
}

void FidgetManage::NextFidge() { MoveTo(i + 1); }
void FidgetManage::PrevFidge() { MoveTo(i - 1); }
void FidgetManage::Refresh() { engine().settings().SetInt(keys::kRefresh, 1); }

ENG_REGISTER_COMPONENT(FidgetManage)

}  // namespace bibo
