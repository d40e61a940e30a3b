// SPDX-License-Identifier: MIT
#include "wardrobe/shop_buttons.h"

#include <array>

namespace bibo {

// Switches the shop canvas between its four accessory shops. Button presses and the named handlers
// both end in Open, which works from a position in the fixed order hat, glasses, hair, scarf.
// Unset tabs or shops are skipped.
void ShopButtons::Describe(eng::TypeBuilder<ShopButtons>& t) {
  t.Field("hat", &ShopButtons::hat);
  t.Field("glasses", &ShopButtons::glasses);
  t.Field("hair", &ShopButtons::hair);
  t.Field("scarf", &ShopButtons::scarf);
  t.Field("hatShop", &ShopButtons::hatShop);
  t.Field("glassesShop", &ShopButtons::glassesShop);
  t.Field("hairShop", &ShopButtons::hairShop);
  t.Field("scarfShop", &ShopButtons::scarfShop);
  t.Handler("OpenHat", &ShopButtons::OpenHat);
  t.Handler("OpenGlasses", &ShopButtons::OpenGlasses);
  t.Handler("OpenHair", &ShopButtons::OpenHair);
  t.Handler("OpenScarf", &ShopButtons::OpenScarf);
}

void ShopButtons::Awake() {
  if (hat) hat->AddListener(*this, [this] { OpenHat(); });
  if (glasses) glasses->AddListener(*this, [this] { OpenGlasses(); });
  if (hair) hair->AddListener(*this, [this] { OpenHair(); });
  if (scarf) scarf->AddListener(*this, [this] { OpenScarf(); });
  // Only the tab is changed here, not the shops' visibility, so the scene has to start with the
  // hat shop as the one shown.
  if (hat) hat->SetInteractable(false);
}

void ShopButtons::Open(int index) {
  // Both arrays must keep the order of the numbers passed by OpenHat to OpenScarf. Open(2)
  // disables the hair tab, enables tabs 0, 1 and 3, hides their shops and then shows the hair
  // shop. The index is not checked, so it must be 0 to 3.
  const std::array<eng::Button*, 4> tabs = {hat.get(), glasses.get(), hair.get(), scarf.get()};
  const std::array<eng::Object*, 4> shops = {hatShop.get(), glassesShop.get(), hairShop.get(), scarfShop.get()};
  for (int i = 0; i < 4; ++i) {
    if (tabs[i]) tabs[i]->SetInteractable(i != index);
    // Hide the others first so the shown shop's enable step sees a tidy canvas.
    if (shops[i] && i != index) shops[i]->SetActive(false);
  }
  if (shops[index]) shops[index]->SetActive(true);
}

void ShopButtons::OpenHat() { Open(0); }
void ShopButtons::OpenGlasses() { Open(1); }
void ShopButtons::OpenHair() { Open(2); }
void ShopButtons::OpenScarf() { Open(3); }

ENG_REGISTER_COMPONENT(ShopButtons)

}  // namespace bibo
