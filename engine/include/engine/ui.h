// SPDX-License-Identifier: MIT
#pragma once
// User-interface controls: buttons with click, press and release events, images, texts, sliders.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/field_codec.h"
#include "engine/handler_binding.h"
#include "engine/math.h"
#include "engine/registry.h"

namespace eng {

class Button : public Component {
 public:
  enum EventKind { kClick = 0, kPress = 1, kRelease = 2 };
  bool interactable() const { return interactable_; }
  void SetInteractable(bool value) { interactable_ = value; }
  /// Names a listener added from code.
  using ListenerId = uint32_t;
  /// Adds a click listener after the scene's own bindings, owned by `owner` (the behaviour binding
  /// it): it is dropped, never called again, once the owner's object is removed. Every call adds
  /// one more; the id removes it.
  ListenerId AddListener(const Component& owner, std::function<void()> listener);
  /// Removes one listener; false when there is no such listener any more.
  bool RemoveListener(ListenerId id);
  /// Removes every listener that `owner` added.
  void RemoveListeners(const Component& owner);
  /// Listeners added from code whose owners are still there.
  int listenerCount() const;
  /// Delivers an event as a pointer would: nothing happens unless the button is active in the
  /// hierarchy and interactable. Returns whether it was delivered. A press of a button that does
  /// something (bindings or listeners) plays the interface's click.
  bool Deliver(EventKind kind);
  bool pressed() const { return pressed_; }
  /// Whether an event would run anything (bindings or listeners); a bare blocker, such as a panel's
  /// backdrop, does nothing.
  bool DoesSomething() const;
  /// Whether a picture of its own shows the press; otherwise the button is drawn squashed while held.
  bool hasPressedSprite() const { return static_cast<bool>(pressedSprite_); }

  static void Describe(TypeBuilder<Button>& t);

 private:
  void ShowPressed(bool pressed);
  bool interactable_ = true;
  bool pressed_ = false;
  SpritePtr pressedSprite_;  // shown on the button's Image while it is held
  SpritePtr releasedSprite_;
  std::vector<HandlerBinding> onClick_, onPress_, onRelease_;
  struct Listener {
    ListenerId id;
    ObjectRef ownerObject;   // the owner's object: the owner lives as long as it
    const Component* owner;  // for RemoveListeners
    std::function<void()> run;
  };
  void DropOrphans();
  std::vector<Listener> listeners_;
  ListenerId nextId_ = 1;
};

class Image : public Component {
 public:
  SpritePtr sprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  /// Size on the canvas in design px (0: the sprite's own size).
  Vec2 size() const { return size_; }
  int sortingOrder() const { return sortingOrder_; }

  static void Describe(TypeBuilder<Image>& t);

 private:
  SpritePtr sprite_;
  Color color_;
  Vec2 size_;
  int sortingOrder_ = 0;
};

class Text : public Component {
 public:
  /// Largest label a scene may hold, in bytes; larger texts take seconds to lay out.
  static constexpr size_t kLongestText = 2000;
  static constexpr float kLargestFontSize = 300;  ///< design px
  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  float fontSize() const { return fontSize_; }
  Color color() const { return color_; }
  int sortingOrder() const { return sortingOrder_; }

  static void Describe(TypeBuilder<Text>& t);

 private:
  std::string text_;
  float fontSize_ = 48;
  Color color_{0.17f, 0.14f, 0.25f, 1};
  int sortingOrder_ = 0;
};

/// A value between two bounds that a pointer sets by pressing and dragging along the object's Image
/// (left edge: minValue, right edge: maxValue). Drawn as a filled track, or with `fillSprite` as that
/// picture revealed from the left up to the value (rating stars over their empty outlines).
class Slider : public Component {
 public:
  float value() const { return value_; }
  /// Sets the value, kept within the bounds and rounded to the nearest `step` above minValue.
  void SetValue(float v);
  /// Sets the value at `fraction` (0..1) of the way from minValue to maxValue.
  void SetFraction(float fraction) { SetValue(min_ + fraction * (max_ - min_)); }
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  /// 0: any value.
  float step() const { return step_; }
  const SpritePtr& fillSprite() const { return fillSprite_; }
  /// A knob drawn over the track at the value, as tall as 1.6 tracks; none when unset.
  const SpritePtr& handleSprite() const { return handleSprite_; }
  /// False for a slider that only shows a value (a progress bar): neither the pointer nor the keys move
  /// it, though it still covers what lies below it.
  bool interactable() const { return interactable_; }

  static void Describe(TypeBuilder<Slider>& t);

 private:
  float value_ = 0, min_ = 0, max_ = 1, step_ = 0;
  bool interactable_ = true;
  SpritePtr fillSprite_;
  SpritePtr handleSprite_;
};

}  // namespace eng

namespace eng {

/// Lays its children out in rows of `columns` cells of `cellSize` px, the first cell's centre at its own
/// position, left to right then downwards (list contents).
class GridLayout : public Behaviour {
 public:
  void Update() override;
  static void Describe(TypeBuilder<GridLayout>& t);

 private:
  Vec2 cellSize_{200, 200};
  int columns_ = 1;
};

/// On a canvas: each time the canvas is shown, what it holds waits `delay` seconds, then grows from a
/// little smaller to its size while it fades in over `duration` seconds (wall-clock time, so a paused
/// game still shows it), instead of popping in all at once.
class FadeIn : public Behaviour {
 public:
  void OnEnable() override;
  /// 0 (hidden) to 1 (fully there) now.
  float Amount() const;
  static void Describe(TypeBuilder<FadeIn>& t);

 private:
  float delay_ = 0, duration_ = 0.35f;
  float shownAt_ = 0;
};

/// Calls a public handler once, in its start step (e.g. to start a scene's main behaviour).
class CallOnStart : public Behaviour {
 public:
  void Start() override;
  static void Describe(TypeBuilder<CallOnStart>& t);

 private:
  HandlerBinding call_;
};

}  // namespace eng
