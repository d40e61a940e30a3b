// SPDX-License-Identifier: MIT
#pragma once
// What the two card controllers share: the audio source and animator of their own object, the
// speaking flag the card bars read, and the step that puts one clip of a list into the source.
#include <vector>

#include "engine/animator.h"
#include "engine/audio_clip.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/routine.h"

namespace bibo {

class CardVoice : public eng::Behaviour {
 public:
  eng::AudioSource* audioSound = nullptr;  ///< on this object
  eng::Animator* anim = nullptr;           ///< on this object; receives "AnimSpeed"
  bool isSpeak = false;                    ///< a name or sound is in progress

  /// Raises isSpeak whenever the source is playing while a speech wait is still to end; only the end of
  /// a speech lowers it. A clip that sounds on past its last wait (a slower pitch, the audio device's
  /// lag) cannot hold the flag up for good.
  void Update() override;

 protected:
  void FetchVoice();
  /// Starts a routine that waits out a clip; the speech counts as pending until it calls SpeechWaitOver.
  void StartSpeechWait(eng::Routine wait);
  /// Called by a speech wait as soon as its wait is over.
  void SpeechWaitOver() { --pendingWaits_; }
  /// Sets "AnimSpeed" to 1, plays clips[index] and returns its length in s (0 when there is none).
  float Say(const std::vector<eng::ClipPtr>& clips, int index);
  /// Lowers isSpeak and sets "AnimSpeed" to 0.
  void EndSpeech();
  /// Warns once when a list holds fewer than `count` entries: `owner` and `list` name it for the fix.
  template <class V>
  void CheckList(const char* owner, const char* list, const std::vector<V>& entries, size_t count) const {
    if (entries.size() < count) WarnShortList(owner, list, entries.size(), count);
  }

 private:
  int pendingWaits_ = 0;  ///< speech waits started and not yet over
  void WarnShortList(const char* owner, const char* list, size_t size, size_t count) const;
};

}  // namespace bibo
