#pragma once
// On an object kept across scene loads: shows its content only while the named scene runs (the
// character shop belongs on the stage, not on the menus and games).
#include <string>

#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class ShowInScene : public eng::Behaviour {
 public:
  std::string scene;
  eng::ObjectRef content;

  void Update() override;

  static void Describe(eng::TypeBuilder<ShowInScene>& t);
};

}  // namespace bibo
