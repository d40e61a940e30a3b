// SPDX-License-Identifier: MIT
#include "engine/assets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string_view>

#include "audio/clip_decoder.h"
#include "engine/float_text.h"
#include "engine/json_text.h"
#include "template_body.h"

namespace eng {

namespace {

// What follows the last slash, as std::filesystem names it, without splitting the whole path into parts.
std::string FileName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// A stage names a hundred pictures: a plain stat says it for the common answers, and std::filesystem
// judges (and reports) the rest as before.
bool IsRegularFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) return S_ISREG(info.st_mode);
  if (errno == ENOENT || errno == ENOTDIR) return false;
  return std::filesystem::is_regular_file(path);
}

// In seconds. A sound of exactly this length is still decoded in full; a longer one is streamed.
constexpr float kLongestDecodedSeconds = 10.0f;

// A positive size in px; false for text such as "." that only looks like a number.
bool ParseSize(const std::string& text, float* out) {
  return ParseFloatText(text, out) && *out > 0 && *out < 1e6f;
}

// Reads the run of characters from `chars` at `*at` (moving past it); empty when there is none.
std::string_view TakeRun(std::string_view text, size_t* at, std::string_view chars) {
  const size_t end = std::min(text.find_first_not_of(chars, *at), text.size());
  std::string_view run = text.substr(*at, end - *at);
  *at = end;
  return run;
}

// Moves `*at` past `name`, optional spaces, '=', optional spaces, a double quote and optional spaces.
bool TakeAttributeStart(std::string_view text, size_t* at, std::string_view name) {
  constexpr std::string_view kSpaces = " \t\r\n\f\v";
  if (text.substr(*at, name.size()) != name) return false;
  *at += name.size();
  TakeRun(text, at, kSpaces);
  if (*at >= text.size() || text[*at] != '=') return false;
  ++*at;
  TakeRun(text, at, kSpaces);
  if (*at >= text.size() || text[*at] != '"') return false;
  ++*at;
  TakeRun(text, at, kSpaces);
  return true;
}

// The first `name="number..."` of the tag whose name follows a space (so stroke-width is not width).
bool ReadSizeAttribute(std::string_view tag, std::string_view name, float* out) {
  for (size_t i = tag.find(name); i != std::string_view::npos; i = tag.find(name, i + 1)) {
    if (i == 0 || !std::isspace(static_cast<unsigned char>(tag[i - 1]))) continue;
    size_t at = i;
    if (!TakeAttributeStart(tag, &at, name)) continue;
    std::string_view number = TakeRun(tag, &at, "0123456789.");
    if (!number.empty()) return ParseSize(std::string(number), out);
  }
  return false;
}

// The width and height of the first viewBox="x y width height" (numbers apart by spaces or commas).
bool ReadViewBoxSize(std::string_view tag, float* w, float* h) {
  for (size_t i = tag.find("viewBox"); i != std::string_view::npos; i = tag.find("viewBox", i + 1)) {
    size_t at = i;
    if (!TakeAttributeStart(tag, &at, "viewBox")) continue;
    std::string_view parts[4];
    bool whole = true;
    for (int k = 0; k < 4 && whole; ++k) {
      if (k > 0) whole = !TakeRun(tag, &at, " ,").empty();
      parts[k] = TakeRun(tag, &at, k < 2 ? "-0123456789." : "0123456789.");
      whole = whole && !parts[k].empty();
    }
    if (whole) return ParseSize(std::string(parts[2]), w) && ParseSize(std::string(parts[3]), h);
  }
  return false;
}

// Up to `bytes` bytes from the start of the file; false when it cannot be opened. Plain reads: a stream
// costs more to set up than the few bytes a picture's size needs.
bool ReadHead(const std::string& path, size_t bytes, std::string* head) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  head->assign(bytes, '\0');
  size_t got = 0;
  while (got < bytes) {
    const ssize_t n = ::read(fd, head->data() + got, bytes - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  head->resize(got);
  return true;
}

// Reads the drawn size of an SVG from the width/height of its root element (or its viewBox). A plain
// scan: this runs for every picture a scene loads.
bool ReadSvgSize(const std::string& path, float* w, float* h) {
  std::string head;
  if (!ReadHead(path, 4096, &head)) return false;
  size_t start = head.find("<svg");
  if (start == std::string::npos) return false;
  size_t end = head.find('>', start);
  std::string_view tag = std::string_view(head).substr(start, end == std::string::npos ? std::string::npos : end - start);
  if (ReadSizeAttribute(tag, "width", w) && ReadSizeAttribute(tag, "height", h)) return true;
  return ReadViewBoxSize(tag, w, h);
}

bool ReadPngSize(const std::string& path, float* w, float* h) {
  std::string head;
  if (!ReadHead(path, 24, &head) || head.size() < 24) return false;
  const auto* b = reinterpret_cast<const unsigned char*>(head.data());
  if (std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
  auto be32 = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
  *w = static_cast<float>(be32(16));
  *h = static_cast<float>(be32(20));
  return true;
}

}  // namespace

AssetCache::AssetCache(std::string dataDir)
    : dataDir_(std::move(dataDir)), clipDecoder_(std::make_unique<ClipDecoder>()) {}

AssetCache::~AssetCache() = default;

// Joins the text without checking it; the loaders call InsideAssets first. An empty name gives the
// assets root with its closing slash.
std::string AssetCache::AssetPath(const std::string& relative) const { return dataDir_ + "/assets/" + relative; }

bool AssetCache::InsideAssets(const std::string& relative, std::string* error) {
  // Judged on the name alone, before any file is opened: links inside an installed data folder still work.
  // A relative name without "." or ".." parts stays inside as it is: only the others are normalized.
  bool dotPart = false;
  for (size_t start = 0; start <= relative.size() && !dotPart;) {
    size_t slash = std::min(relative.find('/', start), relative.size());
    std::string_view part = std::string_view(relative).substr(start, slash - start);
    dotPart = part == "." || part == "..";
    start = slash + 1;
  }
  if (!dotPart && !relative.empty() && relative.front() != '/' && relative.find('\0') == std::string::npos)
    return true;
  std::filesystem::path p(relative);
  std::string normal = p.lexically_normal().generic_string();
  bool inside = !relative.empty() && relative.find('\0') == std::string::npos && p.is_relative() &&
                normal != ".." && !normal.starts_with("../") && normal != ".";
  if (!inside) *error = "asset path '" + relative + "' leaves data/assets (asset paths are relative, below data/assets)";
  return inside;
}

Template::Template() : body(std::make_unique<Body>()) {}
Template::~Template() = default;

bool ReadAssetJson(const AssetCache& assets, const std::string& relative, const char* what, nlohmann::json* out,
                   std::string* error) {
  if (!AssetCache::InsideAssets(relative, error)) return false;
  std::string path = assets.AssetPath(relative);
  bool missing = false;
  if (ReadJsonFile(path, out, error, &missing)) return true;
  if (missing) *error = std::string("missing ") + what + " '" + relative + "' (looked for " + path + ")";
  return false;
}

ClipPtr AssetCache::LoadClip(const std::string& relative, std::string* error) {
  if (auto it = clips_.find(relative); it != clips_.end()) return it->second;
  if (!InsideAssets(relative, error)) return nullptr;
  std::string path = AssetPath(relative);
  if (!IsRegularFile(path)) {
    *error = "missing audio file '" + relative + "' (looked for " + path + ")";
    return nullptr;
  }
  // Long sounds (songs) stay in their files and decode as they play: a stage with many songs loads at
  // once and holds none of them in memory. Short effects and speech are held in memory, ready for many
  // overlapping plays. Every file is read in the background from now on, in the order the scene names
  // them, so a deck of fifty clips shows its first card without waiting for them (a Vorbis header alone
  // costs a millisecond); one played before its turn there is read when it starts.
  ClipPtr clip = OpenAudioClip(path, kLongestDecodedSeconds);
  clipDecoder_->Queue(clip);
  clips_[relative] = clip;
  return clip;
}

SpritePtr AssetCache::LoadSprite(const std::string& relative, std::string* error) {
  if (auto it = sprites_.find(relative); it != sprites_.end()) return it->second;
  if (!InsideAssets(relative, error)) return nullptr;
  std::string path = AssetPath(relative);
  if (!IsRegularFile(path)) {
    *error = "missing picture file '" + relative + "' (looked for " + path + ")";
    return nullptr;
  }
  auto sprite = std::make_shared<Sprite>();
  sprite->path = path;
  sprite->name = FileName(path);
  bool ok = relative.ends_with(".svg") ? ReadSvgSize(path, &sprite->width, &sprite->height)
                                       : ReadPngSize(path, &sprite->width, &sprite->height);
  if (!ok) {
    *error = "cannot read the size of picture '" + relative + "' (an SVG needs width and height or a viewBox; PNG expected otherwise)";
    return nullptr;
  }
  sprites_[relative] = sprite;
  return sprite;
}

TemplatePtr AssetCache::LoadTemplate(const std::string& name, std::string* error) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  if (name.empty() || name.find("..") != std::string::npos) {
    *error = "bad template name '" + name + "'";
    return nullptr;
  }
  std::string file = dataDir_ + "/templates/" + name + ".json";
  auto tmpl = std::make_shared<Template>();
  tmpl->name = name;
  tmpl->file = file;
  bool missing = false;
  if (!ReadJsonFile(file, &tmpl->body->root, error, &missing)) {
    if (missing) *error = "missing template '" + name + "' (looked for " + file + ")";
    return nullptr;
  }
  templates_[name] = tmpl;
  return tmpl;
}

}  // namespace eng
