// SPDX-License-Identifier: MIT
#pragma once
// ALSA reports every failed device probe on stderr by itself (a dozen lines on a machine without a
// sound card). Our own warning says what matters, so its messages are dropped.

namespace eng::backend {

/// Silences ALSA's own error printing for the rest of the process; does nothing where ALSA is absent.
/// Call before SDL opens an audio device.
void SilenceAlsaMessages();

}  // namespace eng::backend
