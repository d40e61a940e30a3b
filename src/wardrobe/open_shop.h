// SPDX-License-Identifier: MIT
#pragma once
// Opens and closes the stage's shop canvas and song canvas; the wardrobe reads shopOpen every frame.
#include "engine/animator.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class OpenShop : public eng::Behaviour {
 public:
  eng::ObjectRef shopCanvas;  ///< the four accessory shops
  eng::ObjectRef uICanvas;    ///< the stage's normal interface
  eng::ObjectRef songCanvas;  ///< the song list
  bool shopOpen = false;
  eng::Ref<eng::Animator> baseAnim;  ///< of "base"
  int x = 0;                  ///< shop openings since the last advert, 0..3
  int y = 0;                  ///< song-list openings since the last advert, 0..3

  void OpenShop1();
  void CloseShop();
  void OpenSongList();

  void Awake() override;

  static void Describe(eng::TypeBuilder<OpenShop>& t);
};

}  // namespace bibo
