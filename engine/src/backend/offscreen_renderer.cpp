// SPDX-License-Identifier: MIT
#include <SDL.h>
#include <SDL_image.h>

#include "backend/painter.h"
#include "engine/backend.h"
#include "engine/canvas.h"
#include "engine/log.h"

namespace eng {

// A software renderer on a plain surface: no video driver, no display.
struct OffscreenRenderer::State {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<backend::Painter> painter;
  // Read only when Prepare makes a painter, so it must be set before the first Render.
  backend::Redraw redraw = backend::Redraw::Changes;
  bool drawn = false;

  // Tears down in reverse order of creation, since the renderer draws into the surface. The
  // pointers are cleared so that a repeated call does nothing.
  void Release() {
    painter.reset();  // its textures belong to the renderer
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    surface = nullptr;
  }
  // While the whole-px size stays the same, the painter is kept, and with it its textures and its
  // record of the last frame; another size rebuilds all three.
  bool Prepare(Vec2 size) {
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    if (surface && surface->w == w && surface->h == h) return true;
    Release();
    // Four bytes per pixel, which PixelAt's x * 4 relies on.
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
      LogWarning(std::string("BACKEND: cannot make the offscreen image: ") + SDL_GetError());
      Release();
      return false;
    }
    // With Now, pictures are rasterized during Draw itself, so a frame does not go out while a
    // worker still prepares one.
    painter = std::make_unique<backend::Painter>(renderer, backend::LargePictures::Now, redraw, surface);
    return true;
  }
};

OffscreenRenderer::OffscreenRenderer(bool drawOnlyChanges) : state_(std::make_unique<State>()) {
  state_->redraw = drawOnlyChanges ? backend::Redraw::Changes : backend::Redraw::Whole;
}

// State has no destructor of its own, so the SDL objects are freed here.
OffscreenRenderer::~OffscreenRenderer() { state_->Release(); }

void OffscreenRenderer::Render(Engine& engine) {
  // The target is exactly the design's size, so Fit gives scale 1 and no bars.
  Vec2 size = DesignSize(engine.orientation());
  if (!state_->Prepare(size)) return;
  // An unchanged frame is still the image's content.
  if (state_->painter->Draw(engine, Letterbox::Fit(size, size), size)) SDL_RenderPresent(state_->renderer);
  state_->drawn = true;
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
  if (!state_->drawn) {
    LogWarning("BACKEND: no frame drawn yet for '" + path + "'");
    return false;
  }
  if (IMG_SavePNG(state_->surface, path.c_str()) != 0) {
    LogWarning("BACKEND: cannot write '" + path + "': " + IMG_GetError());
    return false;
  }
  return true;
}

// Row 0 is the top of the image, unlike design y. Outside the image, or before there is one, the
// result is transparent black.
Color OffscreenRenderer::PixelAt(int x, int y) const {
  SDL_Surface* s = state_->surface;
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
  Uint32 pixel = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Rows are packed without padding and alpha is dropped: in an image 4 wide, pixel (1, 2) starts at
// byte (2 * 4 + 1) * 3 = 27.
bool OffscreenRenderer::ReadRgb(RgbImage* out) const {
  SDL_Surface* s = state_->surface;
  if (!state_->drawn || !s) return false;
  out->width = s->w;
  out->height = s->h;
  out->pixels.resize(static_cast<size_t>(s->w) * s->h * 3);
  return SDL_ConvertPixels(s->w, s->h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGB24,
                           out->pixels.data(), s->w * 3) == 0;
}

int OffscreenRenderer::width() const { return state_->surface ? state_->surface->w : 0; }
int OffscreenRenderer::height() const { return state_->surface ? state_->surface->h : 0; }

}  // namespace eng
