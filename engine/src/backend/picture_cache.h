// SPDX-License-Identifier: MIT
#pragma once
// Pictures as rasterized at a window's sizes, kept in a folder between runs: an SVG background the size
// of a window takes tens of milliseconds to rasterize, reading it back about one. An entry is
// named by a hash of its key (the picture file's path, size and modification time, the drawn size and
// the rasterizer's version) and holds the key itself, so a changed file or a new library misses and a
// damaged or foreign file is never used. Past a total size the entries used longest ago go.
#include <atomic>
#include <cstddef>
#include <string>

#include <SDL.h>

namespace eng::backend {

struct PictureCacheDef {
  std::string folder;                            ///< "" keeps nothing
  unsigned long long mostBytes = 64ull << 20;    ///< the folder is trimmed to this many bytes of entries
  unsigned long long leastRoom = 256ull << 20;   ///< bytes that must stay free on the disk for a new entry
};

/// A picture read back from a PictureCache: its pixels stay mapped from the entry's file while it lives.
class KeptPicture {
 public:
  KeptPicture() = default;
  ~KeptPicture();
  KeptPicture(KeptPicture&& other) noexcept;
  KeptPicture& operator=(KeptPicture&& other) noexcept;
  KeptPicture(const KeptPicture&) = delete;
  KeptPicture& operator=(const KeptPicture&) = delete;

  /// The pixels as a surface; nullptr when nothing was kept.
  SDL_Surface* surface() const { return surface_; }
  /// Every pixel is fully opaque.
  bool opaque() const { return opaque_; }

 private:
  friend class PictureCache;
  void Release();

  void* map_ = nullptr;
  size_t mapBytes_ = 0;
  SDL_Surface* surface_ = nullptr;
  bool opaque_ = false;
};

class PictureCache {
 public:
  explicit PictureCache(PictureCacheDef def) : def_(std::move(def)) {}

  /// The picture `path` as kept when rasterized for `w` x `h` px (the rasterizer may have kept its shape
  /// within that); nothing when it is not kept, its file changed since, or the entry is damaged. A used
  /// entry counts as new for trimming.
  KeptPicture Load(const std::string& path, int w, int h) const;
  /// Keeps `surface` (4 bytes a pixel) as the picture `path` rasterized for `w` x `h`. Safe on any thread;
  /// a failure (no room, no folder) only means the next run rasterizes again. The first save of a run
  /// trims the folder.
  void Save(const std::string& path, int w, int h, const SDL_Surface* surface, bool opaque);

 private:
  void Trim() const;

  PictureCacheDef def_;
  std::atomic<bool> trimmed_{false};
};

}  // namespace eng::backend
