// SPDX-License-Identifier: MIT
#pragma once
// The fixed keys of the settings store. Keys are case-sensitive: "HatIndex" (worn) and "hatIndex"
// (tried on in the shop) are different keys. Shop items add their own keys from scene data; none of
// them may equal one of these.
#include <array>
#include <string_view>

namespace bibo::keys {

inline constexpr std::string_view kCoins = "coins";                          // int: coin balance
inline constexpr std::string_view kCoinsNumberReward = "coinsNumberReward";  // int: pending advert reward
inline constexpr std::string_view kHatIndexWorn = "HatIndex";                // int: 0..11, 12 = none
inline constexpr std::string_view kHatIndexTry = "hatIndex";
inline constexpr std::string_view kGlassesIndexWorn = "GlassesIndex";        // int: 0..7, 8 = none
inline constexpr std::string_view kGlassesIndexTry = "glassesIndex";
inline constexpr std::string_view kHairIndexWorn = "HairIndex";              // int: 0..6, 7 = none
inline constexpr std::string_view kHairIndexTry = "hairIndex";
inline constexpr std::string_view kScarfIndexWorn = "ScarfIndex";            // int: 0..11, 12 = none
inline constexpr std::string_view kScarfIndexTry = "scarfIndex";
inline constexpr std::string_view kIsRead = "isRead";                        // int: character shop seeded
inline constexpr std::string_view kPlayerIndex = "PlayerIndex";              // int: chosen character
inline constexpr std::string_view kPlayerIndexInList = "PlayerIndexInList";  // int: selected avatar slot
inline constexpr std::string_view kRefresh = "refresh";                      // int: 1 = reset the bubbles
inline constexpr std::string_view kState = "state";                          // int: last reward button, 1 or 2
inline constexpr std::string_view kNoOfPlay = "NoOfPlay";                    // int: rating prompt counter 1..5
inline constexpr std::string_view kTapTime = "tapTime";                      // float: last recording, seconds

inline constexpr std::array<std::string_view, 17> kAll = {
    kCoins,        kCoinsNumberReward, kHatIndexWorn, kHatIndexTry,   kGlassesIndexWorn, kGlassesIndexTry,
    kHairIndexWorn, kHairIndexTry,     kScarfIndexWorn, kScarfIndexTry, kIsRead,          kPlayerIndex,
    kPlayerIndexInList, kRefresh,      kState,        kNoOfPlay,      kTapTime};

// The grown-ups' switches as older versions kept them in the same store; they now live in the settings
// file (core/grown_up_settings.h), which takes them over once.
inline constexpr std::string_view kParentalGate = "parentalGate";            // int: 1 = ask before leaving the app
inline constexpr std::string_view kAdvertsOff = "advertsOff";                // int: 1 = no adverts at all
inline constexpr std::string_view kMusicDown = "musicDown";                  // float: 0 = music at full, 1 = silent
inline constexpr std::string_view kSoundsDown = "soundsDown";                // float: the same for all other sounds
inline constexpr std::string_view kGrownUpsMoved = "grownUpsMoved";          // int: 1 = the four above were moved

// The daily play-time count (the limit itself is a grown-up setting).
inline constexpr std::string_view kPlayDay = "playDay";                      // int: the day counted, yyyymmdd
inline constexpr std::string_view kPlaySeconds = "playSeconds";              // float: seconds played that day

inline constexpr std::array<std::string_view, 7> kParentSettings = {kParentalGate, kAdvertsOff, kMusicDown,
                                                                    kSoundsDown, kGrownUpsMoved, kPlayDay,
                                                                    kPlaySeconds};

// 1 once the child has chosen what the character wears in that place (an item, or none with the none
// button); the stage's random outfit dresses only the places still at 0.
inline constexpr std::string_view kHatChosen = "HatChosen";          // int
inline constexpr std::string_view kGlassesChosen = "GlassesChosen";  // int
inline constexpr std::string_view kHairChosen = "HairChosen";        // int
inline constexpr std::string_view kScarfChosen = "ScarfChosen";      // int

inline constexpr std::array<std::string_view, 4> kWardrobeChoices = {kHatChosen, kGlassesChosen, kHairChosen,
                                                                     kScarfChosen};

/// True when a shop item's key string would overwrite one of the fixed keys or a parent's setting.
constexpr bool IsFixedKey(std::string_view key) {
  for (auto k : kAll)
    if (k == key) return true;
  for (auto k : kParentSettings)
    if (k == key) return true;
  for (auto k : kWardrobeChoices)
    if (k == key) return true;
  return false;
}

}  // namespace bibo::keys
