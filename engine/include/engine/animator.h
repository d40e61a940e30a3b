#pragma once
// Animator parameters: triggers, booleans and floats, set by behaviours and read by the animation
// state machine.
#include <map>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/registry.h"

namespace eng {

class Animator : public Component {
 public:
  enum class ParamKind { Trigger, Bool, Float };
  struct Param {
    ParamKind kind = ParamKind::Float;
    float value = 0;  // bools and pending triggers as 0/1
  };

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

  static void Describe(TypeBuilder<Animator>& t);

 private:
  void TraceParam(std::string_view name, const Param& p);
  std::map<std::string, Param, std::less<>> params_;
};

}  // namespace eng
