// SPDX-License-Identifier: MIT
#pragma once
// One accessory shop of the stage's shop canvas: a list of items built from a template under a scroll
// content object, try-on by tapping a picture, buying with coins, a shared select button and a none
// button. The four shops (hats, glasses, hair, scarves) are this one design; each names only its
// category's two keys and none value.
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "wardrobe/wardrobe_category.h"

namespace bibo {

class AccessoryShop : public eng::Behaviour {
 public:
  struct ShopItem {
    eng::SpritePtr Image;
    std::string AvatarName;   ///< stored key: 1 once bought
    std::string AvatarName1;  ///< stored key: 1 while it carries the in-use mark
    int Price = 0;            ///< coins
    int IsPurchased = 0;
    int isUsed = 0;
    static void Describe(eng::RecordBuilder<ShopItem>& r);
  };

  std::vector<ShopItem> ShopItemsList;
  eng::Ref<eng::Animator> NoCoinsAnim;
  eng::TemplatePtr ItemTemplate;  ///< children: 0 picture button, 1 price (text on its child 0), 2 buy button
                                  ///< (label on its child 0), 3 in-use mark
  eng::ObjectRef rewardedPanal;   ///< offered when the coins do not suffice
  eng::ObjectRef ShopScrollView;  ///< holds nothing but the entries: child i is item i
  eng::Ref<eng::Button> selectButton;
  eng::Ref<eng::Button> NoneButton;
  eng::ObjectRef g;               ///< the entry made last
  eng::Button* buyBtn = nullptr;  ///< the buy button worked on

  void OnEnable() override;
  void Start() override;

 protected:
  explicit AccessoryShop(const WardrobeCategory& category) : category_(category) {}

  /// The fields every shop of the family reads from its scene entry.
  template <class Shop>
  static void DescribeShop(eng::TypeBuilder<Shop>& t) {
    t.Field("ShopItemsList", &AccessoryShop::ShopItemsList);
    t.Field("NoCoinsAnim", &AccessoryShop::NoCoinsAnim);
    t.Field("ItemTemplate", &AccessoryShop::ItemTemplate);
    t.Field("rewardedPanal", &AccessoryShop::rewardedPanal);
    t.Field("ShopScrollView", &AccessoryShop::ShopScrollView);
    t.Field("selectButton", &AccessoryShop::selectButton);
    t.Field("NoneButton", &AccessoryShop::NoneButton);
  }

 private:
  void OnShopItemClicked(int itemIndex);
  void OnShopItemBtnClicked(int itemIndex);
  void UseMark(int itemIndex);
  void NoneOfAll();
  void DisableBuyButton();

  const WardrobeCategory& category_;
};

/// The shop of one category; the four scene types below are its members.
template <const WardrobeCategory& Category>
class CategoryShop : public AccessoryShop {
 public:
  CategoryShop() : AccessoryShop(Category) {}
  static void Describe(eng::TypeBuilder<CategoryShop>& t) { DescribeShop(t); }
};

using HatShop = CategoryShop<kHats>;
using GlassesShop = CategoryShop<kGlasses>;
using HairShop = CategoryShop<kHair>;
using ScarfShop = CategoryShop<kScarves>;

}  // namespace bibo
