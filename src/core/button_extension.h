// SPDX-License-Identifier: MIT
#pragma once
// Binds a button's click to a handler called with an argument fixed when the binding is made, owned by
// the behaviour that binds it.
#include <functional>
#include <utility>

#include "engine/ui.h"

namespace bibo {

class ButtonExtension {
 public:
  /// Adds one more click listener to `button` that calls `OnClick(param)`; existing listeners stay.
  /// The listener goes with `owner` (the binding behaviour, whose `this` OnClick may capture); the
  /// id removes it earlier. 0 when there is no button or handler.
  template <class T>
  static eng::Button::ListenerId AddEventListener(eng::Button* button, T param, std::function<void(T)> OnClick,
                                                  const eng::Component& owner) {
    if (!button || !OnClick) return 0;
    // Each binding keeps its own copy of the argument, so every button calls with its own index.
    return button->AddListener(owner, [OnClick = std::move(OnClick), param = std::move(param)]() { OnClick(param); });
  }
};

}  // namespace bibo
