// SPDX-License-Identifier: MIT
// The start screen's microphone panel shows the picture that matches the device.
#include <string>

#include <gtest/gtest.h>

#include "support/run_bibo.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;

// Both panels are checked with a silent device and with none, so showing the two together, or
// neither, fails as well.
TEST(StartScreenTest, ThePanelShowsACrossedOutMicrophoneWhenThereIsNone) {
  for (const char* mic : {"silence", "none"}) {
    RunOptions o;
    o.scene = "Start";
    o.seconds = 1;
    o.mic = mic;
    // The click comes half way through the one-second run, which leaves the panel half a second to
    // open.
    o.script = {R"({"at": 0.5, "do": "click", "object": "StartButton"})"};
    auto r = RunBibo(o);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    // Made a string first, since == on two bare pointers would compare addresses.
    bool none = std::string(mic) == "none";
    EXPECT_EQ(r.Object("UI/Permission/PermissionPanel")["active"], !none) << mic;
    EXPECT_EQ(r.Object("UI/Permission/NoMicPanel")["active"], none) << mic;
    EXPECT_EQ(r.Object("UI/Permission")["active"], true) << mic;
  }
}

}  // namespace
