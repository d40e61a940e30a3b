// SPDX-License-Identifier: MIT
#include "engine/key_focus.h"

#include <algorithm>
#include <cmath>

#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/ui_input.h"

namespace eng {

namespace {

constexpr float kRingMargin = 14;  // design px between a button's picture and its ring
constexpr float kSliderSteps = 10;  // arrow presses from one end of a slider to the other

Vec2 Centre(const ScreenRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

// The button's picture on the screen; false when it has none there.
bool PlaceOf(const Engine& engine, const Object& o, ScreenRect* rect, const Canvas** canvas) {
  auto* image = o.GetComponent<Image>();
  const Canvas* c = CanvasOf(o);
  if (!image || !c) return false;
  *rect = ImageRect(*image, PlaceOnCanvas(o, *c, DesignSize(engine.orientation())));
  *canvas = c;
  return rect->width >= 1 && rect->height >= 1;
}

bool IsNext(const std::string& key, bool shift, bool rightToLeft) {
  if (key == "Tab") return !shift;
  return key == "Down" || key == (rightToLeft ? "Left" : "Right");
}

bool IsMove(const std::string& key) {
  return key == "Tab" || key == "Up" || key == "Down" || key == "Left" || key == "Right";
}

bool IsPress(const std::string& key) { return key == "Return" || key == "Keypad Enter" || key == "Space"; }

}  // namespace

bool KeyFocus::IsStop(const Object& o) const {
  auto* button = o.GetComponent<Button>();
  auto* slider = o.GetComponent<Slider>();
  const bool acts = button ? button->interactable() && button->DoesSomething() : slider && slider->interactable();
  ScreenRect rect;
  const Canvas* canvas = nullptr;
  if (!acts || !o.activeInHierarchy() || o.isDestroyed() || !PlaceOf(engine_, o, &rect, &canvas) ||
      !canvas->object().activeInHierarchy())
    return false;
  return TopControlAt(engine_, Centre(rect)) == &o;
}

std::vector<Object*> KeyFocus::Stops() const {
  bool rightToLeft = false;
  return Stops(&rightToLeft);
}

std::vector<Object*> KeyFocus::Stops(bool* rightToLeft) const {
  struct Stop {
    Object* object;
    ScreenRect rect;
    bool rightToLeft;
  };
  std::vector<Stop> reachable;
  for (Object* o : engine_.AllObjects()) {
    if (!IsStop(*o)) continue;
    Stop s{o, {}, false};
    const Canvas* canvas = nullptr;
    PlaceOf(engine_, *o, &s.rect, &canvas);
    s.rightToLeft = canvas->rightToLeft();
    reachable.push_back(s);
  }
  // A button that others lie on (a panel's cover that closes it) is their backdrop, not a stop.
  std::vector<Stop> stops;
  *rightToLeft = false;
  for (const Stop& s : reachable) {
    bool backdrop = std::any_of(reachable.begin(), reachable.end(), [&](const Stop& other) {
      return other.object != s.object && s.rect.Contains(Centre(other.rect));
    });
    if (backdrop) continue;
    stops.push_back(s);
    *rightToLeft = *rightToLeft || s.rightToLeft;
  }
  // Rows from the top: the next button down joins the row while its centre lies within the height the
  // row's buttons cover, so a row of buttons a little up and down stays one row.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const Stop& a, const Stop& b) { return Centre(a.rect).y > Centre(b.rect).y; });
  std::vector<Object*> order;
  for (size_t first = 0; first < stops.size();) {
    float bottom = stops[first].rect.y;
    size_t end = first + 1;
    for (; end < stops.size() && Centre(stops[end].rect).y >= bottom; ++end) bottom = std::min(bottom, stops[end].rect.y);
    std::stable_sort(stops.begin() + first, stops.begin() + end, [rtl = *rightToLeft](const Stop& a, const Stop& b) {
      return rtl ? Centre(a.rect).x > Centre(b.rect).x : Centre(a.rect).x < Centre(b.rect).x;
    });
    for (size_t i = first; i < end; ++i) order.push_back(stops[i].object);
    first = end;
  }
  return order;
}

bool KeyFocus::RingShown() const { return shown_ && engine_.input().pointerEvents() == pointerEventsAtKey_; }

Object* KeyFocus::Ringed() const {
  if (!RingShown()) return nullptr;
  Object* o = engine_.Resolve(focused_);
  return o && IsStop(*o) ? o : nullptr;
}

ScreenRect KeyFocus::RingRect() const {
  ScreenRect rect;
  const Canvas* canvas = nullptr;
  Object* o = Ringed();
  if (!o || !PlaceOf(engine_, *o, &rect, &canvas)) return {};
  return {rect.x - kRingMargin, rect.y - kRingMargin, rect.width + 2 * kRingMargin, rect.height + 2 * kRingMargin};
}

void KeyFocus::Settle() {
  if (!RingShown()) return;
  Object* o = engine_.Resolve(focused_);
  if (o && IsStop(*o)) return;
  // A button hidden or greyed for a moment (a deck's arrows while it speaks) keeps the focus, so the key
  // pressed again does not land on another one; a covered or removed one hands it on.
  auto* button = o ? o->GetComponent<Button>() : nullptr;
  if (button && !o->isDestroyed() && (!o->activeInHierarchy() || !button->interactable())) return;
  ShowFirst();
}

void KeyFocus::ShowFirst() {
  std::vector<Object*> stops = Stops();
  if (!stops.empty()) FocusOn(stops.front());
}

void KeyFocus::Focus(Object& button) { FocusOn(&button); }

void KeyFocus::FocusOn(Object* o) {
  if (engine_.Resolve(focused_) == o) return;
  focused_ = o->handle();
  if (RingShown()) Announce(*o);
}

void KeyFocus::Announce(const Object& o) {
  engine_.PlayFocusSound();
  engine_.TraceEvent("focus", {{"object", o.name()}, {"path", o.path()}});
}

bool KeyFocus::OnKey(const KeyEvent& key) {
  if (!IsMove(key.key) && !IsPress(key.key)) return false;
  if (IsPress(key.key) && !key.down) {
    Release(key.key);
    return true;
  }
  if (!key.down) return true;
  const bool ringed = Ringed() != nullptr;
  shown_ = true;
  pointerEventsAtKey_ = engine_.input().pointerEvents();
  if (!ringed) {
    // A key with no ring on the screen shows where the focus is (or the first stop), and does no more.
    Object* o = engine_.Resolve(focused_);
    if (o && IsStop(*o)) Announce(*o);
    else ShowFirst();
  } else if (IsPress(key.key)) {
    if (!key.repeat) Press(key.key);
  } else if (auto* slider = Ringed()->GetComponent<Slider>(); slider && (key.key == "Left" || key.key == "Right")) {
    // On a slider the arrows along it set it, a tenth of the way (or one step) at a time, more to the right.
    const float range = slider->maxValue() - slider->minValue();
    const float by = slider->step() > 0 ? std::max(slider->step(), range / kSliderSteps) : range / kSliderSteps;
    slider->SetValue(slider->value() + (key.key == "Right" ? by : -by));
  } else {
    Move(key);
  }
  return true;
}

void KeyFocus::Move(const KeyEvent& key) {
  bool rightToLeft = false;
  std::vector<Object*> stops = Stops(&rightToLeft);
  if (stops.empty()) return;
  const int step = IsNext(key.key, key.shift, rightToLeft) ? 1 : -1;
  auto at = std::find(stops.begin(), stops.end(), engine_.Resolve(focused_));
  const int n = static_cast<int>(stops.size());
  const int next = at == stops.end() ? (step > 0 ? 0 : n - 1) : ((static_cast<int>(at - stops.begin()) + step) % n + n) % n;
  FocusOn(stops[next]);
}

void KeyFocus::Press(const std::string& key) {
  Object* o = Ringed();
  auto* button = o ? o->GetComponent<Button>() : nullptr;
  if (!button || engine_.Resolve(held_)) return;  // one button held at a time, as with one finger
  // A key on a button is the child playing, as a finger on the screen is; the ring stays.
  engine_.input().NotePointer(TouchPhase::Began);
  pointerEventsAtKey_ = engine_.input().pointerEvents();
  if (!button->Deliver(Button::kPress)) return;
  held_ = o->handle();
  holdingKey_ = key;
}

void KeyFocus::Release(const std::string& key) {
  if (key != holdingKey_) return;
  Object* o = engine_.Resolve(held_);
  held_ = {};
  holdingKey_.clear();
  const bool shown = RingShown();
  engine_.input().NotePointer(TouchPhase::Ended);
  if (shown) pointerEventsAtKey_ = engine_.input().pointerEvents();
  auto* button = o ? o->GetComponent<Button>() : nullptr;
  if (!button) return;
  // The press may have changed the screen; the click needs the button still there to take it.
  const bool stillThere = IsStop(*o);
  button->Deliver(Button::kRelease);
  if (stillThere) button->Deliver(Button::kClick);
}

}  // namespace eng
