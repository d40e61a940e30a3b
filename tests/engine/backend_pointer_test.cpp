// SPDX-License-Identifier: MIT
// The window's pointer rules, through DesktopWindow::PollEvents with SDL events pushed under the dummy
// video driver: the left button is also the first touch, the mouse copy of a touch is ignored, and only
// the first finger is the touch.
#include <SDL.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/ui_input.h"
#include "support/engine_fixture.h"
#include "support/environment.h"
#include "support/window_engine.h"

namespace {

using core_test::DataFolder;
using core_test::kStep;

// Queues made-up mouse and finger events in SDL and checks what PollEvents makes of them: the
// clicks a screen-filling button gets, the pointer events the input counts, and that the pointer
// ends up released. Each case opens a fresh engine and window, pushes its whole list through Push,
// polls it in one go and takes one Step before anything is compared. The finger number matters
// only to the finger kinds.
struct Pushed {
  enum Kind { MouseDown, MouseUp, RightDown, RightUp, CopyDown, CopyUp, Motion, FingerDown, FingerMove, FingerUp };
  Kind kind;
  SDL_FingerID finger = 1;
};

void Push(const Pushed& p) {
  SDL_Event e{};
  switch (p.kind) {
    case Pushed::MouseDown:
    case Pushed::MouseUp:
    case Pushed::RightDown:
    case Pushed::RightUp:
    case Pushed::CopyDown:
    case Pushed::CopyUp: {
      const bool down = p.kind == Pushed::MouseDown || p.kind == Pushed::RightDown || p.kind == Pushed::CopyDown;
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.button = p.kind == Pushed::RightDown || p.kind == Pushed::RightUp ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
      e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      // SDL marks the mouse events it makes from touches with SDL_TOUCH_MOUSEID. Here this is all
      // that sets a copy apart from a real left click.
      e.button.which = p.kind == Pushed::CopyDown || p.kind == Pushed::CopyUp ? SDL_TOUCH_MOUSEID : 0;
      e.button.x = e.button.y = 20;
      break;
    }
    case Pushed::Motion:
      e.type = SDL_MOUSEMOTION;
      e.motion.x = e.motion.y = 30;
      break;
    case Pushed::FingerDown:
    case Pushed::FingerMove:
    case Pushed::FingerUp:
      e.type = p.kind == Pushed::FingerDown ? SDL_FINGERDOWN : p.kind == Pushed::FingerUp ? SDL_FINGERUP : SDL_FINGERMOTION;
      e.tfinger.fingerId = p.finger;
      // Finger positions are fractions of the window, not px as for the mouse: 0.5 is the middle.
      e.tfinger.x = e.tfinger.y = 0.5f;
      break;
  }
  // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it.
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

TEST(PointerRulesTest, PollEventsCountsEachTapOnceWhateverSDLSends) {
  using P = Pushed;
  struct Case {
    const char* what;
    std::vector<Pushed> events;
    std::string clicks;  // one "c" per click of the button that fills the screen
    // What the input should count. With two fingers five events go in, the three of finger 2 are
    // left out, and 2 remain.
    long pointerEvents;
  };
  const Case cases[] = {
      {"a mouse click", {{P::MouseDown}, {P::MouseUp}}, "c", 2},
      {"a tap with the mouse copy SDL makes of it", {{P::FingerDown}, {P::CopyDown}, {P::FingerUp}, {P::CopyUp}}, "c", 2},
      {"a second finger is not the touch",
       {{P::FingerDown, 1}, {P::FingerDown, 2}, {P::FingerMove, 2}, {P::FingerUp, 2}, {P::FingerUp, 1}}, "c", 2},
      {"the touch moves", {{P::FingerDown}, {P::FingerMove}, {P::FingerUp}}, "c", 3},
      {"a press while held and a release while up", {{P::MouseUp}, {P::MouseDown}, {P::MouseDown}, {P::MouseUp}, {P::MouseUp}},
       "c", 2},
      {"a drag while held", {{P::MouseDown}, {P::Motion}, {P::MouseUp}}, "c", 3},
      {"a move while up only moves the mouse", {{P::Motion}}, "", 0},
      {"the right button", {{P::RightDown}, {P::RightUp}}, "", 0},
      {"a finger that lifts without going down", {{P::FingerMove}, {P::FingerUp}}, "", 0},
  };
  DataFolder data;
  // The image is far larger than the screen, so every position Push uses hits the button and only
  // the pointer rules decide the clicks.
  data.Scene("A", R"([{"name": "UI", "components": [{"type": "Canvas"}], "children": [
    {"name": "Whole", "components": [{"type": "Image", "size": [5000, 5000]}, {"type": "Button"}]}]}])");
  bibo_test::Environment env;
  env.Set("SDL_VIDEODRIVER", "dummy");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<eng::Engine> engine;
    eng::DesktopWindow* screen = nullptr;
    // A fatal failure inside a helper returns from that helper alone; the wrapper stops the test
    // before it uses a null screen.
    ASSERT_NO_FATAL_FAILURE(core_test::OpenWindowEngine(data, {.title = "pointer"}, &engine, &screen));
    eng::Button* button = engine->Find("UI/Whole")->GetComponent<eng::Button>();
    std::string clicks;
    button->AddListener(*button, [&] { clicks += "c"; });
    eng::UiInput ui(*engine);
    eng::WindowListener listener;
    const eng::Vec2 mouseBefore = engine->input().mousePosition();
    for (const Pushed& p : c.events) Push(p);
    screen->PollEvents(*engine, ui, listener);
    engine->Step(kStep);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(engine->input().pointerEvents(), c.pointerEvents);
    EXPECT_FALSE(engine->input().pointerDown());
    // Only the move-while-up case matches: the position must change although no pointer event is
    // counted.
    if (c.events.size() == 1 && c.events[0].kind == P::Motion) {
      EXPECT_FALSE(engine->input().mousePosition() == mouseBefore) << "the mouse moved";
    }
  }
}

}  // namespace
