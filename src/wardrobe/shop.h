// SPDX-License-Identifier: MIT
#pragma once
// The character shop: a list of whole characters to buy and choose, kept across scene loads (one for
// the whole run). The chosen character's list position is stored under "PlayerIndex".
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace bibo {

class Shop : public eng::Behaviour {
 public:
  struct ShopItem {
    eng::SpritePtr Image;
    std::string AvatarName;   ///< stored key: 1 once bought; also the name the profile shows
    std::string AvatarName1;  ///< stored key: 1 while it carries the in-use mark
    int Price = 0;
    int IsPurchased = 0;
    int NoInList = 0;         ///< the character's number, stored by the profile under "PlayerIndex"
    int isUsed = 0;           ///< from the scene: the in-use flag written on the very first start
    static void Describe(eng::RecordBuilder<ShopItem>& r);
  };

  static Shop* Instance;  ///< the live shop; null until the first one is created

  std::vector<ShopItem> ShopItemsList;
  eng::Ref<eng::Animator> NoCoinsAnim;
  eng::TemplatePtr ItemTemplate;  ///< the accessory shops' entry template
  eng::ObjectRef ShopScrollView;  ///< child i is the entry of item i
  eng::ObjectRef ShopPanel;
  eng::Ref<eng::Button> selectButton;
  eng::Ref<eng::Button> shopButton;  ///< opens the panel
  eng::ObjectRef g;
  eng::Button* buyBtn = nullptr;

  void OpenShop();
  void CloseShop();
  /// Marks the friend numbered `NoInList` as the one in use, as its select button would: the in-use
  /// flags read at the next start and "PlayerIndex" then agree, whichever panel chose.
  void UseFriend(int NoInList);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Describe(eng::TypeBuilder<Shop>& t);

 private:
  void OnShopItemClicked(int itemIndex);
  void OnShopItemBtnClicked(int itemIndex);
  void UseMark(int itemIndex);
  void DisableBuyButton();
};

}  // namespace bibo
