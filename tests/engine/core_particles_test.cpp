// SPDX-License-Identifier: MIT
// Particle systems: how many particles are born over time, how they leave the emitter, how Play, Stop,
// Clear and a non-looping duration change emission, and that a seed always gives the same particles.
#include <cmath>
#include <numbers>
#include <string>

#include "support/engine_fixture.h"
#include "engine/particle_system.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;
using core_test::MakeEngine;

/// A scene "A" with one object "Fx" at (1, 2) holding a ParticleSystem with these extra fields.
struct ParticleScene {
  explicit ParticleScene(const std::string& fields, uint32_t seed = 1) {
    data.Scene("A", R"([{"name": "Fx", "position": [1, 2, 0],
                          "components": [{"type": "ParticleSystem", "lifetime": 100)" +
                        (fields.empty() ? "" : ", " + fields) + "}]}]");
    engine = MakeEngine(data);
    engine->random().Seed(seed);
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  }
  eng::ParticleSystem& fx() { return *engine->Find("Fx")->GetComponent<eng::ParticleSystem>(); }
  int count() { return static_cast<int>(fx().particles().size()); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine->Step(kStep);
  }

  DataFolder data;
  std::unique_ptr<eng::Engine> engine;
};

TEST(ParticleSystem, BirthsFollowTheEmissionRateUpToMaxParticles) {
  struct Case {
    std::string fields;
    int frames;
    int expected;
  } cases[] = {
      {R"("emissionRate": 10)", 15, 5},
      {R"("emissionRate": 10)", 30, 10},
      {R"("emissionRate": 30)", 30, 30},
      {R"("emissionRate": 7.5)", 60, 15},
      {R"("emissionRate": 0)", 30, 0},
      {R"("emissionRate": 10, "maxParticles": 4)", 60, 4},
  };
  for (const Case& c : cases) {
    ParticleScene s(c.fields);
    s.Run(c.frames);
    EXPECT_EQ(s.count(), c.expected) << c.fields << " after " << c.frames << " frames";
  }
}

TEST(ParticleSystem, ParticlesDyingAtMaxParticlesMakeRoomForNewOnes) {
  ParticleScene s(R"("emissionRate": 10, "maxParticles": 4, "lifetime": 1)");
  float youngest = 100;
  for (int frame = 0; frame < 60; ++frame) {
    s.Run(1);
    ASSERT_LE(s.count(), 4) << "frame " << frame;
  }
  for (const eng::Particle& p : s.fx().particles()) youngest = std::min(youngest, p.age);
  EXPECT_LT(youngest, 1);  // born after the first four died
}

TEST(ParticleSystem, ParticlesLeaveInTheConeAroundTheDirectionAndFadeOut) {
  ParticleScene s(R"("emissionRate": 30, "startSpeed": 2, "direction": 90, "spread": 60)");
  s.Run(30);
  ASSERT_EQ(s.count(), 30);
  const auto& particles = s.fx().particles();
  for (const eng::Particle& p : particles) {
    float degrees = std::atan2(p.velocity.y, p.velocity.x) * 180 / std::numbers::pi_v<float>;
    EXPECT_GE(degrees, 60 - 1e-3);
    EXPECT_LE(degrees, 120 + 1e-3);
    EXPECT_NEAR(eng::Length(p.velocity), 2, 1e-4);
    // Straight from the emitter at (1, 2), without gravity.
    EXPECT_NEAR(p.position.x, 1 + p.velocity.x * p.age, 1e-4);
    EXPECT_NEAR(p.position.y, 2 + p.velocity.y * p.age, 1e-4);
    EXPECT_FLOAT_EQ(p.size, 1);
  }
  // Oldest first: the older a particle, the fainter.
  EXPECT_LT(particles.front().alpha, particles.back().alpha);
  EXPECT_NEAR(particles.front().alpha, 1 - particles.front().age / 100, 1e-5);
}

TEST(ParticleSystem, BirthsFillTheEmitterAreaAndGravityPullsDown) {
  ParticleScene s(R"("emissionRate": 30, "startSpeed": 0, "emitterSize": [4, 2], "gravity": 3, "startSize": 0.5)");
  s.Run(30);
  ASSERT_EQ(s.count(), 30);
  float minX = 10, maxX = -10;
  for (const eng::Particle& p : s.fx().particles()) {
    EXPECT_GE(p.position.x, 1 - 2 - 1e-4);
    EXPECT_LE(p.position.x, 1 + 2 + 1e-4);
    EXPECT_LE(p.position.y, 2 + 1 + 1e-4);  // below the top of the area: gravity only pulls down
    EXPECT_NEAR(p.velocity.y, -3 * p.age, 1e-4);
    EXPECT_FLOAT_EQ(p.size, 0.5f);
    minX = std::min(minX, p.position.x);
    maxX = std::max(maxX, p.position.x);
  }
  EXPECT_GT(maxX - minX, 2);  // spread over the area, not all in one place
}

TEST(ParticleSystem, StopEndsBirthsWhileLiveParticlesPlayOut) {
  ParticleScene s(R"("emissionRate": 10, "lifetime": 1)");
  s.Run(15);
  ASSERT_EQ(s.count(), 5);
  s.fx().Stop();
  EXPECT_FALSE(s.fx().isPlaying());
  s.Run(3);
  EXPECT_EQ(s.count(), 5);  // none born, none old enough to die yet
  s.Run(30);
  EXPECT_EQ(s.count(), 0);
  s.fx().Play();
  EXPECT_TRUE(s.fx().isPlaying());
  s.Run(15);
  EXPECT_EQ(s.count(), 5);
}

TEST(ParticleSystem, ClearRemovesLiveParticlesButKeepsEmitting) {
  ParticleScene s(R"("emissionRate": 10)");
  s.Run(30);
  ASSERT_EQ(s.count(), 10);
  s.fx().Clear();
  EXPECT_EQ(s.count(), 0);
  EXPECT_TRUE(s.fx().isPlaying());
  s.Run(30);
  EXPECT_EQ(s.count(), 10);
}

TEST(ParticleSystem, NonLoopingSystemStopsAfterItsDuration) {
  ParticleScene s(R"("emissionRate": 10, "looping": false, "duration": 0.5)");
  EXPECT_TRUE(s.fx().isPlaying());
  s.Run(14);
  EXPECT_TRUE(s.fx().isPlaying());
  s.Run(1);
  EXPECT_FALSE(s.fx().isPlaying());
  s.Run(30);
  EXPECT_EQ(s.count(), 5);  // only the duration's births, and they live on
  s.fx().Play();            // a new duration
  EXPECT_TRUE(s.fx().isPlaying());
  s.Run(30);
  EXPECT_EQ(s.count(), 10);
  EXPECT_FALSE(s.fx().isPlaying());
}

TEST(ParticleSystem, PlayOnAwakeOffWaitsForPlay) {
  ParticleScene s(R"("emissionRate": 10, "playOnAwake": false)");
  EXPECT_FALSE(s.fx().isPlaying());
  s.Run(30);
  EXPECT_EQ(s.count(), 0);
  s.fx().Play();
  s.fx().Play();  // already playing: the duration and the births go on as they were
  s.Run(30);
  EXPECT_EQ(s.count(), 10);
}

TEST(ParticleSystem, NothingMovesWhileTheObjectIsInactive) {
  ParticleScene s(R"("emissionRate": 10, "startSpeed": 1)");
  s.Run(10);
  auto before = s.fx().particles();
  s.engine->Find("Fx")->SetActive(false);
  s.Run(30);
  auto* fx = s.engine->AllObjects().front()->GetComponent<eng::ParticleSystem>();
  ASSERT_EQ(fx->particles().size(), before.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(fx->particles()[i].position, before[i].position);
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
  const std::string fields = R"("emissionRate": 20, "spread": 90, "emitterSize": [2, 2], "gravity": 1)";
  ParticleScene a(fields, 7), b(fields, 7), other(fields, 8);
  a.Run(45);
  b.Run(45);
  other.Run(45);
  ASSERT_EQ(a.count(), b.count());
  bool differs = false;
  for (size_t i = 0; i < a.fx().particles().size(); ++i) {
    const eng::Particle &pa = a.fx().particles()[i], &pb = b.fx().particles()[i], &po = other.fx().particles()[i];
    EXPECT_EQ(pa.position, pb.position);
    EXPECT_EQ(pa.velocity, pb.velocity);
    differs |= !(pa.position == po.position);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
