// SPDX-License-Identifier: MIT
#pragma once
// Shows the picture that matches the device: `withMic` when a microphone is there, `withoutMic` (a
// crossed-out one) when none is, looked at each time its object is shown.
#include "engine/component.h"
#include "engine/field_codec.h"
#include "engine/registry.h"

namespace bibo {

class MicPicture : public eng::Behaviour {
 public:
  void OnEnable() override;
  static void Describe(eng::TypeBuilder<MicPicture>& t) {
    t.Field("withMic", &MicPicture::withMic);
    t.Field("withoutMic", &MicPicture::withoutMic);
  }

  eng::ObjectRef withMic;
  eng::ObjectRef withoutMic;
};

}  // namespace bibo
