#include "engine/services.h"

namespace eng {

bool IsOpenableAddress(std::string_view url) {
  for (unsigned char ch : url)
    if (ch < 0x21 || ch == 0x7f) return false;  // no spaces or control characters: one plain address
  if (url.starts_with("https://")) return url.size() > 8 && url[8] != '/';
  if (url.starts_with("mailto:")) return url.size() > 7;
  return false;
}

}  // namespace eng
