// SPDX-License-Identifier: MIT
// The first touch across frames, as behaviours see it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input.h"

namespace {

using eng::TouchPhase;

// Each frame: the touches fed in it; then what a behaviour reads in that frame.
struct Frame {
  // Fed in this order before anything is read, so several phases can arrive within a single frame.
  std::vector<TouchPhase> fed;
  int count;
  // Not compared when count is 0; those rows hold Ended only to fill the place.
  TouchPhase seen;
};

// One Input lives through all frames, so each row depends on those before it. The order is feed,
// read, then EndFrame.
void Play(const std::vector<Frame>& frames) {
  eng::Input input;
  for (size_t i = 0; i < frames.size(); ++i) {
    for (TouchPhase p : frames[i].fed) input.FeedTouch(p, {10, 20});
    EXPECT_EQ(input.touchCount(), frames[i].count) << "frame " << i;
    if (frames[i].count) {
      EXPECT_EQ(input.GetTouch(0).phase, frames[i].seen) << "frame " << i;
    }
    input.EndFrame();
  }
}

TEST(InputTest, ATouchBeginsStaysAndEnds) {
  Play({{{TouchPhase::Began}, 1, TouchPhase::Began},
        {{}, 1, TouchPhase::Stationary},
        {{TouchPhase::Moved}, 1, TouchPhase::Moved},
        {{TouchPhase::Ended}, 1, TouchPhase::Ended},
        {{}, 0, TouchPhase::Ended}});
}

// The second frame is fed nothing, so the Ended it sees was held back from the first. Otherwise a
// behaviour would miss the start of a quick tap.
TEST(InputTest, ATapWithinOneFrameIsSeenToBeginThenToEnd) {
  Play({{{TouchPhase::Began, TouchPhase::Ended}, 1, TouchPhase::Began},
        {{}, 1, TouchPhase::Ended},
        {{}, 0, TouchPhase::Ended}});
  Play({{{TouchPhase::Began, TouchPhase::Canceled}, 1, TouchPhase::Began}, {{}, 1, TouchPhase::Canceled}});
}

// The phases run one frame behind: the second Began arrives while the first tap's Ended is shown,
// and is seen a frame later.
TEST(InputTest, TapsInBackToBackFramesKeepTheirOrder) {
  Play({{{TouchPhase::Began, TouchPhase::Ended}, 1, TouchPhase::Began},
        {{TouchPhase::Began}, 1, TouchPhase::Ended},
        {{TouchPhase::Ended}, 1, TouchPhase::Began},
        {{}, 1, TouchPhase::Ended},
        {{}, 0, TouchPhase::Ended}});
}

// Down and Up last until EndFrame, while GetMouseButton follows the held state.
TEST(InputTest, TheMouseButtonIsDownAndUpForOneFrameEach) {
  eng::Input input;
  input.FeedMouse(true, {5, 5});
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  input.EndFrame();
  EXPECT_FALSE(input.GetMouseButtonDown(0));
  EXPECT_TRUE(input.GetMouseButton(0));
  input.FeedMouse(false, {6, 6});
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(0));
  input.EndFrame();
  EXPECT_FALSE(input.GetMouseButtonUp(0));
  EXPECT_FALSE(input.GetMouseButton(1));
}

}  // namespace
