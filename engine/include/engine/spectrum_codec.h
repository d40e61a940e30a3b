// SPDX-License-Identifier: MIT
#pragma once
// Scene-file form of a spectrum window: its name as ParseFFTWindow reads it, e.g. "Hanning".
#include <string>

#include "engine/field_codec.h"
#include "engine/spectrum.h"

namespace eng {

template <>
struct FieldCodec<FFTWindow> {
  static bool Load(FFTWindow& out, const nlohmann::json& j, LoadContext& ctx) {
    if (j.is_string() && ParseFFTWindow(j.get<std::string>(), &out)) return true;
    return ctx.Fail(std::string("expected a window name (Rectangular, Triangle, Hamming, Hanning, Blackman or ") +
                    "BlackmanHarris), found " + (j.is_string() ? "'" + j.get<std::string>() + "'" : detail::JsonKind(j)));
  }
};

}  // namespace eng
