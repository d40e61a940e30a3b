// SPDX-License-Identifier: MIT
#pragma once
// A particle emitter: sprites born at the object's position (inside an emitter area), flying off in a
// cone around a direction, falling with gravity and fading out over their lifetime. Particles live in
// world space: moving the emitter does not drag the ones already born. They advance at step 8 of the
// frame with game time; nothing advances while the object is inactive. Random draws come from
// engine().random(), so a run with the same seed makes the same particles.
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace eng {

/// One live particle.
struct Particle {
  Vec2 position;  ///< world units
  Vec2 velocity;  ///< world units/s
  float size = 1;   ///< world units (width and height of the sprite)
  float alpha = 1;  ///< 1 at birth, falling linearly to 0 at the end of its life
  float age = 0;    ///< s since birth
};

class ParticleSystem : public Component, public FrameTicker {
 public:
  /// Starts emitting (a new duration when it was not emitting); live particles stay.
  void Play();
  /// Stops emitting; live particles play out their lifetime.
  void Stop();
  /// Removes the live particles; emission goes on if it was on.
  void Clear();
  /// Emitting: true between Play and Stop, or until the duration of a non-looping system has passed.
  bool isPlaying() const;
  /// The live particles, oldest first (for the renderer).
  const std::vector<Particle>& particles() const { return particles_; }
  SpritePtr sprite() const { return sprite_; }
  int sortingOrder() const { return sortingOrder_; }

  void Tick(float deltaTime) override;

  static void Describe(TypeBuilder<ParticleSystem>& t);

 protected:
  void OnAttach() override;
  void OnDetach() override;

 private:
  void Advance(float deltaTime);
  void Emit(float deltaTime);
  void Spawn();
  void TraceAction(const char* action);

  SpritePtr sprite_;
  int maxParticles_ = 1000;
  float emissionRate_ = 10;  // particles/s
  float lifetime_ = 5;       // s
  float startSpeed_ = 5;     // world units/s
  float spread_ = 25;        // degrees, the whole cone, centred on direction_
  float direction_ = 90;     // degrees, counter-clockwise from +x
  float gravity_ = 0;        // world units/s^2, downwards
  float startSize_ = 1;      // world units
  int sortingOrder_ = 0;
  bool playOnAwake_ = true;
  Vec2 emitterSize_;         // world units, centred on the object
  bool looping_ = true;
  float duration_ = 5;       // s of emission of a non-looping system

  std::vector<Particle> particles_;
  bool awake_ = false;       // playOnAwake has been applied (or overridden by a call)
  bool playing_ = false;
  double playedTime_ = 0;    // s since Play
  long emitted_ = 0;         // particles due since Play, including those dropped at maxParticles
};

}  // namespace eng
