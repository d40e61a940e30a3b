// SPDX-License-Identifier: MIT
// Picture files as the app reads them: the size of a sprite (PNG header or SVG root element) when a
// scene names it, and a PNG decoded for drawing under a small size limit (larger pictures are scaled down).
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "backend/png_reader.h"
#include "engine/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace fs = std::filesystem;
  static const fs::path root = [] {
    std::string tmpl = (fs::temp_directory_path() / "bibo-picture-fuzz-XXXXXX").string();
    fs::path made = mkdtemp(tmpl.data());
    fs::create_directories(made / "assets");
    return made;
  }();
  for (const char* name : {"p.png", "p.svg"})
    std::ofstream(root / "assets" / name, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  eng::AssetCache assets(root.string());
  std::string error;
  (void)assets.LoadSprite("p.png", &error);
  (void)assets.LoadSprite("p.svg", &error);
  std::string note;
  if (SDL_Surface* surface = eng::backend::LoadPng((root / "assets/p.png").string(), 256, &note)) {
    if (surface->w > 256 || surface->h > 256) __builtin_trap();
    SDL_FreeSurface(surface);
  }
  return 0;
}
