// SPDX-License-Identifier: MIT
// Outbound addresses as the checker sees them before anything is opened, with the app's query keys.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::vector<std::string> keys = {"id", "sub_confirmation"};
  std::string why;
  std::string_view url(reinterpret_cast<const char*>(data), size);
  if (eng::CheckOpenableAddress(url, keys, &why)) {
    // What passes is plain https or mailto text that cannot start an option or hide characters.
    if (!(url.starts_with("https://") || url.starts_with("mailto:"))) __builtin_trap();
    for (unsigned char c : url)
      if (c < 0x21 || c >= 0x7f) __builtin_trap();
  }
  return 0;
}
