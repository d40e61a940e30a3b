// SPDX-License-Identifier: MIT
#pragma once
// The texts a grown-up reads, in the language of the locale. The English text is the key a translation
// is found under (po/<language>.po); a text without a translation shows in English.
#include <initializer_list>
#include <string>
#include <string_view>

namespace bibo {

/// `english` in the grown-up's language.
std::string Tr(std::string_view english);
/// Tr(english) with "{1}", "{2}", ... replaced by `args` in order (a translation may move them).
std::string TrFormat(std::string_view english, std::initializer_list<std::string> args);

}  // namespace bibo
