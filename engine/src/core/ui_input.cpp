// SPDX-License-Identifier: MIT
#include "engine/ui_input.h"

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace eng {

// Routes one pointer either to the interface or to the game's input. TopControlAt finds the front
// button or slider, and Pointer uses it when a press begins to decide who gets the whole gesture.
// Press, Drag, Release and Cancel carry the interface's share, keeping handles between calls and
// resolving them anew, since handlers may remove objects.
Object* TopControlAt(const Engine& engine, Vec2 screen) {
  Object* best = nullptr;
  int bestCanvas = 0, bestOrder = 0;
  Vec2 screenSize = DesignSize(engine.orientation());
  for (Object* o : engine.AllObjects()) {
    auto* image = o->GetComponent<Image>();
    // Whether a control is interactable is not asked: a disabled button still covers what lies
    // behind it.
    if (!image || !o->activeInHierarchy() || (!o->GetComponent<Button>() && !o->GetComponent<Slider>())) continue;
    Canvas* canvas = CanvasOf(*o);
    if (!canvas || !canvas->object().activeInHierarchy()) continue;
    if (!ImageRect(*image, PlaceOnCanvas(*o, *canvas, screenSize)).Contains(screen)) continue;
    // Canvas order decides first: order 0 on canvas 2 beats order 9 on canvas 1. On a full tie the
    // later object in AllObjects wins, through >=.
    bool above = !best || canvas->sortingOrder() > bestCanvas ||
                 (canvas->sortingOrder() == bestCanvas && image->sortingOrder() >= bestOrder);
    if (above) {
      best = o;
      bestCanvas = canvas->sortingOrder();
      bestOrder = image->sortingOrder();
    }
  }
  return best;
}

Button* UiInput::HitTest(Vec2 screen) const {
  Object* o = TopControlAt(engine_, screen);
  return o ? o->GetComponent<Button>() : nullptr;
}

void UiInput::Pointer(TouchPhase phase, Vec2 screen, bool asTouch, bool asMouse) {
  Input& input = engine_.input();
  input.NotePointer(phase);
  if (asMouse) input.FeedMouseMove(screen);
  // Decided at Began and kept until the end: a drag that starts in the scene stays with the game
  // even when it crosses a button.
  if (phase == TouchPhase::Began) heldByInterface_ = TopControlAt(engine_, screen) != nullptr;
  if (heldByInterface_) {
    if (phase == TouchPhase::Began) Press(screen);
    else if (phase == TouchPhase::Moved) Drag(screen);
    else if (phase == TouchPhase::Ended) Release(screen);
    else if (phase == TouchPhase::Canceled) Cancel();
    if (phase == TouchPhase::Ended || phase == TouchPhase::Canceled) heldByInterface_ = false;
    return;
  }
  if (asTouch) input.FeedTouch(phase, screen);
  if (asMouse && (phase == TouchPhase::Began || phase == TouchPhase::Ended || phase == TouchPhase::Canceled))
    input.FeedMouse(phase == TouchPhase::Began, screen);
}

void UiInput::Press(Vec2 screen) {
  Cancel();  // one pointer: a press that was never released ends here
  Object* control = TopControlAt(engine_, screen);
  if (!control) return;
  if (auto* slider = control->GetComponent<Slider>()) {
    if (!slider->interactable()) return;
    dragged_ = control->handle();
    Drag(screen);
    return;
  }
  Button* button = control->GetComponent<Button>();
  // A button that refuses the press is not remembered, so it gets no release or click later.
  if (button && button->Deliver(Button::kPress)) pressed_ = button->object().handle();
}

void UiInput::Drag(Vec2 screen) {
  Object* o = engine_.Resolve(dragged_);
  auto* slider = o && o->activeInHierarchy() ? o->GetComponent<Slider>() : nullptr;
  auto* image = o ? o->GetComponent<Image>() : nullptr;
  Canvas* canvas = o ? CanvasOf(*o) : nullptr;
  if (!slider || !image || !canvas) return;
  ScreenRect rect = ImageRect(*image, PlaceOnCanvas(*o, *canvas, DesignSize(engine_.orientation())));
  if (rect.width <= 0) return;
  // With the rectangle at x 100 and 200 wide, a pointer at 150 gives 0.25; one at 350 gives 1.25,
  // held to 1 below.
  float fraction = (screen.x - rect.x) / rect.width;
  slider->SetFraction(fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction));
}

void UiInput::Release(Vec2 screen) {
  if (engine_.Resolve(dragged_)) Drag(screen);
  dragged_ = {};
  Object* o = engine_.Resolve(pressed_);
  // Cleared before the handlers run, so a Cancel from inside one cannot deliver a second release.
  pressed_ = {};
  auto* button = o ? o->GetComponent<Button>() : nullptr;
  if (!button) return;
  // The press handler may have changed the scene; look again before deciding on the click.
  bool stillOver = HitTest(screen) == button;
  button->Deliver(Button::kRelease);
  if (stillOver) button->Deliver(Button::kClick);
}

// Ends a press with a release but no click; a slider keeps the value it was last dragged to.
void UiInput::Cancel() {
  dragged_ = {};
  Object* o = engine_.Resolve(pressed_);
  pressed_ = {};
  if (auto* button = o ? o->GetComponent<Button>() : nullptr) button->Deliver(Button::kRelease);
}

}  // namespace eng
