// SPDX-License-Identifier: MIT
#pragma once
// Texts in the user's language: a gettext catalogue (.po) read as it is, each msgid's msgstr, and the
// languages the locale asks for. A translator adds a language by adding its .po file; no code changes.
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Translations {
 public:
  /// Reads a .po file: msgid/msgstr pairs of C-escaped strings, each possibly continued on the lines
  /// below, '#' comments. An entry marked fuzzy, with an empty msgstr or with a context is left out.
  /// The language is the file's name without ".po". False and *error ("FILE:LINE: what") when it cannot
  /// be read; the translations are then empty.
  bool LoadPo(const std::string& path, std::string* error);
  /// The same from text, for catalogues that are not files; `name` stands for the file in errors.
  bool ParsePo(std::string_view text, const std::string& name, std::string* error);
  /// The translation of `text`; `text` itself when there is none.
  const std::string& Find(const std::string& text) const;
  bool Has(const std::string& text) const { return texts_.count(text) != 0; }
  /// Every msgid with its translation.
  const std::unordered_map<std::string, std::string>& texts() const { return texts_; }
  /// "" for the texts as written (no catalogue).
  const std::string& language() const { return language_; }
  /// The language is written right to left (Arabic, Hebrew, Persian, Urdu, ...).
  bool rightToLeft() const { return IsRightToLeft(language_); }

  static bool IsRightToLeft(std::string_view language);

 private:
  std::unordered_map<std::string, std::string> texts_;
  std::string language_;
};

/// The languages the locale asks for, most wanted first, as gettext reads the environment: the locale of
/// messages is the first set of LC_ALL, LC_MESSAGES, LANG; when it is C or POSIX (or none is set) the
/// texts stay as written and the list is empty; otherwise the colon-separated LANGUAGE list comes first,
/// then that locale. Each "ll_CC.codeset@modifier" gives "ll_CC", then "ll".
std::vector<std::string> PreferredLanguages(const std::function<const char*(const char*)>& getenv);

/// The catalogue of the first of `languages` that `folder` holds as <language>.po; "" for none.
std::string FindCatalogue(const std::string& folder, const std::vector<std::string>& languages);

}  // namespace eng
