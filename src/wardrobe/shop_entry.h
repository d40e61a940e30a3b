// SPDX-License-Identifier: MIT
#pragma once
// The parts of a shop list entry, shared by the accessory shops and the character shop. An entry is a
// copy of the item template with five children: 0 the picture (image and button), 1 the price (a text
// on its child 0), 2 the buy button (its label on its child 0), 3 the in-use mark, 4 the cheer of a
// purchase (an audio source with its sound and an animator with the trigger "Sparkle").
#include <functional>
#include <string_view>
#include <vector>

#include "engine/animator.h"
#include "engine/assets.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace bibo::shop_entry {

inline constexpr int kPicture = 0;
inline constexpr int kPrice = 1;
inline constexpr int kBuy = 2;
inline constexpr int kMark = 3;
inline constexpr int kCheer = 4;

/// A new entry as the last child of `content`, showing `picture` and `price`; nullptr on a bad template.
eng::Object* Make(eng::Engine& engine, const eng::Template& itemTemplate, eng::Object* content,
                  const eng::SpritePtr& picture, int price);
/// Child `child` of entry `index` of `content`, or nullptr.
eng::Object* Part(eng::Object* content, int index, int child);
/// The button on child `child` of `entry`, or nullptr.
eng::Button* ButtonOf(eng::Object* entry, int child);
/// A bought item's buy button: not pressable any more, labelled "PURCHASED".
void ShowPurchased(eng::Button* buyButton);
/// A purchase answers at once: entry `index` of `content` plays its cheer and its stars burst.
void Cheer(eng::Object* content, int index);

/// The mark step: item `index` gets the in-use mark and flag and its index is stored under `key` (the
/// select button hides); every other item loses both. An index outside the list marks nothing.
template <class Item>
void MarkInUse(eng::Engine& engine, eng::Object* content, std::vector<Item>& items, int index, std::string_view key,
               eng::Button* select) {
  auto& settings = engine.settings();
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const bool marked = i == index;
    if (eng::Object* mark = Part(content, i, kMark)) mark->SetActive(marked);
    items[i].isUsed = marked ? 1 : 0;
    settings.SetInt(items[i].AvatarName1, items[i].isUsed);
    if (!marked) continue;
    settings.SetInt(key, index);
    if (select) select->object().SetActive(false);
  }
}

/// Binds the entry's buy button to `buy` and its picture to `pick`, both called with `index`.
void BindButtons(eng::Object* entry, int index, const eng::Component& owner, std::function<void(int)> buy,
                 std::function<void(int)> pick);
/// The shared select button after a tap on an item: offered (pressable, now calling `wear`) for a bought
/// item not in use, shown greyed for one not bought, hidden for the one in use; unchanged otherwise.
void OfferSelect(eng::Button* select, int purchased, int used, const eng::Component& owner,
                 std::function<void()> wear);
/// Spends `price` through the coin keeper. Without enough coins: "NoCoins" on `noCoins`, the log line,
/// and false.
bool Pay(int price, eng::Animator* noCoins);

}  // namespace bibo::shop_entry
