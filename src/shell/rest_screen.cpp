// SPDX-License-Identifier: MIT
#include "shell/rest_screen.h"

#include "core/first_touch.h"
#include "engine/engine.h"
#include "shell/parental_gate.h"
#include "shell/play_clock.h"
#include "shell/scene_names.h"

namespace bibo {

// Wires the resting scene to the play clock, the animator and the parental gate. Start and Update
// only fire animator triggers, while AskGrownUp holds the one way out, whose steps run in the
// callback given to the gate.
void RestScreen::Describe(eng::TypeBuilder<RestScreen>& t) {
  t.Field("bibo", &RestScreen::bibo);
  t.Handler("AskGrownUp", &RestScreen::AskGrownUp);
}

void RestScreen::Start() {
  if (PlayClock::restAtLaunch() && bibo) bibo->SetTrigger("Asleep");
}

void RestScreen::Update() {
  eng::Touch touch;
  eng::Vec2 world;
  if (bibo && ReadFirstTouch(engine(), &touch, &world) && touch.phase == eng::TouchPhase::Began) bibo->SetTrigger("Stir");
}

void RestScreen::AskGrownUp() {
  ParentalGate::Ask(*this, [this] {
    PlayClock::AllowMore(engine());
    // An empty name means there is no scene to go back to, so the stage is loaded instead.
    const std::string& before = PlayClock::sceneBeforeRest();
    engine().LoadScene(before.empty() ? std::string(scenes::kGame) : before);
  });
}

ENG_REGISTER_COMPONENT(RestScreen)

}  // namespace bibo
