// SPDX-License-Identifier: MIT
// Escape asks before the app closes: big yes and no pictures; yes or a second Escape leave at once,
// no goes on playing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/run_bibo.h"

namespace {

using bibo_test::RunBibo;
using bibo_test::RunOptions;

TEST(LeaveDialogTest, EscapeAsksAndOnlyYesOrASecondEscapeLeaves) {
  struct Case {
    const char* name;
    std::vector<std::string> script;
    std::vector<std::string> states;
    bool runsToTheEnd;
  };
  const std::string esc1 = R"({"at": 1.0, "do": "escape"})", esc2 = R"({"at": 2.0, "do": "escape"})";
  const Case cases[] = {
      {"no", {esc1, R"({"at": 2.0, "do": "click", "object": "LeaveDialog/No"})"}, {"asked", "stayed"}, true},
      {"yes", {esc1, R"({"at": 2.0, "do": "click", "object": "LeaveDialog/Yes"})"}, {"asked", "left"}, false},
      {"twice", {esc1, esc2}, {"asked", "left"}, false},
      {"again after no",
       {esc1, R"({"at": 1.5, "do": "click", "object": "LeaveDialog/No"})", esc2},
       {"asked", "stayed", "asked"},
       true},
  };
  for (const Case& c : cases) {
    RunOptions o;
    o.scene = "MainMenu1";
    o.seconds = 4;
    o.script = c.script;
    // Still playing at 3.8 s, a tile opens the second menu.
    o.script.push_back(R"({"at": 3.8, "do": "click", "object": "UI/Menu"})");
    auto r = RunBibo(o);
    ASSERT_EQ(r.exitCode, 0) << c.name << ": " << r.stderrText;
    std::vector<std::string> states;
    for (auto& e : r.Events("leave")) states.push_back(e["state"]);
    EXPECT_EQ(states, c.states) << c.name;
    EXPECT_EQ(r.Events("scene").size(), c.runsToTheEnd ? 2u : 1u) << c.name;
  }
}

}  // namespace
