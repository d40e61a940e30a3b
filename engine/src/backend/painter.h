#pragma once
// Draws a frame of the engine into an SDL renderer: one painter per renderer, holding the textures
// it rasterized (pictures at their drawn size, texts at their px size).
#include <map>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/assets.h"
#include "engine/backend.h"
#include "engine/engine.h"

namespace eng::backend {

class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  /// Draws the engine's frame letterboxed into a target of `target` px.
  void Draw(Engine& engine, const Letterbox& box, Vec2 target);

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    long lastUsed = 0;
  };
  struct Quad {
    SDL_FRect rect{};   // target px, y down
    SDL_FPoint pivot{}; // rotation centre inside rect
    float angle = 0;  // degrees clockwise on the target
    SDL_RendererFlip flip = SDL_FLIP_NONE;
  };

  void DrawWorld(Engine& engine, const Letterbox& box);
  void DrawCanvases(Engine& engine, const Letterbox& box);
  // A world-space sprite of `w` x `h` world units with its pivot at `position`.
  void DrawWorldSprite(const Sprite& sprite, Vec3 position, float rotation, Vec2 size, Vec2 pivot, Color color,
                       Vec3 camera, float pixelsPerUnit, const Letterbox& box);
  void DrawTexture(SDL_Texture* texture, const Quad& quad, Color color);
  void FillRect(const SDL_FRect& rect, Color color);
  void DrawText(const std::string& text, float px, Vec2 windowCenter, Color color);
  // The picture rasterized near `w` x `h` target px (SVGs are re-rasterized per size step).
  SDL_Texture* SpriteTexture(const Sprite& sprite, float w, float h);
  /// The font of `px` size for Latin or Arabic text, opened once (Arabic sizes keyed negative).
  TTF_Font* Font(int px, bool arabic);
  void EvictUnused();

  SDL_Renderer* renderer_;
  bool fontsReady_ = false;
  bool fontWarned_ = false;
  bool longTextWarned_ = false;
  long frame_ = 0;
  std::map<std::string, Cached> textures_;  // "path@WxH" / "text@px"
  std::map<int, TTF_Font*> fonts_;
};

}  // namespace eng::backend
