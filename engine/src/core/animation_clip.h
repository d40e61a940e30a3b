// SPDX-License-Identifier: MIT
#pragma once
// Animation clips: keyed tracks that move, turn, scale, swap the picture of, reorder (a SpriteRenderer's
// "sortingOrder") or show and hide objects below an animator, plus events that call public handlers at
// set times. Clips are data files,
// data/assets/anim/<Name>.json:
//
//   { "name": "Dance", "length": 1.2, "loop": true,
//     "tracks": [ { "path": "Body/ArmLeft", "property": "rotation", "keys": [[0, 0], [0.3, 35]] },
//                 { "path": "Body/Head/Mouth", "property": "sprite", "keys": [[0, "mouth_open.svg"]] } ],
//     "events": [ { "time": 0.6, "handler": "RecordVoice.animDance1" } ] }
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"

namespace eng {

enum class ClipProperty { PositionX, PositionY, Rotation, ScaleX, ScaleY, Sprite, Active, SortingOrder };

struct ClipKey {
  float time = 0;      ///< s from the clip start
  float value = 0;     ///< numeric keys; "active" keys as 0/1
  std::string sprite;  ///< "sprite" keys: a file name, or a path below data/assets
};

struct ClipTrack {
  std::string path;  ///< object path below the animator's object; "" is the object itself
  ClipProperty property = ClipProperty::PositionX;
  std::vector<ClipKey> keys;  ///< at least one, times never decreasing

  /// True for "sprite", "active" and "sortingOrder" (a SpriteRenderer's): these jump from key to key.
  bool stepped() const {
    return property == ClipProperty::Sprite || property == ClipProperty::Active || property == ClipProperty::SortingOrder;
  }
  /// Linear between keys, held before the first and after the last.
  float Sample(float time) const;
  /// Index of the key in force at `time` (the last one at or before it; the first before the first).
  size_t KeyAt(float time) const;
};

struct ClipEvent {
  float time = 0;       ///< s from the clip start, 0..length
  std::string handler;  ///< "Type.Handler" on the animator's object
};

struct AnimationClip {
  std::string name;
  std::string file;   ///< below data/assets, for messages
  float length = 1;   ///< s, > 0
  bool loop = false;
  std::vector<ClipTrack> tracks;
  std::vector<ClipEvent> events;

  /// Plays `delta` seconds (negative: backwards) from clip time `from` and returns the new clip time:
  /// a looping clip wraps, another one stops at its ends. Appends the events the clip time reaches on
  /// the way, each at most once; `fromStart` (the first play of a state) also takes those at `from`.
  float Play(float from, float delta, bool fromStart, std::vector<const ClipEvent*>* passed) const;
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

/// Reads and checks a clip file (`relative` below data/assets); nullptr and *error naming the file
/// and the bad entry otherwise.
AnimationClipPtr LoadAnimationClip(const AssetCache& assets, const std::string& relative, std::string* error);

/// The JSON name of a property ("position.x", "sprite", ...).
const char* ClipPropertyName(ClipProperty property);

}  // namespace eng
