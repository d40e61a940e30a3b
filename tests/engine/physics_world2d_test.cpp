// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "physics/physics2d.h"

namespace eng {
namespace {

// Checks a 2D collision world through its public calls: which trigger overlaps a Step reports,
// which collider a point hits, and what moving, resizing, disabling and destroying do to both.
// Most tests create colliders with small user data numbers, change them, then step and compare the
// reported pairs of numbers with a list. A pair is reported by the first Step that finds it
// overlapping and not again until it has parted, so the order of moves and Steps within a test is
// part of what it checks.
constexpr float kDt = 1.0f / 60.0f;
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
constexpr float kEighthTurn = std::numbers::pi_v<float> / 4;

using Pair = std::pair<uint64_t, uint64_t>;
using Pairs = std::vector<Pair>;
// The numbers are user data. The collider created first comes first in a pair, whichever of the
// two is the trigger.
const Pairs kFirstEntersSecond{{1, 2}};

// One description for both kinds of collider, so that tables can mix them. Circle() and Box()
// below fill it by position, so the order of the fields must match theirs.
struct Shape {
  enum Kind { Circle, Box } kind = Circle;
  Vec2 position;
  float angle = 0;
  Vec2 offset;
  Vec2 size{1, 1};  // radius in x for circles, half extents for boxes
  bool trigger = true;
};

ColliderId Create(PhysicsWorld2D& world, uint64_t userData, const Shape& s) {
  if (s.kind == Shape::Circle)
    return world.CreateCircle({.userData = userData, .position = s.position, .angleRad = s.angle, .offset = s.offset,
                               .radius = s.size.x, .isTrigger = s.trigger});
  return world.CreateBox({.userData = userData, .position = s.position, .angleRad = s.angle, .offset = s.offset,
                          .halfSize = s.size, .isTrigger = s.trigger});
}

// Copies the user data out of the world's list, which the next Step replaces, so a result can be
// kept and compared later.
Pairs Collect(const PhysicsWorld2D& world) {
  Pairs enters;
  for (const TriggerEnter& e : world.triggerEnters()) enters.emplace_back(e.userDataA, e.userDataB);
  return enters;
}

Pairs StepAndCollect(PhysicsWorld2D& world) {
  world.Step(kDt);
  return Collect(world);
}

Shape Circle(Vec2 position, float radius, bool trigger = true) {
  return {Shape::Circle, position, 0, {}, {radius, radius}, trigger};
}
Shape Box(Vec2 position, Vec2 halfSize, float angle = 0, bool trigger = true) {
  return {Shape::Box, position, angle, {}, halfSize, trigger};
}

TEST(PhysicsWorld2DTest, ReportsEachNewTriggerOverlapOnce) {
  struct Case {
    const char* what;
    Shape a, b;
    bool enters;
  };
  Shape offsetCircle = Circle({0, 0}, 0.5f);
  offsetCircle.offset = {3, 0};
  offsetCircle.angle = kQuarterTurn;  // the offset turns with the collider: the circle sits at (0, 3)
  // The close cases work on small margins. Two boxes of half width 1 touch at a distance of 2, so
  // 1.995 enters and 2.005 does not. A unit box turned by an eighth reaches 1.414 along x, past
  // the small circle's near edge at 1.35 - 0.1 = 1.25, while the unturned box ends at 1.
  const Case cases[] = {
      {"circle/circle triggers", Circle({0, 0}, 1), Circle({1.5f, 0}, 1), true},
      {"circle trigger/box", Circle({0, 0}, 1), Box({1.5f, 0}, {1, 1}, 0, false), true},
      {"box/circle trigger", Box({0, 0}, {1, 1}, 0, false), Circle({1.5f, 0}, 1), true},
      {"box/box triggers", Box({0, 0}, {1, 1}), Box({1.995f, 0}, {1, 1}), true},
      {"two non-triggers", Circle({0, 0}, 1, false), Box({0.5f, 0}, {1, 1}, 0, false), false},
      {"triggers apart", Circle({0, 0}, 1), Circle({2.1f, 0}, 1), false},
      {"boxes a hair apart", Box({0, 0}, {1, 1}), Box({2.005f, 0}, {1, 1}), false},
      {"rotated box corner", Box({0, 0}, {1, 1}, kEighthTurn), Circle({1.35f, 0}, 0.1f), true},
      {"unrotated box", Box({0, 0}, {1, 1}), Circle({1.35f, 0}, 0.1f), false},
      {"offset, turned", offsetCircle, Circle({0, 3}, 0.1f), true},
      {"offset, where it would be unturned", offsetCircle, Circle({3, 0}, 0.1f), false},
  };
  // Each case gets its own world, so no contact is carried over and user data 1 and 2 can be used
  // again.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsWorld2D world;
    Create(world, 1, c.a);
    Create(world, 2, c.b);
    EXPECT_EQ(StepAndCollect(world), c.enters ? kFirstEntersSecond : Pairs{});
    EXPECT_EQ(StepAndCollect(world), Pairs{}) << "an overlap that goes on is not reported again";
  }
}

// What a caller asks before delivering an enter: do the two overlap where they stand now?
TEST(PhysicsWorld2DTest, OverlappingTestsTheShapesWhereTheyStandNow) {
  struct Case {
    const char* what;
    Shape a, b;
    // A plain function pointer is enough, since the lambdas capture nothing and get the world and
    // both ids as arguments.
    void (*change)(PhysicsWorld2D&, ColliderId a, ColliderId b);
    bool overlapping;
  };
  auto none = [](PhysicsWorld2D&, ColliderId, ColliderId) {};
  // Overlapping looks at geometry and enabled state only. Two non-triggers count as overlapping
  // here, although a Step would not report them.
  const Case cases[] = {
      {"circles overlapping", Circle({0, 0}, 1), Circle({1.5f, 0}, 1), none, true},
      {"rotated box corner", Box({0, 0}, {1, 1}, kEighthTurn), Circle({1.35f, 0}, 0.1f), none, true},
      {"unrotated box", Box({0, 0}, {1, 1}), Circle({1.35f, 0}, 0.1f), none, false},
      {"two non-triggers still overlap", Circle({0, 0}, 1, false), Box({0.5f, 0}, {1, 1}, 0, false), none, true},
      {"moved away since the step", Circle({0, 0}, 1), Circle({1.5f, 0}, 1),
       [](PhysicsWorld2D& w, ColliderId a, ColliderId) { w.SetTransform(a, {-14, 3}, 0); }, false},
      {"moved onto it since the step", Circle({0, 0}, 1), Circle({5, 0}, 1),
       [](PhysicsWorld2D& w, ColliderId, ColliderId b) { w.SetTransform(b, {0.5f, 0}, 0); }, true},
      {"disabled", Circle({0, 0}, 1), Circle({1.5f, 0}, 1),
       [](PhysicsWorld2D& w, ColliderId a, ColliderId) { w.SetEnabled(a, false); }, false},
      {"destroyed", Circle({0, 0}, 1), Circle({1.5f, 0}, 1),
       [](PhysicsWorld2D& w, ColliderId, ColliderId b) { w.Destroy(b); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsWorld2D world;
    ColliderId a = Create(world, 1, c.a);
    ColliderId b = Create(world, 2, c.b);
    // The step comes before the change, so the world has already recorded contacts for the old
    // places. An answer taken from those contacts would be wrong in the four cases that change
    // something.
    StepAndCollect(world);
    c.change(world, a, b);
    // Asked both ways round, because the answer must not depend on which collider was created
    // first.
    EXPECT_EQ(world.Overlapping(a, b), c.overlapping);
    EXPECT_EQ(world.Overlapping(b, a), c.overlapping);
  }
}

TEST(PhysicsWorld2DTest, MovingReportsOnTheStepAfterTheMove) {
  PhysicsWorld2D world;
  world.CreateCircle({.userData = 1, .radius = 1, .isTrigger = true});
  const ColliderId box = world.CreateBox({.userData = 2, .position = {10, 0}, .halfSize = {1, 0.2f}});
  struct Move {
    const char* what;
    Vec2 position;
    float angle;
    bool enters;
  };
  // The rows build on each other: whether a row enters depends on where the row before left the
  // box. The box is 1 by 0.2 in half extents, so at x = 2.05 its left edge is at 1.05, outside the
  // unit circle, and at 1.9 it is at 0.9, inside. Lying flat at y = 1.5 its lower edge is at 1.3;
  // turned upright it reaches down to 0.5.
  const Move moves[] = {
      {"far away", {10, 0}, 0, false},
      {"into overlap", {1.5f, 0}, 0, true},
      {"stays", {1.5f, 0}, 0, false},
      {"moves within the overlap", {1.2f, 0.1f}, 0, false},
      {"just out", {2.05f, 0}, 0, false},
      {"back in", {1.9f, 0}, 0, true},
      {"far out", {50, 50}, 0, false},
      {"back in from far", {1.9f, 0}, 0, true},
      {"out above, lying flat", {0, 1.5f}, 0, false},
      {"turned upright reaches down into it", {0, 1.5f}, kQuarterTurn, true},
  };
  // Two idle seconds first: long enough for Box2D to put resting bodies to sleep.
  for (int i = 0; i < 120; ++i) ASSERT_EQ(StepAndCollect(world), Pairs{});
  for (const auto& move : moves) {
    SCOPED_TRACE(move.what);
    world.SetTransform(box, move.position, move.angle);
    EXPECT_EQ(StepAndCollect(world), move.enters ? kFirstEntersSecond : Pairs{});
  }
}

TEST(PhysicsWorld2DTest, DisabledCollidersHaveNoContactsAndReenablingEntersAgain) {
  PhysicsWorld2D world;
  world.CreateCircle({.userData = 1, .radius = 1, .isTrigger = true});
  const ColliderId other = world.CreateCircle({.userData = 2, .position = {3, 0}, .radius = 1});
  world.SetEnabled(other, false);
  EXPECT_FALSE(world.IsEnabled(other));

  world.SetTransform(other, {1, 0}, 0);  // moving a disabled collider still places it
  EXPECT_EQ(StepAndCollect(world), Pairs{});
  // The point is 1.5 from the centre of circle 1, out of its reach, so only the disabled circle at
  // (1, 0) could have been hit.
  EXPECT_EQ(world.OverlapPoint({1.5f, 0}), std::nullopt);

  world.SetEnabled(other, true);
  EXPECT_TRUE(world.IsEnabled(other));
  // The move made while disabled has been kept: the circle enters from (1, 0), not from (3, 0),
  // where it was created.
  EXPECT_EQ(StepAndCollect(world), (Pairs{{1, 2}}));
  EXPECT_EQ(world.OverlapPoint({1.5f, 0}), 2u);

  // Off and on again between two Steps, while overlapping: a new enter.
  world.SetEnabled(other, false);
  // Disabling ends the contact at once, not at the next Step, so the pair counts as new although
  // no Step saw the circle disabled.
  world.SetEnabled(other, true);
  EXPECT_EQ(StepAndCollect(world), (Pairs{{1, 2}}));
  // Off for a Step, then on.
  world.SetEnabled(other, false);
  EXPECT_EQ(StepAndCollect(world), Pairs{});
  world.SetEnabled(other, true);
  EXPECT_EQ(StepAndCollect(world), (Pairs{{1, 2}}));
}

TEST(PhysicsWorld2DTest, PointQueriesTestTheShapeItself) {
  PhysicsWorld2D world;
  world.CreateCircle({.userData = 1, .radius = 1, .isTrigger = true});
  // Lies along the diagonal through (5, 0). The point (5.6, 0.6) is 0.85 along it and 0 across, so
  // inside. (5.9, 0) is 0.64 across, beyond the half height of 0.25, though an unturned box would
  // hold it.
  world.CreateBox({.userData = 2, .position = {5, 0}, .angleRad = kEighthTurn, .halfSize = {1, 0.25f}});
  // A circle centred on (0, 12).
  world.CreateCircle({.userData = 3, .position = {0, 10}, .angleRad = kQuarterTurn, .offset = {2, 0}, .radius = 0.5f});
  struct Case {
    const char* what;
    Vec2 point;
    std::optional<uint64_t> hit;
  };
  // The two diagonal points tell the circle from its bounding square: (0.7, 0.7) is 0.990 from the
  // centre and (0.71, 0.71) is 1.004, while both lie well within the square.
  const Case cases[] = {
      {"circle centre", {0, 0}, 1},
      {"just inside the circle edge", {0.999f, 0}, 1},
      {"just outside the circle edge", {1.001f, 0}, std::nullopt},
      {"inside the circle diagonally", {0.7f, 0.7f}, 1},
      {"outside the circle, inside its bounds", {0.71f, 0.71f}, std::nullopt},
      {"along the turned box", {5.6f, 0.6f}, 2},
      {"inside where the box would be unturned", {5.9f, 0}, std::nullopt},
      {"across the turned box", {4.9f, 0.2f}, 2},
      {"offset circle, turned", {0, 12.4f}, 3},
      {"where the offset circle would be unturned", {2, 10}, std::nullopt},
      {"empty space", {-20, -20}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(world.OverlapPoint(c.point), c.hit);
  }
}

TEST(PhysicsWorld2DTest, PointQueryPrefersTheMostRecentlyCreated) {
  PhysicsWorld2D world;
  const ColliderId first = world.CreateCircle({.userData = 1, .radius = 2});
  const ColliderId second = world.CreateBox({.userData = 2, .halfSize = {1, 1}, .isTrigger = true});
  // Both shapes hold this point, and the trigger flag plays no part in the choice.
  EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f}), 2u);
  EXPECT_EQ(world.OverlapPoint({1.5f, 0}), 1u) << "only the circle holds it";

  // A new collider in the slot of a destroyed older one is still the newest.
  world.Destroy(first);
  // The freed slot is used again, so the newest collider may have a lower index than the box. Age
  // has to be known from something other than the slot.
  world.CreateCircle({.userData = 3, .radius = 2});
  EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f}), 3u);
  world.SetEnabled(second, false);
  // Destroying a collider that is already disabled must work too, and must leave the answer for
  // the others as it was.
  world.Destroy(second);
  EXPECT_EQ(world.OverlapPoint({0.5f, 0.5f}), 3u);
}

TEST(PhysicsWorld2DTest, StaleIdsAreIgnored) {
  PhysicsWorld2D world;
  world.CreateCircle({.userData = 1, .radius = 1, .isTrigger = true});
  const ColliderId gone = world.CreateCircle({.userData = 2, .position = {5, 0}, .radius = 1, .isTrigger = true});
  world.Destroy(gone);
  const ColliderId reused = world.CreateCircle({.userData = 3, .position = {5, 0}, .radius = 1, .isTrigger = true});
  ASSERT_EQ(reused.index, gone.index) << "the freed slot is reused";
  // The index alone cannot tell the old collider from the new one in its slot; the generation
  // does.
  ASSERT_NE(reused.generation, gone.generation);

  // Three ways for an id to be stale: its slot has a new owner, it was never given out (generation
  // 0), or its index is far beyond the slots in use.
  for (const ColliderId stale : {gone, ColliderId{}, ColliderId{999, 1}}) {
    // The target is inside circle 1, so if a stale id did reach a collider, the Step at the end
    // would report an enter.
    world.SetTransform(stale, {0.5f, 0}, 0);
    world.SetEnabled(stale, false);
    world.Destroy(stale);
    EXPECT_FALSE(world.IsEnabled(stale));
  }
  EXPECT_TRUE(world.IsEnabled(reused)) << "the stale id did not reach the slot's new collider";
  EXPECT_EQ(world.OverlapPoint({5, 0}), 3u);
  EXPECT_EQ(StepAndCollect(world), Pairs{}) << "nothing was moved into an overlap";
}

TEST(PhysicsWorld2DTest, DestroyedCollidersReportNothing) {
  PhysicsWorld2D world;
  world.CreateCircle({.userData = 1, .radius = 1, .isTrigger = true});
  const ColliderId other = world.CreateCircle({.userData = 2, .position = {1, 0}, .radius = 1, .isTrigger = true});
  // Destroyed before any Step has seen the overlap, so there is neither an enter nor a contact to
  // end.
  world.Destroy(other);
  EXPECT_EQ(StepAndCollect(world), Pairs{});
  EXPECT_EQ(world.OverlapPoint({1.5f, 0}), std::nullopt);
}

// The enters are read after the step, as the engine reads them: each checked when its turn comes,
// while the reader changes the world.
TEST(PhysicsWorld2DTest, TheReaderMayChangeTheWorld) {
  // A trigger (1) overlapping two colliders (2 and 3): two enters are due in one Step.
  enum class Action { Destroy, Disable };
  for (const Action action : {Action::Destroy, Action::Disable}) {
    SCOPED_TRACE(action == Action::Destroy ? "destroy" : "disable");
    PhysicsWorld2D world;
    // The empty id at index 0 lets ids be looked up by user data, which starts at 1. A braced list
    // is evaluated from left to right, so the colliders are created in that order.
    std::vector<ColliderId> ids{{},
                                world.CreateCircle({.userData = 1, .radius = 1, .isTrigger = true}),
                                world.CreateCircle({.userData = 2, .position = {1, 0}, .radius = 0.5f}),
                                world.CreateBox({.userData = 3, .position = {-1, 0}, .halfSize = {0.5f, 0.5f}})};
    world.Step(kDt);
    ASSERT_EQ(world.triggerEnters().size(), 2u);
    Pairs read;
    // The loop walks the world's own list while its body destroys, disables and creates colliders.
    // None of these may change the list, or the loop would run over moved or missing entries.
    for (const TriggerEnter& e : world.triggerEnters()) {
      // The reader has to ask this for each entry, since an earlier one may have removed a
      // collider. IsEnabled is false for destroyed ids as well, so one test covers both actions.
      if (!world.IsEnabled(e.a) || !world.IsEnabled(e.b)) continue;
      read.emplace_back(e.userDataA, e.userDataB);
      EXPECT_EQ(e.a, ids[e.userDataA]);
      if (action == Action::Destroy) {
        world.Destroy(e.a);
      } else {
        world.SetEnabled(e.a, false);
      }
      // Overlaps the trigger, if it is still there.
      world.CreateCircle({.userData = 4, .position = {0, 0.5f}, .radius = 0.5f});
    }
    ASSERT_EQ(read.size(), 1u) << "the second enter's trigger was gone";
    EXPECT_EQ(read[0].first, 1u);
    EXPECT_EQ(world.triggerEnters().size(), 2u) << "the list stays until the next Step";
    EXPECT_FALSE(world.IsEnabled(ids[1]));
    // With the only trigger gone or disabled, the circle created in the loop has nothing to enter.
    EXPECT_EQ(StepAndCollect(world), Pairs{});
  }

  // A collider created while reading is reported by the following Step.
  PhysicsWorld2D world;
  world.CreateCircle({.userData = 1, .radius = 1, .isTrigger = true});
  world.CreateCircle({.userData = 2, .position = {1, 0}, .radius = 1});
  EXPECT_EQ(StepAndCollect(world), (Pairs{{1, 2}}));
  // Covers x from -1.5 to -0.5, so it meets the trigger but not circle 2. The pair of 1 and 2 goes
  // on and is not listed again.
  world.CreateCircle({.userData = 3, .position = {-1, 0}, .radius = 0.5f});
  EXPECT_EQ(StepAndCollect(world), (Pairs{{1, 3}}));
}

// Colliders that are no triggers are tested against triggers only; moving or resizing one keeps it in
// reach of triggers and of point queries.
TEST(PhysicsWorld2DTest, AMovedOrResizedColliderIsFoundByTriggersAndPoints) {
  PhysicsWorld2D world;
  world.CreateCircle({.userData = 1, .position = {10, 0}, .radius = 1, .isTrigger = true});
  const ColliderId plain = world.CreateCircle({.userData = 2, .radius = 0.5f});
  const ColliderId box = world.CreateBox({.userData = 3, .position = {0, 5}, .halfSize = {0.5f, 0.5f}});
  EXPECT_EQ(StepAndCollect(world), Pairs{});

  world.SetTransform(plain, {8, 0}, 0);  // far from where its bounds were made
  EXPECT_EQ(world.OverlapPoint({8.4f, 0}), 2u);
  EXPECT_EQ(world.OverlapPoint({0, 0}), std::nullopt);
  EXPECT_EQ(StepAndCollect(world), Pairs{}) << "0.5 short of the trigger";
  world.ResizeCircle(plain, {}, 1.2f);
  // With radius 1.2 at x = 8 the circle spans 6.8 to 9.2. The right edge passes the trigger's left
  // edge at 9, which makes the next Step report it.
  EXPECT_EQ(world.OverlapPoint({6.9f, 0}), 2u);
  EXPECT_EQ(StepAndCollect(world), (Pairs{{1, 2}}));

  world.SetTransform(box, {10, 4}, 0);
  EXPECT_EQ(StepAndCollect(world), Pairs{});
  world.ResizeBox(box, {0, -1}, {0.5f, 2.5f});  // reaches down from y = 5.5 to 0.5, inside the trigger
  // The trigger holds this point as well, 0.72 from its centre; the box is found because it was
  // created later.
  EXPECT_EQ(world.OverlapPoint({10.4f, 0.6f}), 3u);
  EXPECT_EQ(StepAndCollect(world), (Pairs{{1, 3}}));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(StepAndCollect(world), Pairs{}) << "still pairs are reported once";
  world.SetTransform(plain, {8.1f, 0}, 0);
  world.SetTransform(box, {10.1f, 4}, 0);
  EXPECT_EQ(StepAndCollect(world), Pairs{}) << "moved within their overlaps";
}

// Only triggers and points look among the plain colliders, and a Step with no enabled trigger does not
// look at what moved: colliders moved through many such Steps are still met where they stand.
TEST(PhysicsWorld2DTest, CollidersMovedWhileNoTriggerLookedAreMetWhereTheyStand) {
  PhysicsWorld2D world;
  const ColliderId circle = world.CreateCircle({.userData = 1, .radius = 0.5f});
  const ColliderId box = world.CreateBox({.userData = 2, .position = {0, 5}, .halfSize = {0.5f, 0.5f}});
  // Forty Steps without a trigger leave the circle at (20, 0) and the box at (-20, 5). The points
  // checked below lie 0.1 inside their new edges.
  for (int i = 1; i <= 40; ++i) {
    world.SetTransform(circle, {0.5f * i, 0}, 0);
    world.SetTransform(box, {-0.5f * i, 5}, 0);
    ASSERT_EQ(StepAndCollect(world), Pairs{});
  }
  EXPECT_EQ(world.OverlapPoint({0, 0}), std::nullopt);
  EXPECT_EQ(world.OverlapPoint({20.4f, 0}), 1u);
  EXPECT_EQ(world.OverlapPoint({-19.6f, 5.4f}), 2u);

  // The point query has to bring the circle's place up to date without a Step, and the move that
  // follows must still be noticed after that.
  world.SetTransform(circle, {25, 0}, 0);
  EXPECT_EQ(world.OverlapPoint({25, 0}), 1u);
  world.SetTransform(circle, {30, 0}, 0);  // moved again after a point query, before the next Step
  world.SetTransform(box, {30, 1}, 0);
  EXPECT_EQ(StepAndCollect(world), Pairs{});
  const ColliderId trigger = world.CreateCircle({.userData = 3, .position = {30, 0.5f}, .radius = 1, .isTrigger = true});
  // The trigger is the last one created, so it stands second in both pairs.
  EXPECT_EQ(StepAndCollect(world), (Pairs{{1, 3}, {2, 3}}));

  world.SetEnabled(trigger, false);
  for (int i = 1; i <= 10; ++i) {
    world.SetTransform(circle, {30 + 3.0f * i, 0}, 0);
    ASSERT_EQ(StepAndCollect(world), Pairs{});
  }
  // Placed while still disabled, at the spot the circle has reached: 30 + 3 * 10 = 60. Disabling
  // ended its old contacts, so the circle counts as a new enter.
  world.SetTransform(trigger, {60, 0.5f}, 0);
  world.SetEnabled(trigger, true);
  EXPECT_EQ(StepAndCollect(world), (Pairs{{1, 3}})) << "the box stayed behind";
  EXPECT_EQ(world.OverlapPoint({30, 1}), 2u);
}

TEST(PhysicsWorld2DTest, EntersAreListedInTheOrderTheirCollidersWereCreated) {
  // Four triggers and two plain circles, all on one spot; the fifth collider created is a plain one.
  PhysicsWorld2D world;
  const bool trigger[] = {true, false, true, true, false, true};
  std::vector<ColliderId> ids;
  for (uint64_t i = 0; i < 6; ++i)
    ids.push_back(world.CreateCircle({.userData = i + 1, .position = {20, 0}, .radius = 1, .isTrigger = trigger[i]}));
  // Six colliders make 15 pairs; without the one of 2 and 5 there are 14, ordered by first and
  // then by second.
  const Pairs all{{1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 3}, {2, 4}, {2, 6}, {3, 4}, {3, 5}, {3, 6},
                  {4, 5}, {4, 6}, {5, 6}};
  EXPECT_EQ(StepAndCollect(world), all) << "two plain circles (2 and 5) make no pair";
  // The circles move one at a time, yet no pair parts, because contacts are judged only where the
  // colliders stand when Step runs.
  for (const ColliderId id : ids) world.SetTransform(id, {0, 0}, 0);
  EXPECT_EQ(StepAndCollect(world), Pairs{}) << "moved together";
  // The last three go away together and come back, the newest first: the list keeps creation order.
  for (size_t i = 3; i < 6; ++i) world.SetTransform(ids[i], {40, 0}, 0);
  EXPECT_EQ(StepAndCollect(world), Pairs{});
  // Tests and lowers i in one go, so it visits 5, 4 and 3 and stops without wrapping below zero.
  for (size_t i = 6; i-- > 3;) world.SetTransform(ids[i], {0, 0}, 0);
  // Three that stayed against three that came back give 9 pairs, less the plain pair of 2 and 5.
  EXPECT_EQ(StepAndCollect(world), (Pairs{{1, 4}, {1, 5}, {1, 6}, {2, 4}, {2, 6}, {3, 4}, {3, 5}, {3, 6}}))
      << "4, 5 and 6 stayed together";
}

// 100,000 plain circles packed into a 10 x 10 square, each overlapping hundreds of the others, all moving
// every step, with one trigger among them: only the trigger's pairs cost anything.
TEST(PhysicsWorld2DTest, AHundredThousandPackedCollidersMoveAndMeetATrigger) {
  constexpr int kSide = 316;
  constexpr float kSpacing = 10.0f / kSide;
  PhysicsWorld2D world;
  std::vector<ColliderId> ids;
  // 316 * 316 gives 99,856 circles. Their user data starts at 10, which keeps it apart from the
  // probe's 1.
  for (int i = 0; i < kSide * kSide; ++i)
    ids.push_back(world.CreateCircle({.userData = 10 + static_cast<uint64_t>(i),
                                      .position = {(i % kSide) * kSpacing, (i / kSide) * kSpacing},
                                      .radius = 0.8f}));
  // Created last, so it is the second of each pair although its user data is the smallest. It
  // overlaps circles whose centres are within 0.8 + 0.1 = 0.9 of it, roughly 2,500 at this
  // spacing.
  const ColliderId probe = world.CreateCircle({.userData = 1, .position = {5, 5}, .radius = 0.1f, .isTrigger = true});
  std::vector<bool> before(ids.size());
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    // Odd steps shift the whole grid by 0.3 and even steps put it back, so circles cross the
    // probe's reach in both directions.
    for (int i = 0; i < kSide * kSide; ++i)
      world.SetTransform(ids[i], {(i % kSide) * kSpacing + 0.3f * (step % 2), (i / kSide) * kSpacing}, 0);
    world.Step(kDt);
    std::vector<uint64_t> expected, entered;
    // Works out the expected enters pair by pair with Overlapping: touching now and not after the
    // step before. Going through ids in creation order also gives the order in which the Step must
    // list them.
    for (size_t i = 0; i < ids.size(); ++i) {
      const bool now = world.Overlapping(probe, ids[i]);
      if (now && !before[i]) expected.push_back(10 + i);
      before[i] = now;
    }
    for (const TriggerEnter& e : world.triggerEnters()) {
      EXPECT_EQ(e.userDataB, 1u);
      entered.push_back(e.userDataA);
    }
    EXPECT_EQ(entered, expected);
    EXPECT_GT(expected.size(), 10u) << "each step brings new circles onto the probe";
  }
  // After the last step the grid is unshifted; its outermost centres are near 9.97 and reach about
  // 10.77, short of 12.
  EXPECT_EQ(world.OverlapPoint({12, 12}), std::nullopt);
  EXPECT_NE(world.OverlapPoint({5, 5}), std::nullopt);
}

TEST(PhysicsWorld2DTest, RejectsInvalidShapesWithAWarning) {
  std::vector<std::string> warnings;
  // Keeps warnings only, so messages of other levels do not disturb the count of one per rejected
  // shape.
  const int sink = AddLogSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Warning) warnings.emplace_back(text);
  });
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Covers a zero or negative size, on either axis for boxes, and a value that is not finite in
  // position, angle or radius.
  const Shape cases[] = {
      Circle({0, 0}, 0),    Circle({0, 0}, -1),    Circle({nan, 0}, 1),      Box({0, 0}, {0, 1}),
      Box({0, 0}, {1, -1}), Box({0, inf}, {1, 1}), Box({0, 0}, {1, 1}, nan), Circle({0, 0}, inf),
  };
  PhysicsWorld2D world;
  for (const auto& shape : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&shape - cases));
    warnings.clear();
    const ColliderId id = Create(world, 1, shape);
    // Generation 0 marks an id that stands for no collider, which is how a caller learns that
    // creation failed.
    EXPECT_EQ(id.generation, 0u);
    ASSERT_EQ(warnings.size(), 1u);
    // rfind with position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(warnings[0].rfind("PHYSICS: ", 0), 0u) << warnings[0];
  }
  EXPECT_EQ(world.OverlapPoint({0, 0}), std::nullopt);

  const ColliderId valid = world.CreateCircle({.userData = 2, .radius = 1, .isTrigger = true});
  warnings.clear();
  // A bad transform is refused as a whole and warned about once; the circle stays at the origin,
  // where the next query finds it.
  world.SetTransform(valid, {nan, 0}, 0);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(world.OverlapPoint({0, 0}), 2u) << "the bad transform was not applied";
  // A point that is not a number hits nothing, even with a collider in the world.
  EXPECT_EQ(world.OverlapPoint({nan, nan}), std::nullopt);
  RemoveLogSink(sink);
}

}  // namespace
}  // namespace eng
