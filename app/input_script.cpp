// SPDX-License-Identifier: MIT
#include "input_script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/json_text.h"

namespace bibo {

namespace {

// Turns a script of JSON lines into InputEvents in time order. LoadInputScript reads a whole file
// and passes its text to ParseInputScript, which parses it line by line and has ParseLine check
// and fill one event for each line that is not blank. ParseLine first checks what all events
// share, the object itself, "at" and "do", then branches on "do" and asks only for the fields of
// that kind, so the rest keep their defaults. The first problem ends the parse with a message
// naming the script and the line.
constexpr double kLatestEvent = 1e7;  // s: far beyond any run, well inside exact doubles
constexpr double kFarthest = 1e6;     // world units
// The keys the app handles, by the window's names.
constexpr const char* kKeys[] = {"Escape", "Tab", "Return", "Keypad Enter", "Space", "Left", "Right", "Up", "Down"};
// The text of kKeys for messages, kept by hand: a key added to one belongs in the other.
constexpr const char* kKeyNames = "Escape, Tab, Return, Keypad Enter, Space, Left, Right, Up or Down";

// Each path that returns false must first write *problem, because ParseInputScript ignores the
// result and looks only at whether the message is empty. A refused event may be half filled.
bool ParseLine(const nlohmann::json& j, InputEvent* e, std::string* problem) {
  // Takes the type test as a pointer to a member of json, so one helper serves numbers, strings
  // and booleans alike.
  auto need = [&](const char* key, bool (nlohmann::json::*is)() const noexcept, const char* what) {
    // contains() has to come first: operator[] on a const object must not be given a key that is
    // absent.
    if (!j.contains(key) || !(j[key].*is)()) {
      *problem = std::string("needs \"") + key + "\": " + what;
      return false;
    }
    return true;
  };
  // A line can be valid JSON and still be an array or a bare number.
  if (!j.is_object()) {
    *problem = "each line is one JSON object";
    return false;
  }
  if (!need("at", &nlohmann::json::is_number, "seconds since the run began") ||
      !need("do", &nlohmann::json::is_string, "touch, mouse, click, press, release, call, network, ad, share, escape, close, key, mic or gate"))
    return false;
  e->at = j["at"].get<double>();
  // Written as a negated range test so that a NaN would fail too; the sort by time relies on
  // comparable numbers. The cast to int makes the message say 10000000, not 10000000.000000.
  if (!(e->at >= 0 && e->at <= kLatestEvent)) {
    *problem = "\"at\" must be 0 or more, and at most " + std::to_string(static_cast<int>(kLatestEvent)) + " seconds";
    return false;
  }
  std::string what = j["do"].get<std::string>();
  // The last step of both touch and mouse, which differ only in how they find their phase.
  auto position = [&]() {
    if (!need("x", &nlohmann::json::is_number, "world units") ||
        !need("y", &nlohmann::json::is_number, "world units"))
      return false;
    double x = j["x"].get<double>(), y = j["y"].get<double>();
    // The limit is tested on the doubles, before they are narrowed. Near 1e6 a float still has
    // steps of 0.0625 world units.
    if (!(std::fabs(x) <= kFarthest && std::fabs(y) <= kFarthest)) {
      *problem = "\"x\" and \"y\" must be within " + std::to_string(static_cast<int>(kFarthest)) + " world units";
      return false;
    }
    e->world = {static_cast<float>(x), static_cast<float>(y)};
    return true;
  };
  if (what == "touch") {
    e->kind = InputEvent::Kind::Touch;
    if (!need("phase", &nlohmann::json::is_string, "began, moved, ended or cancelled")) return false;
    std::string phase = j["phase"].get<std::string>();
    if (phase == "began") e->phase = eng::TouchPhase::Began;
    else if (phase == "moved") e->phase = eng::TouchPhase::Moved;
    else if (phase == "ended") e->phase = eng::TouchPhase::Ended;
    else if (phase == "cancelled") e->phase = eng::TouchPhase::Canceled;
    else {
      *problem = "\"phase\" is began, moved, ended or cancelled, not '" + phase + "'";
      return false;
    }
    return position();
  }
  if (what == "mouse") {
    e->kind = InputEvent::Kind::Mouse;
    if (!need("button", &nlohmann::json::is_string, "down, up or move")) return false;
    std::string b = j["button"].get<std::string>();
    if (b != "down" && b != "up" && b != "move") {
      *problem = "\"button\" is down, up or move, not '" + b + "'";
      return false;
    }
    // Only the three checked words get here, so whatever is neither down nor up is a move.
    e->phase = b == "down" ? eng::TouchPhase::Began : b == "up" ? eng::TouchPhase::Ended : eng::TouchPhase::Moved;
    return position();
  }
  if (what == "mic") {
    e->kind = InputEvent::Kind::Mic;
    if (!need("device", &nlohmann::json::is_string, "none, silence or FILE.wav")) return false;
    e->device = j["device"].get<std::string>();
    if (e->device == "none" || e->device == "silence") return true;
    std::error_code ec;
    // The error_code overload returns false where the other would throw. A relative path counts
    // from the working directory, not from the script's folder, and the ending is case-sensitive.
    if (!e->device.ends_with(".wav") || !std::filesystem::is_regular_file(e->device, ec)) {
      *problem = "\"device\" is none, silence or a .wav file that exists, not '" + e->device + "'";
      return false;
    }
    return true;
  }
  if (what == "key") {  // a key of the keyboard: Escape, or one that plays the buttons
    e->kind = InputEvent::Kind::Key;
    if (!need("key", &nlohmann::json::is_string, kKeyNames)) return false;
    e->key = j["key"].get<std::string>();
    // The comparison is by content, since e->key is a std::string, and it is case-sensitive: "tab"
    // is refused.
    if (std::find(std::begin(kKeys), std::end(kKeys), e->key) == std::end(kKeys)) {
      *problem = std::string("\"key\" is ") + kKeyNames + " (the keys the app handles), not '" + e->key + "'";
      return false;
    }
    const std::string phase = j.value("phase", "tap");
    if (phase != "tap" && phase != "down" && phase != "up") {
      *problem = "\"phase\" of a key is tap, down or up, not '" + phase + "'";
      return false;
    }
    // A tap sets both flags, "down" only keyDown and "up" only keyUp.
    e->keyDown = phase != "up";
    e->keyUp = phase != "down";
    // The type is tested first because value() throws when the key is there with a type it cannot
    // convert. Without the key, Shift is not held.
    if (j.contains("shift") && !j["shift"].is_boolean()) {
      *problem = "\"shift\" is true or false";
      return false;
    }
    e->shift = j.value("shift", false);
    return true;
  }
  if (what == "click" || what == "press" || what == "release") {
    e->kind = what == "click" ? InputEvent::Kind::Click
              : what == "press" ? InputEvent::Kind::Press
                                : InputEvent::Kind::Release;
    // The name is not looked up here, so a misspelt object still passes the parse.
    if (!need("object", &nlohmann::json::is_string, "the name of the object with the control")) return false;
    e->object = j["object"].get<std::string>();
    return true;
  }
  if (what == "escape") {
    e->kind = InputEvent::Kind::Escape;
    return true;
  }
  if (what == "close") {  // the window's close button
    e->kind = InputEvent::Kind::Close;
    return true;
  }
  if (what == "call") {
    e->kind = InputEvent::Kind::Call;
    if (!need("object", &nlohmann::json::is_string, "the name of the object to call") ||
        !need("handler", &nlohmann::json::is_string, "\"Behaviour.Handler\""))
      return false;
    e->object = j["object"].get<std::string>();
    e->handler = j["handler"].get<std::string>();
    // Only a dot is asked for: "A.B" passes and "AB" does not, and neither half is looked up.
    if (e->handler.find('.') == std::string::npos) {
      *problem = "\"handler\" is written as \"Behaviour.Handler\", not '" + e->handler + "'";
      return false;
    }
    // Without "arg" the optional stays empty, which keeps "no argument" apart from an argument of
    // 0.
    if (j.contains("arg")) {
      const nlohmann::json& arg = j["arg"];
      // The JSON parser stores whole numbers of 0 or more as unsigned, and those are compared as
      // unsigned: read as int64_t, 18446744073709551615 would turn into -1 and pass. A number with
      // a fraction part, even 3.0, fits neither case and is refused.
      bool fits = arg.is_number_unsigned() ? arg.get<uint64_t>() <= INT32_MAX
                                           : arg.is_number_integer() && arg.get<int64_t>() >= INT32_MIN &&
                                                 arg.get<int64_t>() <= INT32_MAX;
      if (!fits) {
        *problem = "\"arg\" must be a whole number from -2147483648 to 2147483647";
        return false;
      }
      e->arg = arg.get<int>();
    }
    return true;
  }
  if (what == "network") {
    e->kind = InputEvent::Kind::Network;
    if (!need("online", &nlohmann::json::is_boolean, "true or false")) return false;
    e->online = j["online"].get<bool>();
    return true;
  }
  if (what == "ad") {
    e->kind = InputEvent::Kind::Ad;
    if (!need("kind", &nlohmann::json::is_string, "banner, interstitial, video or rewardedInterstitial") ||
        !need("action", &nlohmann::json::is_string, "complete, close or click"))
      return false;
    std::string kind = j["kind"].get<std::string>(), action = j["action"].get<std::string>();
    bool known = false;
    // The accepted spellings are those AdKindName gives, while the two messages list them by hand.
    for (eng::AdKind k : {eng::AdKind::Banner, eng::AdKind::Interstitial, eng::AdKind::Video,
                          eng::AdKind::RewardedInterstitial})
      if (kind == eng::AdKindName(k)) {
        e->adKind = k;
        known = true;
      }
    if (!known) {
      *problem = "\"kind\" is banner, interstitial, video or rewardedInterstitial, not '" + kind + "'";
      return false;
    }
    if (action == "complete") e->adAction = AdViewerAction::Complete;
    else if (action == "close") e->adAction = AdViewerAction::Close;
    else if (action == "click") e->adAction = AdViewerAction::Click;
    else {
      *problem = "\"action\" is complete, close or click, not '" + action + "'";
      return false;
    }
    return true;
  }
  if (what == "share") {
    e->kind = InputEvent::Kind::Share;
    if (!need("result", &nlohmann::json::is_string, "shared, notshared or undetermined")) return false;
    e->shareResult = j["result"].get<std::string>();
    if (e->shareResult != "shared" && e->shareResult != "notshared" && e->shareResult != "undetermined") {
      *problem = "\"result\" is shared, notshared or undetermined, not '" + e->shareResult + "'";
      return false;
    }
    // As with "shift", the type is tested before value() converts it. An absent "app" becomes an
    // empty string.
    if (j.contains("app") && !j["app"].is_string()) {
      *problem = "\"app\" is the name of the chosen target";
      return false;
    }
    e->shareApp = j.value("app", "");
    return true;
  }
  if (what == "gate") {  // a grown-up answers the open parental gate
    e->kind = InputEvent::Kind::Gate;
    if (!need("answer", &nlohmann::json::is_string, "right, wrong or cancel")) return false;
    e->gateAnswer = j["answer"].get<std::string>();
    if (e->gateAnswer != "right" && e->gateAnswer != "wrong" && e->gateAnswer != "cancel") {
      *problem = "\"answer\" is right, wrong or cancel, not '" + e->gateAnswer + "'";
      return false;
    }
    return true;
  }
  *problem = "unknown \"do\": '" + what + "' (touch, mouse, click, press, release, call, network, ad, share, escape, close, key, mic or gate)";
  // Every branch above returns by itself, so only an unknown "do" gets here. The list of its words
  // stands in two messages, this one and the one for a missing "do".
  return false;
}

}  // namespace

bool LoadInputScript(const std::string& path, std::vector<InputEvent>* events, std::string* error) {
  std::error_code ec;
  // On some systems a folder can be opened as a stream and then reads as empty, which would pass
  // for a script without events. If the check itself fails, the path counts as no folder and the
  // open below reports it.
  if (std::filesystem::is_directory(path, ec)) {
    *error = path + ": is a folder; --input names a script file";
    return false;
  }
  std::ifstream in(path);
  if (!in) {
    *error = path + ": cannot read the input script";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseInputScript(text.str(), path, events, error);
}

// Adds to *events without clearing it, and the sort covers whatever was there before. After a
// failure the events of the lines before the bad one remain, unsorted.
bool ParseInputScript(const std::string& script, const std::string& name, std::vector<InputEvent>* events,
                      std::string* error) {
  std::istringstream in(script);
  std::string text;
  int lineNo = 0;
  while (std::getline(in, text)) {
    // Counted before blank lines are skipped, so the numbers match those of an editor.
    ++lineNo;
    // The \r lets the blank lines of a file with Windows line ends count as blank.
    if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
    nlohmann::json j;
    std::string problem;
    // A new event for each line, so no field carries over from the one before.
    InputEvent e;
    e.line = lineNo;
    if (!eng::ParseJsonText(text, &j, &problem)) problem = "not valid JSON: " + problem;
    else ParseLine(j, &e, &problem);
    if (!problem.empty()) {
      *error = name + ":" + std::to_string(lineNo) + ": " + problem;
      return false;
    }
    events->push_back(e);
  }
  std::stable_sort(events->begin(), events->end(), [](const InputEvent& a, const InputEvent& b) { return a.at < b.at; });
  return true;
}

}  // namespace bibo
