#pragma once
// Binds a button's click to a handler called with an argument fixed when the binding is made.
#include <functional>
#include <utility>

#include "engine/ui.h"

namespace bibo {

class ButtonExtension {
 public:
  /// Adds one more click listener to `button` that calls `OnClick(param)`; existing listeners stay.
  template <class T>
  static void AddEventListener(eng::Button* button, T param, std::function<void(T)> OnClick) {
    if (!button || !OnClick) return;
    // Each binding keeps its own copy of the argument, so every button calls with its own index.
    button->AddListener([OnClick = std::move(OnClick), param = std::move(param)]() { OnClick(param); });
  }
};

}  // namespace bibo
