// SPDX-License-Identifier: MIT
#pragma once
// The names scenes are loaded by (the files of data/scenes).
#include <string_view>

namespace bibo::scenes {

// Holds the scene names as shared constants, so that callers such as the start and resting screens
// use one spelling. The strings are lookup keys: spellings such as "En Alphabit" or "balonRise",
// the spaces and the capitals are part of the key, so a change here needs the same change in the
// scene's file. Each is `inline`, so many sources can include this header.
inline constexpr std::string_view kGame = "Game";
inline constexpr std::string_view kMainMenu1 = "MainMenu1";
inline constexpr std::string_view kMainMenu2 = "MainMenu2";
inline constexpr std::string_view kEnAlphabet = "En Alphabit";
inline constexpr std::string_view kArAlphabet = "Ar Alphabit";
inline constexpr std::string_view kEnNumber = "EnNumber";
inline constexpr std::string_view kArNumber = "ArNumber";
inline constexpr std::string_view kAnimals = "Anima";
inline constexpr std::string_view kBalloonRise = "balonRise";
inline constexpr std::string_view kExplodeBallon = "ExplodeBallon";
inline constexpr std::string_view kExplosion = "ExpScene";
inline constexpr std::string_view kFidget = "fidget";
inline constexpr std::string_view kSpinSpinner = "Spin Spinner";
inline constexpr std::string_view kSpawnSpinner = "Spawn Spinner";
inline constexpr std::string_view kRoadStartMenu = "CS_StartMenu";
inline constexpr std::string_view kCarRace = "CarRace";
inline constexpr std::string_view kRest = "Rest";  ///< when the day's play time is over

}  // namespace bibo::scenes
