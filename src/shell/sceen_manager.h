// SPDX-License-Identifier: MIT
#pragma once
// The start screen: a start button, then a microphone information panel, then the stage.
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class SceenManager : public eng::Behaviour {
 public:
  eng::ObjectRef startButton;
  eng::ObjectRef loadingText;
  eng::ObjectRef permissionImage;

  void Start() override;
  void LoadPermission();
  void GoToGame();

  static void Describe(eng::TypeBuilder<SceenManager>& t);

 private:
  eng::Routine wait();
};

/// Fixes the screen orientation to landscape (device turned left) from its scene on.
class TryOrientation : public eng::Behaviour {
 public:
  void Start() override;
  static void Describe(eng::TypeBuilder<TryOrientation>& t) {}
};

/// Fixes the screen orientation to portrait from its scene on.
class Ori_Port : public eng::Behaviour {
 public:
  void Start() override;
  static void Describe(eng::TypeBuilder<Ori_Port>& t) {}
};

}  // namespace bibo
