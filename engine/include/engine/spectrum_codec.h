// SPDX-License-Identifier: MIT
#pragma once
// Scene-file form of a spectrum window: its name as ParseFFTWindow reads it, e.g. "Hanning".
#include <string>

#include "engine/field_codec.h"
#include "engine/spectrum.h"

namespace eng {

template <>
struct FieldCodec<FFTWindow> {
  static bool Load(FFTWindow& out, const FieldValue& j, LoadContext& ctx) {
    if (j.isString() && ParseFFTWindow(j.stringValue(), &out)) return true;
    return ctx.Fail(std::string("expected a window name (Rectangular, Triangle, Hamming, Hanning, Blackman or ") +
                    "BlackmanHarris), found " + (j.isString() ? "'" + j.stringValue() + "'" : j.kind()));
  }
};

}  // namespace eng
