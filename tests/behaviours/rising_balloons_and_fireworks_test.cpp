// SPDX-License-Identifier: MIT
// The rising balloons ("balonRise") and the fireworks ("ExpScene") through the bibo binary.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/picture.h"
#include "support/run_bibo.h"
#include "support/toy_script.h"

namespace {

using namespace bibo_test;
using nlohmann::json;

TEST(RisingBalloonsTest, BalloonsFloatUpAndBurstUnderAFinger) {
  RunResult first = RunScene("balonRise", 60, {});
  std::vector<json> balloons = Dumped(first, "Balloon");
  ASSERT_EQ(balloons.size(), 6u) << "the first wave";
  json top = balloons[0];
  for (auto& b : balloons)
    if (b["position"][1] > top["position"][1]) top = b;
  const double x = top["position"][0], y = top["position"][1];
  ASSERT_GT(y, -4.5) << "on screen after two seconds";

  RunResult risen = RunScene("balonRise", 70, {});
  EXPECT_GT(risen.Object(top["path"])["position"][1].get<double>(), y) << "it rose";

  // A tap on its round part bursts it; a moment later it is gone and the others fly on.
  RunResult popped = RunScene("balonRise", 75, Tap(61 / 30.0 + 0.001, x, y + 0.35));
  auto bursts = popped.Events("param", "IsExplode");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(popped.Events("oneshot").size(), 1u);
  EXPECT_EQ(Dumped(popped, "Balloon").size(), 5u);
}

TEST(FireworksTest, ATouchAnywhereLaunchesAFireworkThatGoesOnceItHasFaded) {
  TempDir out;
  std::vector<std::string> script = Tap(0.2, -5, -3);
  Append(script, Tap(0.4, 6, 3.5));
  RunResult r = RunScene("ExpScene", 40, script, {"--screenshot", "0.01:" + (out / "a.png"), "--screenshot",
                                                  "0.9:" + (out / "b.png")});
  ASSERT_EQ(r.Events("oneshot").size(), 2u);
  EXPECT_EQ(r.Events("oneshot")[0]["clip"], "boom.wav");
  std::vector<json> fireworks = Dumped(r, "Firework", true);
  ASSERT_EQ(fireworks.size(), 2u);
  EXPECT_EQ(fireworks[0]["position"], json::array({-5.0, -3.0, 0.0}));
  EXPECT_EQ(r.Events("particles").size(), 4u) << "two rings of sparks each";

  // The sparks fly out around the touch point.
  Picture before(out / "a.png"), after(out / "b.png");
  ASSERT_TRUE(before.ok() && after.ok());
  int changed = 0;
  for (int dx = -300; dx <= 300; dx += 10)
    for (int dy = -200; dy <= 300; dy += 10)
      changed += before.At(PixelX(-5) + dx, PixelY(-3) + dy) != after.At(PixelX(-5) + dx, PixelY(-3) + dy);
  EXPECT_GT(changed, 40);

  // Two seconds after the launch the firework has removed itself.
  RunResult later = RunScene("ExpScene", 68, script);
  std::vector<json> left = Dumped(later, "Firework", true);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]["position"], json::array({6.0, 3.5, 0.0}));
}

}  // namespace
