// SPDX-License-Identifier: MIT
#pragma once
// On an object kept across scene loads: shows its content only while the named scene runs and, when
// `alongside` names an object, only while that object is shown too (the character shop's button belongs
// with the stage's own interface, not on the menus and games or over the wardrobe).
#include <string>

#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class ShowInScene : public eng::Behaviour {
 public:
  std::string scene;
  std::string alongside;  ///< name of a scene object; "" for none
  eng::ObjectRef content;

  void Update() override;

  static void Describe(eng::TypeBuilder<ShowInScene>& t);
};

}  // namespace bibo
