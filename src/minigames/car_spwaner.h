// SPDX-License-Identifier: MIT
#pragma once
// The road game's spawner ("Car Spawner"): drops a traffic car every second, places explosions, plays
// the crash sound and ends the game.
#include <vector>

#include "engine/assets.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class CarSpwaner : public eng::Behaviour {
 public:
  std::vector<eng::TemplatePtr> carList;      ///< traffic car templates
  std::vector<eng::ObjectRef> spwanerPoints;  ///< drop points, one drawn per car
  eng::Ref<eng::AudioSource> audioSource;     ///< plays the crash
  eng::ClipPtr effectSoundClip;               ///< the crash
  eng::TemplatePtr explotionAnim;             ///< the explosion placed at a crashed car
  eng::ObjectRef restartPanel;                ///< shown at game over

  /// One random traffic car at a random drop point.
  void SpawnCar();
  /// One explosion at the world point `vector`.
  void PlayAnimation(eng::Vec2 vector);
  void PlaySound();
  /// Freezes the game (time scale 0) and shows the restart panel.
  void GameOver();

  void Awake() override;

  static void Describe(eng::TypeBuilder<CarSpwaner>& t);
};

/// The CarSpwaner on the scene object named "Car Spawner", or nullptr.
CarSpwaner* FindCarSpwaner(eng::Engine& engine);

}  // namespace bibo
