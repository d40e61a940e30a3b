// SPDX-License-Identifier: MIT
#pragma once
// The stage's song picker: one list entry per song (picture, play button, playing mark), built when
// the scene is created. Entry i plays song i of the recorder and carries the mark.
#include <vector>

#include "engine/assets.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "stage/record_voice.h"

namespace bibo {

class SongList : public eng::Behaviour {
 public:
  struct SongItem {
    eng::SpritePtr songImage;
    static void Describe(eng::RecordBuilder<SongItem>& r) { r.Field("songImage", &SongItem::songImage); }
  };

  std::vector<SongItem> SongItemsList;
  eng::TemplatePtr ItemTemplate;  ///< children: 0 picture, 1 play button, 2 playing mark
  eng::ObjectRef ShopScrollView;  ///< the list's content object; holds nothing but the entries
  eng::ObjectRef g;               ///< the entry made last
  eng::Button* buyBtn = nullptr;  ///< the play button of the entry made last
  eng::Ref<RecordVoice> recordVoiceScript;

  void Awake() override;

  static void Describe(eng::TypeBuilder<SongList>& t);

 private:
  void PlaySong(int songIndex);
  void UseMark(int itemIndex);
};

}  // namespace bibo
