// SPDX-License-Identifier: MIT
#pragma once
// Draws a frame of the engine into an SDL renderer: one painter per renderer, holding the textures
// it rasterized (pictures at their drawn size, texts at their px size). A frame is first listed as draw
// commands; a list equal to the last drawn one is not drawn again, and on a target that keeps its pixels
// only the rectangles where the list changed are drawn again.
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "backend/font_files.h"
#include "backend/picture_cache.h"
#include "backend/placed_picture.h"
#include "engine/assets.h"
#include "engine/backend.h"
#include "engine/engine.h"

namespace eng::backend {

/// Large pictures: rasterized on the calling thread (`Now`, the same picture every time: screenshots) or
/// on a worker while the first frames show without them (`InBackground`: a window).
enum class LargePictures { Now, InBackground };

/// What a frame draws: everything, or (on a target that keeps its pixels from one frame to the next, such
/// as a software renderer's surface) only the rectangles that differ from the last frame drawn.
enum class Redraw { Whole, Changes };

/// A rasterized picture before it becomes a texture.
struct Raster {
  SDL_Surface* surface = nullptr;
  bool opaque = false;  ///< every pixel fully opaque
  std::string note;     ///< why there is no surface, or how it differs from the file (scaled down)
};

/// A rasterization running on a worker thread of its own. A painter that goes first abandons it rather
/// than wait: the worker then frees what it made.
struct RasterJob {
  std::mutex mutex;
  bool done = false;
  bool abandoned = false;
  Raster raster;
};

class Painter {
 public:
  /// `pixels`: the surface a software renderer made with SDL_CreateSoftwareRenderer draws into (a
  /// window's software renderer draws into the window's surface, found without it).
  Painter(SDL_Renderer* renderer, LargePictures large, Redraw redraw = Redraw::Whole, SDL_Surface* pixels = nullptr);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  /// Draws the engine's frame letterboxed into a target of `target` px; false, leaving the target as it
  /// was, when the frame would look exactly like the last one drawn. The target's pixels come out the same
  /// whether the frame is drawn whole or only where it changed.
  bool Draw(Engine& engine, const Letterbox& box, Vec2 target);
  /// The target px rectangles the last Draw that returned true drew again; empty when it drew everything.
  const std::vector<SDL_Rect>& changed() const { return changed_; }
  /// The next Draw draws the whole frame, even an unchanged one (the target's pixels were lost or replaced).
  void Invalidate() { drawnValid_ = false; }
  /// The last Draw left out a large picture still being rasterized in the background.
  bool waitingForPictures() const { return waiting_; }
  /// The SVG pictures rasterized are kept in `cache` and read back from there, so a later run draws its
  /// first frame whole without rasterizing.
  void KeepPictures(std::shared_ptr<PictureCache> cache) { cache_ = std::move(cache); }
  /// Called on a worker thread when a picture rasterized in the background is ready to join a frame (a
  /// window's wait for its next frame can end then). Not called once the painter is gone.
  void OnPictureReady(std::function<void()> ready) { pictureReady_ = std::make_shared<std::function<void()>>(std::move(ready)); }
  /// A plain page of text lines over the whole target, the first line as a heading (what the app
  /// shows when it cannot start).
  void DrawPage(const std::vector<std::string>& lines, Vec2 target);
  /// One line of text on a strip along the top of the target (a notice over the running app).
  void DrawBanner(const std::string& text, Vec2 target);

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long lastUsed = 0;
    bool opaque = false;  // every pixel fully opaque: drawn without blending
    // On a software renderer, an opaque picture in the layout of its pixels, whose texture can be locked
    // to read them: copied unstretched without SDL.
    bool readable = false;
    // On a software renderer, a picture with transparent px: drawn resampled without SDL. Made from the
    // picture's px (kept by the cache, or a surface of its own) once a frame first draws it resampled.
    mutable PremultipliedPicture premultiplied;
    mutable KeptPicture kept;
    mutable std::shared_ptr<SDL_Surface> unpremultiplied;
    std::shared_ptr<RasterJob> rasterizing;
  };
  struct Quad {
    SDL_FRect rect{};   // target px, y down
    SDL_FPoint pivot{}; // rotation centre inside rect
    float angle = 0;  // degrees clockwise on the target
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Rect source{};  // the part of the texture drawn; empty: all of it
  };
  // One drawing call of a frame: a texture (or a plain fill when texture is null) in a colour.
  struct Command {
    const Cached* cached = nullptr;
    Quad quad;
    SDL_Color color{};
    bool Opaque() const;
    bool Covers(const SDL_Rect& view) const;
    // Drawn with the texture stretched, turned or flipped: SDL's stretch steps through the source from
    // where the destination is clipped, so such a command drawn in part differs from it drawn whole.
    bool Resampled() const;
  };
  // A command as it was drawn: what it drew and the target px it may have touched.
  struct Drawn {
    const Cached* cached = nullptr;
    SDL_Texture* texture = nullptr;
    Quad quad;
    SDL_Color color{};
    SDL_Rect bounds{};
    bool resampled = false;
    bool Same(const Drawn& other) const;
  };

  // Where the commands `now` may give other pixels than `before` did within `view`, as a few
  // rectangles; nullopt when that is most of the view, which is then drawn whole.
  static std::optional<std::vector<SDL_Rect>> Changes(const std::vector<Drawn>& before,
                                                      const std::vector<Drawn>& now, const SDL_Rect& view);

  void DrawWorld(Engine& engine, const Letterbox& box);
  void DrawCanvases(Engine& engine, const Letterbox& box);
  void DrawFocusRing(Engine& engine, const Letterbox& box);
  // A world-space sprite of `w` x `h` world units with its pivot at `position`.
  void DrawWorldSprite(const Sprite& sprite, Vec3 position, float rotation, Vec2 size, Vec2 pivot, Color color,
                       Vec3 camera, float pixelsPerUnit, const Letterbox& box);
  void DrawTexture(const Cached* cached, const Quad& quad, Color color);
  void FillRect(const SDL_FRect& rect, Color color);
  void DrawText(const std::string& text, float px, Vec2 windowCenter, Color color);
  // The surface a software renderer draws into, when DrawPlaced can draw into it; else nullptr.
  SDL_Surface* SoftwarePixels() const;
  // The pixel layout opaque pictures are made in: the software target's own, else ARGB8888.
  Uint32 OpaqueLayout() const;
  // Drawn by DrawPlaced straight into the software renderer's pixels (a resampled picture), and so the
  // same drawn in part as drawn whole.
  bool Placed(const Command& command) const;
  // The part of a plain copy that lands inside the target; false when none does.
  bool CropToTarget(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& rect, SDL_Rect* from, SDL_FRect* to) const;
  // The commands from `from` on (those whose bounds touch `clip` when `touching`), in order, within `clip`:
  // each leaves out the px that the painter's own pass will cover opaque later in the list.
  void ExecuteWithin(const SDL_Rect& clip, size_t from, size_t first, bool touching);
  // `over`: the covers of what is drawn after it, where it need not draw (only the painter's own drawing
  // can leave px out).
  void Execute(const Command& command, std::span<const Cover* const> over = {});
  // Copies an opaque unstretched picture as SDL's software renderer would (its px as they are, at the
  // whole px of the rectangle's corner), but for the px `over` hides; false when it cannot.
  bool CopyOpaque(const Command& command, std::span<const Cover* const> over);
  // The picture rasterized near `w` x `h` target px (SVGs are re-rasterized per size step); nullptr while
  // a large one is being rasterized in the background.
  const Cached* SpriteTexture(const Sprite& sprite, float w, float h);
  // The texture of a picture; an opaque one in the layout of the software renderer's pixels.
  SDL_Texture* PictureTexture(SDL_Surface* surface, bool opaque, bool* readable);
  // Makes the texture of a finished rasterization; the surface is freed (once premultiplied, if it may be).
  void Upload(Cached& cached, Raster raster, const std::string& path);
  // Makes the premultiplied pictures the frame being listed draws resampled for the first time, on this
  // thread and a few workers at once.
  void PremultiplyListed();
  /// The font of `px` size for Latin or Arabic text, opened once (Arabic sizes keyed negative); nullptr
  /// when there is none (texts are then drawn in the built-in stroke letters).
  TTF_Font* Font(int px, bool arabic);
  /// The font file for Latin (0) or Arabic (1) text, looked up once; "" when there is none.
  const std::string& FontFileFor(int script);
  void EvictUnused();

  SDL_Renderer* renderer_;
  LargePictures large_;
  Redraw redraw_;
  SDL_Surface* surface_;  // the pixels of a renderer on a surface; nullptr for a window's
  bool software_ = false;
  SDL_Surface* pixels_ = nullptr;  // SoftwarePixels() as the frame being drawn began
  float viewScale_ = 1;  // target px per design px of the frame being drawn
  std::vector<Command> commands_;
  std::vector<Drawn> drawn_;  // the last drawn frame's commands, from the first one not hidden
  SDL_Rect drawnAll_{}, drawnView_{};
  bool drawnValid_ = false;
  std::vector<SDL_Rect> changed_;
  bool fontsReady_ = false;
  bool fontWarned_ = false;
  bool longTextWarned_ = false;
  long frame_ = 0;
  bool waiting_ = false;  // a picture of the frame being listed is still rasterizing
  std::shared_ptr<PictureCache> cache_;                   // shared with the rasterizing workers
  std::shared_ptr<std::function<void()>> pictureReady_;  // likewise
  std::map<std::string, Cached> textures_;  // "path@WxH" / "text@px"
  static constexpr size_t kPremultiplyHelpers = 3;  // workers beside the painting thread
  std::map<int, TTF_Font*> fonts_;
  bool fontLooked_[2] = {false, false};
  std::string fontFiles_[2];
  // A window's painter looks its fonts up on workers from the start: fontconfig takes milliseconds that
  // the first frame would otherwise wait.
  std::future<std::optional<FontFile>> fontSearch_[2];
};

}  // namespace eng::backend
