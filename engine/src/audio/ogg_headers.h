// SPDX-License-Identifier: MIT
#pragma once
// A check of an Ogg Vorbis file's three header packets before libsndfile opens it: libsndfile keeps the
// 5.8 kB of codec set-up it allocated for every Ogg file whose headers it fails to read, so a damaged file
// opened again and again (a fuzzer, a scene loaded many times) would grow memory without bound.
#include <string>

namespace eng {

/// False and *why when `path` is an Ogg Vorbis file whose headers are incomplete or damaged; true for
/// files that are not Ogg Vorbis (libsndfile judges those) and for sound ones.
bool VorbisHeadersReadable(const std::string& path, std::string* why);

}  // namespace eng
