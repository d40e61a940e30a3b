// SPDX-License-Identifier: MIT
#include "minigames/car_spwaner.h"

#include "engine/engine.h"

namespace bibo {

namespace {
// Drops traffic cars on a repeating timer started in Awake, and offers the crash effects and the
// game over to the cars. Other behaviours get hold of it by object name through FindCarSpwaner.
// Awake and GameOver are a pair: one sets the time scale to 1 and hides the restart panel, the
// other sets it to 0 and shows the panel.
constexpr float kFirstCar = 1.0f;  // s after the start
constexpr float kCarPeriod = 1.0f;  // s between cars
}  // namespace

void CarSpwaner::Describe(eng::TypeBuilder<CarSpwaner>& t) {
  t.Field("carList", &CarSpwaner::carList);
  t.Field("spwanerPoints", &CarSpwaner::spwanerPoints);
  t.Field("audioSource", &CarSpwaner::audioSource);
  t.Field("effectSoundClip", &CarSpwaner::effectSoundClip);
  t.Field("explotionAnim", &CarSpwaner::explotionAnim);
  t.Field("restartPanel", &CarSpwaner::restartPanel);
  t.Handler("SpawnCar", &CarSpwaner::SpawnCar);
  t.Handler("PlaySound", &CarSpwaner::PlaySound);
  t.Handler("GameOver", &CarSpwaner::GameOver);
}

CarSpwaner* FindCarSpwaner(eng::Engine& engine) {
  eng::Object* spawner = engine.Find("Car Spawner");
  // Callers have to check for null, which stands both for no such object and for an object without
  // this component.
  return spawner ? spawner->GetComponent<CarSpwaner>() : nullptr;
}

void CarSpwaner::Awake() {
  // Undoes the 0 that GameOver sets, so a new round does not begin frozen.
  engine().SetTimeScale(1);
  if (eng::Object* panel = restartPanel.get()) panel->SetActive(false);
  InvokeRepeating("SpawnCar", kFirstCar, kCarPeriod);
}

void CarSpwaner::SpawnCar() {
  if (carList.empty() || spwanerPoints.empty()) return;
  eng::Random& random = engine().random();
  eng::Object* point = spwanerPoints[static_cast<size_t>(random.Range(0, static_cast<int>(spwanerPoints.size())))].get();
  const eng::TemplatePtr& car = carList[static_cast<size_t>(random.Range(0, static_cast<int>(carList.size())))];
  // An empty slot in either list skips this car; the timer simply tries again with a new draw.
  if (!point || !car) return;
  eng::Vec3 at = point->position();
  // Takes only x and y from the drop point, so cars stand at z 0 whatever the depth of the point.
  engine().Instantiate(*car, {at.x, at.y, 0});
}

void CarSpwaner::PlayAnimation(eng::Vec2 vector) {
  if (explotionAnim) engine().Instantiate(*explotionAnim, {vector.x, vector.y, 0});
}

void CarSpwaner::PlaySound() {
  // Without a source or a clip the crash is silent, and the rest of the game over is unaffected.
  if (eng::AudioSource* source = audioSource.get(); source && effectSoundClip) source->PlayOneShot(effectSoundClip, 1.0f);
}

void CarSpwaner::GameOver() {
  engine().SetTimeScale(0);
  if (eng::Object* panel = restartPanel.get()) panel->SetActive(true);
}

ENG_REGISTER_COMPONENT(CarSpwaner)

}  // namespace bibo
