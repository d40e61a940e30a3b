#include "engine/animator.h"

#include "engine/engine.h"

namespace eng {

void Animator::Describe(TypeBuilder<Animator>& t) {}

void Animator::TraceParam(std::string_view name, const Param& p) {
  if (p.kind == ParamKind::Bool)
    engine().TraceEvent("param", {{"object", object().name()}, {"name", name}, {"value", p.value != 0}});
  else
    engine().TraceEvent("param", {{"object", object().name()}, {"name", name}, {"value", p.value}});
}

void Animator::SetTrigger(std::string_view name) {
  auto& p = params_[std::string(name)];
  p.kind = ParamKind::Trigger;
  p.value = 1;
  engine().TraceEvent("trigger", {{"object", object().name()}, {"name", name}});
}

void Animator::ResetTrigger(std::string_view name) {
  if (auto it = params_.find(name); it != params_.end() && it->second.kind == ParamKind::Trigger) it->second.value = 0;
}

void Animator::SetBool(std::string_view name, bool value) {
  auto& p = params_[std::string(name)];
  p.kind = ParamKind::Bool;
  p.value = value ? 1.0f : 0.0f;
  TraceParam(name, p);
}

void Animator::SetFloat(std::string_view name, float value) {
  auto& p = params_[std::string(name)];
  p.kind = ParamKind::Float;
  p.value = value;
  TraceParam(name, p);
}

bool Animator::GetBool(std::string_view name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.kind == ParamKind::Bool && it->second.value != 0;
}

float Animator::GetFloat(std::string_view name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.kind == ParamKind::Float ? it->second.value : 0.0f;
}

bool Animator::IsTriggerSet(std::string_view name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second.kind == ParamKind::Trigger && it->second.value != 0;
}

bool Animator::ConsumeTrigger(std::string_view name) {
  auto it = params_.find(name);
  if (it == params_.end() || it->second.kind != ParamKind::Trigger || it->second.value == 0) return false;
  it->second.value = 0;
  return true;
}

}  // namespace eng
