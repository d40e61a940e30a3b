// SPDX-License-Identifier: MIT
#pragma once
// Animator: parameters (triggers, booleans, floats) set by behaviours, and a state machine read from a
// controller file that picks the clip to play from them.
//
// Controller files live below data/assets (the "controller" field, e.g. "anim/character.controller.json"):
//   { "parameters": {"Speed": {"float": 1}, "Dance": "trigger", "explode": {"bool": false}},
//     "speedParameter": "Speed",            optional: playback speed multiplier of every state
//     "entry": "Idle",
//     "states": {"Idle": {"clip": "Idle"}, "Dance": {"clip": "Dance", "speedParameter": "Speed"}},
//     "transitions": [ {"from": "Any", "to": "Dance", "trigger": "Dance"},
//                      {"from": "Bye", "to": "Idle", "exitTime": 1.0},
//                      {"from": "X", "to": "Y", "bool": ["explode", true]},
//                      {"from": "X", "to": "Y", "float": ["Speed", ">", 0.5]} ] }
// A state's clip is the file <clip>.json next to the controller; a state's own "speedParameter"
// replaces the controller's. A transition may combine conditions; all must hold. Transitions are tried
// in file order once per frame (at step 8, before the clip advances); the first that holds fires and
// consumes its triggers. "Any" re-enters the playing state (from its start) only through a trigger. A
// trigger no transition uses stays set. An animator without a controller only holds parameters.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/field_codec.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/size_slabs.h"

namespace eng {

// Clips are the engine's own (engine/src/core/animation_clip.h); the animator holds them shared.
struct AnimationClip;
struct ClipTrack;
struct ClipEvent;
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

enum class AnimatorParamKind { Trigger, Bool, Float };
struct AnimatorParam {
  AnimatorParamKind kind = AnimatorParamKind::Float;
  float value = 0;  // bools and pending triggers as 0/1
};

struct AnimatorCondition {
  enum class Kind { Trigger, Bool, FloatAbove, FloatBelow, ExitTime };
  Kind kind = Kind::Trigger;
  std::string parameter;  ///< unused for ExitTime
  float value = 0;        ///< the bool as 0/1, the float threshold, or the normalised exit time
};

struct AnimatorTransition {
  int from = -1;  ///< state index; -1 is "Any"
  int to = 0;
  std::vector<AnimatorCondition> conditions;
};

struct AnimatorState {
  std::string name;
  int clip = 0;                ///< index into AnimatorController::clips
  std::string speedParameter;  ///< float parameter multiplying the playback speed; "" for none
};

/// A parsed and checked controller file; shared by every animator that names it.
struct AnimatorController {
  std::string file;  ///< below data/assets, for messages
  std::vector<std::pair<std::string, AnimatorParam>> parameters;  ///< names and start values
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::vector<AnimationClipPtr> clips;
  int entry = 0;
};
using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

/// Reads a controller file (`relative` below data/assets) and the clips it names; nullptr and *error
/// naming the file and the bad field otherwise. Files already in use by a live animator are shared.
AnimatorControllerPtr LoadAnimatorController(const AssetCache& assets, const std::string& relative,
                                             std::string* error);

class Animator;

/// The Animator's "controller" scene field: loading it hands the controller to its animator.
class AnimatorControllerField {
 public:
  explicit AnimatorControllerField(Animator& owner) : owner_(owner) {}
  Animator& owner() const { return owner_; }

 private:
  Animator& owner_;
};

/// "anim/character.controller.json" below data/assets, or null for none.
template <>
struct FieldCodec<AnimatorControllerField> {
  static bool Load(AnimatorControllerField& out, const FieldValue& j, LoadContext& ctx);
};

class Animator : public Component, public FrameTicker {
 public:
  using ParamKind = AnimatorParamKind;
  using Param = AnimatorParam;

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetBool(std::string_view name, bool value);
  void SetFloat(std::string_view name, float value);
  bool GetBool(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  /// True while a trigger is set and not yet consumed by a transition.
  bool IsTriggerSet(std::string_view name) const;
  /// Consumes a set trigger; false when it was not set.
  bool ConsumeTrigger(std::string_view name);
  const std::map<std::string, Param, std::less<>>& parameters() const { return params_; }

  /// Starts `controller` from its entry state with its parameter defaults; nullptr leaves a plain
  /// parameter holder.
  void SetController(AnimatorControllerPtr controller);
  const AnimatorControllerPtr& controller() const { return controller_; }
  /// The state playing now; "" without a controller.
  const std::string& currentState() const;
  /// Clip time of the current state in s (0..clip length).
  float clipTime() const { return clipTime_; }
  /// Seconds played in the current state divided by its clip length (counts loops).
  float normalizedTime() const;

  /// Step 7: fires at most one transition, then plays the current clip by deltaTime * its speed.
  void Tick(float deltaTime) override;

  static void Describe(TypeBuilder<Animator>& t);

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  // A clip track tied to an object of this animator's tree.
  struct TrackBinding {
    ObjectRef target;                // empty when the path points at no object
    std::vector<SpritePtr> sprites;  // per key of a sprite track; null where the picture is missing
  };

  void TraceParam(std::string_view name, const Param& p);
  void Bind();
  TrackBinding BindTrack(const AnimationClip& clip, const ClipTrack& track);
  bool Holds(const AnimatorTransition& t) const;
  void StartState(int state);
  void EnterState(int state);  // StartState, traced
  float SpeedMultiplier() const;
  void ApplyPose();
  void FireEvents(const std::vector<const ClipEvent*>& events);

  // What every Tick reads comes first, next to the ticker part the frame's pass asks for ahead of it.
  AnimatorControllerPtr controller_;
  // Every clip's tracks, the controller's clips in order; in one buffer cut from the slabs, as its
  // neighbours' are, so a frame of many animators reads them forward.
  std::vector<TrackBinding, SlabAllocator<TrackBinding>> bindings_;
  int state_ = 0;
  float clipTime_ = 0;   // s into the clip
  float stateTime_ = 0;  // s played in the state (loops add up)
  bool stateStart_ = true;  // the state has not moved yet: events at its start time are still due
  bool settled_ = false;    // no transition held at the last look, and no parameter or state changed since
  bool bound_ = false;      // tracks resolved for the current controller
  std::map<std::string, Param, std::less<>> params_;
  AnimatorControllerField controllerField_{*this};
  std::vector<std::string> badHandlers_;  // event handlers already warned about
};

}  // namespace eng
