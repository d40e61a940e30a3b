// SPDX-License-Identifier: MIT
#include "builtin_components.h"

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/collider2d.h"
#include "engine/particle_system.h"
#include "engine/registry.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

namespace eng {

// Puts the engine's component types into the shared Registry, each under the text name by which a
// lookup such as the one in Engine::CallHandler finds it. The Engine constructor calls this first
// in its body, so the names are known before a scene is built.
void RegisterBuiltinComponents() {
  auto& r = Registry::Get();
  r.Register<AudioSource>("AudioSource");
  r.Register<Animator>("Animator");
  r.Register<Button>("Button");
  r.Register<Image>("Image");
  r.Register<Text>("Text");
  r.Register<Slider>("Slider");
  r.Register<GridLayout>("GridLayout");
  r.Register<CallOnStart>("CallOnStart");
  r.Register<FadeIn>("FadeIn");
  r.Register<SpriteRenderer>("SpriteRenderer");
  r.Register<Camera>("Camera");
  r.Register<Canvas>("Canvas");
  r.Register<CircleCollider2D>("CircleCollider2D");
  r.Register<BoxCollider2D>("BoxCollider2D");
  r.Register<ParticleSystem>("ParticleSystem");
}

}  // namespace eng
