// SPDX-License-Identifier: MIT
#pragma once
// Assets named by scene files: audio clips, sprites and object templates, loaded once per path.
#include <map>
#include <memory>
#include <string>

#include "engine/audio_clip.h"

namespace eng {

/// A picture file (SVG or PNG). Pixels are rasterized by the renderer; 108 px make one world unit.
struct Sprite {
  std::string path;       ///< absolute file path
  std::string name;       ///< file name without folders
  float width = 0;        ///< px at design size
  float height = 0;       ///< px at design size
  float pivotX = 0.5f;    ///< 0 = left edge, 1 = right edge
  float pivotY = 0.5f;    ///< 0 = bottom edge, 1 = top edge
};
using SpritePtr = std::shared_ptr<const Sprite>;

/// A parsed template file: one object description to copy into scenes.
struct Template {
  std::string name;   ///< as named in scene files, e.g. "balloon_red"
  std::string file;   ///< path of the file, for error messages
  struct Body;        ///< the parsed description, the engine's own
  std::unique_ptr<Body> body;
  Template();
  ~Template();
};
using TemplatePtr = std::shared_ptr<const Template>;

inline constexpr float kPixelsPerUnit = 108.0f;

class ClipDecoder;

class AssetCache {
 public:
  explicit AssetCache(std::string dataDir);
  ~AssetCache();
  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;
  const std::string& dataDir() const { return dataDir_; }
  /// `relative` is below data/assets/, e.g. "audio/songs/song00.ogg". nullptr + *error when missing.
  ClipPtr LoadClip(const std::string& relative, std::string* error);
  SpritePtr LoadSprite(const std::string& relative, std::string* error);
  /// `name` names data/templates/<name>.json.
  TemplatePtr LoadTemplate(const std::string& name, std::string* error);
  std::string AssetPath(const std::string& relative) const;
  /// False and *error for a path that is absolute or climbs out of data/assets with "..".
  static bool InsideAssets(const std::string& relative, std::string* error);

 private:
  std::string dataDir_;
  std::map<std::string, ClipPtr> clips_;
  std::unique_ptr<ClipDecoder> clipDecoder_;  // short clips decode ahead on its thread
  std::map<std::string, SpritePtr> sprites_;
  std::map<std::string, TemplatePtr> templates_;
};

}  // namespace eng
