// SPDX-License-Identifier: MIT
#include "backend/quiet_alsa.h"

#include <dlfcn.h>

namespace eng::backend {

namespace {

void DropMessage(const char*, int, const char*, int, const char*, ...) {}

using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetErrorHandler = int (*)(ErrorHandler);

}  // namespace

void SilenceAlsaMessages() {
#ifndef __EMSCRIPTEN__  // a page has no ALSA, and no shared objects to open
  static const bool done = [] {
    // The library SDL loads itself: opened by the same name it is the same copy, and stays loaded.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa) return true;
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(DropMessage);
    return true;
  }();
  (void)done;
#endif
}

}  // namespace eng::backend
