// SPDX-License-Identifier: MIT
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {
// Emission time is a sum of frame steps; a count that should land on a whole number must not miss it
// by rounding.
constexpr double kCountEpsilon = 1e-6;
constexpr int kMostParticles = 10000;
constexpr float kFastestEmission = 100000;  // particles/s
constexpr float kLongestSeconds = 3600;

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }
}  // namespace

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
  t.Field("sprite", &ParticleSystem::sprite_);
  t.Field("maxParticles", &ParticleSystem::maxParticles_, 0, kMostParticles);
  t.Field("emissionRate", &ParticleSystem::emissionRate_, 0.0f, kFastestEmission);
  t.Field("lifetime", &ParticleSystem::lifetime_, 0.0f, kLongestSeconds);
  t.Field("startSpeed", &ParticleSystem::startSpeed_);
  t.Field("spread", &ParticleSystem::spread_);
  t.Field("direction", &ParticleSystem::direction_);
  t.Field("gravity", &ParticleSystem::gravity_);
  t.Field("startSize", &ParticleSystem::startSize_);
  t.Field("sortingOrder", &ParticleSystem::sortingOrder_);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake_);
  t.Field("emitterSize", &ParticleSystem::emitterSize_);
  t.Field("looping", &ParticleSystem::looping_);
  t.Field("duration", &ParticleSystem::duration_, 0.0f, kLongestSeconds);
}

void ParticleSystem::OnAttach() { engine().AddTicker(this); }

void ParticleSystem::OnDetach() { engine().RemoveTicker(this); }

void ParticleSystem::TraceAction(const char* action) {
  engine().TraceEvent("particles", {{"object", object().name()}, {"action", action}});
}

void ParticleSystem::Play() {
  awake_ = true;
  if (!playing_) {
    playing_ = true;
    playedTime_ = 0;
    emitted_ = 0;
  }
  TraceAction("play");
}

void ParticleSystem::Stop() {
  awake_ = true;
  playing_ = false;
  TraceAction("stop");
}

void ParticleSystem::Clear() {
  particles_.clear();
  TraceAction("clear");
}

// Scene fields are filled after the component is attached, so playOnAwake takes effect at the first
// tick; until then the system reports what it is about to do.
bool ParticleSystem::isPlaying() const { return awake_ ? playing_ : playOnAwake_; }

void ParticleSystem::Tick(float deltaTime) {
  if (object().isDestroyed() || !object().activeInHierarchy()) return;
  if (!awake_) {
    awake_ = true;
    if (playOnAwake_) Play();
  }
  Advance(deltaTime);
  if (playing_) Emit(deltaTime);
}

void ParticleSystem::Advance(float deltaTime) {
  for (Particle& p : particles_) {
    p.age += deltaTime;
    p.velocity.y -= gravity_ * deltaTime;
    p.position = p.position + p.velocity * deltaTime;
    p.alpha = lifetime_ > 0 ? std::max(0.0f, 1 - p.age / lifetime_) : 0.0f;
  }
  std::erase_if(particles_, [this](const Particle& p) { return p.age >= lifetime_; });
}

void ParticleSystem::Emit(float deltaTime) {
  playedTime_ += deltaTime;
  double emittingTime = looping_ ? playedTime_ : std::min(playedTime_, static_cast<double>(duration_));
  // Kept finite and below 2^53 before the conversion, however the rate was set.
  double dueExact = std::floor(std::clamp(static_cast<double>(emissionRate_), 0.0, 1e9) * emittingTime + kCountEpsilon);
  long due = static_cast<long>(std::clamp(dueExact, 0.0, 9e15));
  // Particles due while the system is full are never made: spawn only as many as there is room for.
  long room = std::max(0L, static_cast<long>(maxParticles_) - static_cast<long>(particles_.size()));
  for (long n = std::min(due - emitted_, room); n > 0; --n) Spawn();
  emitted_ = std::max(emitted_, due);
  if (!looping_ && playedTime_ + kCountEpsilon >= duration_) playing_ = false;
}

void ParticleSystem::Spawn() {
  Random& random = engine().random();
  // Three draws per particle in a fixed order: the same seed gives the same particles.
  float offsetX = random.Range(-emitterSize_.x / 2, emitterSize_.x / 2);
  float offsetY = random.Range(-emitterSize_.y / 2, emitterSize_.y / 2);
  float angle = Radians(direction_ + random.Range(-spread_ / 2, spread_ / 2));
  Vec3 origin = object().position();
  particles_.push_back({{origin.x + offsetX, origin.y + offsetY},
                        {std::cos(angle) * startSpeed_, std::sin(angle) * startSpeed_},
                        startSize_,
                        1.0f,
                        0.0f});
}

}  // namespace eng
