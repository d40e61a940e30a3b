// SPDX-License-Identifier: MIT
// Pointer presses on canvas buttons: press, release and click by hit test on the button's Image.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "engine/canvas.h"
#include "engine/key_focus.h"
#include "engine/ui.h"
#include "engine/ui_input.h"

namespace {

using core_test::DataFolder;

// Two buttons on a canvas: "Big" 200 x 100 px at (+300, 0) from the screen centre, and "Small"
// 50 x 50 px over its right part, drawn above it.
class Buttons : public testing::Test {
 protected:
  // Three images are placed, but only "Big" and "Small" carry a Button; "Plain" is there to prove
  // that an image alone takes no press. Every test starts from this freshly loaded scene with an
  // empty click record.
  void SetUp() override {
    data.Scene("A", R"([{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Big", "position": [300, 0],
       "components": [{"type": "Image", "size": [200, 100]}, {"type": "Button"}]},
      {"name": "Small", "position": [375, 0],
       "components": [{"type": "Image", "size": [50, 50], "sortingOrder": 1}, {"type": "Button"}]},
      {"name": "Plain", "position": [-300, 0], "components": [{"type": "Image", "size": [100, 100]}]}]}])");
    engine = core_test::MakeEngine(data);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
    for (const char* name : {"Big", "Small"}) {
      eng::Button* b = engine->Find(std::string("UI/") + name)->GetComponent<eng::Button>();
      // Each click appends the button's name, so the string shows which buttons clicked, how often
      // and in what order. The pointer `name` is copied into the lambda; it points at a string
      // literal and so outlives the loop.
      b->AddListener(*b, [this, name] { clicks += name; });
      buttons[name] = b;
    }
  }
  eng::Button* Get(const std::string& name) { return buttons[name]; }

  DataFolder data;
  std::unique_ptr<eng::Engine> engine;
  std::string clicks;
  std::map<std::string, eng::Button*> buttons;
};

// The screen centre is (960, 540). "Big" spans x 1160 to 1360 and y 490 to 590, so (1190, 580) is
// inside it and left of "Small", which starts at x 1310.
constexpr eng::Vec2 kOnBig{960 + 230, 540 + 40};
// (1340, 550) lies inside both rectangles, since "Small" spans 1310 to 1360 by 515 to 565. Which
// button answers here depends on the drawing order alone.
constexpr eng::Vec2 kOnSmall{960 + 380, 540 + 10};
// (1260, 600) is level with the middle of "Big" but 10 px past its edge at y 590.
constexpr eng::Vec2 kOutside{960 + 300, 540 + 60};

TEST_F(Buttons, HitTestFindsTheTopmostButtonUnderThePoint) {
  eng::UiInput ui(*engine);
  EXPECT_EQ(ui.HitTest(kOnBig), Get("Big"));
  EXPECT_EQ(ui.HitTest(kOnSmall), Get("Small"));
  EXPECT_EQ(ui.HitTest(kOutside), nullptr);
  EXPECT_EQ(ui.HitTest({960 - 300, 540}), nullptr);  // an Image without a Button
}

// The press only marks the button; the click comes with the release. The release point is 10 px
// from the press and still inside "Big", so a small slip of the finger keeps the click.
TEST_F(Buttons, PressAndReleaseOverTheButtonClick) {
  eng::UiInput ui(*engine);
  ui.Press(kOnBig);
  EXPECT_TRUE(Get("Big")->pressed());
  EXPECT_FALSE(Get("Small")->pressed());
  EXPECT_EQ(clicks, "");
  ui.Release(kOnBig + eng::Vec2{10, 0});
  EXPECT_FALSE(Get("Big")->pressed());
  EXPECT_EQ(clicks, "Big");
}

// A click needs press and release on the same button. In the second case the release point is
// inside the rectangle of "Big" but "Small" covers it there, so it counts as away. The third case
// begins on nothing, and its release over "Big" must not make up for that.
TEST_F(Buttons, ReleaseAwayFromThePressedButtonDoesNotClick) {
  eng::UiInput ui(*engine);
  struct Case {
    eng::Vec2 press, release;
  };
  // All cases run on one UiInput, so a press left behind by one of them would show up as a click
  // in a later one.
  for (Case c : {Case{kOnBig, kOutside}, Case{kOnBig, kOnSmall}, Case{kOutside, kOnBig}}) {
    ui.Press(c.press);
    ui.Release(c.release);
  }
  EXPECT_FALSE(Get("Big")->pressed());
  EXPECT_FALSE(Get("Small")->pressed());
  EXPECT_EQ(clicks, "");
}

// Cancel forgets the press, so the release that follows at the very same point finds nothing to
// click.
TEST_F(Buttons, CancelReleasesWithoutClick) {
  eng::UiInput ui(*engine);
  ui.Press(kOnSmall);
  ui.Cancel();
  ui.Release(kOnSmall);
  EXPECT_FALSE(Get("Small")->pressed());
  EXPECT_EQ(clicks, "");
}

TEST_F(Buttons, HiddenOrDisabledButtonsTakeNoPress) {
  eng::UiInput ui(*engine);
  Get("Small")->SetInteractable(false);
  // A disabled button still covers the one below it.
  ui.Press(kOnSmall);
  ui.Release(kOnSmall);
  EXPECT_EQ(clicks, "");
  // Disabling "Small" left it in the way, but hiding it uncovers "Big" at the same point. The next
  // press and release therefore click "Big".
  Get("Small")->object().SetActive(false);
  ui.Press(kOnSmall);
  ui.Release(kOnSmall);
  EXPECT_EQ(clicks, "Big");
  // Hiding the canvas object hides the buttons below it as well. The record keeps its single "Big"
  // from before.
  engine->Find("UI")->SetActive(false);
  ui.Press(kOnBig);
  ui.Release(kOnBig);
  EXPECT_EQ(clicks, "Big");
}

// The button disappears between press and release. The release must still clear its pressed mark,
// though it may not click.
TEST_F(Buttons, AButtonHiddenWhilePressedDoesNotClick) {
  eng::UiInput ui(*engine);
  ui.Press(kOnBig);
  Get("Big")->object().SetActive(false);
  ui.Release(kOnBig);
  EXPECT_FALSE(Get("Big")->pressed());
  EXPECT_EQ(clicks, "");
}

// A slider 500 px wide from screen x 710 to 1210, values 0 to 5 in steps of 0.1, drawn over a button.
TEST(SliderInputTest, PressAndDragSetTheValueAlongTheImage) {
  DataFolder data;
  // "Under" spans x 560 to 1360 and y 440 to 640, the slider only y 490 to 590. That leaves a
  // strip of bare button beside the slider, which the last drag below uses.
  data.Scene("A", R"([{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Under", "components": [{"type": "Image", "size": [800, 200]}, {"type": "Button"}]},
      {"name": "Stars", "components": [{"type": "Image", "size": [500, 100], "sortingOrder": 1},
                                       {"type": "Slider", "maxValue": 5, "step": 0.1, "value": 5}]}]}])");
  auto engine = core_test::MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  eng::Slider* slider = engine->Find("UI/Stars")->GetComponent<eng::Slider>();
  int clicks = 0;
  eng::Button* under = engine->Find("UI/Under")->GetComponent<eng::Button>();
  under->AddListener(*under, [&] { ++clicks; });
  eng::UiInput ui(*engine);
  EXPECT_EQ(ui.HitTest({960, 540}), nullptr);  // the slider lies above the button
  struct Case {
    // With two entries there is no move between press and release; further entries in the middle
    // become moves.
    std::vector<float> xs;  // press, moves..., release
    float value;
  } cases[] = {
      {{960, 960}, 2.5f},             {{952, 952}, 2.4f},         {{711, 711}, 0.0f},
      {{720, 1100, 1300}, 5.0f},      {{1200, 800, 710 - 50}, 0.0f}, {{960, 1000, 1060}, 3.5f},
  };
  // The value is (x - 710) / 500 * 5, rounded to the step and held within the range. For example x
  // 952 gives 2.42 and so 2.4, while 1300 is past the right end and gives 5. The last row leaves
  // 3.5, which the check after the loop relies on.
  for (const Case& c : cases) {
    ui.Pointer(eng::TouchPhase::Began, {c.xs.front(), 540}, true, false);
    for (size_t i = 1; i + 1 < c.xs.size(); ++i) ui.Pointer(eng::TouchPhase::Moved, {c.xs[i], 560}, true, false);
    ui.Pointer(eng::TouchPhase::Ended, {c.xs.back(), 560}, true, false);
    EXPECT_FLOAT_EQ(slider->value(), c.value) << c.xs.front();
  }
  EXPECT_EQ(clicks, 0);
  // A drag that began on the button beside the slider does not move it.
  ui.Pointer(eng::TouchPhase::Began, {960, 620}, true, false);
  // This point is over the slider and would set 2.9 if the drag belonged to it. The press at y 620
  // gave the drag to the button, and the release at y 620 is on the button again, hence one click.
  ui.Pointer(eng::TouchPhase::Moved, {1000, 540}, true, false);
  ui.Pointer(eng::TouchPhase::Ended, {1000, 620}, true, false);
  EXPECT_FLOAT_EQ(slider->value(), 3.5f);
  EXPECT_EQ(clicks, 1);
}

TEST(SliderInputTest, ASliderThatOnlyShowsAValueIsNotMovedAndStillCovers) {
  DataFolder data;
  data.Scene("A", R"([{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Under", "components": [{"type": "Image", "size": [800, 200]}, {"type": "Button"}]},
      {"name": "Bar", "components": [{"type": "Image", "size": [500, 100], "sortingOrder": 1},
                                     {"type": "Slider", "maxValue": 30, "value": 10, "interactable": false}]}]}])");
  auto engine = core_test::MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  int clicks = 0;
  eng::Button* under = engine->Find("UI/Under")->GetComponent<eng::Button>();
  under->AddListener(*under, [&] { ++clicks; });
  eng::UiInput ui(*engine);
  // At x 1100 a slider that takes input would go to 23.4 out of 30. This one keeps 10, and it also
  // keeps the press from the button below.
  ui.Pointer(eng::TouchPhase::Began, {1100, 540}, true, false);
  ui.Pointer(eng::TouchPhase::Moved, {1150, 540}, true, false);
  ui.Pointer(eng::TouchPhase::Ended, {1150, 540}, true, false);
  EXPECT_FLOAT_EQ(engine->Find("UI/Bar")->GetComponent<eng::Slider>()->value(), 10);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(engine->focus().Stops().empty()) << "nor do the keys: it is no stop, and it covers the button's centre";
}

// The keys' stops on a screen of buttons: rows from the top, a button a little higher or lower than the
// row's first still in it; a button that does nothing is no stop; an open panel leaves only its own.
TEST(KeyFocusTest, StopsAreReadInRowsAndAnOpenPanelHidesWhatLiesBehindIt) {
  DataFolder data;
  // Builds the same screen for either reading direction, so the two runs differ only in the canvas
  // flag.
  auto scene = [](bool rightToLeft) {
    return std::string(R"([{"name": "UI", "components": [{"type": "Canvas", "rightToLeft": )") +
           (rightToLeft ? "true" : "false") + R"(}], "children": [
      {"name": "A", "position": [-400, 200], "components": [{"type": "Image", "size": [100, 100]}, {"type": "Button"}]},
      {"name": "B", "position": [0, 230], "components": [{"type": "Image", "size": [100, 100]}, {"type": "Button"}]},
      {"name": "C", "position": [400, 170], "components": [{"type": "Image", "size": [100, 100]}, {"type": "Button"}]},
      {"name": "D", "position": [0, -200], "components": [{"type": "Image", "size": [100, 100]}, {"type": "Button"}]},
      {"name": "Idle", "position": [0, 0], "components": [{"type": "Image", "size": [100, 100]}, {"type": "Button"}]}]},
     {"name": "Panel", "active": false, "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
      {"name": "Cover", "components": [{"type": "Image", "size": [1920, 1080]}, {"type": "Button"}]},
      {"name": "Close", "position": [300, 0], "components": [{"type": "Image", "size": [100, 100]}, {"type": "Button"}]}]}])";
  };
  data.Scene("LeftToRight", scene(false));
  data.Scene("RightToLeft", scene(true));
  auto engine = core_test::MakeEngine(data);
  // Joins the names of the stops in order, so one string comparison checks both which objects are
  // stops and their sequence.
  auto stops = [&] {
    std::string names;
    for (eng::Object* o : engine->focus().Stops()) names += o->name();
    return names;
  };
  for (const char* name : {"LeftToRight", "RightToLeft"}) {
    SCOPED_TRACE(name);
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow(name, &error)) << error;
    // "Idle" is missing from this list on purpose: without a listener it does nothing and must not
    // become a stop.
    for (const char* b : {"UI/A", "UI/B", "UI/C", "UI/D", "Panel/Cover", "Panel/Close"}) {
      // The panel is still inactive here. If Find gives null for its children, the search through
      // all objects by path has to supply them.
      auto* button = engine->Find(b) ? engine->Find(b)->GetComponent<eng::Button>() : nullptr;
      if (!button) {
        for (eng::Object* o : engine->AllObjects())
          if (o->path() == b) button = o->GetComponent<eng::Button>();
      }
      ASSERT_NE(button, nullptr) << b;
      button->AddListener(*button, [] {});
    }
    // A, B and C stand at heights 200, 230 and 170, near enough to form one row, and D at -200
    // makes the next. Right to left turns the order within the row around but leaves the rows from
    // top to bottom.
    EXPECT_EQ(stops(), std::string(name) == "LeftToRight" ? "ABCD" : "CBAD");
    for (eng::Object* o : engine->AllObjects())
      if (o->name() == "Panel") o->SetActive(true);
    EXPECT_EQ(stops(), "Close") << "the panel's cover closes it too, but it is the backdrop of its button";
  }
}

// The portrait centre is (540, 960), which puts "Go" at (540, 1760). The second point is where a
// landscape centre would put it, and nothing may be there.
TEST(CanvasPlacementTest, PortraitCentresOnTheTallScreen) {
  DataFolder data;
  data.Scene("A", R"([{"name": "UI", "components": [{"type": "Canvas"}], "children": [
      {"name": "Go", "position": [0, 800], "components": [{"type": "Image", "size": [100, 100]}, {"type": "Button"}]}]}])");
  auto engine = core_test::MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->SetOrientation(eng::ScreenOrientation::Portrait);
  eng::UiInput ui(*engine);
  EXPECT_NE(ui.HitTest({540, 960 + 800}), nullptr);
  EXPECT_EQ(ui.HitTest({960, 540 + 800}), nullptr);
}

}  // namespace
