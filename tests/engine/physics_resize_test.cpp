// SPDX-License-Identifier: MIT
// Colliders resized where they stand: points are found inside the new outline only, and contacts carry on
// across a resize, so only a pair that newly overlaps reports an enter.
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "physics/physics2d.h"

namespace {

using eng::ColliderId;
using eng::PhysicsWorld2D;
using eng::Vec2;
using Pairs = std::vector<std::pair<uint64_t, uint64_t>>;

Pairs Step(PhysicsWorld2D& world) {
  world.Step(1.0f / 30);
  Pairs enters;
  for (const eng::TriggerEnter& e : world.triggerEnters()) enters.emplace_back(e.userDataA, e.userDataB);
  return enters;
}

struct ResizeCase {
  const char* name;
  bool box;
  Vec2 offset;   // after the resize
  Vec2 size;     // radius in x for a circle, half extents for a box
  Vec2 inside;   // world points: found after the resize...
  Vec2 outside;  // ...and not found
};

class PhysicsResizeTest : public testing::TestWithParam<ResizeCase> {};

TEST_P(PhysicsResizeTest, PointsAreFoundInsideTheNewOutlineOnly) {
  const ResizeCase& c = GetParam();
  PhysicsWorld2D world;
  // A unit shape at (10, 0), turned a quarter turn: offsets turn with it.
  const ColliderId id = c.box ? world.CreateBox({.userData = 7, .position = {10, 0}, .angleRad = 1.5707964f,
                                                 .halfSize = {1, 1}})
                              : world.CreateCircle({.userData = 7, .position = {10, 0}, .angleRad = 1.5707964f,
                                                    .radius = 1});
  ASSERT_NE(id.generation, 0u);
  if (c.box)
    world.ResizeBox(id, c.offset, c.size);
  else
    world.ResizeCircle(id, c.offset, c.size.x);
  EXPECT_EQ(world.OverlapPoint(c.inside), std::optional<uint64_t>(7));
  EXPECT_EQ(world.OverlapPoint(c.outside), std::nullopt);
  world.SetTransform(id, {-10, 0}, 1.5707964f);  // it still moves as one
  EXPECT_EQ(world.OverlapPoint({c.inside.x - 20, c.inside.y}), std::optional<uint64_t>(7));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsResizeTest,
    testing::Values(ResizeCase{"CircleGrows", false, {}, {3, 0}, {12.9f, 0}, {13.1f, 0}},
                    ResizeCase{"CircleShrinks", false, {}, {0.25f, 0}, {10.2f, 0}, {10.5f, 0}},
                    ResizeCase{"CircleMovesOffItsCentre", false, {2, 0}, {0.5f, 0}, {10, 2.3f}, {10, 0}},
                    ResizeCase{"BoxWidens", true, {}, {1, 4}, {13.9f, 0.9f}, {10, 1.1f}},
                    ResizeCase{"BoxShrinks", true, {}, {0.2f, 0.2f}, {10.1f, 0.1f}, {10.5f, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PhysicsResize, ContactsCarryOnAcrossAResize) {
  PhysicsWorld2D world;
  const ColliderId trigger = world.CreateCircle({.userData = 1, .radius = 1, .isTrigger = true});
  world.CreateCircle({.userData = 2, .position = {1.5f, 0}, .radius = 1});
  EXPECT_EQ(Step(world), (Pairs{{1, 2}}));
  world.ResizeCircle(trigger, {}, 1.2f);  // still overlapping: the same touch
  EXPECT_EQ(Step(world), Pairs{});
  world.ResizeCircle(trigger, {}, 0.2f);  // apart
  EXPECT_EQ(Step(world), Pairs{});
  world.ResizeCircle(trigger, {}, 2.0f);  // together again: a new touch
  EXPECT_EQ(Step(world), (Pairs{{1, 2}}));
}

TEST(PhysicsResize, InvalidSizesAndWrongKindsChangeNothing) {
  PhysicsWorld2D world;
  const ColliderId circle = world.CreateCircle({.userData = 1, .radius = 1});
  const ColliderId box = world.CreateBox({.userData = 2, .position = {5, 0}, .halfSize = {1, 1}});
  world.ResizeCircle(circle, {}, -1);
  world.ResizeCircle(box, {}, 3);
  world.ResizeBox(circle, {}, {3, 3});
  world.ResizeBox(box, {}, {0, 1});
  world.ResizeCircle({}, {}, 1);
  EXPECT_EQ(world.OverlapPoint({0.9f, 0}), std::optional<uint64_t>(1));
  EXPECT_EQ(world.OverlapPoint({1.1f, 0}), std::nullopt);
  EXPECT_EQ(world.OverlapPoint({5.9f, 0.9f}), std::optional<uint64_t>(2));
  EXPECT_EQ(world.OverlapPoint({6.1f, 0}), std::nullopt);
}

}  // namespace
