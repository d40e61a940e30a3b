// SPDX-License-Identifier: MIT
#include "stage/game_controller.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/float_text.h"
#include "engine/log.h"
#include "engine/microphone.h"
#include "stage/game_constants.h"
#include "stage/voice_replay.h"
#include "wardrobe/wardrobe_category.h"

namespace bibo {

namespace {
constexpr float kCanvasDelay = 1.5f;  // s after the first frame
const std::string kDevice{GameConstants::MicrophoneDeviceName};
}  // namespace

void GameController::Describe(eng::TypeBuilder<GameController>& t) {
  t.Field("songsList", &GameController::songsList);
  t.Field("canvas", &GameController::canvas);
  t.Field("recButton", &GameController::recButton);
  t.Handler("PlaySong", &GameController::PlaySong);
  t.Handler("StopSong", &GameController::StopSong);
  t.Handler("SwitchState", &GameController::SwitchState);
}

void GameController::Awake() {
  if (eng::Object* player = engine().FindWithTag(GameConstants::PlayerTag))
    _playerAnimator = player->GetComponent<eng::Animator>();
  if (eng::Object* base = engine().Find("base")) setShopItemsScript = base->GetComponent<SetShopItems>();
  _audioSource = GetComponent<eng::AudioSource>();
  _clipSampleData.assign(GameConstants::SampleDataLength, 0.0f);
  // Comes last because Idle uses the animator and source found above; without an animator it
  // returns before opening the microphone.
  Idle();
}

void GameController::Update() {
  if (xx == 1) {
    xx = 2;
    // The random outfit fills only the places the child has not chosen for: a choice is never overwritten.
    auto& settings = engine().settings();
    auto& random = engine().random();
    for (const WardrobeCategory* c : {&kHats, &kGlasses, &kScarves}) {
      const int pick = random.Range(0, c->noneValue);
      if (!c->Chosen(settings)) settings.SetInt(c->wornKey, pick);
    }
    if (setShopItemsScript) setShopItemsScript->x = 1;
  }
  if (n == 1) {
    StartRoutine(WaitTimeX());
    n = 2;
  }
  if (_playerState == PlayerState::Idle && !isPlaySong) FollowMicrophone();
  if (_playerState == PlayerState::Idle && IsVolumeAboveThresold() && !isPlaySong) SwitchState();
}

void GameController::FollowMicrophone() {
  if (!_playerAnimator || !_audioSource) return;
  eng::Microphone& mic = engine().microphone();
  if (mic.IsRecording(kDevice)) return;
  // A microphone pulled out leaves its last second behind: measuring it would report the same
  // loudness every frame and hear nothing new.
  if (_audioSource->clip()) {
    _audioSource->Stop();
    _audioSource->SetClip(nullptr);
  }
  // Plugged in again (or for the first time): waiting resumes with it. A device that cannot be opened
  // is not tried again every frame, only once the devices change.
  std::vector<std::string> devices = mic.devices();
  if (devices == triedDevices_) return;
  triedDevices_ = std::move(devices);
  if (!triedDevices_.empty()) Idle();
}

void GameController::OnDisable() {
  paused_ = true;
  // A SwitchState still scheduled by Listen or Talk would otherwise move the loop on after it was
  // stopped.
  CancelInvoke();
  engine().microphone().End(kDevice);
  if (_audioSource) _audioSource->Stop();
}

void GameController::OnEnable() {
  // On the first enabling paused_ is still false and Awake has already begun the waiting; without
  // this test Idle would run twice.
  if (!paused_) return;
  paused_ = false;
  // A song cut off by OnDisable leaves this flag set, and it would keep SwitchState from doing
  // anything.
  isPlaySong = false;
  if (recButton) recButton->SetActive(false);
  _playerState = PlayerState::Idle;
  Idle();
}

eng::Routine GameController::WaitTimeX() {
  co_await eng::WaitForSeconds{kCanvasDelay};
  if (canvas) canvas->SetActive(true);
}

bool GameController::IsVolumeAboveThresold() {
  if (!_audioSource) return false;
  eng::ClipPtr clip = _audioSource->clip();
  if (!clip || clip->samples() == 0) return false;
  // Samples from the source's position on, wrapping around the clip's end (a looping recording).
  const int channels = clip->channels();
  const int frames = clip->samples();
  int frame = _audioSource->timeSamples() % frames;
  for (float& s : _clipSampleData) {
    s = clip->data()[frame * channels];
    frame = (frame + 1) % frames;
  }
  double sum = 0;  // exact for 1024 samples, so a loudness equal to the threshold stays equal
  for (float s : _clipSampleData) sum += std::fabs(s);
  const float loudness = static_cast<float>(sum * 0.0009765625);
  eng::LogInfo("Clip Loudness = " + eng::ShortestFloatText(loudness));
  return loudness > GameConstants::SoundThreshold;
}

// Each case stores the new state before running its action. Calls come from Update, from the
// delayed calls, from StopSong and from scene handlers.
void GameController::SwitchState() {
  if (isPlaySong) return;
  switch (_playerState) {
    case PlayerState::Idle:
      _playerState = PlayerState::Listening;
      Listen();
      break;
    case PlayerState::Listening:
      _playerState = PlayerState::Talking;
      Talk();
      break;
    case PlayerState::Talking:
      _playerState = PlayerState::Idle;
      Idle();
      break;
  }
}

void GameController::Idle() {
  if (!_playerAnimator) return;
  _playerAnimator->SetTrigger(GameConstants::MecanimIdle);
  // The source lets go of the last recording or song before the new waiting clip is set.
  if (_audioSource && _audioSource->clip()) {
    _audioSource->Stop();
    _audioSource->SetClip(nullptr);
  }
  eng::ClipPtr clip = engine().microphone().Start(kDevice, true, GameConstants::IdleRecordingLength,
                                                  GameConstants::RecordingFrequency);
  if (_audioSource) _audioSource->SetClip(clip);
}

void GameController::Listen() {
  if (!_playerAnimator) return;
  _playerAnimator->SetTrigger(GameConstants::MecanimListen);
  eng::ClipPtr clip = engine().microphone().Start(kDevice, false, GameConstants::RecordingLength,
                                                  GameConstants::RecordingFrequency);
  if (_audioSource) _audioSource->SetClip(clip);
  listened_ = clip;
  Invoke("SwitchState", static_cast<float>(GameConstants::RecordingLength));
}

void GameController::Talk() {
  if (!_playerAnimator) return;
  _playerAnimator->SetTrigger(GameConstants::MecanimTalk);
  engine().microphone().End(kDevice);
  if (_audioSource && listened_ && _audioSource->clip() == listened_) LevelRecording(engine(), listened_, object().name());
  listened_ = nullptr;
  if (_audioSource && _audioSource->clip()) _audioSource->Play();
  Invoke("SwitchState", static_cast<float>(GameConstants::RecordingLength));
}

// Unlike Talk, this schedules no SwitchState, so the song goes on until it is stopped.
void GameController::Dance() {
  if (!_playerAnimator) return;
  _playerAnimator->SetTrigger(GameConstants::MecanimTalk);
  if (_audioSource && _audioSource->clip()) _audioSource->Play();
}

void GameController::PlaySong(int songIndex) {
  if (recButton) recButton->SetActive(true);
  if (songIndex < 0 || songIndex >= static_cast<int>(songsList.size())) {
    // The stage's buttons pass indexes of the list; a bad one from scene data must not crash the stage.
    eng::LogWarning("GameController: no song " + std::to_string(songIndex) + " in songsList (" +
                    std::to_string(songsList.size()) + " songs)");
    return;
  }
  if (_audioSource) {
    _audioSource->SetClip(songsList[songIndex]);
    _audioSource->SetPitch(1.0f);
    _audioSource->SetLoop(true);
    _audioSource->Play();
  }
  // Talking is the state whose successor is Idle, which is where StopSong's SwitchState has to
  // lead.
  _playerState = PlayerState::Talking;
  Dance();
  isPlaySong = true;
}

void GameController::StopSong() {
  if (recButton) recButton->SetActive(false);
  // Has to be cleared before SwitchState, which returns at once while it is set. From Talking the
  // call then runs Idle, which stops the song and reopens the microphone.
  isPlaySong = false;
  SwitchState();
}

ENG_REGISTER_COMPONENT(GameController)

}  // namespace bibo
