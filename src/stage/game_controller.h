// SPDX-License-Identifier: MIT
#pragma once
// The talk-back loop: waits with the microphone open; when the child is loud enough the character
// listens for 6 s, then says the recording back for 6 s, and waits again. Songs take the loop's place.
// On its first frame it dresses the character in a random hat, glasses and scarf, in the places the
// child has not chosen for in the wardrobe.
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio_source.h"
#include "engine/component.h"
#include "engine/refs.h"
#include "engine/registry.h"
#include "stage/player_state.h"
#include "wardrobe/set_shop_items.h"

namespace bibo {

class GameController : public eng::Behaviour {
 public:
  eng::Ref<eng::Animator> _playerAnimator;  ///< of the object tagged "Player"; empty without one
  PlayerState _playerState = PlayerState::Idle;
  eng::Ref<eng::AudioSource> _audioSource;  ///< on this object: the waiting clip, the recording, the songs
  std::vector<float> _clipSampleData;       ///< one measurement, allocated at creation
  bool isPlaySong = false;
  std::vector<eng::ClipPtr> songsList;
  eng::ObjectRef canvas;     ///< the stage's interface, shown 1.5 s after the first frame
  eng::ObjectRef recButton;  ///< shown while a song plays
  int n = 1;                 ///< one-shot latch of WaitTimeX
  int xx = 1;                ///< one-shot latch of the random accessories
  eng::Ref<SetShopItems> setShopItemsScript;  ///< of "base"

  void PlaySong(int songIndex);
  void StopSong();
  /// Delayed-call target that moves the loop on; does nothing while a song plays.
  void SwitchState();

  void Awake() override;
  void Update() override;
  /// Leaving the talk-back mode: pending moves are dropped and the microphone and the source stop.
  void OnDisable() override;
  /// Coming back to the talk-back mode after a pause: the loop starts again from waiting.
  void OnEnable() override;

  static void Describe(eng::TypeBuilder<GameController>& t);

 private:
  bool IsVolumeAboveThresold();
  void Idle();
  void Listen();
  void Talk();
  void Dance();
  eng::Routine WaitTimeX();
  void FollowMicrophone();
  bool paused_ = false;  // disabled after its creation step
  eng::ClipPtr listened_;  // the recording Listen made, played back by Talk
  std::vector<std::string> triedDevices_;  // the microphones there were when waiting last failed to start
};

}  // namespace bibo
