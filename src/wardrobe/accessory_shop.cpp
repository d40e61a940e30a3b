// SPDX-License-Identifier: MIT
#include "wardrobe/accessory_shop.h"

#include "engine/engine.h"
#include "engine/log.h"
#include "wardrobe/shop_entry.h"

namespace bibo {

// Builds one entry per item and keeps three stored facts apart: what is bought (each item's
// AvatarName key), what is worn and what is being tried on (the category's keys). Start makes the
// entries in list order, so an index means the same in ShopItemsList, in the scroll content and in
// the button handlers. Tapping a picture only tries the piece on; buying it or pressing the select
// button leads to UseMark, which also records that the child made a choice.
void AccessoryShop::ShopItem::Describe(eng::RecordBuilder<ShopItem>& r) {
  r.Field("Image", &ShopItem::Image);
  r.Field("AvatarName", &ShopItem::AvatarName);
  r.Field("AvatarName1", &ShopItem::AvatarName1);
  r.Field("Price", &ShopItem::Price);
}

// Select stays hidden until a picture is tapped, because before that there is no piece for it to
// act on.
void AccessoryShop::OnEnable() {
  if (selectButton) selectButton->object().SetActive(false);
}

void AccessoryShop::Start() {
  const int n = static_cast<int>(ShopItemsList.size());
  if (NoneButton) {
    NoneButton->RemoveListeners(*this);
    NoneButton->AddListener(*this, [this] { NoneOfAll(); });
  }
  if (!ItemTemplate || !ShopScrollView) {
    if (n > 0) eng::LogWarning("AccessoryShop: ItemTemplate and ShopScrollView must be set in the scene");
    return;
  }
  auto& settings = engine().settings();
  for (int i = 0; i < n; ++i) {
    ShopItem& item = ShopItemsList[i];
    g = shop_entry::Make(engine(), *ItemTemplate, ShopScrollView.get(), item.Image, item.Price);
    if (!g) return;
    buyBtn = shop_entry::ButtonOf(g.get(), shop_entry::kBuy);
    // The store decides what is bought: IsPurchased is not among the described fields, and only a
    // stored 1 counts.
    item.IsPurchased = settings.GetInt(item.AvatarName);
    if (item.IsPurchased == 1) {
      eng::LogInfo("I==" + std::to_string(i));
      DisableBuyButton();
    }
    shop_entry::BindButtons(
        g.get(), i, *this, [this](int index) { OnShopItemBtnClicked(index); },
        [this](int index) { OnShopItemClicked(index); });
  }
  // The piece the child chose and wears carries the mark; nothing does when the place was never chosen
  // (a random outfit's piece is not the child's).
  const int worn = settings.GetInt(category_.wornKey);
  // The range tests must come before the list access, since the stored value may be a none value
  // or belong to a longer list.
  const bool wornIsChosen = category_.Chosen(settings) && worn >= 0 && worn < n && ShopItemsList[worn].IsPurchased == 1;
  // n is one past the last item: with 5 items UseMark(5) matches none of them and leaves the
  // chosen key alone.
  UseMark(wornIsChosen ? worn : n);
}

// Works on buyBtn, so the caller must point that at the right entry first.
void AccessoryShop::DisableBuyButton() { shop_entry::ShowPurchased(buyBtn); }

void AccessoryShop::UseMark(int itemIndex) {
  shop_entry::MarkInUse(engine(), ShopScrollView.get(), ShopItemsList, itemIndex, category_.wornKey, selectButton.get());
  if (itemIndex >= 0 && itemIndex < static_cast<int>(ShopItemsList.size()))
    engine().settings().SetInt(category_.chosenKey, 1);
}

void AccessoryShop::OnShopItemClicked(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(ShopItemsList.size())) return;
  engine().settings().SetInt(category_.tryOnKey, itemIndex);
  const ShopItem& item = ShopItemsList[itemIndex];
  // The handler keeps the index, not the item reference, and so does not depend on the list
  // staying in place.
  shop_entry::OfferSelect(selectButton.get(), item.IsPurchased, item.isUsed, *this,
                          [this, itemIndex] { UseMark(itemIndex); });
}

void AccessoryShop::OnShopItemBtnClicked(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(ShopItemsList.size())) return;
  ShopItem& item = ShopItemsList[itemIndex];
  if (!shop_entry::Pay(item.Price, NoCoinsAnim.get())) {
    // Coins for a video are offered at once.
    if (rewardedPanal) rewardedPanal->SetActive(true);
    return;
  }
  item.IsPurchased = 1;
  engine().settings().SetInt(item.AvatarName, 1);
  buyBtn = shop_entry::ButtonOf(ShopScrollView ? ShopScrollView->GetChild(itemIndex) : nullptr, shop_entry::kBuy);
  DisableBuyButton();
  shop_entry::Cheer(ShopScrollView.get(), itemIndex);
  // The mark is set before the click handler runs, so that handler reads the item's flags as
  // UseMark left them.
  UseMark(itemIndex);
  OnShopItemClicked(itemIndex);
}

// The chosen key is written here directly because UseMark writes it only for an index inside the
// list.
void AccessoryShop::NoneOfAll() {
  auto& settings = engine().settings();
  settings.SetInt(category_.tryOnKey, category_.noneValue);
  settings.SetInt(category_.wornKey, category_.noneValue);
  settings.SetInt(category_.chosenKey, 1);  // taking a piece off is a choice too
  UseMark(category_.noneValue);
}

ENG_REGISTER_COMPONENT(HatShop)
ENG_REGISTER_COMPONENT(GlassesShop)
ENG_REGISTER_COMPONENT(HairShop)
ENG_REGISTER_COMPONENT(ScarfShop)

}  // namespace bibo
