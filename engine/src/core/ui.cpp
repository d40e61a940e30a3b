// SPDX-License-Identifier: MIT
#include "engine/ui.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace eng {

void Button::Describe(TypeBuilder<Button>& t) {
  t.Field("interactable", &Button::interactable_);
  t.Field("onClick", &Button::onClick_);
  t.Field("onPress", &Button::onPress_);
  t.Field("onRelease", &Button::onRelease_);
  t.Field("pressedSprite", &Button::pressedSprite_);
}

void Button::ShowPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  auto* image = object().GetComponent<Image>();
  if (!image || !pressedSprite_) return;
  if (pressed) {
    releasedSprite_ = image->sprite();
    image->SetSprite(pressedSprite_);
  } else {
    image->SetSprite(releasedSprite_);
  }
}

Button::ListenerId Button::AddListener(const Component& owner, std::function<void()> listener) {
  DropOrphans();
  ListenerId id = nextId_++;
  listeners_.push_back({id, ObjectRef(&owner.object()), &owner, std::move(listener)});
  return id;
}

bool Button::RemoveListener(ListenerId id) {
  return std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; }) > 0;
}

void Button::RemoveListeners(const Component& owner) {
  DropOrphans();  // a removed owner's address may belong to a new component by now
  std::erase_if(listeners_, [&owner](const Listener& l) { return l.owner == &owner; });
}

int Button::listenerCount() const {
  return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) {
    return static_cast<bool>(l.ownerObject);
  }));
}

void Button::DropOrphans() {
  std::erase_if(listeners_, [](const Listener& l) { return !l.ownerObject; });
}

bool Button::DoesSomething() const {
  return !onPress_.empty() || !onClick_.empty() || !onRelease_.empty() || listenerCount() > 0;
}

bool Button::Deliver(EventKind kind) {
  if (!object().activeInHierarchy() || object().isDestroyed() || !interactable_) {
    // A release still ends a press, so a button hidden while held is not stuck pressed.
    if (kind == kRelease) ShowPressed(false);
    return false;
  }
  // Copies: a handler may add listeners or load a scene that removes this button.
  auto run = [](std::vector<HandlerBinding> bindings) {
    for (auto& b : bindings) b.Invoke();
  };
  switch (kind) {
    case kPress:
      ShowPressed(true);
      // A touch that landed is heard; a bare blocker (a panel's backdrop) stays silent.
      if (DoesSomething()) engine().PlayButtonSound(object());
      run(onPress_);
      break;
    case kRelease:
      ShowPressed(false);
      run(onRelease_);
      break;
    case kClick: {
      run(onClick_);
      DropOrphans();
      auto listeners = listeners_;
      for (auto& l : listeners) {
        // An earlier listener may have removed this one, or its owner, or this button.
        if (object().isDestroyed()) break;
        bool live = std::any_of(listeners_.begin(), listeners_.end(), [&](const Listener& x) { return x.id == l.id; });
        if (live && l.ownerObject) l.run();
      }
      break;
    }
  }
  return true;
}

void Image::Describe(TypeBuilder<Image>& t) {
  t.Field("sprite", &Image::sprite_);
  t.Field("color", &Image::color_);
  t.Field("size", &Image::size_);
  t.Field("sortingOrder", &Image::sortingOrder_);
}

void Text::Describe(TypeBuilder<Text>& t) {
  t.Field("text", &Text::text_, Text::kLongestText);
  t.Field("fontSize", &Text::fontSize_, 1.0f, Text::kLargestFontSize);
  t.Field("color", &Text::color_);
  t.Field("sortingOrder", &Text::sortingOrder_);
}

void Slider::Describe(TypeBuilder<Slider>& t) {
  t.Field("value", &Slider::value_);
  t.Field("minValue", &Slider::min_);
  t.Field("maxValue", &Slider::max_);
  t.Field("step", &Slider::step_);
  t.Field("fillSprite", &Slider::fillSprite_);
  t.Field("handleSprite", &Slider::handleSprite_);
  t.Field("interactable", &Slider::interactable_);
}

void Slider::SetValue(float v) {
  if (step_ > 0) v = min_ + std::round((v - min_) / step_) * step_;
  value_ = v < min_ ? min_ : (v > max_ ? max_ : v);
}

}  // namespace eng

namespace eng {

void GridLayout::Describe(TypeBuilder<GridLayout>& t) {
  t.Field("cellSize", &GridLayout::cellSize_);
  t.Field("columns", &GridLayout::columns_);
}

void GridLayout::Update() {
  int columns = columns_ < 1 ? 1 : columns_;
  int i = 0;  // removed children keep no cell: a list rebuilt this frame is laid out at once
  for (int c = 0; c < object().childCount(); ++c)
    if (Object* child = object().GetChild(c); !child->isDestroyed()) {
      child->SetLocalPosition({(i % columns) * cellSize_.x, -(i / columns) * cellSize_.y, 0});
      ++i;
    }
}

void FadeIn::Describe(TypeBuilder<FadeIn>& t) {
  t.Field("delay", &FadeIn::delay_);
  t.Field("duration", &FadeIn::duration_);
}

void FadeIn::OnEnable() { shownAt_ = engine().time().unscaledTime(); }

float FadeIn::Amount() const {
  float t = engine().time().unscaledTime() - shownAt_ - delay_;
  if (t <= 0) return 0;
  if (duration_ <= 0 || t >= duration_) return 1;
  float x = t / duration_;
  return x * (2 - x);  // eases out: quick at first, settling gently
}

void CallOnStart::Describe(TypeBuilder<CallOnStart>& t) { t.Field("call", &CallOnStart::call_); }

void CallOnStart::Start() { call_.Invoke(); }

}  // namespace eng
