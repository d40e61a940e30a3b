// SPDX-License-Identifier: MIT
#include "shell/tab_pages.h"

#include "engine/object.h"
#include "engine/ui.h"

namespace bibo {

// Shows one page and marks its tab in a single pass over the pages, matching the two lists by
// index. OnEnable calls Show(0), so an earlier choice is not kept.
void TabPages::Describe(eng::TypeBuilder<TabPages>& t) {
  t.Field("pages", &TabPages::pages);
  t.Field("tabs", &TabPages::tabs);
  t.Field("onSprite", &TabPages::onSprite);
  t.Field("offSprite", &TabPages::offSprite);
  t.Handler("Show", &TabPages::Show);
}

void TabPages::Show(int page) {
  if (page < 0 || page >= static_cast<int>(pages.size())) return;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    if (pages[i]) pages[i]->SetActive(i == page);
    // The tab list may be shorter than the page list or have unset entries; such pages still
    // switch, without a picture to change.
    auto* image = i < static_cast<int>(tabs.size()) && tabs[i] ? tabs[i]->GetComponent<eng::Image>() : nullptr;
    if (image) image->SetSprite(i == page ? onSprite : offSprite);
  }
}

ENG_REGISTER_COMPONENT(TabPages)

}  // namespace bibo
