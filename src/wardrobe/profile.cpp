// SPDX-License-Identifier: MIT
#include "wardrobe/profile.h"

#include "core/button_extension.h"
#include "core/keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "wardrobe/shop.h"

namespace bibo {

// Lists the friends already bought and lets the child pick one. Two numbers must not be mixed up:
// a position in AvatarsList (stored under kPlayerIndexInList) and the friend's own NoInList
// (stored under kPlayerIndex). Start builds the list from the character shop, Refresh rebuilds it
// and brings the stored position back in line with the friend in play, and OnAvatarClick writes
// both numbers and informs the shop.
Profile* Profile::Instance = nullptr;

void Profile::Describe(eng::TypeBuilder<Profile>& t) {
  t.Field("AvatarUITemplate", &Profile::AvatarUITemplate);
  t.Field("AvatarsScrollView", &Profile::AvatarsScrollView);
  t.Field("ActiveAvatarColor", &Profile::ActiveAvatarColor);
  t.Field("DefaultAvatarColor", &Profile::DefaultAvatarColor);
  t.Field("CurrentAvatar", &Profile::CurrentAvatar);
  t.Field("CurrentAvatarName", &Profile::CurrentAvatarName);
  t.Handler("SelectAvatar", &Profile::SelectAvatar);
  t.Handler("OnAvatarClick", &Profile::OnAvatarClick);
  t.Handler("Refresh", &Profile::Refresh);
}

void Profile::Awake() {
  if (Instance == nullptr)
    Instance = this;
  else
    engine().Destroy(&object());
}

void Profile::OnDestroy() {
  // The profile lives with its scene: the next scene's profile takes over.
  if (Instance == this) Instance = nullptr;
}

void Profile::Start() {
  GetAvailableAvatars();
  newSelectedIndex = 0;
  previousSelectedIndex = 0;
}

void Profile::GetAvailableAvatars() {
  if (!Shop::Instance) {
    eng::LogWarning("Profile: the character shop must be in the scene before the profile starts");
    return;
  }
  auto& settings = engine().settings();
  // Friends not bought are left out, so positions close up: with friends 0, 3 and 5 bought, friend
  // 5 is at position 2.
  for (const Shop::ShopItem& item : Shop::Instance->ShopItemsList)
    if (settings.GetInt(item.AvatarName) == 1) AddAvatar(item.Image, item.AvatarName, item.NoInList);
  SelectAvatar(settings.GetInt(keys::kPlayerIndexInList));
}

void Profile::Refresh() {
  // Friends bought, and a friend chosen in the shop, since the list was built show at once.
  if (AvatarsScrollView) {
    // The loop ends because detaching an entry lowers the child count at once, without waiting for
    // Destroy.
    while (AvatarsScrollView->childCount() > 0) {
      eng::Object* entry = AvatarsScrollView->GetChild(0);
      entry->SetParent(nullptr);  // the new entries take positions 0, 1, ... in this same frame
      engine().Destroy(entry);
    }
  }
  // Emptied to null, not to an empty list: the check below takes null to mean that no friend is
  // bought.
  AvatarsList.reset();
  previousSelectedIndex = 0;
  GetAvailableAvatars();
  if (!AvatarsList) return;
  auto& settings = engine().settings();
  const int stored = settings.GetInt(keys::kPlayerIndexInList);
  const int playing = settings.GetInt(keys::kPlayerIndex);
  for (int k = 0; k < static_cast<int>(AvatarsList->size()); ++k) {
    // Looks for the position of the friend in play. If it is the stored one, GetAvailableAvatars
    // has already selected it.
    if ((*AvatarsList)[k].NoInList != playing || k == stored) continue;
    // The stored entry was highlighted by the rebuild, so it is the one to fade. With 1 stored and
    // the friend in play at 2, entry 1 gets the default colour, entry 2 the active one, and 2 is
    // stored.
    previousSelectedIndex = stored;
    SelectAvatar(k);
    settings.SetInt(keys::kPlayerIndexInList, k);
    break;
  }
}

void Profile::AddAvatar(const eng::SpritePtr& img, const std::string& avatarName, int NoInList) {
  if (!AvatarsList) AvatarsList.emplace();
  AvatarsList->push_back({img, avatarName, NoInList});
  // The friend is in the list by now, so the current picture and name still work without a
  // template or scroll view.
  if (!AvatarUITemplate || !AvatarsScrollView) return;
  g = engine().Instantiate(*AvatarUITemplate, AvatarsScrollView.get());
  if (!g) return;
  eng::Object* picture = g->GetChild(0);
  if (auto* image = picture ? picture->GetComponent<eng::Image>() : nullptr) image->SetSprite(img);
  // The entry's position is bound as a value, and it must match the child order that Tint uses.
  ButtonExtension::AddEventListener<int>(g->GetComponent<eng::Button>(), static_cast<int>(AvatarsList->size()) - 1,
                                         [this](int index) { OnAvatarClick(index); }, *this);
}

void Profile::Tint(int entry, eng::Color color) {
  eng::Object* o = AvatarsScrollView ? AvatarsScrollView->GetChild(entry) : nullptr;
  if (auto* image = o ? o->GetComponent<eng::Image>() : nullptr) image->SetColor(color);
}

void Profile::SelectAvatar(int AvatarIndex) {
  if (!AvatarsList || AvatarIndex < 0 || AvatarIndex >= static_cast<int>(AvatarsList->size())) return;
  newSelectedIndex = AvatarIndex;
  // Default first, active second: when both indexes are the same, the entry ends up highlighted.
  Tint(previousSelectedIndex, DefaultAvatarColor);
  Tint(newSelectedIndex, ActiveAvatarColor);
  const Avatar& avatar = (*AvatarsList)[AvatarIndex];
  if (CurrentAvatar) CurrentAvatar->SetSprite(avatar.Image);
  if (CurrentAvatarName) CurrentAvatarName->SetText(avatar.AvatarName1);
}

void Profile::OnAvatarClick(int AvatarIndex) {
  auto& settings = engine().settings();
  // Must be read before the new position is stored below, or the old entry would keep its
  // highlight.
  previousSelectedIndex = settings.GetInt(keys::kPlayerIndexInList);
  SelectAvatar(AvatarIndex);
  settings.SetInt(keys::kPlayerIndexInList, AvatarIndex);
  if (!AvatarsList || AvatarIndex < 0 || AvatarIndex >= static_cast<int>(AvatarsList->size())) return;
  // From here on the friend's own number counts, as neither the shop nor kPlayerIndex uses list
  // positions.
  const int chosen = (*AvatarsList)[AvatarIndex].NoInList;
  // The shop's in-use mark follows, or its start in the next run would put its own choice back on stage.
  if (Shop::Instance) Shop::Instance->UseFriend(chosen);
  settings.SetInt(keys::kPlayerIndex, chosen);
}

ENG_REGISTER_COMPONENT(Profile)

}  // namespace bibo
