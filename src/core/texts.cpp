// SPDX-License-Identifier: MIT
#include "core/texts.h"

namespace bibo {

std::string Tr(std::string_view english) { return std::string(english); }

std::string TrFormat(std::string_view english, std::initializer_list<std::string> args) {
  std::string text = Tr(english);
  int n = 1;
  for (const std::string& arg : args) {
    std::string mark = "{" + std::to_string(n++) + "}";
    if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), arg);
  }
  return text;
}

}  // namespace bibo
