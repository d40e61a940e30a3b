// SPDX-License-Identifier: MIT
#include "stage/record_voice.h"

#include "core/keys.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/microphone.h"
#include "stage/voice_replay.h"

namespace bibo {

namespace {
constexpr float kVoicePitch = 1.3f;
constexpr int kHoldRecordSeconds = 60;
constexpr int kAutoRecordSeconds = 6;
constexpr int kAnyRateFrequency = 44100;  // used when the microphone takes any rate
constexpr float kByeLead = 0.2f;          // the goodbye comes this long before the recording's end
const std::string kDefaultDevice;          // "" = the default microphone
}  // namespace

void RecordVoice::Describe(eng::TypeBuilder<RecordVoice>& t) {
  t.Field("helpPanal", &RecordVoice::helpPanal);
  t.Field("canvas", &RecordVoice::canvas);
  t.Field("panel", &RecordVoice::panel);
  t.Field("shopButton", &RecordVoice::shopButton);
  t.Field("recButton", &RecordVoice::recButton);
  t.Field("image1", &RecordVoice::image1);
  t.Field("image2", &RecordVoice::image2);
  t.Field("handAnim", &RecordVoice::handAnim);
  t.Field("touchCircle", &RecordVoice::touchCircle);
  t.Field("songsList", &RecordVoice::songsList);
  t.Handler("StartGame", &RecordVoice::StartGame);
  t.Handler("RecordButtonDown", &RecordVoice::RecordButtonDown);
  t.Handler("PlayButtonUp", &RecordVoice::PlayButtonUp);
  t.Handler("AutoRecord", &RecordVoice::AutoRecord);
  t.Handler("AutoPlay", &RecordVoice::AutoPlay);
  t.Handler("RepeatRecorder", &RecordVoice::RepeatRecorder);
  t.Handler("StopAnim", &RecordVoice::StopAnim);
  t.Handler("PlaySong", &RecordVoice::PlaySong);
  t.Handler("animDance1", &RecordVoice::animDance1);
  t.Handler("animDance2", &RecordVoice::animDance2);
}

// Skips an empty reference, so callers need not check which objects the scene has set.
void RecordVoice::Show(eng::ObjectRef& o, bool visible) {
  if (o) o->SetActive(visible);
}

void RecordVoice::Awake() {
  goAudioSource = GetComponent<eng::AudioSource>();
  anim = GetComponent<eng::Animator>();
}

void RecordVoice::StartGame() { isStart = true; }

// Nothing here runs before StartGame. The microphone search repeats each frame until a device
// turns up, so one plugged in late is still found.
void RecordVoice::Update() {
  if (!isStart) return;
  auto& mic = engine().microphone();
  if (!micConnected) {
    if (!mic.devices().empty()) {
      micConnected = true;
      Show(panel, true);
      Show(image1, false);
      Show(image2, true);
      Show(handAnim, true);
      mic.GetDeviceCaps(kDefaultDevice, &minFreq, &maxFreq);
      // Two zeros mean that the device accepts any rate. Every recording is opened at maxFreq, so
      // it needs a real value here.
      if (minFreq == 0 && maxFreq == 0) maxFreq = kAnyRateFrequency;
    } else {
      eng::LogWarning("Microphone not connected!");
      Show(panel, true);
      Show(image1, true);
    }
  }
  // Outside the microphone check, so the interface appears even when no device is found.
  if (n == 1) {
    StartRoutine(WaitTimeX());
    n = 2;
  }
  // timePass is the moment the playback counts as over. With timePass at 17.0 the goodbye comes on
  // the first frame after 16.8; clearing isFinish keeps it from firing again on the next one.
  if (engine().time().time() > timePass - kByeLead && isFinish) {
    if (anim) anim->SetTrigger("Bye");
    isFinish = false;
  }
}

eng::Routine RecordVoice::WaitTimeX() {
  co_await eng::WaitForSeconds{1.5f};
  Show(canvas, true);
  Show(touchCircle, true);
}

void RecordVoice::RecordButtonDown() {
  if (!micConnected || !isStart) return;
  Show(panel, false);
  Show(handAnim, false);
  Show(helpPanal, false);
  // Drops the goodbye still due from an earlier playback, which would otherwise interrupt the new
  // recording.
  isFinish = false;
  tapTime = engine().time().time();
  if (anim) anim->SetTrigger("Lithen");
  eng::ClipPtr clip = engine().microphone().Start(kDefaultDevice, true, kHoldRecordSeconds, maxFreq);
  if (goAudioSource) goAudioSource->SetClip(clip);
  // Kept apart from the source, because PlaySong can put a song there while the button is still
  // held.
  recording_ = clip;
  isPlaySong = false;
  holding = true;
}

// Ends the microphone first, so the clip is no longer being filled when it is levelled, then plays
// it and works out when the goodbye is due.
void RecordVoice::PlayRecording(bool dance) {
  isFinish = true;
  engine().microphone().End(kDefaultDevice);
  if (recording_) {
    lastRecording_ = recording_;
    if (goAudioSource) {
      // The recorded clip, even when a song took the source while the button was held.
      if (goAudioSource->clip() != recording_) goAudioSource->SetClip(recording_);
      LevelRecording(engine(), recording_, object().name());
    }
  }
  // Cleared so that the same recording is not levelled a second time; lastRecording_ keeps it for
  // RepeatRecorder.
  recording_ = nullptr;
  if (goAudioSource) {
    goAudioSource->SetPitch(kVoicePitch);
    goAudioSource->SetLoop(false);
    goAudioSource->Play();
  }
  if (anim) {
    anim->SetFloat("Speed", 1);
    if (dance) anim->SetTrigger("Dance");
  }
  float now = engine().time().time();
  // tapTime changes meaning here, from the time recording began to its length. Begun at 10.0 and
  // ended at 13.5, it becomes 3.5 and timePass becomes 17.0. The length also goes into the
  // settings, where RepeatRecorder reads it to time its own goodbye.
  tapTime = now - tapTime;
  auto& settings = engine().settings();
  settings.SetFloat(keys::kTapTime, tapTime);
  timePass = now + settings.GetFloat(keys::kTapTime);
  Show(shopButton, true);
}

void RecordVoice::PlayButtonUp() {
  if (!micConnected || !isStart || !holding) return;
  holding = false;
  PlayRecording(true);
}

// Counterpart of RecordButtonDown without a held button: the clip is 6 s long and does not loop.
// With holding false, a stray PlayButtonUp cannot end it; AutoPlay does.
void RecordVoice::AutoRecord() {
  if (!micConnected || !isStart) return;
  isPlaySong = false;
  isFinish = false;
  holding = false;  // this recording is not the held button's
  tapTime = engine().time().time();
  if (anim) anim->SetFloat("Speed", -1);
  eng::ClipPtr clip = engine().microphone().Start(kDefaultDevice, false, kAutoRecordSeconds, maxFreq);
  if (goAudioSource) goAudioSource->SetClip(clip);
  recording_ = clip;
}

// Does not ask for holding, which AutoRecord has cleared, and passes false so that the "Dance"
// trigger is not fired.
void RecordVoice::AutoPlay() {
  if (!micConnected || !isStart) return;
  PlayRecording(false);
}

void RecordVoice::RepeatRecorder() {
  isFinish = true;
  // Only a recording is replayed: after a song the source holds the song, which must not come back
  // high-pitched and looping. Before any recording there is nothing to play.
  if (goAudioSource && lastRecording_) {
    if (goAudioSource->clip() != lastRecording_) goAudioSource->SetClip(lastRecording_);
    goAudioSource->SetPitch(kVoicePitch);
    goAudioSource->SetLoop(false);
    goAudioSource->Play();
    isPlaySong = false;  // the song it replaced has ended
  }
  if (anim) anim->SetFloat("Speed", 1);
  // The goodbye is timed from now with the stored length of the recording: a replay at 30.0 of a
  // 3.5 s recording gives 33.5.
  timePass = engine().time().time() + engine().settings().GetFloat(keys::kTapTime);
}

// Halts the animation by setting its speed to 0 and cancels the pending goodbye. The audio source
// is left alone.
void RecordVoice::StopAnim() {
  eng::LogInfo("stooooop Annnnnnimmmmm");
  if (anim) anim->SetFloat("Speed", 0);
  isFinish = false;
}

void RecordVoice::PlaySong(int songIndex) {
  Show(recButton, true);
  if (songIndex < 0 || songIndex >= static_cast<int>(songsList.size())) {
    // Callers pass indexes of the list; a bad one from scene data must not crash the stage.
    eng::LogWarning("RecordVoice: no song " + std::to_string(songIndex) + " in songsList (" +
                    std::to_string(songsList.size()) + " songs)");
    return;
  }
  if (goAudioSource) {
    goAudioSource->SetClip(songsList[songIndex]);
    // Undoes the raised pitch and the single pass that a voice playback leaves on the shared
    // source.
    goAudioSource->SetPitch(1.0f);
    goAudioSource->SetLoop(true);
    goAudioSource->Play();
  }
  Show(panel, false);
  Show(helpPanal, false);
  Show(shopButton, true);
  if (anim) {
    anim->SetFloat("Speed", 1);
    anim->SetTrigger("Dance");
  }
  isPlaySong = true;
}

// Acts on every eighth call: seven calls raise y from 0 to 7, the next one sets the speed to 2 and
// starts the count over.
void RecordVoice::animDance1() {
  if (y == 7) {
    if (anim) anim->SetFloat("Speed", 2);
    y = 0;
  } else {
    ++y;
  }
}

// Acts on every fourth call: three raise x to 3, the next one brings the speed back to 1.
void RecordVoice::animDance2() {
  if (x == 3) {
    if (anim) anim->SetFloat("Speed", 1);
    x = 0;
  } else {
    ++x;
  }
}

ENG_REGISTER_COMPONENT(RecordVoice)

}  // namespace bibo
