// SPDX-License-Identifier: MIT
#include <algorithm>
#include <cmath>
#include <deque>
#include <string>
#include <string_view>

#include <SDL.h>
#include <SDL_image.h>

#include "backend/painter.h"
#include "backend/picture_cache.h"
#include "backend/sdl_input.h"
#include "engine/backend.h"
#include "engine/canvas.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui_input.h"

namespace eng {

namespace {

// A window of the design aspect filling most of the usable screen.
SDL_Point FittedWindowSize(Vec2 design) {
  SDL_Rect usable{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 720};
  float scale = std::min(usable.w * 0.9f / design.x, usable.h * 0.9f / design.y);
  return {std::max(1, static_cast<int>(design.x * scale)), std::max(1, static_cast<int>(design.y * scale))};
}

// Below this the buttons shrink under a fingertip's size; the window keeps the design aspect's short side.
void SetMinimumSize(SDL_Window* window, ScreenOrientation orientation) {
  Vec2 design = DesignSize(orientation);
  float scale = DesktopWindow::kMinimumShortSide / std::min(design.x, design.y);
  SDL_SetWindowMinimumSize(window, static_cast<int>(design.x * scale), static_cast<int>(design.y * scale));
}

// SDL's own drivers in SDL's own order (a session with both X11 and Wayland gets the one SDL prefers,
// as a bare SDL window does), less those that cannot show anything here: the stand-ins that draw
// nowhere, and a display system whose variable is not set (trying it only prints errors).
std::string ShownDrivers() {
  std::string shown;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    const bool standIn = SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0 ||
                         SDL_strcasecmp(name, "evdev") == 0;
    const bool unset = (SDL_strcasecmp(name, "x11") == 0 && !SDL_getenv("DISPLAY")) ||
                       (SDL_strcasecmp(name, "wayland") == 0 && !SDL_getenv("WAYLAND_DISPLAY"));
    if (!standIn && !unset) shown += std::string(shown.empty() ? "" : ",") + name;
  }
  return shown;
}

// Why no window could be opened, in words that tell a display that is not set from one that does not
// answer.
std::string NoDisplayReason(const char* driver) {
  if (driver) return std::string("SDL_VIDEODRIVER=") + driver + ": " + SDL_GetError();
  std::string displays;
  for (const char* name : {"WAYLAND_DISPLAY", "DISPLAY"})
    if (const char* value = SDL_getenv(name); value && *value)
      displays += (displays.empty() ? "" : ", ") + std::string(name) + "=" + value;
  if (displays.empty()) return "DISPLAY and WAYLAND_DISPLAY are not set and no console screen can be used";
  return displays + " is set, but no display answers there";
}

}  // namespace

struct DesktopWindow::State {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<backend::Painter> painter;
  bool software = false;  // SDL's software renderer, drawing into the window's surface
  ScreenOrientation shown = ScreenOrientation::LandscapeLeft;
  backend::SdlInput input;
  std::string banner;
  bool fullscreenLocked = false;  // kiosk: F11 does not leave fullscreen
  std::deque<SDL_Event> held;     // taken from SDL while waiting for a frame, handled first by PollEvents
  std::shared_ptr<backend::PictureCache> pictures;  // the pictures and the icon, kept between runs
  Uint32 pictureReady = 0;        // the event type a worker sends when a picture is ready to join a frame
  double openedAt = 0;            // MonotonicSeconds when the window was made
  bool firstShown = false;        // a frame has been shown
  bool completeShown = false;     // a frame with every picture has been shown

  ~State() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  Letterbox Box(ScreenOrientation o) const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return Letterbox::Fit(DesignSize(o), {static_cast<float>(w), static_cast<float>(h)});
  }
  // Window points (mouse coordinates) to design px: on high-density screens the renderer's pixels
  // outnumber the window's points.
  Vec2 ToDesign(ScreenOrientation o, float x, float y) const {
    int ww = 1, wh = 1, pw = 1, ph = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &pw, &ph);
    return Box(o).WindowToDesign({x * pw / std::max(ww, 1), y * ph / std::max(wh, 1)});
  }
};

DesktopWindow::DesktopWindow(std::unique_ptr<State> state) : state_(std::move(state)) {}
DesktopWindow::~DesktopWindow() = default;

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowDef& def, std::string* why) {
  // SDL's stand-in drivers draw nowhere: without a real display the app would run unseen.
  const char* driver = SDL_getenv("SDL_VIDEODRIVER");
  if (driver && !def.allowStandInDrivers &&
      (SDL_strcasecmp(driver, "dummy") == 0 || SDL_strcasecmp(driver, "offscreen") == 0)) {
    *why = std::string("SDL_VIDEODRIVER=") + driver + " shows nothing";
    return nullptr;
  }
  if (!driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, ShownDrivers().c_str());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *why = NoDisplayReason(driver);
    return nullptr;
  }
  auto state = std::make_unique<State>();
  state->openedAt = MonotonicSeconds();
  ScreenOrientation orientation = def.orientation;
  state->shown = orientation;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // On X11 a software-drawn window's pixels go to the display as a shared-memory image, changed
  // rectangles only. SDL would otherwise copy the whole window into an OpenGL texture every frame, which
  // without a GPU is drawn again pixel by pixel. (Other drivers keep SDL's choice: some have no other way.)
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::string_view(driver) == "x11")
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Point size = FittedWindowSize(DesignSize(orientation));
  state->window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!state->window) {
    *why = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SetMinimumSize(state->window, orientation);
  state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!state->renderer) state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
  if (!state->renderer) {
    *why = std::string("cannot draw into the window: ") + SDL_GetError();
    return nullptr;
  }
  // SDL's software renderer draws into the window's own surface, which keeps its pixels from frame to
  // frame: there only what changed is drawn and shown again. Other renderers' back buffers do not keep them.
  SDL_RendererInfo info{};
  state->software = SDL_GetRendererInfo(state->renderer, &info) == 0 && std::string_view(info.name) == "software";
  state->painter = std::make_unique<backend::Painter>(state->renderer, backend::LargePictures::InBackground,
                                                      state->software ? backend::Redraw::Changes : backend::Redraw::Whole);
  if (!def.pictureCache.empty()) {
    state->pictures = std::make_shared<backend::PictureCache>(backend::PictureCacheDef{.folder = def.pictureCache});
    state->painter->KeepPictures(state->pictures);
  }
  // A picture that is ready ends the wait for the next frame, which then shows it.
  state->pictureReady = SDL_RegisterEvents(1);
  if (state->pictureReady != static_cast<Uint32>(-1))
    state->painter->OnPictureReady([type = state->pictureReady] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
  return std::unique_ptr<DesktopWindow>(new DesktopWindow(std::move(state)));
}

void DesktopWindow::PollEvents(Engine& engine, UiInput& ui, WindowListener& listener) {
  State& s = *state_;
  ScreenOrientation o = engine.orientation();
  auto toDesign = [&s, o](float x, float y) { return s.ToDesign(o, x, y); };
  auto next = [&s](SDL_Event* e) {
    if (s.held.empty()) return SDL_PollEvent(e) != 0;
    *e = s.held.front();
    s.held.pop_front();
    return true;
  };
  SDL_Event e;
  while (next(&e)) {
    if (e.type == s.pictureReady) continue;  // the frame being made shows the picture
    switch (e.type) {
      case SDL_QUIT:
        listener.OnQuitRequested();
        break;
      case SDL_WINDOWEVENT:
      case SDL_RENDER_TARGETS_RESET:
        // Shown, uncovered, resized, moved between screens: the window's pixels may be gone.
        s.painter->Invalidate();
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        engine.store().Flush();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_F11) {
          if (e.type == SDL_KEYDOWN && !e.key.repeat && !s.fullscreenLocked) {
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

void DesktopWindow::WaitUntil(double at) {
  State& s = *state_;
  for (double left; (left = at - MonotonicSeconds()) > 0;) {
    // SDL waits in whole milliseconds: the last fraction of one is slept.
    const int ms = static_cast<int>(std::floor(left * 1000));
    if (ms <= 0) {
      SleepSeconds(left);
      return;
    }
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, ms)) continue;
    if (e.type == s.pictureReady) return;
    s.held.push_back(e);
    const bool press = (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID) ||
                       e.type == SDL_FINGERDOWN || (e.type == SDL_KEYDOWN && !e.key.repeat);
    if (press) return;
  }
}

void DesktopWindow::Render(Engine& engine) {
  State& s = *state_;
  ScreenOrientation o = engine.orientation();
  if (o != s.shown) {
    s.shown = o;
    SetMinimumSize(s.window, o);
    if (!(SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN_DESKTOP)) {
      SDL_Point size = FittedWindowSize(DesignSize(o));
      SDL_SetWindowSize(s.window, size.x, size.y);
      SDL_SetWindowPosition(s.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(s.renderer, &w, &h);
  // A still screen is not drawn again: an idle app then costs next to nothing. Input is read every frame
  // all the same, so a touch shows on the frame after it, as before.
  Vec2 target{static_cast<float>(w), static_cast<float>(h)};
  if (s.painter->Draw(engine, s.Box(o), target)) {
    const std::vector<SDL_Rect>& changed = s.painter->changed();
    if (!s.banner.empty()) s.painter->DrawBanner(s.banner, target);
    if (changed.empty() || !s.banner.empty()) {
      SDL_RenderPresent(s.renderer);
    } else {
      // The surface is the window's: sending only the changed rectangles to the display presents it.
      SDL_RenderFlush(s.renderer);
      SDL_UpdateWindowSurfaceRects(s.window, changed.data(), static_cast<int>(changed.size()));
    }
    // The first frames show without the large pictures still rasterizing: these say when the window
    // first showed something, and when the screen was whole (start-up benchmarks wait for them).
    const auto since = [&s] { return std::to_string(std::lround((MonotonicSeconds() - s.openedAt) * 1000)); };
    if (!s.firstShown) {
      s.firstShown = true;
      LogInfo("BACKEND: the first frame is on the screen, " + since() + " ms after the window opened");
    }
    if (!s.completeShown && !s.painter->waitingForPictures()) {
      s.completeShown = true;
      LogInfo("BACKEND: every picture is on the screen, " + since() + " ms after the window opened");
    }
  }
}

void DesktopWindow::SetFullscreen(bool fullscreen, bool locked) {
  state_->fullscreenLocked = fullscreen && locked;
  SDL_SetWindowFullscreen(state_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool DesktopWindow::IsFullscreen() const {
  return (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void DesktopWindow::SetBanner(std::string text) {
  state_->banner = std::move(text);
  state_->painter->Invalidate();
}

bool DesktopWindow::SetIcon(const std::string& path) {
  // Large enough for a high-density switcher; the window manager scales it down.
  constexpr int kIconPx = 256;
  const bool svg = path.ends_with(".svg");
  // Rasterizing the icon takes a few milliseconds before the first frame; a kept one is read back.
  if (svg && state_->pictures) {
    if (backend::KeptPicture kept = state_->pictures->Load(path, kIconPx, kIconPx); kept.surface()) {
      SDL_SetWindowIcon(state_->window, kept.surface());
      return true;
    }
  }
  SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
  SDL_Surface* icon = nullptr;
  if (file) icon = svg ? IMG_LoadSizedSVG_RW(file, kIconPx, kIconPx) : IMG_Load_RW(file, 0);
  if (file) SDL_RWclose(file);
  if (!icon) {
    LogWarning("BACKEND: no window icon: cannot read '" + path + "': " + IMG_GetError());
    return false;
  }
  SDL_SetWindowIcon(state_->window, icon);
  if (svg && state_->pictures) state_->pictures->Save(path, kIconPx, kIconPx, icon, false);
  SDL_FreeSurface(icon);
  return true;
}

void DesktopWindow::ShowProblem(const std::vector<std::string>& lines, std::optional<long> frames) {
  State& s = *state_;
  bool dirty = true;
  for (long waited = 0; !frames || waited < *frames; ++waited) {
    if (dirty) {
      int w = 0, h = 0;
      SDL_GetRendererOutputSize(s.renderer, &w, &h);
      s.painter->DrawPage(lines, {static_cast<float>(w), static_cast<float>(h)});
      SDL_RenderPresent(s.renderer);
      dirty = false;
    }
    // Sleeps until something happens: the page costs nothing while it is read.
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 33)) continue;
    do {
      if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) return;
      if (e.type == SDL_WINDOWEVENT || e.type == SDL_RENDER_TARGETS_RESET) dirty = true;
    } while (SDL_PollEvent(&e));
  }
}

}  // namespace eng
