// SPDX-License-Identifier: MIT
#include "wardrobe/shop_entry.h"

#include <string>

#include "core/button_extension.h"
#include "core/texts.h"
#include "engine/audio_source.h"
#include "engine/log.h"
#include "wardrobe/game.h"

namespace bibo::shop_entry {

namespace {
// Finds, fills and wires up the parts of a shop entry by child position, so the shops need to keep
// only a content object and an index. The lookups pass null along when an object is absent, and
// the steps that change a picture, label, sound or animation then do nothing. Payment also lives
// here, going through the shared Game instance.
template <class C>
C* ComponentOn(eng::Object* o) {
  return o ? o->GetComponent<C>() : nullptr;
}
}  // namespace

eng::Object* Make(eng::Engine& engine, const eng::Template& itemTemplate, eng::Object* content,
                  const eng::SpritePtr& picture, int price) {
  eng::Object* entry = engine.Instantiate(itemTemplate, content);
  if (!entry) return nullptr;
  if (auto* image = ComponentOn<eng::Image>(entry->GetChild(kPicture))) image->SetSprite(picture);
  eng::Object* tag = entry->GetChild(kPrice);
  // The price text sits one level below the tag; an entry lacking it is still returned, just
  // without its price shown.
  if (auto* text = ComponentOn<eng::Text>(tag ? tag->GetChild(0) : nullptr)) text->SetText(std::to_string(price));
  return entry;
}

eng::Object* Part(eng::Object* content, int index, int child) {
  eng::Object* entry = content ? content->GetChild(index) : nullptr;
  return entry ? entry->GetChild(child) : nullptr;
}

eng::Button* ButtonOf(eng::Object* entry, int child) {
  return ComponentOn<eng::Button>(entry ? entry->GetChild(child) : nullptr);
}

void ShowPurchased(eng::Button* buyButton) {
  if (!buyButton) return;
  buyButton->SetInteractable(false);
  if (auto* label = ComponentOn<eng::Text>(buyButton->object().GetChild(0))) label->SetText(Tr("PURCHASED"));
}

void Cheer(eng::Object* content, int index) {
  eng::Object* cheer = Part(content, index, kCheer);
  // Sound and stars are looked up separately on the same child, so either one works without the
  // other.
  if (auto* sound = ComponentOn<eng::AudioSource>(cheer)) sound->Play();
  if (auto* stars = ComponentOn<eng::Animator>(cheer)) stars->SetTrigger("Sparkle");
}

void BindButtons(eng::Object* entry, int index, const eng::Component& owner, std::function<void(int)> buy,
                 std::function<void(int)> pick) {
  // The index is fixed at binding time, so entries must keep their order for a press to reach the
  // right item.
  ButtonExtension::AddEventListener<int>(ButtonOf(entry, kBuy), index, std::move(buy), owner);
  ButtonExtension::AddEventListener<int>(ButtonOf(entry, kPicture), index, std::move(pick), owner);
}

void OfferSelect(eng::Button* select, int purchased, int used, const eng::Component& owner,
                 std::function<void()> wear) {
  if (!select) return;
  eng::Object& o = select->object();
  if (purchased == 1 && used == 0) {
    o.SetActive(true);
    select->SetInteractable(true);
    // The button is shared by the whole list, so the listener of the item tapped before is dropped
    // first. After taps on items 1 and 6, a press wears only 6.
    select->RemoveListeners(owner);
    select->AddListener(owner, std::move(wear));
  } else if (purchased == 0) {
    select->SetInteractable(false);
    o.SetActive(true);
  } else if (purchased == 1 && used == 1) {
    o.SetActive(false);
  }
}

bool Pay(int price, eng::Animator* noCoins) {
  if (!Game::Instance) return false;  // no keeper in the scene: nothing can be bought
  // The balance is checked before anything is spent: at a price of 30, a balance of 30 pays and
  // leaves 0, while 29 is refused and stays 29.
  if (!Game::Instance->HasEnoughCoins(price)) {
    if (noCoins) noCoins->SetTrigger("NoCoins");
    eng::LogInfo("You don't have enough coins!!");
    return false;
  }
  Game::Instance->UseCoins(price);
  return true;
}

}  // namespace bibo::shop_entry
