// SPDX-License-Identifier: MIT
#include "core/texts.h"

#include <cstdlib>

#include "engine/log.h"

namespace bibo {

namespace {
// Holds the single catalogue that the whole program shares, built on first use. LoadLanguage
// refills it in place, and Tr, TrFormat and RightToLeft read whatever it holds at that moment. A
// reference from LoadLanguage or Language therefore shows the result of a later load too.
eng::Translations& Catalogue() {
  static eng::Translations catalogue;
  return catalogue;
}
}  // namespace

const eng::Translations& LoadLanguage(const std::string& folder) {
  eng::Translations& catalogue = Catalogue();
  // Emptied first, so a repeated call that finds no file does not keep the previous language.
  catalogue = eng::Translations{};
  std::vector<std::string> wanted = eng::PreferredLanguages([](const char* name) { return std::getenv(name); });
  std::string file = eng::FindCatalogue(folder, wanted);
  if (file.empty()) return catalogue;
  std::string error;
  if (catalogue.LoadPo(file, &error))
    eng::LogInfo("TEXTS: " + catalogue.language() + " from " + file);
  else
    eng::LogWarning("TEXTS: " + error + "; texts stay in English");
  return catalogue;
}

const eng::Translations& Language() { return Catalogue(); }

bool RightToLeft() { return Catalogue().rightToLeft(); }

std::string Tr(std::string_view english) { return Catalogue().Find(std::string(english)); }

std::string TrFormat(std::string_view english, std::initializer_list<std::string> args) {
  std::string text = Tr(english);
  int n = 1;
  for (const std::string& arg : args) {
    std::string mark = std::to_string(n++);
    mark.insert(mark.begin(), '{');
    mark.push_back('}');
    // Replaces the first occurrence of the mark only. With the arguments "3" and "5", "{2} of {1}"
    // becomes "5 of 3"; an argument whose mark is absent from the text is dropped.
    if (size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), arg);
  }
  return text;
}

}  // namespace bibo
