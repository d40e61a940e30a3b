// SPDX-License-Identifier: MIT
#include "engine/animator.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/log.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

#include "animation_clip.h"
#include "template_body.h"

namespace eng {

namespace {

// Loads animator controllers from JSON and runs them as state machines that pose objects through
// animation clips. Loading turns state and clip names into indices, so that playing needs no name
// lookup for them. The parameter setters store a value and clear settled_, which makes the next
// Tick look at the transitions again. Tick takes at most one transition, moves the clip time,
// writes the pose and then fires the events that were reached. SetController resets the playing
// state and drops the track bindings, which the next running Tick builds again.
constexpr int kAnyState = -1;

// Collects the first problem of a controller file, prefixed with the file and the field it is in.
class ControllerParser {
 public:
  ControllerParser(const AssetCache& assets, std::string file, std::string* error)
      : assets_(assets), file_(std::move(file)), error_(error) {}

  // The order matters, because each section is checked against the ones before it: parameters
  // first, then the speed parameter and the states that may name them, and last the entry and the
  // transitions, which need the list of states.
  bool Parse(const nlohmann::json& j, AnimatorController& c) {
    c.file = file_;
    if (!j.is_object()) return Fail("", "a controller file holds one JSON object");
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "parameters" && it.key() != "speedParameter" && it.key() != "entry" && it.key() != "states" &&
          it.key() != "transitions")
        return Fail("", "unknown key '" + it.key() + "' (known: parameters, speedParameter, entry, states, transitions)");
    if (j.contains("parameters") && !ParseParameters(j["parameters"], c)) return false;
    // The controller-wide speed parameter; a state that names none of its own takes this one.
    std::string speedParameter;
    if (j.contains("speedParameter") && !ParseSpeedParameter(j["speedParameter"], "speedParameter", c, speedParameter))
      return false;
    if (!j.contains("states") || !j["states"].is_object() || j["states"].empty())
      return Fail("states", "expected an object of states, e.g. {\"Idle\": {\"clip\": \"Idle\"}}");
    // nlohmann::json walks an object in key order, so state indices follow the sorted names and
    // not the order in the file. That is why the first state has to be named by "entry".
    for (auto it = j["states"].begin(); it != j["states"].end(); ++it)
      if (!ParseState(it.key(), it.value(), speedParameter, c)) return false;
    if (!j.contains("entry") || !j["entry"].is_string()) return Fail("entry", "expected the name of the first state");
    c.entry = FindState(c, j["entry"].get<std::string>());
    if (c.entry < 0) return Fail("entry", NoState(c, j["entry"].get<std::string>()));
    // Here the file order counts: Tick takes the first transition in the list that holds, so
    // earlier entries win over later ones.
    if (j.contains("transitions")) {
      if (!j["transitions"].is_array()) return Fail("transitions", "expected an array of transitions");
      for (size_t i = 0; i < j["transitions"].size(); ++i)
        if (!ParseTransition(j["transitions"][i], "transitions[" + std::to_string(i) + "]", c)) return false;
    }
    return true;
  }

 private:
  bool Fail(const std::string& where, const std::string& problem) {
    *error_ = file_ + ": " + (where.empty() ? "" : where + ": ") + problem;
    return false;
  }

  // Returns -1 for an unknown name, which is also the value of kAnyState; a caller that accepts
  // both has to tell them apart itself.
  static int FindState(const AnimatorController& c, const std::string& name) {
    for (size_t i = 0; i < c.states.size(); ++i)
      if (c.states[i].name == name) return static_cast<int>(i);
    return -1;
  }

  static std::string NoState(const AnimatorController& c, const std::string& name) {
    std::string names;
    for (auto& s : c.states) names += (names.empty() ? "" : ", ") + s.name;
    return "no state '" + name + "' (states: " + names + ")";
  }

  // The parameter `name` of the wanted kind, or a failure naming what is wrong with it.
  bool CheckParameter(const AnimatorController& c, const std::string& where, const nlohmann::json& name,
                      AnimatorParamKind kind, const char* kindName) {
    if (!name.is_string()) return Fail(where, std::string("expected the name of a ") + kindName + " parameter");
    for (auto& [n, p] : c.parameters)
      if (n == name.get<std::string>()) {
        // Names are unique in the list, so the first match decides: either the kind fits or the
        // message names the wrong kind instead of calling the parameter missing.
        if (p.kind == kind) return true;
        return Fail(where, "parameter '" + n + "' is not a " + kindName);
      }
    return Fail(where, "no parameter '" + name.get<std::string>() + "' (declare it in \"parameters\")");
  }

  bool ParseParameters(const nlohmann::json& j, AnimatorController& c) {
    if (!j.is_object()) return Fail("parameters", "expected an object of parameters, e.g. {\"Dance\": \"trigger\"}");
    for (auto it = j.begin(); it != j.end(); ++it) {
      const auto& v = it.value();
      std::string where = "parameters." + it.key();
      AnimatorParam p;
      // Comparing a JSON value with a string is simply false for other types, so no type check is
      // needed before these tests.
      if (v == "trigger") {
        p.kind = AnimatorParamKind::Trigger;
      } else if (v == "bool" || (v.is_object() && v.size() == 1 && v.contains("bool") && v["bool"].is_boolean())) {
        p.kind = AnimatorParamKind::Bool;
        // The bare word "bool" starts as false, while {"bool": true} starts as 1. Flags are kept
        // as 0 or 1 in the same float that the other kinds use.
        p.value = v.is_object() && v["bool"].get<bool>() ? 1.0f : 0.0f;
      } else if (v == "float" || (v.is_object() && v.size() == 1 && v.contains("float") && v["float"].is_number())) {
        p.kind = AnimatorParamKind::Float;
        p.value = v.is_object() ? v["float"].get<float>() : 0.0f;
      } else {
        return Fail(where, "expected \"trigger\", \"bool\", \"float\", {\"bool\": false} or {\"float\": 1}");
      }
      c.parameters.emplace_back(it.key(), p);
    }
    return true;
  }

  // Leaves the output untouched on failure. The parameter has to be a declared float, because
  // SpeedMultiplier reads it with GetFloat, which gives 0 for any other kind.
  bool ParseSpeedParameter(const nlohmann::json& j, const std::string& where, const AnimatorController& c,
                           std::string& out) {
    if (!CheckParameter(c, where, j, AnimatorParamKind::Float, "float")) return false;
    out = j.get<std::string>();
    return true;
  }

  bool ParseState(const std::string& name, const nlohmann::json& j, const std::string& speedParameter,
                  AnimatorController& c) {
    std::string where = "states." + name;
    if (!j.is_object()) return Fail(where, "a state is {\"clip\": \"Name\"} with an optional \"speedParameter\"");
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "clip" && it.key() != "speedParameter")
        return Fail(where, "unknown key '" + it.key() + "' (known: clip, speedParameter)");
    // Starts with the controller-wide speed parameter, which the state's own entry replaces below
    // if there is one.
    AnimatorState state{name, 0, speedParameter};
    if (j.contains("speedParameter") &&
        !ParseSpeedParameter(j["speedParameter"], where + ".speedParameter", c, state.speedParameter))
      return false;
    if (!j.contains("clip") || !j["clip"].is_string() || j["clip"].get<std::string>().empty())
      return Fail(where + ".clip", "expected a clip name (the file <name>.json next to the controller)");
    // Clips are looked up next to the controller: "Idle" in anim/character.controller.json becomes
    // anim/Idle.json. Without a slash in the path, rfind gives npos, npos + 1 wraps to 0 and the
    // folder part is empty.
    std::string clipFile = file_.substr(0, file_.rfind('/') + 1) + j["clip"].get<std::string>() + ".json";
    // States that name the same clip share one entry in the clip list, and with it one set of
    // track bindings.
    auto known = std::find_if(c.clips.begin(), c.clips.end(), [&](auto& clip) { return clip->file == clipFile; });
    if (known == c.clips.end()) {
      std::string clipError;
      AnimationClipPtr clip = LoadAnimationClip(assets_, clipFile, &clipError);
      // The clip's own message already names its file and entry, so the result shows both the
      // state that asked for the clip and the place of the fault.
      if (!clip) return Fail(where + ".clip", clipError);
      // The insertion may move the vector's storage, so the iterator is taken anew from its result
      // before the index is worked out.
      known = c.clips.insert(c.clips.end(), std::move(clip));
    }
    state.clip = static_cast<int>(known - c.clips.begin());
    c.states.push_back(std::move(state));
    return true;
  }

  // Each key adds at most one condition, and all conditions of a transition must hold together. An
  // either-or choice therefore needs two transitions.
  bool ParseTransition(const nlohmann::json& j, const std::string& where, AnimatorController& c) {
    if (!j.is_object()) return Fail(where, "a transition is {\"from\": ..., \"to\": ..., and conditions}");
    AnimatorTransition t;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const auto& v = it.value();
      std::string at = where + "." + key;
      if (key == "from") {
        if (!v.is_string()) return Fail(at, "expected a state name or \"Any\"");
        // "Any" is matched before the state names, so a state that is itself called "Any" cannot
        // be the source of a transition by name.
        t.from = v == "Any" ? kAnyState : FindState(c, v.get<std::string>());
        // An unknown state also gives -1. Without the second test, a misspelt name would turn into
        // a transition that leaves from any state.
        if (t.from == -1 && v != "Any") return Fail(at, NoState(c, v.get<std::string>()));
      } else if (key == "to") {
        if (!v.is_string()) return Fail(at, "expected a state name");
        t.to = FindState(c, v.get<std::string>());
        if (t.to < 0) return Fail(at, NoState(c, v.get<std::string>()));
      } else if (key == "trigger") {
        if (!CheckParameter(c, at, v, AnimatorParamKind::Trigger, "trigger")) return false;
        t.conditions.push_back({AnimatorCondition::Kind::Trigger, v.get<std::string>(), 0});
      } else if (key == "bool") {
        if (!v.is_array() || v.size() != 2 || !v[1].is_boolean()) return Fail(at, "expected [\"name\", true or false]");
        if (!CheckParameter(c, at, v[0], AnimatorParamKind::Bool, "bool")) return false;
        // The wanted flag is stored as 1 or 0, and Holds compares it with the parameter, so a
        // transition can wait for false as well as for true.
        t.conditions.push_back({AnimatorCondition::Kind::Bool, v[0].get<std::string>(), v[1].get<bool>() ? 1.0f : 0.0f});
      } else if (key == "float") {
        if (!v.is_array() || v.size() != 3 || (v[1] != ">" && v[1] != "<") || !v[2].is_number())
          return Fail(at, "expected [\"name\", \">\" or \"<\", number]");
        if (!CheckParameter(c, at, v[0], AnimatorParamKind::Float, "float")) return false;
        auto kind = v[1] == ">" ? AnimatorCondition::Kind::FloatAbove : AnimatorCondition::Kind::FloatBelow;
        t.conditions.push_back({kind, v[0].get<std::string>(), v[2].get<float>()});
      } else if (key == "exitTime") {
        // Measured in plays of the clip and not in seconds: 0.5 on a clip of 1.2 s is reached
        // after 0.6 s of clip time.
        if (!v.is_number() || v.get<float>() < 0) return Fail(at, "expected a normalised clip time (1 = one play)");
        t.conditions.push_back({AnimatorCondition::Kind::ExitTime, "", v.get<float>()});
      } else {
        return Fail(where, "unknown key '" + key + "' (known: from, to, trigger, bool, float, exitTime)");
      }
    }
    if (!j.contains("from")) return Fail(where + ".from", "expected a state name or \"Any\"");
    if (!j.contains("to")) return Fail(where + ".to", "expected a state name");
    // Holds is true for an empty list of conditions, so a transition without any would fire as
    // soon as its source state was checked.
    if (t.conditions.empty()) return Fail(where, "a transition needs a trigger, bool, float or exitTime condition");
    c.transitions.push_back(std::move(t));
    return true;
  }

  const AssetCache& assets_;
  std::string file_;
  std::string* error_;
};

// Tick uses this to decide whether an "Any" transition may restart the state that is already
// playing.
bool HasTrigger(const AnimatorTransition& t) {
  return std::any_of(t.conditions.begin(), t.conditions.end(),
                     [](auto& c) { return c.kind == AnimatorCondition::Kind::Trigger; });
}

// Tick uses this to keep checking a transition that can start to hold by the passing of time
// alone.
bool HasExitTime(const AnimatorTransition& t) {
  return std::any_of(t.conditions.begin(), t.conditions.end(),
                     [](auto& c) { return c.kind == AnimatorCondition::Kind::ExitTime; });
}

// The folder below data/assets of a loaded picture ("sprites/character/"), or "" when it is elsewhere.
std::string AssetFolderOf(const AssetCache& assets, const Sprite& sprite) {
  std::string root = assets.AssetPath("");
  if (!sprite.path.starts_with(root)) return "";
  std::string relative = sprite.path.substr(root.size());
  // For a picture without a slash in the rest of its path, npos + 1 wraps to 0 and the folder is
  // empty.
  return relative.substr(0, relative.rfind('/') + 1);
}

// A track of the animator's own object that needs no renderer binds to that object whatever the tree
// holds: a frame does not read its binding.
bool BindsToOwnObject(const ClipTrack& track) {
  // BindTrack and ApplyPose both ask this and have to agree, as ApplyPose goes past the stored
  // binding for these tracks.
  return track.path.empty() && track.property != ClipProperty::SortingOrder && track.property != ClipProperty::Sprite;
}

// Looks at the SpriteRenderer before the Image, the same order in which ApplyPose picks the one to
// change.
SpritePtr PictureOf(const Object& o) {
  if (auto* r = o.GetComponent<SpriteRenderer>()) return r->sprite();
  if (auto* img = o.GetComponent<Image>()) return img->sprite();
  return nullptr;
}

}  // namespace

AnimatorControllerPtr LoadAnimatorController(const AssetCache& assets, const std::string& relative,
                                             std::string* error) {
  return SharedWhileHeld<AnimatorController>(assets.AssetPath(relative), [&]() -> AnimatorControllerPtr {
    nlohmann::json j;
    if (!ReadAssetJson(assets, relative, "animator controller", &j, error)) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    // A controller is handed out only when the whole file and every clip it names passed; a
    // half-filled one is dropped here.
    if (!ControllerParser(assets, relative, error).Parse(j, *controller)) return nullptr;
    return controller;
  });
}

bool FieldCodec<AnimatorControllerField>::Load(AnimatorControllerField& out, const FieldValue& j,
                                               LoadContext& ctx) {
  if (j.isNull()) {
    // Goes through SetController and does not just store a pointer, so that the playing state, the
    // bindings and the parameters are reset along with it.
    out.owner().SetController(nullptr);
    return true;
  }
  if (!j.isString())
    return ctx.Fail("expected a controller file below data/assets, e.g. \"anim/character.controller.json\"");
  std::string error;
  AnimatorControllerPtr controller = LoadAnimatorController(ctx.assets(), j.stringValue(), &error);
  // On a failed load the owner keeps the controller it had.
  if (!controller) return ctx.Fail(error);
  out.owner().SetController(std::move(controller));
  return true;
}

void Animator::Describe(TypeBuilder<Animator>& t) { t.Field("controller", &Animator::controllerField_); }

void Animator::OnAttach() {
  tickReads_ = &object();
  engine().AddTicker(this);
}
// Undoes the registration made in OnAttach.
void Animator::OnDetach() { engine().RemoveTicker(this); }

// --- parameters -------------------------------------------------------------------------------

void Animator::TraceParam(std::string_view name, const Param& p) {
  // A flag is traced as true or false, not as the 0 or 1 it is stored as.
  if (p.kind == ParamKind::Bool)
    engine().TraceEvent("param", {{"object", object().name()}, {"name", name}, {"value", p.value != 0}});
  else
    engine().TraceEvent("param", {{"object", object().name()}, {"name", name}, {"value", p.value}});
}

// The trigger stays set over any number of ticks until a transition uses it up or ResetTrigger
// clears it. Setting it twice before that counts once.
void Animator::SetTrigger(std::string_view name) {
  // Creates the parameter when the name is new, and turns an existing one of another kind into a
  // trigger. Names are not checked against the controller.
  auto& p = params_[std::string(name)];
  p.kind = ParamKind::Trigger;
  p.value = 1;
  settled_ = false;
  engine().TraceEvent("trigger", {{"object", object().name()}, {"name", name}});
}

// Does not create a parameter, and leaves a bool or float of the same name alone.
void Animator::ResetTrigger(std::string_view name) {
  if (auto it = params_.find(name); it != params_.end() && it->second.kind == ParamKind::Trigger) {
    it->second.value = 0;
    settled_ = false;
  }
}

void Animator::SetBool(std::string_view name, bool value) {
  auto& p = params_[std::string(name)];
  p.kind = ParamKind::Bool;
  p.value = value ? 1.0f : 0.0f;
  // Without this, a Tick that has found nothing to do would go on skipping the transitions and
  // miss the new value.
  settled_ = false;
  TraceParam(name, p);
}

void Animator::SetFloat(std::string_view name, float value) {
  auto& p = params_[std::string(name)];
  p.kind = ParamKind::Float;
  p.value = value;
  settled_ = false;
  TraceParam(name, p);
}

// A missing parameter and one of another kind both read as false, so a condition that waits for
// false holds for them.
bool Animator::GetBool(std::string_view name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.kind == ParamKind::Bool && it->second.value != 0;
}

// Gives 0 for a missing parameter or one of another kind. Used as a state's speed, that 0 makes
// the clip stand still.
float Animator::GetFloat(std::string_view name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.kind == ParamKind::Float ? it->second.value : 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.kind == ParamKind::Trigger && it->second.value != 0;
}

// Returns true once for each time the trigger was set; the next call finds it cleared.
bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = params_.find(name);
  if (it == params_.end() || it->second.kind != ParamKind::Trigger || it->second.value == 0) return false;
  it->second.value = 0;
  settled_ = false;
  return true;
}

// --- state machine ----------------------------------------------------------------------------

void Animator::SetController(AnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  // The bindings are laid out by the old controller's clips and tracks, so they are useless for
  // the new one. The next running Tick calls Bind.
  bound_ = false;
  bindings_.clear();
  // Lets a handler that could not be called be reported once more under the new controller.
  badHandlers_.clear();
  // Uses StartState, not EnterState, so starting in the entry state is not traced. Without a
  // controller the index 0 is only a placeholder, as the code that reads it checks for a
  // controller first.
  StartState(controller_ ? controller_->entry : 0);
  if (controller_)
    for (auto& [name, start] : controller_->parameters) params_[name] = start;
}

const std::string& Animator::currentState() const {
  // The function returns a reference, so the empty name needs an object that outlives the call.
  static const std::string kNoState;
  return controller_ ? controller_->states[state_].name : kNoState;
}

// Counts plays of the clip: 3 s in a looping clip of 1.2 s gives 2.5. A clip that does not loop
// stays within 0 and 1, because its state time stops with the clip time.
float Animator::normalizedTime() const {
  return controller_ ? stateTime_ / controller_->clips[controller_->states[state_].clip]->length : 0.0f;
}

bool Animator::Holds(const AnimatorTransition& t) const {
  return std::all_of(t.conditions.begin(), t.conditions.end(), [this](const AnimatorCondition& c) {
    switch (c.kind) {
      case AnimatorCondition::Kind::Trigger: return IsTriggerSet(c.parameter);
      case AnimatorCondition::Kind::Bool: return GetBool(c.parameter) == (c.value != 0);
      // Both float comparisons are strict, so a value equal to the limit meets neither of them.
      case AnimatorCondition::Kind::FloatAbove: return GetFloat(c.parameter) > c.value;
      case AnimatorCondition::Kind::FloatBelow: return GetFloat(c.parameter) < c.value;
      case AnimatorCondition::Kind::ExitTime: return normalizedTime() >= c.value;
    }
    return false;
  });
}

void Animator::StartState(int state) {
  state_ = state;
  // Two clocks start together: clipTime_ is the place within the clip and wraps with it, while
  // stateTime_ drives the exit times.
  clipTime_ = stateTime_ = 0;
  // Makes the first Play also take events at the very start of the clip, which its half-open span
  // would otherwise leave out.
  stateStart_ = true;
  settled_ = false;
}

void Animator::EnterState(int state) {
  StartState(state);
  engine().TraceEvent("state", {{"object", object().name()}, {"name", controller_->states[state].name}});
}

// The value is used as it is: 2 plays at double speed, 0 holds the pose and a negative value plays
// backwards.
float Animator::SpeedMultiplier() const {
  const std::string& parameter = controller_->states[state_].speedParameter;
  return parameter.empty() ? 1.0f : GetFloat(parameter);
}

void Animator::Tick(float deltaTime) {
  // An inactive object keeps its state, clip time and set triggers, and goes on from there once it
  // is active again.
  if (!controller_ || deltaTime <= 0 || object().isDestroyed() || !object().activeInHierarchy()) return;
  // Activation callbacks and event handlers may give this animator another controller: hold on to the
  // one whose clips and events are in use, and stop when it was replaced.
  AnimatorControllerPtr playing = controller_;
  // Paths are looked up in the object tree at this point, on the first running tick after the
  // controller was set, and not when the controller is loaded.
  if (!bound_) Bind();
  // Conditions read only the parameters and the state's time: while neither a parameter nor the state
  // changed and no candidate waits on the time, the transitions that did not hold still do not, and the
  // parameters (scattered over the heap, one animator after another) are not read again.
  if (!settled_) {
    bool timed = false;
    bool fired = false;
    for (const AnimatorTransition& t : controller_->transitions) {
      if (t.from != kAnyState && t.from != state_) continue;
      // "Any" re-enters the playing state only on a trigger: a held bool or float would restart it
      // every frame.
      if (t.from == kAnyState && t.to == state_ && !HasTrigger(t)) continue;
      // Noted before the conditions are tested: a transition that fails now may hold later just
      // because time passes, so the list must not count as settled.
      timed = timed || HasExitTime(t);
      if (!Holds(t)) continue;
      // Uses up the triggers of the chosen transition only. If they stayed set, the same trigger
      // could fire another transition on the next tick.
      for (const AnimatorCondition& c : t.conditions)
        if (c.kind == AnimatorCondition::Kind::Trigger) ConsumeTrigger(c.parameter);
      EnterState(t.to);
      fired = true;
      // One transition per tick; those that leave the new state are looked at on the next one.
      break;
    }
    // This comes after the loop on purpose, as ConsumeTrigger and EnterState clear the flag too.
    // After a transition the new state has candidates that were not tested yet, so the list stays
    // unsettled.
    settled_ = !fired && !timed;
  }
  // Read after the transitions, so a newly entered state already plays its first step in this
  // tick.
  const AnimationClip& clip = *controller_->clips[controller_->states[state_].clip];
  float delta = deltaTime * SpeedMultiplier();
  std::vector<const ClipEvent*> passed;
  clipTime_ = clip.Play(clipTime_, delta, stateStart_, &passed);
  // A looping state adds up its time across the wraps, so exit times above 1 can be reached. With
  // a 1.2 s loop at 1.0, a step of 0.4 puts the clip time at 0.2 and the state time at 1.4.
  stateTime_ = clip.loop ? stateTime_ + delta : clipTime_;
  // At speed 0 Play returns without collecting anything. Keeping the flag means an event at the
  // start still fires once the clip begins to move.
  if (delta != 0) stateStart_ = false;
  // The pose is written before the events fire, so a handler sees the objects where this tick puts
  // them.
  ApplyPose();
  // The collected events belong to the clip of the replaced controller, so they are dropped.
  if (controller_ != playing) return;
  FireEvents(passed);
}

// --- tracks -----------------------------------------------------------------------------------

void Animator::Bind() {
  // Set even if some tracks find no target, so their warnings appear once per binding and not on
  // every tick.
  bound_ = true;
  bindings_.clear();
  size_t tracks = 0;
  for (const AnimationClipPtr& clip : controller_->clips) tracks += clip->tracks.size();
  bindings_.reserve(tracks);
  // One flat list, clip by clip and track by track. A skipped track still takes a slot, because
  // ApplyPose finds a binding by counting tracks.
  for (const AnimationClipPtr& clip : controller_->clips)
    for (const ClipTrack& track : clip->tracks) bindings_.push_back(BindTrack(*clip, track));
}

Animator::TrackBinding Animator::BindTrack(const AnimationClip& clip, const ClipTrack& track) {
  if (BindsToOwnObject(track)) return {ObjectRef(&object()), {}};
  std::string where = "ANIMATOR: " + object().path() + ": " + clip.file + " track '" + track.path + "' (" +
                      ClipPropertyName(track.property) + ")";
  Object* target = track.path.empty() ? &object() : object().Find(track.path);
  if (!target) {
    LogWarning(where + ": no object at that path below '" + object().name() + "'; the track is skipped");
    // An empty binding has no target, which is how ApplyPose knows to pass over the track.
    return {};
  }
  // Checked here because ApplyPose uses the renderer for this property without testing for it.
  if (track.property == ClipProperty::SortingOrder && !target->GetComponent<SpriteRenderer>()) {
    LogWarning(where + ": '" + target->path() + "' has no SpriteRenderer; the track is skipped");
    return {};
  }
  if (track.property != ClipProperty::Sprite) return {ObjectRef(target), {}};
  if (!target->GetComponent<SpriteRenderer>() && !target->GetComponent<Image>()) {
    LogWarning(where + ": '" + target->path() + "' has no SpriteRenderer or Image; the track is skipped");
    return {};
  }
  AssetCache& assets = engine().assets();
  // The picture shown at binding time decides the folder that is searched first, so key files can
  // be named without their folder.
  SpritePtr first = PictureOf(*target);
  std::string folder = first ? AssetFolderOf(assets, *first) : "";
  TrackBinding binding{ObjectRef(target), {}};
  for (const ClipKey& key : track.keys) {
    std::string error;
    SpritePtr sprite;
    // A picture next to the current one wins over one of the same name directly below data/assets,
    // which is tried only when the first search finds nothing.
    if (!folder.empty()) sprite = assets.LoadSprite(folder + key.sprite, &error);
    if (!sprite) sprite = assets.LoadSprite(key.sprite, &error);
    if (!sprite)
      LogWarning(where + ": no picture '" + key.sprite + "'" + (folder.empty() ? "" : " in " + folder) +
                 " nor below data/assets; that key is skipped");
    // A missing picture is stored as null so that the list keeps one entry per key and KeyAt's
    // index fits both lists.
    binding.sprites.push_back(std::move(sprite));
  }
  return binding;
}

void Animator::ApplyPose() {
  // Only compared and never read through. Tick holds on to the controller it started with, so a
  // replacement cannot turn up at the same address.
  const AnimatorController* current = controller_.get();
  int clipIndex = controller_->states[state_].clip;
  const AnimationClip& clip = *controller_->clips[clipIndex];
  size_t first = 0;
  // Skips the bindings of the clips before this one. If those hold 2 and 3 tracks, the third
  // clip's bindings start at index 5.
  for (int c = 0; c < clipIndex; ++c) first += controller_->clips[c]->tracks.size();
  const TrackBinding* bindings = bindings_.data() + first;
  for (size_t i = 0; i < clip.tracks.size(); ++i) {
    const ClipTrack& track = clip.tracks[i];
    // Tracks on the animator's own object take it directly; the others go through the reference
    // found by BindTrack.
    Object* target = BindsToOwnObject(track) ? &object() : bindings[i].target.get();
    if (!target) continue;
    float t = clipTime_;
    auto setPosition = [&](float Vec3::*axis) {
      // Reads the current position and changes one axis only, so an x track and a y track on the
      // same object add up and an axis without a track keeps its value.
      Vec3 p = target->localPosition();
      p.*axis = track.Sample(t);
      target->SetLocalPosition(p);
    };
    auto setScale = [&](float Vec3::*axis) {
      Vec3 s = target->localScale();
      s.*axis = track.Sample(t);
      target->SetLocalScale(s);
    };
    switch (track.property) {
      case ClipProperty::PositionX: setPosition(&Vec3::x); break;
      case ClipProperty::PositionY: setPosition(&Vec3::y); break;
      case ClipProperty::ScaleX: setScale(&Vec3::x); break;
      case ClipProperty::ScaleY: setScale(&Vec3::y); break;
      case ClipProperty::Rotation: target->SetLocalRotation(track.Sample(t)); break;
      case ClipProperty::Active:
        // Active keys do not blend: the flag of the key in force is used until the next key is
        // reached.
        target->SetActive(track.keys[track.KeyAt(t)].value != 0);
        // Enable and disable steps ran: the bindings are gone if they changed the controller.
        if (controller_.get() != current || object().isDestroyed()) return;
        break;
      case ClipProperty::SortingOrder:
        // Steps, like sprites: a burst jumps in front at once.
        target->GetComponent<SpriteRenderer>()->SetSortingOrder(
            static_cast<int>(std::lround(track.keys[track.KeyAt(t)].value)));
        break;
      case ClipProperty::Sprite:
        // A null entry is a key whose picture was not found; the object keeps the picture it has.
        if (const SpritePtr& sprite = bindings[i].sprites[track.KeyAt(t)]) {
          if (auto* r = target->GetComponent<SpriteRenderer>())
            r->SetSprite(sprite);
          else if (auto* img = target->GetComponent<Image>())
            img->SetSprite(sprite);
        }
        break;
    }
  }
}

void Animator::FireEvents(const std::vector<const ClipEvent*>& events) {
  // Used only to notice a change of controller; the caller keeps the old one, and the events in
  // the list, alive during the loop.
  const AnimatorController* current = controller_.get();
  for (const ClipEvent* e : events) {
    // A handler removed the object or replaced the controller: the later events go with it.
    if (object().isDestroyed() || controller_.get() != current) return;
    std::string error;
    if (engine().CallHandler(object(), e->handler, std::nullopt, &error)) continue;
    // A handler that cannot be called is reported once per controller, as a looping clip would
    // otherwise repeat the warning on every pass. The call itself is still tried each time.
    if (std::find(badHandlers_.begin(), badHandlers_.end(), e->handler) != badHandlers_.end()) continue;
    badHandlers_.push_back(e->handler);
    LogWarning("ANIMATOR: " + object().path() + ": event " + e->handler + " not called: " + error);
  }
}

}  // namespace eng
