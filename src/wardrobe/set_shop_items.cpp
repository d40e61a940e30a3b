// SPDX-License-Identifier: MIT
#include "wardrobe/set_shop_items.h"

#include "core/keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "wardrobe/wardrobe_category.h"

namespace bibo {

// Keeps the character's accessory objects in step with the settings store. Awake puts the worn and
// try-on keys in order, then Update picks which of the two sets of keys feeds Apply, the one step
// that switches objects on and off. The flag x links the frames: each frame with the shop open
// sets it again, so the worn keys are applied once after closing and not on every frame.
void SetShopItems::Describe(eng::TypeBuilder<SetShopItems>& t) {
  t.Field("hatList", &SetShopItems::hatList);
  t.Field("glassesList", &SetShopItems::glassesList);
  t.Field("hairList", &SetShopItems::hairList);
  t.Field("scarfList", &SetShopItems::scarfList);
  t.Handler("ShowHat", &SetShopItems::ShowHat);
  t.Handler("ShowGlasses", &SetShopItems::ShowGlasses);
  t.Handler("ShowHair", &SetShopItems::ShowHair);
  t.Handler("ShowScarf", &SetShopItems::ShowScarf);
  t.Handler("SetHat", &SetShopItems::SetHat);
  t.Handler("SetGlasses", &SetShopItems::SetGlasses);
  t.Handler("SetHair", &SetShopItems::SetHair);
  t.Handler("SetScarf", &SetShopItems::SetScarf);
}

void SetShopItems::Awake() {
  x = 1;
  // If no OpenShop is found, Update takes its closed path, so the worn items still appear and
  // try-on is never shown.
  if (eng::Object* o = engine().Find("OpenCloseShop")) openshopScript = o->GetComponent<OpenShop>();
  if (!openshopScript)
    eng::LogWarning("SetShopItems: the stage needs an object named \"OpenCloseShop\" with an OpenShop behaviour");
  // What the child chose stays on; a place never chosen starts bare (the talk-back mode may dress it).
  // Try-on starts from what is worn.
  auto& settings = engine().settings();
  for (const WardrobeCategory* c : WardrobeCategory::All()) {
    if (!c->Chosen(settings)) settings.SetInt(c->wornKey, c->noneValue);
    // Copied after the reset above, so a hat never chosen gets 12 in both keys, while a chosen
    // hair 2 is kept and becomes the try-on value too.
    settings.SetInt(c->tryOnKey, settings.GetInt(c->wornKey));
  }
}

void SetShopItems::Update() {
  if (openshopScript && openshopScript->shopOpen) {
    ShowHat();
    ShowGlasses();
    ShowHair();
    ShowScarf();
    x = 1;
  } else if (x == 1) {
    SetHat();
    SetGlasses();
    SetHair();
    SetScarf();
    x = 0;
  }
}

void SetShopItems::Apply(std::string_view key, const std::vector<eng::ObjectRef>& list) {
  int value = engine().settings().GetInt(key);
  // The none value matches no index: with 12 hats, i runs from 0 to 11, so a stored 12 switches
  // them all off.
  for (int i = 0; i < static_cast<int>(list.size()); ++i)
    if (eng::Object* o = list[i].get()) o->SetActive(i == value);
}

void SetShopItems::ShowHat() { Apply(kHats.tryOnKey, hatList); }
void SetShopItems::ShowGlasses() { Apply(kGlasses.tryOnKey, glassesList); }
void SetShopItems::ShowHair() { Apply(kHair.tryOnKey, hairList); }
void SetShopItems::ShowScarf() { Apply(kScarves.tryOnKey, scarfList); }
void SetShopItems::SetHat() { Apply(kHats.wornKey, hatList); }
void SetShopItems::SetGlasses() { Apply(kGlasses.wornKey, glassesList); }
void SetShopItems::SetHair() { Apply(kHair.wornKey, hairList); }
void SetShopItems::SetScarf() { Apply(kScarves.wornKey, scarfList); }

ENG_REGISTER_COMPONENT(SetShopItems)

}  // namespace bibo
