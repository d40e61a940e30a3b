// SPDX-License-Identifier: MIT
#include "stage/song_stop.h"

#include "engine/engine.h"
#include "stage/record_voice.h"

namespace bibo {

void SongStop::Awake() {
  if (eng::Object* base = engine().Find("base")) {
    voice_ = base->GetComponent<RecordVoice>();
    source_ = base->GetComponent<eng::AudioSource>();
    animator_ = base->GetComponent<eng::Animator>();
  }
}

// The flag alone is not enough, nor is the sound: the same source also plays voice recordings, for
// which the button must stay hidden. SetActive is called only when the state changes.
void SongStop::Update() {
  bool playing = voice_ && voice_->isPlaySong && source_ && source_->isPlaying();
  if (eng::Object* button = stopButton.get(); button && button->activeSelf() != playing) button->SetActive(playing);
}

// Does nothing unless a song was started, so a voice playback on the same source is not cut off.
void SongStop::StopSong() {
  if (!voice_ || !voice_->isPlaySong) return;
  if (source_) source_->Stop();
  voice_->isPlaySong = false;  // the bars stand still again
  if (animator_) animator_->SetTrigger("Bye");
  if (eng::Object* button = stopButton.get()) button->SetActive(false);
}

ENG_REGISTER_COMPONENT(SongStop)

}  // namespace bibo
