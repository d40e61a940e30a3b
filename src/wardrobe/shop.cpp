// SPDX-License-Identifier: MIT
#include "wardrobe/shop.h"

#include "core/keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "wardrobe/shop_entry.h"

namespace bibo {

// Builds the list of characters from the items set in the scene and the flags in the settings
// store, then handles buying and choosing. Start makes one entry per item in list order, so an
// entry's child index, its item's position and the index bound to its buttons are the same number.
// A tap only sets up the shared select button; the mark moves when that button is pressed. A
// purchase pays first, records the result and then goes through the tap path.
Shop* Shop::Instance = nullptr;

void Shop::ShopItem::Describe(eng::RecordBuilder<ShopItem>& r) {
  r.Field("Image", &ShopItem::Image);
  r.Field("AvatarName", &ShopItem::AvatarName);
  r.Field("AvatarName1", &ShopItem::AvatarName1);
  r.Field("Price", &ShopItem::Price);
  r.Field("NoInList", &ShopItem::NoInList);
  r.Field("isUsed", &ShopItem::isUsed);
}

void Shop::Describe(eng::TypeBuilder<Shop>& t) {
  t.Field("ShopItemsList", &Shop::ShopItemsList);
  t.Field("NoCoinsAnim", &Shop::NoCoinsAnim);
  t.Field("ItemTemplate", &Shop::ItemTemplate);
  t.Field("ShopScrollView", &Shop::ShopScrollView);
  t.Field("ShopPanel", &Shop::ShopPanel);
  t.Field("selectButton", &Shop::selectButton);
  t.Field("shopButton", &Shop::shopButton);
  t.Handler("OpenShop", &Shop::OpenShop);
  t.Handler("CloseShop", &Shop::CloseShop);
}

void Shop::Awake() {
  // The first shop stays as Instance across loads; a later scene's copy destroys its own object
  // and leaves Instance alone.
  if (Instance == nullptr) {
    Instance = this;
    engine().KeepAcrossLoads(&object());
  } else {
    engine().Destroy(&object());
  }
}

void Shop::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the live shop.
  if (Instance == this) Instance = nullptr;
}

void Shop::Start() {
  const int n = static_cast<int>(ShopItemsList.size());
  if (n == 0) return;
  if (!ItemTemplate || !ShopScrollView) {
    eng::LogWarning("Shop: ItemTemplate and ShopScrollView must be set in the scene");
    return;
  }
  auto& settings = engine().settings();
  for (int i = 0; i < n; ++i) {
    ShopItem& item = ShopItemsList[i];
    g = shop_entry::Make(engine(), *ItemTemplate, ShopScrollView.get(), item.Image, item.Price);
    if (!g) return;
    buyBtn = shop_entry::ButtonOf(g.get(), shop_entry::kBuy);
    // Only while kIsRead is 0 do the scene's flags go into the store; afterwards the stored flags
    // win, so a choice made earlier is not overwritten.
    if (settings.GetInt(keys::kIsRead) == 0) settings.SetInt(item.AvatarName1, item.isUsed);
    // A friend that costs nothing is the child's from the start: never offered for sale, always in the profile.
    if (item.Price <= 0 && settings.GetInt(item.AvatarName) != 1) settings.SetInt(item.AvatarName, 1);
    item.IsPurchased = settings.GetInt(item.AvatarName);
    if (item.IsPurchased == 1) DisableBuyButton();
    shop_entry::BindButtons(
        g.get(), i, *this, [this](int index) { OnShopItemBtnClicked(index); },
        [this](int index) { OnShopItemClicked(index); });
  }
  // Runs after every entry exists, because UseMark touches the marks of the whole list. It also
  // clears the other stored flags, so the first flagged item wins: with flags 0, 1, 1, item 1 is
  // marked and item 2 then reads 0.
  for (int i = 0; i < n; ++i) {
    settings.SetInt(keys::kIsRead, 1);
    if (settings.GetInt(ShopItemsList[i].AvatarName1) == 1) UseMark(i);
  }
}

void Shop::DisableBuyButton() { shop_entry::ShowPurchased(buyBtn); }

void Shop::UseMark(int itemIndex) {
  shop_entry::MarkInUse(engine(), ShopScrollView.get(), ShopItemsList, itemIndex, keys::kPlayerIndex, selectButton.get());
}

void Shop::UseFriend(int NoInList) {
  // Turns a character's number into a list position: with numbers 5 and 3, UseFriend(3) marks item
  // 1. The first match is taken, and an unknown number changes nothing.
  for (int i = 0; i < static_cast<int>(ShopItemsList.size()); ++i)
    if (ShopItemsList[i].NoInList == NoInList) {
      UseMark(i);
      return;
    }
}

void Shop::OnShopItemClicked(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(ShopItemsList.size())) return;
  const ShopItem& item = ShopItemsList[itemIndex];
  shop_entry::OfferSelect(selectButton.get(), item.IsPurchased, item.isUsed, *this,
                          [this, itemIndex] { UseMark(itemIndex); });
}

void Shop::OnShopItemBtnClicked(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(ShopItemsList.size())) return;
  ShopItem& item = ShopItemsList[itemIndex];
  // Nothing is recorded before payment succeeds, so a refused purchase leaves the item and the
  // store as they were.
  if (!shop_entry::Pay(item.Price, NoCoinsAnim.get())) return;
  item.IsPurchased = 1;
  engine().settings().SetInt(item.AvatarName, 1);
  // buyBtn is shared and still points at the entry handled last, so it is looked up again before
  // being disabled.
  buyBtn = shop_entry::ButtonOf(ShopScrollView ? ShopScrollView->GetChild(itemIndex) : nullptr, shop_entry::kBuy);
  DisableBuyButton();
  shop_entry::Cheer(ShopScrollView.get(), itemIndex);
  // With IsPurchased now 1, this offers the select button for the new character unless it is
  // already in use.
  OnShopItemClicked(itemIndex);
}

void Shop::OpenShop() {
  if (ShopPanel) ShopPanel->SetActive(true);
  if (shopButton) shopButton->object().SetActive(false);
}

void Shop::CloseShop() {
  if (ShopPanel) ShopPanel->SetActive(false);
  if (shopButton) shopButton->object().SetActive(true);
}

ENG_REGISTER_COMPONENT(Shop)

}  // namespace bibo
