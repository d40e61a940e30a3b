// SPDX-License-Identifier: MIT
#include "stage/chosen_character.h"

#include "core/keys.h"
#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace bibo {

// Dresses a character by swapping the sprites of its parts for those of the same name in another
// folder. Awake collects the parts once, while they still carry the default look, and Wear reuses
// that list for each change. Update polls the saved player index and acts only when it differs
// from the look worn.
void ChosenCharacter::Describe(eng::TypeBuilder<ChosenCharacter>& t) {
  t.Field("defaultFolder", &ChosenCharacter::defaultFolder);
  t.Field("looks", &ChosenCharacter::looks);
}

void ChosenCharacter::Awake() {
  const std::string marker = "/" + defaultFolder;
  // An explicit stack walks the whole tree below this object, itself included.
  std::vector<eng::Object*> pending = {&object()};
  while (!pending.empty()) {
    eng::Object* o = pending.back();
    pending.pop_back();
    if (auto* r = o->GetComponent<eng::SpriteRenderer>(); r && r->sprite() &&
                                                          r->sprite()->path.find(marker) != std::string::npos)
      parts_.push_back({r, r->sprite()->name});
    for (eng::Object* c : o->children()) pending.push_back(c);
  }
  // Before the animator's first frame: its sprite keys bind to the chosen look's folder.
  Wear(engine().settings().GetInt(keys::kPlayerIndex));
}

void ChosenCharacter::Update() {
  int look = engine().settings().GetInt(keys::kPlayerIndex);
  if (look == worn_) return;
  Wear(look);
  // A running animator binds its sprite keys again; its parameters and trigger state stay as they were.
  if (auto* anim = GetComponent<eng::Animator>()) {
    // Taken before the controller is set again, so the values can be written back afterwards.
    auto params = anim->parameters();
    anim->SetController(anim->controller());
    for (auto& [name, p] : params) {
      if (p.kind == eng::AnimatorParamKind::Float) anim->SetFloat(name, p.value);
      if (p.kind == eng::AnimatorParamKind::Bool) anim->SetBool(name, p.value != 0);
    }
  }
}

void ChosenCharacter::Wear(int look) {
  // Recorded before loading, so a sprite that fails to load is warned of once per change, not
  // tried again each frame.
  worn_ = look;
  // Entry 0 of `looks` is not used: with three entries, 1 and 2 pick a folder, while 0, 3 or a
  // negative number gives the default.
  const std::string& folder = look > 0 && look < static_cast<int>(looks.size()) ? looks[look] : defaultFolder;
  for (auto& [renderer, name] : parts_) {
    if (!renderer) continue;
    std::string error;
    if (eng::SpritePtr sprite = engine().assets().LoadSprite(folder + name, &error))
      renderer->SetSprite(sprite);
    else
      eng::LogWarning("ChosenCharacter: " + error);
  }
}

ENG_REGISTER_COMPONENT(ChosenCharacter)

}  // namespace bibo
