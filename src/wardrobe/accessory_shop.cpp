#include "wardrobe/accessory_shop.h"

#include "core/button_extension.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "wardrobe/game.h"

namespace bibo {

namespace {
constexpr int kPictureChild = 0;
constexpr int kPriceChild = 1;
constexpr int kBuyChild = 2;
constexpr int kMarkChild = 3;
const char* const kPurchasedLabel = "PURCHASED";

template <class C>
C* ComponentOn(eng::Object* o) {
  return o ? o->GetComponent<C>() : nullptr;
}
}  // namespace

void AccessoryShop::ShopItem::Describe(eng::RecordBuilder<ShopItem>& r) {
  r.Field("Image", &ShopItem::Image);
  r.Field("AvatarName", &ShopItem::AvatarName);
  r.Field("AvatarName1", &ShopItem::AvatarName1);
  r.Field("Price", &ShopItem::Price);
}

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
    g = engine().Instantiate(*ItemTemplate, ShopScrollView.get());
    if (!g) return;
    if (auto* image = ComponentOn<eng::Image>(g->GetChild(kPictureChild))) image->SetSprite(item.Image);
    eng::Object* price = g->GetChild(kPriceChild);
    if (auto* text = ComponentOn<eng::Text>(price ? price->GetChild(0) : nullptr))
      text->SetText(std::to_string(item.Price));
    buyBtn = ComponentOn<eng::Button>(g->GetChild(kBuyChild));
    item.IsPurchased = settings.GetInt(item.AvatarName);
    if (item.IsPurchased == 1) {
      eng::LogInfo("I==" + std::to_string(i));
      DisableBuyButton();
    }
    ButtonExtension::AddEventListener<int>(buyBtn, i, [this](int index) { OnShopItemBtnClicked(index); }, *this);
    buyBtn = ComponentOn<eng::Button>(g->GetChild(kPictureChild));
    ButtonExtension::AddEventListener<int>(buyBtn, i, [this](int index) { OnShopItemClicked(index); }, *this);
  }
  UseMark(n);
}

void AccessoryShop::DisableBuyButton() {
  if (!buyBtn) return;
  buyBtn->SetInteractable(false);
  if (auto* label = ComponentOn<eng::Text>(buyBtn->object().GetChild(0))) label->SetText(kPurchasedLabel);
}

eng::Button* AccessoryShop::EntryButton(int itemIndex, int child) const {
  eng::Object* entry = ShopScrollView ? ShopScrollView->GetChild(itemIndex) : nullptr;
  return ComponentOn<eng::Button>(entry ? entry->GetChild(child) : nullptr);
}

void AccessoryShop::UseMark(int itemIndex) {
  auto& settings = engine().settings();
  for (int i = 0; i < static_cast<int>(ShopItemsList.size()); ++i) {
    ShopItem& item = ShopItemsList[i];
    eng::Object* entry = ShopScrollView ? ShopScrollView->GetChild(i) : nullptr;
    eng::Object* mark = entry ? entry->GetChild(kMarkChild) : nullptr;
    if (i == itemIndex) {
      if (mark) mark->SetActive(true);
      item.isUsed = 1;
      settings.SetInt(item.AvatarName1, 1);
      settings.SetInt(category_.wornKey, itemIndex);
      if (selectButton) selectButton->object().SetActive(false);
    } else {
      if (mark) mark->SetActive(false);
      item.isUsed = 0;
      settings.SetInt(item.AvatarName1, 0);
    }
  }
}

void AccessoryShop::OnShopItemClicked(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(ShopItemsList.size())) return;
  engine().settings().SetInt(category_.tryOnKey, itemIndex);
  const ShopItem& item = ShopItemsList[itemIndex];
  if (!selectButton) return;
  eng::Object& select = selectButton->object();
  if (item.IsPurchased == 1 && item.isUsed == 0) {
    select.SetActive(true);
    selectButton->SetInteractable(true);
    selectButton->RemoveListeners(*this);
    ButtonExtension::AddEventListener<int>(selectButton.get(), itemIndex, [this](int index) { UseMark(index); },
                                           *this);
  } else if (item.IsPurchased == 0) {
    selectButton->SetInteractable(false);
    select.SetActive(true);
  } else if (item.IsPurchased == 1 && item.isUsed == 1) {
    select.SetActive(false);
  }
}

void AccessoryShop::OnShopItemBtnClicked(int itemIndex) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(ShopItemsList.size()) || !Game::Instance) return;
  ShopItem& item = ShopItemsList[itemIndex];
  if (!Game::Instance->HasEnoughCoins(item.Price)) {
    if (NoCoinsAnim) NoCoinsAnim->SetTrigger("NoCoins");
    if (rewardedPanal) rewardedPanal->SetActive(true);
    eng::LogInfo("You don't have enough coins!!");
    return;
  }
  Game::Instance->UseCoins(item.Price);
  item.IsPurchased = 1;
  engine().settings().SetInt(item.AvatarName, 1);
  buyBtn = EntryButton(itemIndex, kBuyChild);
  DisableBuyButton();
  UseMark(itemIndex);
  OnShopItemClicked(itemIndex);
}

void AccessoryShop::NoneOfAll() {
  auto& settings = engine().settings();
  settings.SetInt(category_.tryOnKey, category_.noneValue);
  settings.SetInt(category_.wornKey, category_.noneValue);
  UseMark(category_.noneValue);
}

ENG_REGISTER_COMPONENT(HatShop)
ENG_REGISTER_COMPONENT(GlassesShop)
ENG_REGISTER_COMPONENT(HairShop)
ENG_REGISTER_COMPONENT(ScarfShop)

}  // namespace bibo
