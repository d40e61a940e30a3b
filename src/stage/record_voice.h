// SPDX-License-Identifier: MIT
#pragma once
// Hold-to-record controller of the character on the stage ("base"): records while the record button
// is held, plays the voice back at pitch 1.3 while the character dances, and waves goodbye shortly
// before the recording's length has passed. Also plays the stage's songs.
#include <vector>

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"

namespace bibo {

class RecordVoice : public eng::Behaviour {
 public:
  // Fields in the order the stage's scene data and tools expect them.
  bool micConnected = false;  ///< true once a microphone has been found
  int minFreq = 0;            ///< lowest rate of the default microphone, Hz
  int maxFreq = 0;            ///< highest rate of the default microphone, Hz; every recording uses it
  eng::AudioSource* goAudioSource = nullptr;
  int x = 0;                  ///< calls of animDance2, 0..3
  int y = 0;                  ///< calls of animDance1, 0..7
  float tapTime = 0;          ///< while held: time of the press; after the release: the held time, s
  float timePass = 0;         ///< time at which the playback counts as finished, s
  eng::Animator* anim = nullptr;
  bool isStart = false;       ///< set by StartGame; until then recording and the microphone check are off
  bool isFinish = false;      ///< a voice playback runs and its goodbye has not been given
  eng::ObjectRef helpPanal;
  eng::ObjectRef canvas;
  eng::ObjectRef panel;
  eng::ObjectRef shopButton;
  eng::ObjectRef recButton;
  eng::ObjectRef image1;      ///< shown when no microphone is found
  eng::ObjectRef image2;      ///< shown when a microphone is found
  eng::ObjectRef handAnim;
  eng::ObjectRef touchCircle;
  int n = 1;                  ///< one-shot latch of WaitTimeX: 1 until started, then 2
  std::vector<eng::ClipPtr> songsList;
  bool isPlaySong = false;    ///< a song was started and no recording since

  // Public handlers.
  void StartGame();
  void RecordButtonDown();
  void PlayButtonUp();
  void AutoRecord();
  void AutoPlay();
  void RepeatRecorder();
  void StopAnim();
  void PlaySong(int songIndex);
  void animDance1();
  void animDance2();

  void Awake() override;
  void Update() override;

  /// The record button is held, or Bibo is saying a recording back (until its goodbye).
  bool RecordingOrPlayingBack() const { return holding || isFinish; }

  static void Describe(eng::TypeBuilder<RecordVoice>& t);

 private:
  eng::Routine WaitTimeX();
  /// Ends the recording and plays it back; shared by the release and the automatic playback.
  void PlayRecording(bool dance);
  void Show(eng::ObjectRef& o, bool visible);
  /// A press of the record button started the recording now running. A release that ends no such
  /// press (it was refused, e.g. the microphone came only while the button was held) plays nothing.
  bool holding = false;
  /// The recording now filling or just ended, until it has been brought to the voice level.
  eng::ClipPtr recording_;
  eng::ClipPtr lastRecording_;  ///< the last recording played back (levelled): what the replay button repeats
};

}  // namespace bibo
