// SPDX-License-Identifier: MIT
// A collider follows its object's size: a touch lands where the scaled shape is and misses where it is
// not, through growing and shrinking, while the collider keeps its physics body.
#include <gtest/gtest.h>

#include <string>

#include "support/engine_fixture.h"
#include "engine/collider2d.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;

TEST(ColliderScale, HitAndMissedWhereItsNewSizeSays) {
  DataFolder data;
  data.Scene("A", R"([{"name": "Ball", "position": [2, 1, 0],
                       "components": [{"type": "CircleCollider2D", "radius": 0.5, "offset": [0, 1]}]},
                      {"name": "Crate", "position": [-4, 0, 0],
                       "components": [{"type": "BoxCollider2D", "size": [1, 2]}]}])");
  auto engine = core_test::MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->Step(kStep);
  eng::Object* ball = engine->Find("Ball");
  eng::Object* crate = engine->Find("Crate");
  const eng::ColliderId ballId = ball->GetComponent<eng::CircleCollider2D>()->id();
  const eng::ColliderId crateId = crate->GetComponent<eng::BoxCollider2D>()->id();

  struct Step {
    eng::Vec3 ballScale, crateScale;
    eng::Vec2 hitBall, missBall, hitCrate, missCrate;
  };
  const Step steps[] = {
      // At first: the ball's centre 1 above the object, radius 0.5; the crate 1 x 2.
      {{1, 1, 1}, {1, 1, 1}, {2, 2.4f}, {2, 2.6f}, {-4, 0.9f}, {-4, 1.1f}},
      // Doubled: the offset doubles too (centre at 3), radius 1; the crate 3 wide, 1 high.
      {{2, 2, 1}, {3, 0.5f, 1}, {2, 3.9f}, {2, 1.9f}, {-2.6f, 0.4f}, {-4, 0.6f}},
      // Shrunk unevenly: centre 0.1 above the object, radius 0.125 (the larger axis decides).
      {{0.25f, 0.1f, 1}, {0.5f, 0.5f, 1}, {2, 1.14f}, {2, 2.4f}, {-4.2f, 0.4f}, {-4.3f, 0}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "ball scale " << s.ballScale.x << ", crate scale " << s.crateScale.x);
    ball->SetLocalScale(s.ballScale);
    crate->SetLocalScale(s.crateScale);
    engine->Step(kStep);
    EXPECT_EQ(eng::OverlapPoint(*engine, s.hitBall), ball->GetComponent<eng::Collider2D>());
    EXPECT_EQ(eng::OverlapPoint(*engine, s.missBall), nullptr);
    EXPECT_EQ(eng::OverlapPoint(*engine, s.hitCrate), crate->GetComponent<eng::Collider2D>());
    EXPECT_EQ(eng::OverlapPoint(*engine, s.missCrate), nullptr);
    EXPECT_EQ(ball->GetComponent<eng::CircleCollider2D>()->id(), ballId);
    EXPECT_EQ(crate->GetComponent<eng::BoxCollider2D>()->id(), crateId);
  }
}

}  // namespace
