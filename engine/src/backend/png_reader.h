// SPDX-License-Identifier: MIT
#pragma once
// PNG pictures decoded with libpng under a size limit: a picture larger than the limit is scaled down
// while its rows decode, so that it never sits in memory at full size (a 1 MB file can hold a picture of
// 16,000 x 16,000 px, a gigabyte of pixels).
#include <string>

#include <SDL.h>

namespace eng::backend {

/// The picture at `path` as an RGBA surface of at most `most` px a side (larger ones scaled down to fit,
/// keeping their shape; *note then says so). nullptr and *note when it cannot be read. Safe on any thread.
SDL_Surface* LoadPng(const std::string& path, int most, std::string* note);

}  // namespace eng::backend
