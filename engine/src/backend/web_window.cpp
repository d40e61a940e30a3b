// SPDX-License-Identifier: MIT
#include <algorithm>
#include <string>

#include <SDL.h>
#include <emscripten.h>

#include "backend/painter.h"
#include "backend/sdl_input.h"
#include "engine/canvas.h"
#include "engine/log.h"
#include "engine/web.h"

namespace eng {

namespace {

// SDL sizes the canvas from its CSS size (the page lays it over the whole window) and follows it.
EM_JS(void, web_set_title, (const char* title), { document.title = UTF8ToString(title); });
// The page's first content, for tools/web/test/speed.mjs: the time since the page began to load.
EM_JS(void, web_mark_first_frame, (), { performance.mark('first-frame'); });

}  // namespace

struct WebWindow::State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<backend::Painter> painter;
  backend::SdlInput input;
  std::string banner;
  bool drawn = false;

  ~State() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Vec2 OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
  }
  Letterbox Box(ScreenOrientation o) const { return Letterbox::Fit(DesignSize(o), OutputSize()); }
  // CSS px (pointer coordinates) to design px: at a pixel ratio above 1 the canvas has more pixels.
  Vec2 ToDesign(ScreenOrientation o, float x, float y) const {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    Vec2 out = OutputSize();
    return Box(o).WindowToDesign({x * out.x / std::max(ww, 1), y * out.y / std::max(wh, 1)});
  }
};

WebWindow::WebWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}
WebWindow::~WebWindow() = default;

std::unique_ptr<WebWindow> WebWindow::Open(const std::string& title, std::string* why) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *why = std::string("the page cannot draw: ") + SDL_GetError();
    return nullptr;
  }
  auto state = std::make_unique<State>();
  web_set_title(title.c_str());
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // The size given here is replaced by the canvas's CSS size at once.
  state->window = SDL_CreateWindow(title.c_str(), 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!state->window) {
    *why = std::string("no canvas to draw on: ") + SDL_GetError();
    return nullptr;
  }
  state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED);
  if (!state->renderer) state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
  if (!state->renderer) {
    *why = std::string("the page cannot draw (no WebGL, no canvas): ") + SDL_GetError();
    return nullptr;
  }
  // A page has no threads: large pictures are rasterized as they are first drawn.
  state->painter = std::make_unique<backend::Painter>(state->renderer, backend::LargePictures::Now);
  return std::unique_ptr<WebWindow>(new WebWindow(std::move(state)));
}

void WebWindow::PollEvents(Engine& engine, UiInput& ui, WindowListener& listener) {
  State& s = *state_;
  ScreenOrientation o = engine.orientation();
  auto toDesign = [&s, o](float x, float y) { return s.ToDesign(o, x, y); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_WINDOWEVENT:
      case SDL_RENDER_TARGETS_RESET:
        // Resized, shown again, a lost WebGL context: the canvas's pixels may be gone.
        s.painter->Invalidate();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_F11) {
          // The browser enters fullscreen within the key's own event, which SDL waits for.
          if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            bool full = SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
            SDL_SetWindowFullscreen(s.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
          }
          break;
        }
        s.input.Handle(e, s.window, toDesign, engine, ui, listener);
        break;
      default:
        s.input.Handle(e, s.window, toDesign, engine, ui, listener);
        break;
    }
  }
}

void WebWindow::Render(Engine& engine) {
  State& s = *state_;
  Vec2 target = s.OutputSize();
  // A still screen is not drawn again: an idle page then costs next to nothing.
  if (s.painter->Draw(engine, s.Box(engine.orientation()), target)) {
    if (!s.banner.empty()) s.painter->DrawBanner(s.banner, target);
    SDL_RenderPresent(s.renderer);
    if (!s.drawn) web_mark_first_frame();
    s.drawn = true;
  }
}

void WebWindow::ShowProblem(const std::vector<std::string>& lines) {
  State& s = *state_;
  s.painter->DrawPage(lines, s.OutputSize());
  SDL_RenderPresent(s.renderer);
}

void WebWindow::SetBanner(std::string text) {
  state_->banner = std::move(text);
  state_->painter->Invalidate();
}

}  // namespace eng
