// SPDX-License-Identifier: MIT
#pragma once
// Start-up shared by the desktop app and the headless runner.
#include <string>

#include "engine/engine.h"
#include "platform/house_ads.h"
#include "options.h"

namespace eng {
struct KeyEvent;
}

namespace bibo {

class LeavePrompt;

/// The name of the app's own folder in each of the user's folders (data, config, cache).
inline constexpr const char* kAppFolder = "bibo";

/// The data folder: --data, else the installed data folder (the configured DATADIR/bibo, found from the
/// executable's own folder), else the data/ folder next to the executable (in the build tree, a link to
/// the sources' data/).
std::string DataDir(const Options& o);

/// What the app tells every engine it makes before any scene loads: the query keys of its outbound
/// addresses, and the texts in the locale's language (data/po/).
void ConfigureEngine(eng::Engine& engine);

/// A key of the keyboard, in the window or from a script: the keys of the key focus play the screen's
/// buttons, Escape asks before leaving.
void OnKey(eng::Engine& engine, LeavePrompt& leave, const eng::KeyEvent& key);

/// Loads the build list and the first scene (--scene, else the first of the list); false with a message
/// on stderr when either is bad.
bool LoadFirstScene(eng::Engine& engine, const Options& o, std::string* why = nullptr);

/// The house advert network's settings: data/ads.json, then (desktop) the parent's own ads.json in
/// $XDG_CONFIG_HOME/bibo/ (or ~/.config/bibo/), then (headless) --ads and --ad-latency. Every field that
/// is right in a file is taken; its mistakes are warned about, and for the parent's file *notice says so
/// in words for the window. Files over 64 kB and files that are not regular files are not read.
HouseAdSettings LoadAdSettings(const Options& o, std::string* notice = nullptr);

/// The strip along the top of the window at `frame`: the progress file's trouble first, else for the
/// first 20 s a mistake in the parent's advert settings (`adsNotice`), else nothing.
std::string StripText(eng::Engine& engine, const std::string& adsNotice, long frame, int fps);

}  // namespace bibo
