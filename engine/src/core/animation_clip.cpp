// SPDX-License-Identifier: MIT
#include "animation_clip.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/field_codec.h"
#include "engine/registry.h"

#include "field_value_access.h"
#include "template_body.h"

namespace eng {

namespace {

// Reads animation clips from JSON and answers the questions playback asks of them.
// LoadAnimationClip hands the parsed JSON to ClipParser, which fills a clip entry by entry and
// stops at the first bad one, so a clip that is returned has a positive length, at least one key
// per track and key times that never go down. Sample, KeyAt and Play rely on those rules and do
// not check them again. Sample and KeyAt read a single track at a given time, while Play moves the
// clip time and collects the events it reaches.
struct PropertyName {
  ClipProperty property;
  const char* name;
};
// Read in both directions: the parser looks a property up by name and ClipPropertyName looks a
// name up by property. A property without a row here cannot be used in a clip file and prints as
// "?".
constexpr PropertyName kPropertyNames[] = {
    {ClipProperty::PositionX, "position.x"}, {ClipProperty::PositionY, "position.y"},
    {ClipProperty::Rotation, "rotation"},    {ClipProperty::ScaleX, "scale.x"},
    {ClipProperty::ScaleY, "scale.y"},       {ClipProperty::Sprite, "sprite"},
    {ClipProperty::Active, "active"},        {ClipProperty::SortingOrder, "sortingOrder"},
};

// Collects the first problem of a clip file, prefixed with the file and the entry it is in.
class ClipParser {
 public:
  // The error pointer must be valid for as long as the parser is used, as Fail writes straight
  // through it.
  ClipParser(std::string file, std::string* error) : file_(std::move(file)), error_(error) {}

  bool Fail(const std::string& where, const std::string& problem) {
    *error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + problem;
    return false;
  }

  bool CheckKeys(const nlohmann::json& j, const std::string& where, std::initializer_list<const char*> known) {
    // Refusing unknown keys means a misspelt optional key, such as "loops" for "loop", fails the
    // load instead of silently leaving the default in place.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; })) {
        std::string names;
        for (const char* k : known) names += (names.empty() ? "" : ", ") + std::string(k);
        return Fail(where, "unknown key '" + it.key() + "' (known: " + names + ")");
      }
    return true;
  }

  bool Parse(const nlohmann::json& j, AnimationClip& clip) {
    if (!j.is_object()) return Fail("", "a clip file holds one JSON object");
    if (!CheckKeys(j, "", {"name", "length", "loop", "tracks", "events"})) return false;
    if (j.contains("name")) {
      if (!j["name"].is_string()) return Fail("name", "expected a string");
      clip.name = j["name"].get<std::string>();
    }
    // The length has to be above zero because Play takes a remainder by it and the animator
    // divides by it. It is read before the events, whose times are checked against it.
    if (!j.contains("length") || !j["length"].is_number() || j["length"].get<float>() <= 0)
      return Fail("length", "expected the clip's length in seconds, more than 0");
    clip.length = j["length"].get<float>();
    if (j.contains("loop")) {
      if (!j["loop"].is_boolean()) return Fail("loop", "expected true or false");
      clip.loop = j["loop"].get<bool>();
    }
    if (j.contains("tracks")) {
      if (!j["tracks"].is_array()) return Fail("tracks", "expected an array of tracks");
      for (size_t i = 0; i < j["tracks"].size(); ++i) {
        ClipTrack track;
        if (!ParseTrack(j["tracks"][i], "tracks[" + std::to_string(i) + "]", track)) return false;
        clip.tracks.push_back(std::move(track));
      }
    }
    if (j.contains("events")) {
      if (!j["events"].is_array()) return Fail("events", "expected an array of events");
      for (size_t i = 0; i < j["events"].size(); ++i) {
        ClipEvent event;
        if (!ParseEvent(j["events"][i], "events[" + std::to_string(i) + "]", clip.length, event)) return false;
        clip.events.push_back(std::move(event));
      }
    }
    return true;
  }

 private:
  bool ParseTrack(const nlohmann::json& j, const std::string& where, ClipTrack& track) {
    if (!j.is_object()) return Fail(where, "a track is {\"path\": ..., \"property\": ..., \"keys\": [...]}");
    if (!CheckKeys(j, where, {"path", "property", "keys"})) return false;
    if (!j.contains("path") || !j["path"].is_string())
      return Fail(where + ".path", "expected the object path below the animator (\"\" for its own object)");
    track.path = j["path"].get<std::string>();
    std::string property = j.contains("property") && j["property"].is_string() ? j["property"].get<std::string>() : "";
    auto known = std::find_if(std::begin(kPropertyNames), std::end(kPropertyNames),
                              [&](const PropertyName& p) { return property == p.name; });
    if (known == std::end(kPropertyNames))
      return Fail(where + ".property", "unknown property '" + property +
                                           "' (known: position.x, position.y, rotation, scale.x, scale.y, sprite, active)");
    track.property = known->property;
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
      return Fail(where + ".keys", "expected at least one [time, value] key");
    const nlohmann::json& keys = j["keys"];
    for (size_t i = 0; i < keys.size(); ++i) {
      const auto& k = keys[i];
      // The key's place is named only when it is at fault: a clip holds many keys.
      auto at = [&] { return where + ".keys[" + std::to_string(i) + "]"; };
      if (!k.is_array() || k.size() != 2 || !k[0].is_number()) return Fail(at(), "expected [time, value]");
      ClipKey key;
      key.time = k[0].get<float>();
      if (key.time < 0) return Fail(at(), "key times start at 0");
      // Equal times are allowed and make a jump: KeyAt picks the later of the two keys. Falling
      // times would break the binary search in KeyAt.
      if (!track.keys.empty() && key.time < track.keys.back().time)
        return Fail(at(), "key times must not go down (keys are in time order)");
      if (track.property == ClipProperty::Sprite) {
        if (!k[1].is_string() || k[1].get_ref<const std::string&>().empty()) return Fail(at(), "a sprite key names a picture file");
        key.sprite = k[1].get<std::string>();
      } else if (track.property == ClipProperty::Active) {
        // Both true/false and 0/1 are accepted, and both end up as 0 or 1 in the key's value.
        bool isFlag = k[1].is_boolean() || (k[1].is_number() && (k[1].get<float>() == 0 || k[1].get<float>() == 1));
        if (!isFlag) return Fail(at(), "an active key is 0 or 1");
        key.value = k[1].is_boolean() ? static_cast<float>(k[1].get<bool>()) : k[1].get<float>();
      } else {
        if (!k[1].is_number()) return Fail(at(), std::string("expected a number, found ") + FieldValueAccess::Wrap(k[1]).kind());
        key.value = k[1].get<float>();
      }
      track.keys.push_back(std::move(key));
    }
    return true;
  }

  // Checks the time and the written form of the handler only. Whether the animator's object can
  // really take the call shows when the event fires.
  bool ParseEvent(const nlohmann::json& j, const std::string& where, float length, ClipEvent& event) {
    if (!j.is_object()) return Fail(where, "an event is {\"time\": s, \"handler\": \"Type.Handler\"}");
    if (!CheckKeys(j, where, {"time", "handler"})) return false;
    // Both ends are allowed, so an event may sit exactly at 0 or exactly at the clip's length.
    if (!j.contains("time") || !j["time"].is_number() || j["time"].get<float>() < 0 || j["time"].get<float>() > length)
      return Fail(where + ".time", "expected a time in seconds within the clip's length");
    event.time = j["time"].get<float>();
    std::string_view type, handler;
    if (!j.contains("handler") || !j["handler"].is_string() ||
        !SplitQualifiedHandler(j["handler"].get_ref<const std::string&>(), &type, &handler))
      return Fail(where + ".handler", "expected a public handler written as Type.Handler");
    event.handler = j["handler"].get<std::string>();
    return true;
  }

  std::string file_;
  std::string* error_;
};

}  // namespace

const char* ClipPropertyName(ClipProperty property) {
  for (auto& p : kPropertyNames)
    if (p.property == property) return p.name;
  return "?";
}

// Finds the first key later than the time and steps back one. With keys at 0, 0.3 and 0.6, time
// 0.4 finds the key at 0.6 and returns index 1; a time before the first key returns 0.
size_t ClipTrack::KeyAt(float time) const {
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
  return after == keys.begin() ? 0 : static_cast<size_t>(after - keys.begin()) - 1;
}

float ClipTrack::Sample(float time) const {
  size_t i = KeyAt(time);
  // The first test covers a time before the first key or exactly on a key, the second a time past
  // the last key; neither has a pair to blend.
  if (time <= keys[i].time || i + 1 == keys.size()) return keys[i].value;
  const ClipKey& a = keys[i];
  const ClipKey& b = keys[i + 1];
  float span = b.time - a.time;
  // Keys [0, 0] and [0.3, 35] sampled at 0.15 give 0 + 35 * 0.15 / 0.3 = 17.5.
  return span <= 0 ? b.value : a.value + (b.value - a.value) * (time - a.time) / span;
}

float AnimationClip::Play(float from, float delta, bool fromStart, std::vector<const ClipEvent*>* passed) const {
  // No time passes, so no event is collected, not even one at the start time; the caller has to
  // keep its fromStart flag for the next call.
  if (delta == 0) return from;
  // An event passes when the clip time reaches it: forward spans are (lo, hi], backward ones [lo, hi),
  // so the end shared by two frames counts once. A state's first span also takes in its start time.
  auto collect = [&](float lo, float hi, bool takeLo, bool takeHi) {
    // Events are appended in the order of the clip's list, which need not be the order of their
    // times.
    for (const ClipEvent& e : events)
      if ((e.time > lo || (takeLo && e.time == lo)) && (e.time < hi || (takeHi && e.time == hi))) passed->push_back(&e);
  };
  // A step of a whole length or more reaches every event, so each is added once however many
  // passes the step covers.
  if (loop && std::abs(delta) >= length) {
    for (const ClipEvent& e : events) passed->push_back(&e);
    // fmod keeps the sign of its first operand, so a backward step can give a negative rest that
    // is moved up by one length. With length 1.2, 0.5 + 2.6 = 3.1 leaves 0.7, and 0.5 - 2.6 = -2.1
    // leaves -0.9, which becomes 0.3.
    float t = std::fmod(from + delta, length);
    return t < 0 ? t + length : t;
  }
  float to = from + delta;
  if (delta > 0) {
    if (!loop || to < length) {
      float end = std::min(to, length);
      collect(from, end, fromStart, true);
      return end;
    }
    // The loop seam: the end and the start of the next pass are the same moment.
    collect(from, length, fromStart, true);
    // With length 1.2, a step of 0.4 from 1.0 collects (1.0, 1.2] and then [0, 0.2], and returns
    // 0.2. The step is shorter than the clip, so the two spans cannot overlap.
    collect(0, to - length, true, true);
    return to - length;
  }
  if (!loop || to > 0) {
    // A clip that does not loop stops at 0. Further backward steps from there cover an empty span
    // and fire nothing again.
    float end = std::max(to, 0.0f);
    collect(end, from, true, fromStart);
    return end;
  }
  // The backward seam: with length 1.2, a step of -0.4 from 0.2 collects [0, 0.2) and then [1.0,
  // 1.2], and returns 1.0.
  collect(0, from, true, fromStart);
  collect(to + length, length, true, true);
  return to + length;
}

AnimationClipPtr LoadAnimationClip(const AssetCache& assets, const std::string& relative, std::string* error) {
  return SharedWhileHeld<AnimationClip>(assets.AssetPath(relative), [&]() -> AnimationClipPtr {
    nlohmann::json j;
    if (!ReadAssetJson(assets, relative, "animation clip", &j, error)) return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    // The controller parser compares this path to find a clip it already holds, so it must stay
    // the same relative path the clip was asked for by.
    clip->file = relative;
    if (!ClipParser(relative, error).Parse(j, *clip)) return nullptr;
    return clip;
  });
}

}  // namespace eng
