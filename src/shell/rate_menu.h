// SPDX-License-Identifier: MIT
#pragma once
// The rating dialog: a star slider, a rate button that sends a good rating to this app's store page
// and a poor one to a mail to the maker, a feedback button and a close button.
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace bibo {

class RateMenu : public eng::Behaviour {
 public:
  eng::Ref<eng::Slider> sliderStar;
  bool rate = false;  ///< the slider is at 2.5 stars or more

  void Update() override;
  void Rate();
  void Feedback();
  void Close();

  static void Describe(eng::TypeBuilder<RateMenu>& t);
};

}  // namespace bibo
