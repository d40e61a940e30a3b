// SPDX-License-Identifier: MIT
// The renderer shared by the window and the screenshots, drawn offscreen in software (no display
// needed), and the letterbox that maps window px to design px.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "engine/backend.h"
#include "engine/canvas.h"
#include "engine/sprite_renderer.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;

// Draws small JSON scenes with OffscreenRenderer and reads single px back, to check where sprites,
// canvas images and text land and what covers what. Frame does the set-up: it writes two SVG
// squares and a scene, gives the renderer to a new engine and steps once, after which tests probe
// with At and IsColor. Probes sit a few px inside or outside an expected edge, so a wrong size or
// offset changes the colour read. The letterbox cases at the end need no scene and check the
// mapping numbers alone.
constexpr eng::Color kBlue{0, 0, 1, 1};
constexpr eng::Color kRed{1, 0, 0, 1};
constexpr eng::Color kGreen{0, 1, 0, 1};
constexpr eng::Color kBar{0.06f, 0.06f, 0.08f, 1};

// The rectangle fills the whole picture, so a drawn sprite has one flat colour up to its edges and
// its size in px is exactly `px`.
std::string Square(const char* fill, int px) {
  std::string n = std::to_string(px);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n + "\" height=\"" + n + "\"><rect width=\"" + n +
         "\" height=\"" + n + "\" fill=\"" + fill + "\"/></svg>";
}

// A camera with a blue background and `objects` (JSON objects, comma-separated) drawn once.
class Frame {
 public:
  // `objects` is spliced into the scene's array after the camera, so it needs commas between its
  // objects but none in front. The orientation is set before the only Step, so the first picture
  // already has it.
  explicit Frame(const std::string& objects, eng::ScreenOrientation o = eng::ScreenOrientation::LandscapeLeft) {
    data.Write("assets/red.svg", Square("#ff0000", 108));
    data.Write("assets/green.svg", Square("#00ff00", 54));
    data.Scene("A", R"([{"name": "Camera", "position": [0, 0, -10],
                         "components": [{"type": "Camera", "background": [0, 0, 1, 1]}]})" +
                        (objects.empty() ? "" : ", " + objects) + "]");
    eng::PlatformServices services;
    auto offscreen = std::make_unique<eng::OffscreenRenderer>();
    // The pointer is taken before the move, since ownership goes on to the services and then to
    // the engine.
    renderer = offscreen.get();
    services.renderer = std::move(offscreen);
    engine = core_test::MakeEngine(data, std::move(services));
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow("A", &error)) << error;
    engine->SetOrientation(o);
    engine->Step(kStep);
  }
  // Colour at design px (x right, y up from the bottom-left), as the image stores it top-down.
  eng::Color At(int x, int y) const { return renderer->PixelAt(x, renderer->height() - 1 - y); }

  // Declared before the engine and so destroyed after it: the folder object outlives the engine
  // made from it.
  DataFolder data;
  std::unique_ptr<eng::Engine> engine;
  eng::OffscreenRenderer* renderer;  // owned by the engine
};

// Allows each channel to be off by just under 0.02, about 5 steps of 255, which takes up rounding:
// 127/255 is 0.498 where 0.5 is wanted. Alpha is not compared.
testing::AssertionResult IsColor(eng::Color got, eng::Color want) {
  auto near = [](float a, float b) { return std::abs(a - b) < 0.02f; };
  if (near(got.r, want.r) && near(got.g, want.g) && near(got.b, want.b)) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "got r=" << got.r << " g=" << got.g << " b=" << got.b;
}

TEST(BackendRenderTest, ARedSpriteOnTheCameraBackground) {
  Frame f(R"({"name": "Red", "components": [{"type": "SpriteRenderer", "sprite": "red.svg"}]})");
  EXPECT_EQ(f.renderer->width(), 1920);
  EXPECT_EQ(f.renderer->height(), 1080);
  // 108 px = 1 world unit and the camera shows 10 units of height: a 108 px square at the centre.
  EXPECT_TRUE(IsColor(f.At(960, 540), kRed));
  // The square reaches 54 px from the centre each way, so 50 px is still inside and 60 px, on the
  // next line, is outside.
  EXPECT_TRUE(IsColor(f.At(960 + 50, 540 - 50), kRed));
  EXPECT_TRUE(IsColor(f.At(960 + 60, 540), kBlue));
  EXPECT_TRUE(IsColor(f.At(10, 10), kBlue));
}

// One sprite placement with a px it must cover and one it must leave alone. `object` is pasted in
// after the name key, so it starts with a key and has no closing brace of its own.
struct PlacementCase {
  const char* name;
  const char* object;  // extra object keys and SpriteRenderer fields
  int redX, redY;      // design px that must be red
  int blueX, blueY;    // design px that must stay blue
};

class BackendPlacementTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(BackendPlacementTest, SpritesFollowTheirTransform) {
  const PlacementCase& c = GetParam();
  Frame f(std::string(R"({"name": "Red", )") + c.object + "}");
  EXPECT_TRUE(IsColor(f.At(c.redX, c.redY), kRed));
  EXPECT_TRUE(IsColor(f.At(c.blueX, c.blueY), kBlue));
}

// Offsets are in px at 108 per unit. Moved: [2, -1] is 216 right and 108 down. Scaled: 3 units
// wide is 162 each way, so 150 is inside, while the height stays 54 each way and 60 is outside.
// Rotated: a corner now points up, 54 * 1.414 = 76 px away, so 70 up is red, but (50, 50) lies
// 70.7 px out through a side only 54 px away. ChildOfScaledParent: the parent sits at 108, its
// scale makes the child's offset 216 and its half width 108, so 100 is inside and 120 outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackendPlacementTest,
    testing::Values(
        PlacementCase{"Moved", R"("position": [2, -1], "components": [{"type": "SpriteRenderer", "sprite": "red.svg"}])",
                      960 + 216, 540 - 108, 960, 540},
        PlacementCase{"Scaled", R"("scale": [3, 1], "components": [{"type": "SpriteRenderer", "sprite": "red.svg"}])",
                      960 + 150, 540, 960, 540 + 60},
        PlacementCase{"Pivot", R"("components": [{"type": "SpriteRenderer", "sprite": "red.svg", "pivot": [0, 0]}])",
                      960 + 100, 540 + 100, 960 - 10, 540 - 10},
        PlacementCase{"MirroredPivot",
                      R"("scale": [-1, 1], "components": [{"type": "SpriteRenderer", "sprite": "red.svg", "pivot": [0, 0]}])",
                      960 - 100, 540 + 100, 960 + 10, 540 + 10},
        PlacementCase{"Rotated", R"("rotation": 45, "components": [{"type": "SpriteRenderer", "sprite": "red.svg"}])",
                      960, 540 + 70, 960 + 50, 540 + 50},
        PlacementCase{"ChildOfScaledParent",
                      R"("position": [1, 0], "scale": [2, 2], "children": [{"name": "Kid", "position": [1, 0],
                         "components": [{"type": "SpriteRenderer", "sprite": "red.svg"}]}])",
                      960 + 108 + 216 + 100, 540, 960 + 108 + 216 + 120, 540}),
    [](const auto& info) { return std::string(info.param.name); });

// The top sprite is listed first, so drawing in list order would fail.
TEST(BackendRenderTest, HigherSortingOrderDrawsOnTopAndInactiveObjectsDoNotDraw) {
  Frame f(R"({"name": "Top", "components": [{"type": "SpriteRenderer", "sprite": "green.svg", "sortingOrder": 5}]},
             {"name": "Below", "components": [{"type": "SpriteRenderer", "sprite": "red.svg", "sortingOrder": 1}]},
             {"name": "Hidden", "active": false, "position": [3, 0],
              "components": [{"type": "SpriteRenderer", "sprite": "red.svg"}]})");
  EXPECT_TRUE(IsColor(f.At(960, 540), kGreen));
  // Green reaches 27 px from the centre and red 54, so at 40 px only the lower sprite shows.
  EXPECT_TRUE(IsColor(f.At(960 + 40, 540), kRed));
  // 3 units are 324 px: the hidden sprite's centre, which must show the background.
  EXPECT_TRUE(IsColor(f.At(960 + 324, 540), kBlue));
}

TEST(BackendRenderTest, CanvasImagesDrawInDesignPxAboveTheWorld) {
  Frame f(R"({"name": "World", "components": [{"type": "SpriteRenderer", "sprite": "red.svg", "sortingOrder": 99}]},
             {"name": "UI", "components": [{"type": "Canvas"}], "children": [
               {"name": "Panel", "position": [400, 200], "scale": [2, 2], "children": [
                 {"name": "Box", "position": [50, 0],
                  "components": [{"type": "Image", "color": [0, 1, 0, 1], "size": [40, 20]}]}]},
               {"name": "Cover", "components": [{"type": "Image", "sprite": "green.svg", "size": [20, 20]}]}]})");
  // Box: the parent's scale doubles its offset and its size: centre (960+500, 540+200), 80 x 40 px.
  EXPECT_TRUE(IsColor(f.At(960 + 500 + 35, 540 + 200 + 15), kGreen));
  // The doubled box reaches 40 px to each side of its centre, so 45 px is just past it.
  EXPECT_TRUE(IsColor(f.At(960 + 500 + 45, 540 + 200), kBlue));
  // A canvas draws over world sprites whatever their order.
  EXPECT_TRUE(IsColor(f.At(960, 540), kGreen));
  // The 20 px cover ends 10 px from the centre, which leaves the red sprite visible at 15 px.
  EXPECT_TRUE(IsColor(f.At(960 + 15, 540), kRed));
}

TEST(BackendRenderTest, TextDrawsAroundItsObject) {
  Frame f(R"({"name": "UI", "components": [{"type": "Canvas"}], "children": [
               {"name": "Label", "components": [{"type": "Text", "text": "MMMM", "fontSize": 100,
                                                 "color": [1, 1, 1, 1]}]}]})");
  // Glyph shapes depend on the font, so the test counts bright px along one row through the
  // label's middle instead of probing exact places. More than 20 of the 200 must be nearly white.
  int white = 0;
  for (int x = 860; x < 1060; ++x) white += f.At(x, 540).g > 0.9f;
  EXPECT_GT(white, 20);
  EXPECT_TRUE(IsColor(f.At(960 + 400, 540), kBlue));
}

TEST(BackendRenderTest, PortraitTurnsTheImage) {
  Frame f(R"({"name": "Red", "position": [2, 0], "components": [{"type": "SpriteRenderer", "sprite": "red.svg"}]})",
          eng::ScreenOrientation::Portrait);
  EXPECT_EQ(f.renderer->width(), 1080);
  EXPECT_EQ(f.renderer->height(), 1920);
  // The camera's 10 units fill the 1920 px height: 192 px per unit, the sprite 192 px wide.
  EXPECT_TRUE(IsColor(f.At(540 + 384 + 90, 960 + 90), kRed));
  // The sprite's centre is 2 * 192 = 384 px right of the middle and it reaches 96 px each way, so
  // 90 px is inside and 100 px outside.
  EXPECT_TRUE(IsColor(f.At(540 + 384 - 100, 960), kBlue));
}

// Frames are listed before they are drawn: what an opaque cover hides is skipped, a tinted cover lets the
// background through, and every change shows while a still frame keeps its picture.
TEST(BackendRenderTest, ChangesShowAndCoveredThingsStayHidden) {
  // The cover is 20 x 12 units, 2160 x 1296 px, so it hides the whole 1920 x 1080 background, even
  // at the corner probe (10, 10).
  Frame f(R"({"name": "Cover", "scale": [20, 12], "components": [{"type": "SpriteRenderer", "sprite": "red.svg"}]},
             {"name": "Dot", "components": [{"type": "SpriteRenderer", "sprite": "green.svg", "sortingOrder": 1}]})");
  EXPECT_TRUE(IsColor(f.At(10, 10), kRed));
  EXPECT_TRUE(IsColor(f.At(960, 540), kGreen));
  auto* cover = f.engine->Find("Cover")->GetComponent<eng::SpriteRenderer>();
  cover->SetColor({1, 1, 1, 0.5f});
  f.engine->Step(kStep);
  EXPECT_TRUE(IsColor(f.At(10, 10), {0.5f, 0, 0.5f, 1}));  // half red over the blue background
  // Nothing changed before this step, so the picture must stay the same. Blending the cover once
  // more over the last picture would raise red from 0.5 to 0.75.
  f.engine->Step(kStep);
  EXPECT_TRUE(IsColor(f.At(10, 10), {0.5f, 0, 0.5f, 1}));
  cover->SetColor({1, 1, 1, 1});
  // Both changes go into a single step. The centre must turn red again where the dot was, and the
  // dot must show 324 px to the right.
  f.engine->Find("Dot")->SetPosition({3, 0, 0});
  f.engine->Step(kStep);
  EXPECT_TRUE(IsColor(f.At(10, 10), kRed));
  EXPECT_TRUE(IsColor(f.At(960, 540), kRed));
  EXPECT_TRUE(IsColor(f.At(960 + 324, 540), kGreen));
}

// Calls Render itself on an empty scene, without Frame, so that the state before the first picture
// can be tested too: SavePng has to fail until something is drawn.
TEST(BackendRenderTest, NoCameraLeavesTheDarkBarColour) {
  DataFolder data;
  data.Scene("A", "[]");
  auto engine = core_test::MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  eng::OffscreenRenderer renderer;
  EXPECT_FALSE(renderer.SavePng(data.path() + "/none.png"));  // nothing drawn yet
  renderer.Render(*engine);
  EXPECT_TRUE(IsColor(renderer.PixelAt(5, 5), kBar));
  EXPECT_TRUE(renderer.SavePng(data.path() + "/frame.png"));
  // The folder does not exist, and saving must report that by returning false.
  EXPECT_FALSE(renderer.SavePng(data.path() + "/no/such/folder/frame.png"));
}

// A window size with the scale and the top-left offset, in window px, that Fit should give for a
// 1920 x 1080 design.
struct LetterboxCase {
  const char* name;
  eng::Vec2 window;
  float scale;
  eng::Vec2 offset;
};

class BackendLetterboxTest : public testing::TestWithParam<LetterboxCase> {};

TEST_P(BackendLetterboxTest, FitsTheDesignAndMapsBothWays) {
  const LetterboxCase& c = GetParam();
  eng::Letterbox box = eng::Letterbox::Fit({1920, 1080}, c.window);
  EXPECT_FLOAT_EQ(box.scale, c.scale);
  EXPECT_NEAR(box.offset.x, c.offset.x, 1e-3);
  EXPECT_NEAR(box.offset.y, c.offset.y, 1e-3);
  // The window's top-left corner of the design rectangle is design (0, 1080); its centre the centre.
  eng::Vec2 corner = box.WindowToDesign(c.offset);
  EXPECT_NEAR(corner.x, 0, 1e-3);
  EXPECT_NEAR(corner.y, 1080, 1e-3);
  eng::Vec2 mid = box.WindowToDesign(c.window * 0.5f);
  EXPECT_NEAR(mid.x, 960, 1e-3);
  EXPECT_NEAR(mid.y, 540, 1e-3);
  // Starts from a window px. In both cases with bars (12, 34) lies in a bar, outside the design,
  // so the round trip holds only if neither mapping clamps.
  eng::Vec2 back = box.DesignToWindow(box.WindowToDesign({12, 34}));
  EXPECT_NEAR(back.x, 12, 1e-3);
  EXPECT_NEAR(back.y, 34, 1e-3);
}

// The smaller of the two ratios is the scale, and the space left is split evenly. For 1000 x 1000
// that is 1000 / 1920, the design is 562.5 px high, and (1000 - 562.5) / 2 = 218.75 px stay above
// it. For 3840 x 1080 the height limits the scale to 1, leaving (3840 - 1920) / 2 = 960 px at each
// side.
INSTANTIATE_TEST_SUITE_P(Cases, BackendLetterboxTest,
                         testing::Values(LetterboxCase{"Exact", {1920, 1080}, 1, {0, 0}},
                                         LetterboxCase{"Half", {960, 540}, 0.5f, {0, 0}},
                                         LetterboxCase{"BarsAboveAndBelow", {1000, 1000}, 1000 / 1920.0f, {0, 218.75f}},
                                         LetterboxCase{"BarsLeftAndRight", {3840, 1080}, 1, {960, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
