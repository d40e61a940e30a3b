// SPDX-License-Identifier: MIT
#pragma once
// The profile of bought characters: one avatar per character bought in the character shop, the
// selected one highlighted and shown large with its name; a tap selects and stores the choice.
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"

namespace bibo {

class Profile : public eng::Behaviour {
 public:
  struct Avatar {
    eng::SpritePtr Image;
    std::string AvatarName1;  ///< the name shown
    int NoInList = 0;
  };

  static Profile* Instance;

  std::optional<std::vector<Avatar>> AvatarsList;  ///< made with the first avatar
  eng::TemplatePtr AvatarUITemplate;  ///< an image (the tinted background) and a button; the picture on child 0
  eng::ObjectRef AvatarsScrollView;   ///< child k is the entry of avatar k
  eng::ObjectRef g;
  int newSelectedIndex = 0;
  int previousSelectedIndex = 0;
  eng::Color ActiveAvatarColor;
  eng::Color DefaultAvatarColor;
  eng::Ref<eng::Image> CurrentAvatar;
  eng::Ref<eng::Text> CurrentAvatarName;

  void GetAvailableAvatars();
  void AddAvatar(const eng::SpritePtr& img, const std::string& avatarName, int NoInList);
  void SelectAvatar(int AvatarIndex);
  void OnAvatarClick(int AvatarIndex);
  /// Builds the list anew from the store and selects the friend now on the stage.
  void Refresh();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void Describe(eng::TypeBuilder<Profile>& t);

 private:
  void Tint(int entry, eng::Color color);
};

}  // namespace bibo
