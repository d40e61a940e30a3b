// SPDX-License-Identifier: MIT
#include "cards/card_voice.h"

#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/object.h"

namespace bibo {

// Plays a card's clips through the object's own source and keeps isSpeak by counting waits.
// StartSpeechWait adds to pendingWaits_, Update raises the flag while a wait is pending and the
// source plays, and EndSpeech lowers it. FetchVoice has to run first, since Say plays nothing
// without a source.
void CardVoice::FetchVoice() {
  audioSound = GetComponent<eng::AudioSource>();
  anim = GetComponent<eng::Animator>();
}

void CardVoice::Update() {
  if (pendingWaits_ > 0 && audioSound && audioSound->isPlaying()) isSpeak = true;
}

void CardVoice::StartSpeechWait(eng::Routine wait) {
  // Counted before the routine starts, so a wait that ends at once still has its own count to take
  // back.
  ++pendingWaits_;
  StartRoutine(std::move(wait));
}

float CardVoice::Say(const std::vector<eng::ClipPtr>& clips, int index) {
  if (anim) anim->SetFloat("AnimSpeed", 1.0f);
  // A short list was warned about at load; the card then stays silent instead of failing.
  if (index < 0 || index >= static_cast<int>(clips.size()) || !clips[index] || !audioSound) return 0;
  audioSound->SetClip(clips[index]);
  audioSound->Play();
  return audioSound->clip()->length();
}

void CardVoice::EndSpeech() {
  isSpeak = false;
  if (anim) anim->SetFloat("AnimSpeed", 0.0f);
}

void CardVoice::WarnShortList(const char* owner, const char* list, size_t size, size_t count) const {
  eng::LogWarning(std::string(owner) + ": " + object().path() + "'s " + list + " holds " + std::to_string(size) +
                  " of the " + std::to_string(count) + " entries its cards need: give every card its entry");
}

}  // namespace bibo
