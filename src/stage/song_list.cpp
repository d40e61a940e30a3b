// SPDX-License-Identifier: MIT
#include "stage/song_list.h"

#include "core/button_extension.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace bibo {

namespace {
constexpr int kPictureChild = 0;
constexpr int kButtonChild = 1;
constexpr int kMarkChild = 2;
}  // namespace

void SongList::Describe(eng::TypeBuilder<SongList>& t) {
  t.Field("SongItemsList", &SongList::SongItemsList);
  t.Field("ItemTemplate", &SongList::ItemTemplate);
  t.Field("ShopScrollView", &SongList::ShopScrollView);
}

// Builds the entries in list order under the content object. UseMark later finds entry j as child
// j, so this order must hold and no other children may come before them.
void SongList::Awake() {
  if (eng::Object* base = engine().Find("base")) recordVoiceScript = base->GetComponent<RecordVoice>();
  if (!ItemTemplate || !ShopScrollView) {
    eng::LogWarning("SongList: ItemTemplate and ShopScrollView must be set in the scene");
    return;
  }
  for (int i = 0; i < static_cast<int>(SongItemsList.size()); ++i) {
    g = engine().Instantiate(*ItemTemplate, ShopScrollView.get());
    if (!g) return;
    eng::Object* picture = g->GetChild(kPictureChild);
    if (auto* image = picture ? picture->GetComponent<eng::Image>() : nullptr)
      image->SetSprite(SongItemsList[i].songImage);
    eng::Object* button = g->GetChild(kButtonChild);
    buyBtn = button ? button->GetComponent<eng::Button>() : nullptr;
    // The index is bound to each button now, as buyBtn is overwritten by the next entry and cannot
    // tell later which one was pressed.
    ButtonExtension::AddEventListener<int>(buyBtn, i, [this](int index) { PlaySong(index); }, *this);
  }
}

void SongList::PlaySong(int songIndex) {
  if (recordVoiceScript) recordVoiceScript->PlaySong(songIndex);
  UseMark(songIndex);
}

// Goes over all entries, so the mark of the previous song is cleared as well. With three songs and
// itemIndex 1, only entry 1 is marked and only buttons 0 and 2 can be pressed.
void SongList::UseMark(int itemIndex) {
  eng::Object* content = ShopScrollView.get();
  if (!content) return;
  for (int j = 0; j < static_cast<int>(SongItemsList.size()); ++j) {
    eng::Object* entry = content->GetChild(j);
    // A missing child means the list was built only in part, so there is nothing further to
    // update.
    if (!entry) return;
    if (eng::Object* mark = entry->GetChild(kMarkChild)) mark->SetActive(j == itemIndex);
    eng::Object* button = entry->GetChild(kButtonChild);
    if (auto* b = button ? button->GetComponent<eng::Button>() : nullptr) b->SetInteractable(j != itemIndex);
  }
}

ENG_REGISTER_COMPONENT(SongList)

}  // namespace bibo
