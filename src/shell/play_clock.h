// SPDX-License-Identifier: MIT
#pragma once
// The daily play-time limit of the grown-ups' settings. In every scene: while a limit is set, counts the
// time played today (kept with the progress, so a new launch goes on counting); once it is used up,
// waits for a quiet moment (nothing held, nothing recording) and opens the resting scene, where Bibo
// yawns, waves and sleeps until a grown-up passes the gate. A launch later that day opens there at once.
#include <string>

#include "engine/component.h"
#include "engine/registry.h"

namespace bibo {

class PlayClock : public eng::Behaviour {
 public:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  /// Today as yyyymmdd, from the local calendar unless SetToday gave one.
  static int Today();
  /// The day the run takes as today (a headless run's --today); 0: the real one.
  static void SetToday(int yyyymmdd);
  /// Seconds played today, counted so far.
  static double PlayedToday(eng::Engine& engine);
  /// A grown-up allows more: today's count starts again from nothing.
  static void AllowMore(eng::Engine& engine);
  /// The scene the child was in when the time ran out ("" for the first scene).
  static const std::string& sceneBeforeRest();
  /// The resting scene was opened at launch, not at the end of play.
  static bool restAtLaunch();

  static constexpr float kQuietSeconds = 1;   ///< nothing held or recording for this long
  static constexpr float kLongestWait = 60;   ///< past this a busy child rests all the same
  static constexpr float kSaveEvery = 10;     ///< seconds of play between writes to the store

  static void Describe(eng::TypeBuilder<PlayClock>& t) {}

 private:
  void Save();
  bool resting_ = false;  // this scene is the resting scene
  float quietFor_ = 0;
  float waited_ = 0;
  bool leaving_ = false;  // the resting scene is requested
};

}  // namespace bibo
