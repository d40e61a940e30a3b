// SPDX-License-Identifier: MIT
#include "engine/assets.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "engine/float_text.h"
#include "engine/json_text.h"

namespace eng {

namespace {

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

constexpr float kLongestDecodedSeconds = 10.0f;

// A positive size in px; false for text such as "." that only looks like a number.
bool ParseSize(const std::string& text, float* out) {
  return ParseFloatText(text, out) && *out > 0 && *out < 1e6f;
}

// Reads the drawn size of an SVG from the width/height of its root element (or its viewBox).
bool ReadSvgSize(const std::string& path, float* w, float* h) {
  std::ifstream in(path);
  if (!in) return false;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(in.gcount()));
  size_t start = head.find("<svg");
  if (start == std::string::npos) return false;
  size_t end = head.find('>', start);
  std::string tag = head.substr(start, end == std::string::npos ? std::string::npos : end - start);
  auto attr = [&](const char* name, float* out) {
    std::smatch m;
    std::regex re(std::string("\\s") + name + "\\s*=\\s*\"\\s*([0-9.]+)");
    return std::regex_search(tag, m, re) && ParseSize(m[1], out);
  };
  if (attr("width", w) && attr("height", h)) return true;
  std::smatch m;
  std::regex vb("viewBox\\s*=\\s*\"\\s*[-0-9.]+[ ,]+[-0-9.]+[ ,]+([0-9.]+)[ ,]+([0-9.]+)");
  return std::regex_search(tag, m, vb) && ParseSize(m[1], w) && ParseSize(m[2], h);
}

bool ReadPngSize(const std::string& path, float* w, float* h) {
  std::ifstream in(path, std::ios::binary);
  unsigned char b[24];
  if (!in.read(reinterpret_cast<char*>(b), 24)) return false;
  if (std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) != 0) return false;
  auto be32 = [&](int o) { return (b[o] << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3]; };
  *w = static_cast<float>(be32(16));
  *h = static_cast<float>(be32(20));
  return true;
}

}  // namespace

AssetCache::AssetCache(std::string dataDir) : dataDir_(std::move(dataDir)) {}

std::string AssetCache::AssetPath(const std::string& relative) const { return dataDir_ + "/assets/" + relative; }

bool AssetCache::InsideAssets(const std::string& relative, std::string* error) {
  // Judged on the name alone, before any file is opened: links inside an installed data folder still work.
  std::filesystem::path p(relative);
  std::string normal = p.lexically_normal().generic_string();
  bool inside = !relative.empty() && relative.find('\0') == std::string::npos && p.is_relative() &&
                normal != ".." && !normal.starts_with("../") && normal != ".";
  if (!inside) *error = "asset path '" + relative + "' leaves data/assets (asset paths are relative, below data/assets)";
  return inside;
}

bool AssetCache::ReadJson(const std::string& relative, const char* what, nlohmann::json* out,
                          std::string* error) const {
  if (!InsideAssets(relative, error)) return false;
  std::string path = AssetPath(relative);
  bool missing = false;
  if (ReadJsonFile(path, out, error, &missing)) return true;
  if (missing) *error = std::string("missing ") + what + " '" + relative + "' (looked for " + path + ")";
  return false;
}

ClipPtr AssetCache::LoadClip(const std::string& relative, std::string* error) {
  if (auto it = clips_.find(relative); it != clips_.end()) return it->second;
  if (!InsideAssets(relative, error)) return nullptr;
  std::string path = AssetPath(relative);
  if (!std::filesystem::is_regular_file(path)) {
    *error = "missing audio file '" + relative + "' (looked for " + path + ")";
    return nullptr;
  }
  // Long sounds (songs) stay in their files and decode as they play: a stage with many songs loads at
  // once and holds none of them in memory. Short effects are decoded now, ready for many overlapping plays.
  ClipPtr clip = OpenStreamedAudioClip(path);
  if (clip && clip->length() <= kLongestDecodedSeconds) clip = LoadAudioClip(path);
  if (!clip) {
    *error = "cannot read audio file '" + relative + "' (WAV or Ogg Vorbis expected)";
    return nullptr;
  }
  clips_[relative] = clip;
  return clip;
}

SpritePtr AssetCache::LoadSprite(const std::string& relative, std::string* error) {
  if (auto it = sprites_.find(relative); it != sprites_.end()) return it->second;
  if (!InsideAssets(relative, error)) return nullptr;
  std::string path = AssetPath(relative);
  if (!std::filesystem::is_regular_file(path)) {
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
  if (!ReadJsonFile(file, &tmpl->root, error, &missing)) {
    if (missing) *error = "missing template '" + name + "' (looked for " + file + ")";
    return nullptr;
  }
  templates_[name] = tmpl;
  return tmpl;
}

}  // namespace eng
