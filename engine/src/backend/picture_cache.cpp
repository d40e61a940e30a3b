// SPDX-License-Identifier: MIT
#include "backend/picture_cache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include <SDL_image.h>

#include "engine/xdg_folders.h"

namespace eng::backend {

namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'P', 'I', 'C', 'T', 'U', 'R', 'E', '1'};
constexpr const char* kSuffix = ".picture";
constexpr size_t kLongestKey = 8192;
constexpr int kLargestSide = 16384;  // px; a rasterizer keeps a picture's shape, so its side may differ from the asked one

// Formats an entry may hold: those of 4 bytes a pixel a texture is made from (with alpha, or the
// layouts of windows without it, which opaque pictures are kept in).
bool KeptFormat(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_ABGR8888 ||
         format == SDL_PIXELFORMAT_RGBA8888 || format == SDL_PIXELFORMAT_BGRA8888 ||
         format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_BGR888;
}

// What the entry of `path` at `w` x `h` must hold; "" when the file cannot be looked at.
std::string KeyOf(const std::string& path, int w, int h) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) return "";
  const auto ticks = fs::last_write_time(path, ec).time_since_epoch().count();
  if (ec) return "";
  const SDL_version* image = IMG_Linked_Version();
  return fs::absolute(path, ec).string() + "\n" + std::to_string(size) + "\n" +
         std::to_string(static_cast<long long>(ticks)) + "\n" + std::to_string(w) + "x" + std::to_string(h) +
         "\nSDL_image " + std::to_string(image->major) + "." + std::to_string(image->minor) + "." +
         std::to_string(image->patch);
}

std::string EntryPath(const std::string& folder, const std::string& key) {
  uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (unsigned char c : key) hash = (hash ^ c) * 1099511628211ull;
  char name[17];
  std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
  return folder + "/" + name + kSuffix;
}

struct Header {
  int32_t w = 0, h = 0;
  uint32_t format = 0, opaque = 0, keyLength = 0;
};

// The pixels start on a cache line after the magic, the header and the key.
constexpr size_t kPixelAlignment = 64;
size_t PixelOffset(size_t keyLength) {
  const size_t head = sizeof kMagic + sizeof(Header) + keyLength;
  return (head + kPixelAlignment - 1) / kPixelAlignment * kPixelAlignment;
}

bool WriteAll(std::FILE* f, const void* from, size_t bytes) { return std::fwrite(from, 1, bytes, f) == bytes; }

}  // namespace

KeptPicture::~KeptPicture() { Release(); }

KeptPicture::KeptPicture(KeptPicture&& other) noexcept { *this = std::move(other); }

KeptPicture& KeptPicture::operator=(KeptPicture&& other) noexcept {
  if (this != &other) {
    Release();
    std::swap(map_, other.map_);
    std::swap(mapBytes_, other.mapBytes_);
    std::swap(surface_, other.surface_);
    opaque_ = other.opaque_;
  }
  return *this;
}

void KeptPicture::Release() {
  if (surface_) SDL_FreeSurface(surface_);  // a surface over the mapping: the pixels are not its own
  if (map_) ::munmap(map_, mapBytes_);
  surface_ = nullptr;
  map_ = nullptr;
  mapBytes_ = 0;
}

KeptPicture PictureCache::Load(const std::string& path, int w, int h) const {
  KeptPicture kept;
  if (def_.folder.empty() || w <= 0 || h <= 0) return kept;
  const std::string key = KeyOf(path, w, h);
  if (key.empty()) return kept;
  const std::string entry = EntryPath(def_.folder, key);
  const int fd = ::open(entry.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return kept;
  struct stat st {};
  const size_t leastBytes = PixelOffset(key.size());
  if (::fstat(fd, &st) == 0 && st.st_size >= static_cast<off_t>(leastBytes)) {
    kept.mapBytes_ = static_cast<size_t>(st.st_size);
    // Populated at once: a window-sized picture would otherwise fault in page by page as it is copied.
    kept.map_ = ::mmap(nullptr, kept.mapBytes_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (kept.map_ == MAP_FAILED) kept.map_ = nullptr;
  }
  ::close(fd);
  if (!kept.map_) return KeptPicture{};
  const auto* bytes = static_cast<const uint8_t*>(kept.map_);
  Header head;
  std::memcpy(&head, bytes + sizeof kMagic, sizeof head);
  // Every field is checked before the pixels are looked at: the pixels must fill the rest of the file
  // exactly, so a short (or padded) entry is not this picture.
  const bool ok = std::memcmp(bytes, kMagic, sizeof kMagic) == 0 && head.w > 0 && head.h > 0 &&
                  head.w <= kLargestSide && head.h <= kLargestSide && KeptFormat(head.format) &&
                  head.keyLength == key.size() &&
                  std::memcmp(bytes + sizeof kMagic + sizeof head, key.data(), key.size()) == 0 &&
                  kept.mapBytes_ == leastBytes + static_cast<size_t>(head.w) * head.h * 4;
  if (!ok) return KeptPicture{};
  // SDL only reads a surface made over pixels it was given.
  kept.surface_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(bytes + leastBytes), head.w, head.h, 32,
                                                     head.w * 4, head.format);
  if (!kept.surface_) return KeptPicture{};
  kept.opaque_ = head.opaque != 0;
  ::utimensat(AT_FDCWD, entry.c_str(), nullptr, 0);  // used now: trimmed last
  return kept;
}

void PictureCache::Save(const std::string& path, int w, int h, const SDL_Surface* surface, bool opaque) {
  if (def_.folder.empty() || !surface || surface->w <= 0 || surface->h <= 0 || surface->w > kLargestSide ||
      surface->h > kLargestSide || !KeptFormat(surface->format->format))
    return;
  const std::string key = KeyOf(path, w, h);
  if (key.empty() || key.size() > kLongestKey || RoomIn(def_.folder) < def_.leastRoom) return;
  const std::string entry = EntryPath(def_.folder, key);
  // Written beside the entry and renamed over it, so a reader (or a crash) never meets half an entry.
  std::string temporary = entry + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) return;
  std::FILE* f = ::fdopen(fd, "wb");
  if (!f) {
    ::close(fd);
    ::unlink(temporary.c_str());
    return;
  }
  const Header head{surface->w, surface->h, surface->format->format, opaque ? 1u : 0u, static_cast<uint32_t>(key.size())};
  const std::vector<uint8_t> padding(PixelOffset(key.size()) - (sizeof kMagic + sizeof head + key.size()), 0);
  bool ok = WriteAll(f, kMagic, sizeof kMagic) && WriteAll(f, &head, sizeof head) && WriteAll(f, key.data(), key.size()) &&
            WriteAll(f, padding.data(), padding.size());
  for (int y = 0; y < surface->h && ok; ++y)
    ok = WriteAll(f, static_cast<const Uint8*>(surface->pixels) + y * surface->pitch, surface->w * 4u);
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temporary.c_str(), entry.c_str()) != 0) ::unlink(temporary.c_str());
  if (!trimmed_.exchange(true)) Trim();
}

void PictureCache::Trim() const {
  struct Entry {
    fs::file_time_type used;
    unsigned long long bytes;
    fs::path path;
  };
  std::vector<Entry> entries;
  unsigned long long total = 0;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  // Stepped with error codes: a worker thread must not throw.
  for (fs::directory_iterator it(def_.folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& e = *it;
    const std::string name = e.path().filename().string();
    std::error_code entryError;
    const auto used = e.last_write_time(entryError);
    if (entryError) continue;
    // A half-written entry left by a run that ended while writing it.
    if (name.find(std::string(kSuffix) + ".") != std::string::npos && now - used > std::chrono::hours(1)) {
      fs::remove(e.path(), entryError);
      continue;
    }
    if (!name.ends_with(kSuffix)) continue;
    const auto bytes = e.file_size(entryError);
    if (entryError) continue;
    entries.push_back({used, bytes, e.path()});
    total += bytes;
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.used < b.used; });
  for (const Entry& e : entries) {
    if (total <= def_.mostBytes) break;
    if (fs::remove(e.path, ec)) total -= e.bytes;
  }
}

}  // namespace eng::backend
