// SPDX-License-Identifier: MIT
#pragma once
// The three states of the talk-back loop.
#include <cstdint>

namespace bibo {

enum class PlayerState : int32_t {
  Idle = 0,       ///< waiting: the microphone fills a 1 s looping clip that is measured every frame
  Listening = 1,  ///< recording the child for 6 s
  Talking = 2,    ///< playing the recording back, or dancing to a song
};

}  // namespace bibo
