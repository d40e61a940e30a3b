// SPDX-License-Identifier: MIT
// Game time, delayed and repeating calls and timed routines, stepped by a fixed delta.
#include <string>
#include <vector>

#include "support/engine_fixture.h"
#include "engine/registry.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;
using core_test::MakeEngine;

// Steps an engine by hand and checks, from a shared log of strings, on which frame waits, delayed
// calls and updates happen. Timer writes to that log from its update, its handler and its
// routines. The fixture loads scene A, steps frame 0 so that Timer has started, and then empties
// the log. Tests therefore begin at t = 1/30 with frame 1 next, and while time runs at full speed
// frame n brings it to (n + 1) / 30.
std::vector<std::string> events;

class Timer : public eng::Behaviour {
 public:
  void Tick() { events.push_back("tick@" + std::to_string(engine().time().frameCount())); }
  void RunWait(float seconds) { StartRoutine(Wait(seconds)); }
  void RunFrames() { StartRoutine(Frames()); }
  void Update() override { events.push_back("update"); }

  // Invoke and InvokeRepeating name their handler by string, so Tick must be registered under the
  // name the tests pass.
  static void Describe(eng::TypeBuilder<Timer>& t) { t.Handler("Tick", &Timer::Tick); }

 private:
  // The part before co_await runs at once: the last test destroys the object before the next Step
  // and still expects "begin".
  eng::Routine Wait(float seconds) {
    events.push_back("begin");
    co_await eng::WaitForSeconds{seconds};
    events.push_back("waited@" + std::to_string(engine().time().frameCount()));
  }
  eng::Routine Frames() {
    co_await eng::WaitForEndOfFrame{};
    events.push_back("end-of-frame");
    co_await eng::WaitForNextFrame{};
    events.push_back("next-frame");
  }
};
ENG_REGISTER_COMPONENT(Timer)

class TimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    data.Scene("A", R"([{"name": "t", "components": [{"type": "Timer"}]}])");
    data.Scene("B", "[]");
    engine = MakeEngine(data);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
    engine->Step(kStep);  // frame 0: starts
    timer = engine->Find("t")->GetComponent<Timer>();
    events.clear();
  }
  std::vector<std::string> Without(const std::string& drop) {
    std::vector<std::string> out;
    for (auto& e : events)
      if (e != drop) out.push_back(e);
    return out;
  }
  // Declared before the engine, so destroyed after it.
  DataFolder data;
  std::unique_ptr<eng::Engine> engine;
  Timer* timer = nullptr;
};

TEST_F(TimeTest, WaitsEndOnTheFrameTheirGameTimeHasPassed) {
  timer->RunWait(0.2f);  // started after frame 0 at t = 1/30: due at t >= 7/30, frame 6
  for (int i = 0; i < 10; ++i) engine->Step(kStep);
  EXPECT_EQ(Without("update"), (std::vector<std::string>{"begin", "waited@6"}));
  EXPECT_NEAR(engine->time().time(), 11.0 / 30, 1e-5);
}

TEST_F(TimeTest, TimeScaleZeroFreezesWaitsAndCallsUntilResumed) {
  timer->RunWait(0.1f);
  timer->Invoke("Tick", 0.1f);
  engine->SetTimeScale(0);
  for (int i = 0; i < 100; ++i) engine->Step(kStep);
  EXPECT_EQ(Without("update"), (std::vector<std::string>{"begin"}));
  EXPECT_NEAR(engine->time().time(), 1.0 / 30, 1e-6);
  EXPECT_FLOAT_EQ(engine->time().deltaTime(), 0);
  EXPECT_NEAR(engine->time().unscaledTime(), 101.0 / 30, 1e-5);
  // Both are due at 1/30 + 0.1 = 4/30. Frames 1 to 100 add no game time, so 101, 102 and 103 bring
  // it there. The call runs before the routine, though it was asked for second.
  engine->SetTimeScale(1);
  for (int i = 0; i < 3; ++i) engine->Step(kStep);
  EXPECT_EQ(Without("update"), (std::vector<std::string>{"begin", "tick@103", "waited@103"}));
}

TEST_F(TimeTest, RepeatingCallsKeepTheirPeriodUntilCancelled) {
  timer->InvokeRepeating("Tick", 0.1f, 0.2f);  // t0 = 1/30: due 4/30, then every 6 frames
  // Frames 1 to 14 hold the calls of 3 and 9. The next would fall on 15, inside the second loop,
  // if it were not cancelled.
  for (int i = 0; i < 14; ++i) engine->Step(kStep);
  EXPECT_EQ(Without("update"), (std::vector<std::string>{"tick@3", "tick@9"}));
  timer->CancelInvoke();
  for (int i = 0; i < 14; ++i) engine->Step(kStep);
  EXPECT_EQ(Without("update").size(), 2u);
}

TEST_F(TimeTest, EndOfFrameAndNextFrameWaits) {
  timer->RunFrames();
  engine->Step(kStep);
  engine->Step(kStep);
  EXPECT_EQ(events, (std::vector<std::string>{"update", "end-of-frame", "update", "next-frame"}));
}

TEST_F(TimeTest, CallsAndRoutinesEndWithTheirObjectAndTheirScene) {
  timer->RunWait(0.1f);
  timer->Invoke("Tick", 0.1f);
  engine->LoadScene("B");
  for (int i = 0; i < 10; ++i) engine->Step(kStep);
  EXPECT_EQ(Without("update"), (std::vector<std::string>{"begin"}));

  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->Step(kStep);
  // The earlier Timer went with its scene, so the pointer is fetched again.
  timer = engine->Find("t")->GetComponent<Timer>();
  events.clear();
  timer->RunWait(0.1f);
  engine->Destroy(&timer->object());
  for (int i = 0; i < 10; ++i) engine->Step(kStep);
  // Compared without the filter: a destroyed object gets no update either.
  EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
}

}  // namespace
