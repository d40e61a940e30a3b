// SPDX-License-Identifier: MIT
#include "engine/translations.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// The body of a C string literal that starts at text[0] == '"'; false when it does not end on the line.
bool ReadQuoted(std::string_view line, std::string* out) {
  out->clear();
  if (line.empty() || line[0] != '"') return false;
  for (size_t i = 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') {
      // Only blanks may follow the closing quote, so `"a" b` is refused.
      for (size_t j = i + 1; j < line.size(); ++j)
        if (line[j] != ' ' && line[j] != '\t' && line[j] != '\r') return false;
      return true;
    }
    if (c != '\\') {
      *out += c;
      continue;
    }
    // The increment steps onto the escaped character, so an escaped quote never reaches the test
    // for the closing one. A backslash at the end of the line has nothing to escape and fails.
    if (++i == line.size()) return false;
    switch (line[i]) {
      case 'n': *out += '\n'; break;
      case 't': *out += '\t'; break;
      case 'r': *out += '\r'; break;
      case '"': *out += '"'; break;
      case '\\': *out += '\\'; break;
      default: return false;
    }
  }
  return false;
}

// A '\r' is cut only at the end, which lets files with CRLF line ends parse like the others.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

bool Translations::LoadPo(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  if (!in || !(text << in.rdbuf())) {
    texts_.clear();
    if (error) *error = path + ": cannot be read";
    return false;
  }
  if (!ParsePo(text.str(), path, error)) return false;
  // Set after parsing because ParsePo clears it: "po/pt_BR.po" gives "pt_BR".
  language_ = std::filesystem::path(path).stem().string();
  return true;
}

// Reads line by line into one `entry`, which reaches texts_ only when the next entry or the end of
// the text finishes it. Earlier texts are dropped first, and after a failure none are left.
bool Translations::ParsePo(std::string_view text, const std::string& name, std::string* error) {
  texts_.clear();
  language_.clear();
  struct Entry {
    std::string id, str, context;
    bool hasId = false, hasContext = false, fuzzy = false;
  } entry;
  std::string* continued = nullptr;  // the string the next quoted line adds to
  auto finish = [&] {
    // The header has an empty id and an untranslated entry an empty str, so neither is stored.
    // Entries with a context are left out because Find looks up by text alone. Of two entries with
    // the same id the later one wins.
    if (entry.hasId && !entry.id.empty() && !entry.str.empty() && !entry.fuzzy && !entry.hasContext)
      texts_[entry.id] = entry.str;
    entry = Entry{};
    continued = nullptr;
  };
  int lineNo = 0;
  // Drops what was parsed so far, so a broken file never leaves half a catalogue. It returns false
  // so that callers can return its result directly.
  auto fail = [&](const std::string& what) {
    texts_.clear();
    if (error) *error = name + ":" + std::to_string(lineNo) + ": " + what;
    return false;
  };
  size_t at = 0;
  // With `<=` an empty text or one ending in '\n' gives one last empty line, which is skipped;
  // `at` then lies past the size and ends the loop.
  while (at <= text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = Trimmed(text.substr(at, end - at));
    at = end + 1;
    ++lineNo;
    if (line.empty()) continue;
    if (line[0] == '#') {
      // A comment starts the next entry; "#," lists its flags.
      if (entry.hasId) finish();
      // The flag belongs to the msgid still to come, so the previous entry has to be finished
      // before this, as finish() resets the flags.
      if (line.starts_with("#,") && line.find("fuzzy") != std::string_view::npos) entry.fuzzy = true;
      continue;
    }
    std::string quoted;
    if (line[0] == '"') {
      if (!continued) return fail("a string with no msgid or msgstr before it");
      if (!ReadQuoted(line, &quoted)) return fail("a string that is not closed, or an unknown escape");
      *continued += quoted;
      continue;
    }
    // A keyword without a blank after it leaves `rest` empty, which ReadQuoted refuses.
    size_t space = line.find_first_of(" \t");
    std::string_view keyword = line.substr(0, space);
    std::string_view rest = space == std::string_view::npos ? std::string_view{} : Trimmed(line.substr(space));
    if (!ReadQuoted(rest, &quoted)) return fail("a string that is not closed, or an unknown escape");
    if (keyword == "msgctxt") {
      if (entry.hasId) finish();
      entry.hasContext = true;
      entry.context = quoted;
      continued = &entry.context;
    } else if (keyword == "msgid") {
      if (entry.hasId) finish();
      entry.hasId = true;
      entry.id = quoted;
      continued = &entry.id;
    } else if (keyword == "msgid_plural") {
      if (!entry.hasId) return fail("msgid_plural without a msgid");
      continued = nullptr;
    } else if (keyword == "msgstr" || keyword == "msgstr[0]") {
      if (!entry.hasId) return fail("msgstr without a msgid");
      entry.str = quoted;
      continued = &entry.str;
    } else if (keyword.starts_with("msgstr[")) {
      if (!entry.hasId) return fail("msgstr without a msgid");
      continued = nullptr;  // the other plural forms: one form serves here
    } else {
      return fail("unknown keyword '" + std::string(keyword) + "'");
    }
  }
  // No later line ends the last entry, so it is stored here.
  finish();
  return true;
}

// Without a translation the result is a reference to `text` itself, so the argument must outlive
// the use of the result.
const std::string& Translations::Find(const std::string& text) const {
  auto it = texts_.find(text);
  return it == texts_.end() ? text : it->second;
}

// Only the part before '_' counts: "ar_EG" is looked up as "ar".
bool Translations::IsRightToLeft(std::string_view language) {
  std::string_view base = language.substr(0, language.find('_'));
  for (std::string_view rtl : {"ar", "arc", "ckb", "dv", "fa", "he", "ks", "ps", "sd", "ug", "ur", "yi"})
    if (base == rtl) return true;
  return false;
}

// The first non-empty variable of LC_ALL, LC_MESSAGES and LANG is the locale. LANGUAGE goes before
// it in the result: "pt_BR:de" with LANG "de_AT.UTF-8" gives pt_BR, pt, de, de_AT.
std::vector<std::string> PreferredLanguages(const std::function<const char*(const char*)>& getenv) {
  auto value = [&](const char* name) {
    const char* v = getenv(name);
    return std::string(v ? v : "");
  };
  std::string locale = value("LC_ALL");
  if (locale.empty()) locale = value("LC_MESSAGES");
  if (locale.empty()) locale = value("LANG");
  auto bare = [](std::string l) {
    l = l.substr(0, l.find('@'));
    return l.substr(0, l.find('.'));
  };
  // Without a real locale LANGUAGE is not even read, and the empty list means untranslated texts.
  if (locale.empty() || bare(locale) == "C" || bare(locale) == "POSIX") return {};
  std::vector<std::string> out;
  auto add = [&](const std::string& wanted) {
    std::string l = bare(wanted);
    if (l.empty() || l == "C" || l == "POSIX") return;
    // The full name goes before its bare language, so a regional catalogue is preferred; names
    // already listed keep their earlier place.
    for (const std::string& name : {l, l.substr(0, l.find('_'))}) {
      bool seen = false;
      for (const std::string& o : out) seen = seen || o == name;
      if (!seen) out.push_back(name);
    }
  };
  std::string list = value("LANGUAGE");
  for (size_t from = 0; from <= list.size();) {
    size_t colon = list.find(':', from);
    if (colon == std::string::npos) colon = list.size();
    add(list.substr(from, colon - from));
    from = colon + 1;
  }
  add(locale);
  return out;
}

// The order of `languages` decides: the first with a regular file wins, and "" means none has one.
std::string FindCatalogue(const std::string& folder, const std::vector<std::string>& languages) {
  for (const std::string& language : languages) {
    std::filesystem::path file = std::filesystem::path(folder) / (language + ".po");
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) return file.string();
  }
  return "";
}

}  // namespace eng
