// SPDX-License-Identifier: MIT
#include "shell/microphone_off.h"

#include "core/grown_up_settings.h"
#include "engine/object.h"

namespace bibo {

void MicrophoneOff::Describe(eng::TypeBuilder<MicrophoneOff>& t) {
  t.Field("hide", &MicrophoneOff::hide);
  t.Field("picture", &MicrophoneOff::picture);
}

void MicrophoneOff::Update() {
  const bool off = !GrownUpSettings::Current().On(Setting::Microphone);
  // Every frame, before drawing: the stage shows its record button again after a song, for one.
  if (off)
    for (eng::ObjectRef& o : hide)
      if (o && o->activeSelf()) o->SetActive(false);
  if (picture && picture->activeSelf() != off) picture->SetActive(off);
}

ENG_REGISTER_COMPONENT(MicrophoneOff)

}  // namespace bibo
