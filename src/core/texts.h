// SPDX-License-Identifier: MIT
#pragma once
// The texts a grown-up reads, in the language of the locale. The English text is the key a translation
// is found under (data/po/<language>.po, made from data/po/bibo.pot); a text without a translation shows
// in English. Texts of scenes and templates are translated by the engine as they load; texts set from
// code go through Tr.
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/translations.h"

namespace bibo {

/// `english` in the grown-up's language.
std::string Tr(std::string_view english);
/// Tr(english) with "{1}", "{2}", ... replaced by `args` in order (a translation may move them).
std::string TrFormat(std::string_view english, std::initializer_list<std::string> args);
/// Marks a text for the catalogue where it is written; Tr translates it where it is shown.
constexpr const char* TrLater(const char* english) { return english; }

/// The catalogue Tr reads: the language the locale asks for, from the .po files of `folder`, or none
/// (English) when the folder has none of them. Says in the log which one it took.
const eng::Translations& LoadLanguage(const std::string& folder);
const eng::Translations& Language();
/// The grown-ups' panels are laid out right to left.
bool RightToLeft();

}  // namespace bibo
