// SPDX-License-Identifier: MIT
#include "shell/mic_picture.h"

#include "engine/engine.h"
#include "engine/microphone.h"

namespace bibo {

// Sets the two pictures oppositely from whether the engine's microphone list is empty; a picture
// left unset is skipped.
void MicPicture::OnEnable() {
  bool present = !engine().microphone().devices().empty();
  if (eng::Object* o = withMic.get()) o->SetActive(present);
  if (eng::Object* o = withoutMic.get()) o->SetActive(!present);
}

ENG_REGISTER_COMPONENT(MicPicture)

}  // namespace bibo
