// SPDX-License-Identifier: MIT
#pragma once
// Counts the creations of its scene object in "NoOfPlay" and, on every fifth, copies the rating dialog
// into the scene with the game paused. The game resumes (the time scale it had) once that dialog is
// hidden or removed.
#include "engine/assets.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/registry.h"

namespace bibo {

class RateMenuCreation : public eng::Behaviour {
 public:
  eng::TemplatePtr RateMenu;  ///< the rating dialog
  int x = 0;                  ///< "NoOfPlay" as read at creation, then as stored

  void Awake() override;
  void Update() override;

  static void Describe(eng::TypeBuilder<RateMenuCreation>& t);

 private:
  eng::ObjectHandle dialog_;  // the dialog this behaviour paused the game for
  float resumeScale_ = 1;
};

}  // namespace bibo
