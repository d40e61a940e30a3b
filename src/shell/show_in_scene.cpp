// SPDX-License-Identifier: MIT
#include "shell/show_in_scene.h"

#include "engine/engine.h"

namespace bibo {

// Works out on each update whether the content belongs on screen; an empty `alongside` skips the
// object lookup, and SetActive is called only when the state differs.
void ShowInScene::Describe(eng::TypeBuilder<ShowInScene>& t) {
  t.Field("scene", &ShowInScene::scene);
  t.Field("alongside", &ShowInScene::alongside);
  t.Field("content", &ShowInScene::content);
}

void ShowInScene::Update() {
  bool here = engine().activeSceneName() == scene && (alongside.empty() || engine().Find(alongside));
  if (content && content->activeSelf() != here) content->SetActive(here);
}

ENG_REGISTER_COMPONENT(ShowInScene)

}  // namespace bibo
