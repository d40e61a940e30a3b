#include "engine/ui_input.h"

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/ui.h"

namespace eng {

Button* UiInput::HitTest(Vec2 screen) const {
  // Topmost = drawn last: higher canvas order, then higher image order, then later in the scene.
  Button* best = nullptr;
  int bestCanvas = 0, bestOrder = 0;
  Vec2 screenSize = DesignSize(engine_.orientation());
  for (Object* o : engine_.AllObjects()) {
    auto* button = o->GetComponent<Button>();
    auto* image = o->GetComponent<Image>();
    if (!button || !image || !o->activeInHierarchy()) continue;
    Canvas* canvas = CanvasOf(*o);
    if (!canvas || !canvas->object().activeInHierarchy()) continue;
    if (!ImageRect(*image, PlaceOnCanvas(*o, *canvas, screenSize)).Contains(screen)) continue;
    bool above = !best || canvas->sortingOrder() > bestCanvas ||
                 (canvas->sortingOrder() == bestCanvas && image->sortingOrder() >= bestOrder);
    if (above) {
      best = button;
      bestCanvas = canvas->sortingOrder();
      bestOrder = image->sortingOrder();
    }
  }
  return best;
}

void UiInput::Pointer(TouchPhase phase, Vec2 screen, bool asTouch, bool asMouse) {
  Input& input = engine_.input();
  if (asMouse) input.FeedMouseMove(screen);
  if (phase == TouchPhase::Began) heldByInterface_ = HitTest(screen) != nullptr;
  if (heldByInterface_) {
    if (phase == TouchPhase::Began) Press(screen);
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
  Button* button = HitTest(screen);
  if (button && button->Deliver(Button::kPress)) pressed_ = button->object().handle();
}

void UiInput::Release(Vec2 screen) {
  Object* o = engine_.Resolve(pressed_);
  pressed_ = {};
  auto* button = o ? o->GetComponent<Button>() : nullptr;
  if (!button) return;
  // The press handler may have changed the scene; look again before deciding on the click.
  bool stillOver = HitTest(screen) == button;
  button->Deliver(Button::kRelease);
  if (stillOver) button->Deliver(Button::kClick);
}

void UiInput::Cancel() {
  Object* o = engine_.Resolve(pressed_);
  pressed_ = {};
  if (auto* button = o ? o->GetComponent<Button>() : nullptr) button->Deliver(Button::kRelease);
}

}  // namespace eng
