// SPDX-License-Identifier: MIT
#pragma once
// Timed input events of a headless run: one JSON object per line with "at" (seconds of unscaled frame
// time since the run began) and "do".
#include <optional>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/math.h"
#include "platform/house_ads.h"

namespace bibo {

struct InputEvent {
  enum class Kind { Touch, Mouse, Click, Press, Release, Call, Network, Ad, Share, Escape, Key, Mic, Gate, Close };
  double at = 0;
  Kind kind = Kind::Touch;
  eng::TouchPhase phase = eng::TouchPhase::Began;  ///< touch; mouse: Began (down), Moved (move), Ended (up)
  eng::Vec2 world;            ///< touch and mouse position in world units
  std::string object;         ///< click, press, release, call
  std::string handler;        ///< call: "Behaviour.Handler"
  std::optional<int> arg;     ///< call
  bool online = true;         ///< network
  eng::AdKind adKind = eng::AdKind::Interstitial;              ///< ad
  AdViewerAction adAction = AdViewerAction::Close;   ///< ad
  std::string shareResult;    ///< share: shared, notshared or undetermined
  std::string shareApp;       ///< share: the target the user chose
  std::string device;         ///< mic: none, silence or FILE.wav
  std::string gateAnswer;     ///< gate: right, wrong or cancel
  std::string key;            ///< key: the window's name of it ("Tab", "Return", "Space", "Left"...)
  bool keyDown = true, keyUp = true;  ///< key: it goes down, comes up, or both (a tap)
  bool shift = false;         ///< key: with Shift held
  int line = 0;
};

/// Reads a script file; false and *error ("FILE:LINE: ...") on the first bad line. Events come back
/// sorted by time, lines of the same time in file order.
bool LoadInputScript(const std::string& path, std::vector<InputEvent>* events, std::string* error);
/// The same for a script's text; `name` stands before the line numbers of messages.
bool ParseInputScript(const std::string& text, const std::string& name, std::vector<InputEvent>* events,
                      std::string* error);

}  // namespace bibo
