// SPDX-License-Identifier: MIT
#include "backend/painter.h"
#include "backend/png_reader.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <SDL_image.h>

#include "backend/font_files.h"
#include "backend/stroke_font.h"

#include "engine/camera.h"
#include "engine/canvas.h"
#include "engine/key_focus.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite_renderer.h"
#include "engine/ui.h"

namespace eng::backend {

namespace {

// A button that cannot be pressed is drawn greyed, as children expect of a control that does nothing.
constexpr float kDisabledTint = 0.6f;
// A held button without a pressed picture of its own is drawn this much smaller, about its centre.
constexpr float kPressedSquash = 0.88f;
// Controls of a canvas that fades in grow from this fraction of their size.
constexpr float kArriveFrom = 0.7f;
// The key focus's ring: its bright band and the dark edges either side of it, in design px.
constexpr float kRingBright = 10, kRingDark = 6;
// Letters drawn the way early readers learn them (a single-storey a, an open 4), and a rounded Arabic
// face, found through fontconfig; the system's sans-serif face serves when they are not installed.
constexpr FontRequest kFonts[] = {
    {"Andika", 200 /* FC_WEIGHT_BOLD */, "en", U"0123456789AaGgTt,?"},
    {"Lemonada", 180 /* FC_WEIGHT_SEMIBOLD */, "ar", U"\u0627\u0628\u062A\u0644\u0645"},
};
constexpr const char* kFontPackages[] = {"fonts-sil-andika", "fonts-lemonada"};
constexpr Color kBarColor{0.06f, 0.06f, 0.08f, 1};
constexpr int kMaxRasterPx = 4096;
constexpr int kLargestTextPx = 600;  // window px: twice the largest design size on a large screen
// Textures not drawn for this many frames are freed (scene changes, old sizes).
constexpr long kEvictAfterFrames = 300;
// Pictures of at least this many px rasterize on a worker in a window (a full-window background takes
// tens of milliseconds), so the first frames show at once and the picture joins when it is ready.
constexpr int kBackgroundRasterPixels = 128 * 128;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Rounds a drawn scale up to the next quarter octave, so that a sprite animating its size is
// rasterized a few times, not every frame, and never drawn blurrier than its size.
float RasterScale(float scale) {
  float steps = std::ceil(std::log2(std::max(scale, 1.0f / 64)) * 4 - 1e-4f);
  return std::exp2(steps / 4);
}

// Text in Arabic script is shaped right to left.
bool HasArabic(const std::string& text) {
  for (unsigned char c : text)
    if (c >= 0xD8 && c <= 0xDB) return true;  // lead bytes of U+0600..U+06FF
  return false;
}

// Text shaped right to left is laid out right to left as a whole; numbers and Latin words inside it
// read left to right, so each run of them is turned around first and comes out the right way.
std::string LeftToRightRunsTurned(const std::string& text) {
  std::u32string cps;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + k < text.size(); ++k) cp = (cp << 6) | (text[i + k] & 0x3F);
    cps += cp;
    i += n;
  }
  auto rightToLeft = [](char32_t c) {
    bool digit = (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9);
    return !digit && ((c >= 0x590 && c <= 0x8FF) || (c >= 0xFB1D && c <= 0xFEFC));
  };
  auto leftToRight = [&](char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
           (c >= 0xC0 && c < 0x590 && c != 0xD7 && c != 0xF7) || (c >= 0x660 && c <= 0x669) ||
           (c >= 0x6F0 && c <= 0x6F9);
  };
  for (size_t i = 0; i < cps.size();) {
    if (!leftToRight(cps[i])) {
      ++i;
      continue;
    }
    size_t last = i;
    for (size_t j = i; j < cps.size() && !rightToLeft(cps[j]) && cps[j] != '\n'; ++j)
      if (leftToRight(cps[j])) last = j;
    std::reverse(cps.begin() + i, cps.begin() + last + 1);
    i = last + 1;
  }
  std::string out;
  for (char32_t cp : cps) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

// Lines of a text, centred one under the other, white. Each line is laid out on its own and the lines
// are at least a line's height apart: some faces (Lemonada) give a line skip smaller than their marks
// above and below reach, and their lines would overlap.
SDL_Surface* RenderLines(TTF_Font* font, const std::string& text) {
  if (text.find('\n') == std::string::npos) return TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0);
  std::vector<SDL_Surface*> lines;
  int width = 0, step = TTF_FontLineSkip(font);
  for (size_t from = 0; from <= text.size();) {
    size_t end = std::min(text.find('\n', from), text.size());
    std::string line = text.substr(from, end - from);
    SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
    lines.push_back(s);
    if (s) width = std::max(width, s->w), step = std::max(step, s->h);
    from = end + 1;
  }
  SDL_Surface* out = width > 0 ? SDL_CreateRGBSurfaceWithFormat(0, width, step * static_cast<int>(lines.size()), 32,
                                                                SDL_PIXELFORMAT_ARGB8888)
                               : nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i]) continue;
    if (out) {
      SDL_SetSurfaceBlendMode(lines[i], SDL_BLENDMODE_NONE);
      SDL_Rect to{(width - lines[i]->w) / 2, static_cast<int>(i) * step, lines[i]->w, lines[i]->h};
      SDL_BlitSurface(lines[i], nullptr, out, &to);
    }
    SDL_FreeSurface(lines[i]);
  }
  return out;
}

// Pictures are kept in the layout of the targets they are drawn on (the window's surface, the offscreen
// frame): a copy between equal layouts is a plain copy, and blending takes SDL's fast path. Pictures come
// from the rasterizer in RGBA byte order. Returns the surface given or its converted copy (freeing it).
SDL_Surface* InTargetLayout(SDL_Surface* surface) {
  if (!surface || surface->format->format == SDL_PIXELFORMAT_ARGB8888) return surface;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(surface);
  return argb;
}

bool AllOpaque(const SDL_Surface* argb) {
  for (int y = 0; y < argb->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 0xff) return false;
  }
  return true;
}

// Loads a picture: an SVG at `w` x `h` px, a PNG at its own size (w = 0) within the same limit as SVGs;
// an opaque one in `opaqueLayout` (the target's own, so it is copied onto it as it is, also when kept for
// the next run). Safe on any thread.
Raster Rasterize(const std::string& path, int w, int h, Uint32 opaqueLayout) {
  Raster r;
  if (w > 0) {
    if (SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb")) {
      r.surface = IMG_LoadSizedSVG_RW(file, w, h);
      SDL_RWclose(file);
    }
    if (!r.surface) r.note = IMG_GetError();
  } else {
    r.surface = LoadPng(path, kMaxRasterPx, &r.note);
  }
  r.surface = InTargetLayout(r.surface);
  if (!r.surface && r.note.empty()) r.note = SDL_GetError();
  r.opaque = r.surface && AllOpaque(r.surface);
  if (r.opaque && opaqueLayout != r.surface->format->format)
    if (SDL_Surface* same = SDL_ConvertSurfaceFormat(r.surface, opaqueLayout, 0)) {
      SDL_FreeSurface(r.surface);
      r.surface = same;
    }
  return r;
}

// The target px a rectangle drawn turned by `angle` degrees about `pivot` (inside it) may touch, with a
// margin for the filtering at its edges, within `view`; all of the view when it is not a number.
SDL_Rect Bounds(const SDL_FRect& r, SDL_FPoint pivot, float angle, const SDL_Rect& view) {
  float x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
  if (angle != 0) {
    // Both senses of turn: the box of either holds the drawn pixels whichever way the renderer turns.
    const float px = r.x + pivot.x, py = r.y + pivot.y;
    const float c = std::cos(angle * 3.14159265f / 180), s = std::sin(angle * 3.14159265f / 180);
    x0 = x1 = px;
    y0 = y1 = py;
    for (float sense : {1.0f, -1.0f})
      for (SDL_FPoint corner : {SDL_FPoint{r.x, r.y}, SDL_FPoint{r.x + r.w, r.y}, SDL_FPoint{r.x, r.y + r.h},
                                SDL_FPoint{r.x + r.w, r.y + r.h}}) {
        const float dx = corner.x - px, dy = corner.y - py;
        const float x = px + dx * c - sense * dy * s, y = py + sense * dx * s + dy * c;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  }
  if (!std::isfinite(x0 + x1 + y0 + y1) || std::max({std::fabs(x0), std::fabs(x1), std::fabs(y0), std::fabs(y1)}) > 1e8f)
    return view;
  constexpr int kMargin = 3;
  const int left = static_cast<int>(std::floor(x0)) - kMargin, top = static_cast<int>(std::floor(y0)) - kMargin;
  SDL_Rect b{left, top, static_cast<int>(std::ceil(x1)) + kMargin - left, static_cast<int>(std::ceil(y1)) + kMargin - top};
  SDL_Rect in{};
  return SDL_IntersectRect(&b, &view, &in) ? in : SDL_Rect{};
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// Joins rectangles that overlap, so that no pixel is drawn twice; past a handful, into one.
void Merge(std::vector<SDL_Rect>& rects) {
  constexpr size_t kMostRects = 12;
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects.size() && !joined; ++i)
      for (size_t j = i + 1; j < rects.size() && !joined; ++j)
        if (SDL_HasIntersection(&rects[i], &rects[j])) {
          SDL_UnionRect(&rects[i], &rects[j], &rects[i]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
  }
  if (rects.size() <= kMostRects) return;
  for (size_t i = 1; i < rects.size(); ++i) SDL_UnionRect(&rects[0], &rects[i], &rects[0]);
  rects.erase(rects.begin() + 1, rects.end());
}

struct WorldItem {
  int order;
  const SpriteRenderer* sprite;
  const ParticleSystem* particles;
};

struct CanvasItem {
  int canvasOrder, order;
  Object* object;
  const Canvas* canvas;
};

}  // namespace

Painter::Painter(SDL_Renderer* renderer, LargePictures large, Redraw redraw, SDL_Surface* pixels)
    : renderer_(renderer), large_(large), redraw_(redraw), surface_(pixels) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name) == "software";
  fontsReady_ = TTF_Init() == 0;
  if (!fontsReady_) LogWarning(std::string("BACKEND: no text drawing: ") + TTF_GetError());
  if (fontsReady_ && large_ == LargePictures::InBackground)
    for (int script : {0, 1})
      fontSearch_[script] = std::async(std::launch::async, [script] { return FindFontFile(kFonts[script]); });
}

Painter::~Painter() {
  for (auto& [key, c] : textures_) {
    if (c.rasterizing) {
      std::lock_guard lock(c.rasterizing->mutex);
      c.rasterizing->abandoned = true;
      if (c.rasterizing->done && c.rasterizing->raster.surface) SDL_FreeSurface(c.rasterizing->raster.surface);
    }
    if (c.texture) SDL_DestroyTexture(c.texture);
  }
  for (auto& [px, f] : fonts_) TTF_CloseFont(f);
  if (fontsReady_) TTF_Quit();
}

bool Painter::Command::Opaque() const { return color.a == 255 && (!cached || cached->opaque); }

bool Painter::Command::Resampled() const {
  if (!cached) return false;
  int w = quad.source.w, h = quad.source.h;
  if (w <= 0 && SDL_QueryTexture(cached->texture, nullptr, nullptr, &w, &h) != 0) return true;
  // SDL copies a texture unstretched when the destination's whole px (truncated) match its size.
  return quad.angle != 0 || quad.flip != SDL_FLIP_NONE || static_cast<int>(quad.rect.w) != w ||
         static_cast<int>(quad.rect.h) != h;
}

Uint32 Painter::OpaqueLayout() const {
  const SDL_Surface* pixels = SoftwarePixels();
  return pixels ? pixels->format->format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

SDL_Surface* Painter::SoftwarePixels() const {
  if (!software_) return nullptr;
  SDL_Window* window = surface_ ? nullptr : SDL_RenderGetWindow(renderer_);
  SDL_Surface* pixels = surface_ ? surface_ : window ? SDL_GetWindowSurface(window) : nullptr;
  return CanDrawInto(pixels) ? pixels : nullptr;
}

bool Painter::Placed(const Command& c) const {
  return pixels_ && c.cached && !c.cached->premultiplied.empty() && c.quad.source.w <= 0 && c.Resampled();
}

bool Painter::Drawn::Same(const Drawn& o) const {
  const Quad &a = quad, &b = o.quad;
  return cached == o.cached && texture == o.texture && a.rect.x == b.rect.x && a.rect.y == b.rect.y &&
         a.rect.w == b.rect.w && a.rect.h == b.rect.h && a.pivot.x == b.pivot.x && a.pivot.y == b.pivot.y &&
         a.angle == b.angle && a.flip == b.flip && SDL_RectEquals(&a.source, &b.source) && color.r == o.color.r &&
         color.g == o.color.g && color.b == o.color.b && color.a == o.color.a;
}

std::optional<std::vector<SDL_Rect>> Painter::Changes(const std::vector<Drawn>& before, const std::vector<Drawn>& now,
                                                      const SDL_Rect& view) {
  // Commands alike at both ends draw the same; between them every command that differs may have
  // changed the pixels under its old and its new place. When as many commands are left on both sides
  // they pair up and only the pairs that differ count.
  size_t head = 0;
  while (head < before.size() && head < now.size() && before[head].Same(now[head])) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < now.size() - head &&
         before[before.size() - 1 - tail].Same(now[now.size() - 1 - tail]))
    ++tail;
  const size_t gone = before.size() - head - tail, come = now.size() - head - tail;
  std::vector<SDL_Rect> rects;
  for (size_t k = 0; k < std::max(gone, come); ++k) {
    if (gone == come && before[head + k].Same(now[head + k])) continue;
    for (const SDL_Rect* r : {k < gone ? &before[head + k].bounds : nullptr, k < come ? &now[head + k].bounds : nullptr})
      if (r && !SDL_RectEmpty(r)) rects.push_back(*r);
  }
  // A resampled command is only drawn whole (see Command::Resampled): a rectangle that touches one takes
  // it in, which may touch others, until nothing grows.
  for (bool grew = true; grew;) {
    grew = false;
    Merge(rects);
    for (SDL_Rect& r : rects)
      for (const Drawn& d : now)
        if (d.resampled && SDL_HasIntersection(&d.bounds, &r) && !Contains(r, d.bounds)) {
          SDL_UnionRect(&r, &d.bounds, &r);
          grew = true;
        }
  }
  long area = 0;
  for (const SDL_Rect& r : rects) area += static_cast<long>(r.w) * r.h;
  if (area * 2 > static_cast<long>(view.w) * view.h) return std::nullopt;
  return rects;
}

bool Painter::Command::Covers(const SDL_Rect& view) const {
  const SDL_FRect& r = quad.rect;
  return quad.angle == 0 && r.x <= view.x && r.y <= view.y && r.x + r.w >= view.x + view.w &&
         r.y + r.h >= view.y + view.h;
}

bool Painter::Draw(Engine& engine, const Letterbox& box, Vec2 target) {
  ++frame_;
  waiting_ = false;
  pixels_ = SoftwarePixels();
  viewScale_ = box.scale > 0 && std::isfinite(box.scale) ? box.scale : 1;
  const int tw = static_cast<int>(target.x), th = static_cast<int>(target.y);
  SDL_Rect all{0, 0, tw, th};
  SDL_Rect view{static_cast<int>(std::lround(box.offset.x)), static_cast<int>(std::lround(box.offset.y)),
                static_cast<int>(std::lround(box.design.x * box.scale)),
                static_cast<int>(std::lround(box.design.y * box.scale))};
  SDL_IntersectRect(&view, &all, &view);
  commands_.clear();
  FillRect({static_cast<float>(view.x), static_cast<float>(view.y), static_cast<float>(view.w),
            static_cast<float>(view.h)}, kBarColor);  // what shows where nothing is drawn
  DrawWorld(engine, box);
  DrawCanvases(engine, box);
  DrawFocusRing(engine, box);
  PremultiplyListed();
  // What an opaque picture or fill over the whole view hides is not drawn at all.
  size_t first = 0;
  for (size_t i = commands_.size(); i-- > 0;)
    if (commands_[i].Opaque() && commands_[i].Covers(view)) {
      first = i;
      break;
    }
  std::vector<Drawn> now;
  now.reserve(commands_.size() - first);
  for (size_t i = first; i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    now.push_back({c.cached, c.cached ? c.cached->texture : nullptr, c.quad, c.color,
                   Bounds(c.quad.rect, c.quad.pivot, c.quad.angle, view), c.Resampled() && !Placed(c)});
  }
  const bool sameTarget = drawnValid_ && SDL_RectEquals(&all, &drawnAll_) && SDL_RectEquals(&view, &drawnView_);
  if (sameTarget && std::equal(now.begin(), now.end(), drawn_.begin(), drawn_.end(),
                               [](const Drawn& a, const Drawn& b) { return a.Same(b); }))
    return false;
  std::optional<std::vector<SDL_Rect>> changes;
  if (sameTarget && redraw_ == Redraw::Changes) changes = Changes(drawn_, now, view);
  drawn_ = std::move(now);
  drawnAll_ = all;
  drawnView_ = view;
  drawnValid_ = true;
  changed_.clear();
  if (changes) {
    if (changes->empty()) return false;  // all that changed lies outside the view
    // Each rectangle again from the opaque command under the whole view, so its pixels come out as in a
    // whole frame: every command there, in order, clipped to it.
    changed_ = std::move(*changes);
    for (const SDL_Rect& r : changed_) ExecuteWithin(r, first, first, true);
    SDL_RenderSetClipRect(renderer_, nullptr);
    EvictUnused();
    return true;
  }

  // The bars around the view, then the view's commands clipped to it.
  SDL_RenderSetClipRect(renderer_, nullptr);
  const SDL_Color bar{Byte(kBarColor.r), Byte(kBarColor.g), Byte(kBarColor.b), 255};
  const int right = view.x + view.w, bottom = view.y + view.h;
  for (SDL_Rect r : {SDL_Rect{0, 0, tw, view.y}, SDL_Rect{0, bottom, tw, th - bottom}, SDL_Rect{0, view.y, view.x, view.h},
                     SDL_Rect{right, view.y, tw - right, view.h}})
    if (r.w > 0 && r.h > 0)
      Execute({nullptr, {{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)}}, bar});
  // A plain fill under everything over the whole target is a clear, which renderers do much faster
  // (a software OpenGL fills a window-sized rectangle pixel by pixel).
  const Command& under = commands_[first];
  size_t from = first;
  if (SDL_RectEquals(&view, &all) && !under.cached && under.Opaque() && under.Covers(view)) {
    SDL_SetRenderDrawColor(renderer_, under.color.r, under.color.g, under.color.b, 255);
    SDL_RenderClear(renderer_);
    ++from;
  }
  ExecuteWithin(view, from, first, false);
  SDL_RenderSetClipRect(renderer_, nullptr);
  EvictUnused();
  return true;
}

void Painter::ExecuteWithin(const SDL_Rect& clip, size_t from, size_t first, bool touching) {
  SDL_RenderSetClipRect(renderer_, &clip);
  std::vector<size_t> list;
  for (size_t i = from; i < commands_.size(); ++i)
    if (!touching || SDL_HasIntersection(&drawn_[i - first].bounds, &clip)) list.push_back(i);
  // The covers of the pictures the own pass draws, the last one's first; a command leaves out the px of
  // those after it. Only for the changed rectangles of a frame: a whole frame (the first one) does not
  // wait for the pictures' solid polygons to be found.
  std::vector<Cover> covers;
  std::vector<size_t> coversAfter(list.size());
  if (pixels_ && touching) {
    covers.reserve(list.size());
    for (size_t k = list.size(); k-- > 0;) {
      const Command& c = commands_[list[k]];
      coversAfter[k] = covers.size();
      if (!Placed(c) || c.color.a != 255) continue;
      covers.emplace_back(c.cached->premultiplied, Placement{c.quad.rect, c.quad.pivot, c.quad.angle, c.quad.flip, c.color}, clip);
      if (covers.back().empty()) covers.pop_back();
    }
  }
  std::vector<const Cover*> over;
  over.reserve(covers.size());
  for (const Cover& cover : covers) over.push_back(&cover);
  for (size_t k = 0; k < list.size(); ++k) Execute(commands_[list[k]], std::span<const Cover* const>(over).first(coversAfter[k]));
}

void Painter::DrawWorld(Engine& engine, const Letterbox& box) {
  Camera* camera = engine.mainCamera();
  if (!camera) return;
  FillRect({box.offset.x, box.offset.y, box.design.x * box.scale, box.design.y * box.scale}, camera->background());
  std::vector<WorldItem> items;
  for (Object* o : engine.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    if (auto* r = o->GetComponent<SpriteRenderer>(); r && r->sprite()) items.push_back({r->sortingOrder(), r, nullptr});
    if (auto* p = o->GetComponent<ParticleSystem>(); p && p->sprite()) items.push_back({p->sortingOrder(), nullptr, p});
  }
  std::stable_sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) { return a.order < b.order; });

  Vec3 eye = camera->object().position();
  // The camera's height fills the design height; in portrait the view is narrower, not smaller.
  float ppu = box.design.y / (2 * camera->orthographicSize());
  for (const WorldItem& item : items) {
    if (item.sprite) {
      const Object& o = item.sprite->object();
      const Sprite& s = *item.sprite->sprite();
      Vec3 scale = o.lossyScale();
      DrawWorldSprite(s, o.position(), o.rotation(),
                      {s.width / kPixelsPerUnit * scale.x, s.height / kPixelsPerUnit * scale.y},
                      item.sprite->pivot(), item.sprite->color(), eye, ppu, box);
    } else {
      const Sprite& s = *item.particles->sprite();
      for (const Particle& p : item.particles->particles())
        DrawWorldSprite(s, {p.position.x, p.position.y, 0}, 0, {p.size, p.size}, {0.5f, 0.5f}, {1, 1, 1, p.alpha},
                        eye, ppu, box);
    }
  }
}

void Painter::DrawWorldSprite(const Sprite& sprite, Vec3 position, float rotation, Vec2 size, Vec2 pivot,
                              Color color, Vec3 camera, float pixelsPerUnit, const Letterbox& box) {
  float w = std::fabs(size.x) * pixelsPerUnit * box.scale;
  float h = std::fabs(size.y) * pixelsPerUnit * box.scale;
  if (w < 0.5f || h < 0.5f || color.a <= 0) return;
  const Cached* texture = SpriteTexture(sprite, w, h);
  if (!texture) return;
  Vec2 at = box.DesignToWindow({(position.x - camera.x) * pixelsPerUnit + box.design.x / 2,
                                (position.y - camera.y) * pixelsPerUnit + box.design.y / 2});
  // A negative scale mirrors the picture, and its pivot with it.
  float px = size.x < 0 ? 1 - pivot.x : pivot.x;
  float py = size.y < 0 ? 1 - pivot.y : pivot.y;
  Quad q;
  q.pivot = {px * w, (1 - py) * h};
  q.rect = {at.x - q.pivot.x, at.y - q.pivot.y, w, h};
  q.angle = -rotation;  // counter-clockwise in the world, y down on the target
  q.flip = static_cast<SDL_RendererFlip>((size.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (size.y < 0 ? SDL_FLIP_VERTICAL : 0));
  DrawTexture(texture, q, color);
}

void Painter::DrawCanvases(Engine& engine, const Letterbox& box) {
  std::vector<CanvasItem> items;
  for (Object* o : engine.AllObjects()) {
    if (!o->activeInHierarchy()) continue;
    Canvas* canvas = CanvasOf(*o);
    if (!canvas) continue;
    int order = 0;
    if (auto* image = o->GetComponent<Image>()) order = image->sortingOrder();
    else if (auto* text = o->GetComponent<Text>()) order = text->sortingOrder();
    else if (!o->GetComponent<Slider>()) continue;
    items.push_back({canvas->sortingOrder(), order, o, canvas});
  }
  std::stable_sort(items.begin(), items.end(), [](const CanvasItem& a, const CanvasItem& b) {
    return a.canvasOrder != b.canvasOrder ? a.canvasOrder < b.canvasOrder : a.order < b.order;
  });

  auto toWindow = [&](const ScreenRect& r) {
    Vec2 topLeft = box.DesignToWindow({r.x, r.y + r.height});
    return SDL_FRect{topLeft.x, topLeft.y, r.width * box.scale, r.height * box.scale};
  };
  for (const CanvasItem& item : items) {
    const Object& o = *item.object;
    CanvasPlacement place = PlaceOnCanvas(o, *item.canvas, box.design);
    float shown = 1;
    if (auto* fade = item.canvas->object().GetComponent<FadeIn>(); fade && fade->enabled()) shown = fade->Amount();
    if (shown <= 0) continue;
    if (shown < 1) place.scale = {place.scale.x * (kArriveFrom + (1 - kArriveFrom) * shown),
                                  place.scale.y * (kArriveFrom + (1 - kArriveFrom) * shown)};
    if (auto* image = o.GetComponent<Image>()) {
      SDL_FRect rect = toWindow(ImageRect(*image, place));
      Color color = image->color();
      color.a *= shown;
      if (auto* button = o.GetComponent<Button>(); button && !button->interactable())
        color = {color.r * kDisabledTint, color.g * kDisabledTint, color.b * kDisabledTint, color.a};
      else if (button && button->pressed() && !button->hasPressedSprite())
        rect = {rect.x + rect.w * (1 - kPressedSquash) / 2, rect.y + rect.h * (1 - kPressedSquash) / 2,
                rect.w * kPressedSquash, rect.h * kPressedSquash};
      if (rect.w >= 0.5f && rect.h >= 0.5f && color.a > 0) {
        if (!image->sprite()) {
          FillRect(rect, color);  // an Image without a picture is a plain tinted rectangle
        } else if (const Cached* texture = SpriteTexture(*image->sprite(), rect.w, rect.h)) {
          Quad q;
          q.rect = rect;
          q.flip = static_cast<SDL_RendererFlip>((place.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                                                 (place.scale.y < 0 ? SDL_FLIP_VERTICAL : 0));
          DrawTexture(texture, q, color);
        }
      }
    }
    if (auto* slider = o.GetComponent<Slider>()) {
      ScreenRect bar{place.center.x - 200 * std::fabs(place.scale.x), place.center.y - 20 * std::fabs(place.scale.y),
                     400 * std::fabs(place.scale.x), 40 * std::fabs(place.scale.y)};
      if (auto* image = o.GetComponent<Image>()) bar = ImageRect(*image, place);
      float range = slider->maxValue() - slider->minValue();
      float filled = range > 0 ? (slider->value() - slider->minValue()) / range : 0;
      SDL_FRect track = toWindow(bar);
      if (const SpritePtr& fill = slider->fillSprite()) {
        // The picture shows from the left edge up to the value, over the Image's empty outline.
        const Cached* texture = filled > 0 ? SpriteTexture(*fill, track.w, track.h) : nullptr;
        int tw = 0, th = 0;
        if (texture && SDL_QueryTexture(texture->texture, nullptr, nullptr, &tw, &th) == 0) {
          Quad q;
          q.source = {0, 0, static_cast<int>(std::lround(tw * filled)), th};
          q.rect = {track.x, track.y, track.w * filled, track.h};
          DrawTexture(texture, q, {1, 1, 1, 1});
        }
      } else {
        FillRect(track, {0.2f, 0.2f, 0.25f, 0.6f});
        FillRect({track.x, track.y, track.w * filled, track.h}, {1, 0.85f, 0.3f, 1});
      }
      if (const SpritePtr& knob = slider->handleSprite()) {
        const float size = track.h * 1.6f;
        if (const Cached* texture = SpriteTexture(*knob, size, size)) {
          Quad q;
          q.rect = {track.x + track.w * filled - size / 2, track.y + (track.h - size) / 2, size, size};
          DrawTexture(texture, q, {1, 1, 1, 1});
        }
      }
    }
    if (auto* text = o.GetComponent<Text>(); text && !text->text().empty())
      DrawText(text->text(), text->fontSize() * std::fabs(place.scale.y) * box.scale, box.DesignToWindow(place.center),
               {text->color().r, text->color().g, text->color().b, text->color().a * shown});
  }
}

void Painter::DrawFocusRing(Engine& engine, const Letterbox& box) {
  const KeyFocus& focus = engine.focus();
  if (!focus.Ringed()) return;
  // Kept on the screen, so a button at its edge shows the whole ring.
  ScreenRect ring = focus.RingRect();
  const float x0 = std::max(ring.x, kRingDark), y0 = std::max(ring.y, kRingDark);
  const float x1 = std::min(ring.x + ring.width, box.design.x - kRingDark);
  const float y1 = std::min(ring.y + ring.height, box.design.y - kRingDark);
  ring = {x0, y0, x1 - x0, y1 - y0};
  // A bright band between two dark ones, clear on light and dark pictures alike.
  auto frame = [&](float outside, float thickness, Color color) {
    const ScreenRect r{ring.x - outside, ring.y - outside, ring.width + 2 * outside, ring.height + 2 * outside};
    const Vec2 topLeft = box.DesignToWindow({r.x, r.y + r.height});
    const float w = r.width * box.scale, h = r.height * box.scale, t = thickness * box.scale;
    FillRect({topLeft.x, topLeft.y, w, t}, color);
    FillRect({topLeft.x, topLeft.y + h - t, w, t}, color);
    FillRect({topLeft.x, topLeft.y + t, t, h - 2 * t}, color);
    FillRect({topLeft.x + w - t, topLeft.y + t, t, h - 2 * t}, color);
  };
  frame(kRingDark, kRingBright + 2 * kRingDark, {0.1f, 0.08f, 0.3f, 1});
  frame(0, kRingBright, {1, 0.84f, 0, 1});
}

void Painter::DrawTexture(const Cached* cached, const Quad& q, Color color) {
  commands_.push_back({cached, q, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}});
}

void Painter::DrawPage(const std::vector<std::string>& lines, Vec2 target) {
  pixels_ = SoftwarePixels();
  commands_.clear();
  FillRect({0, 0, target.x, target.y}, {0.98f, 0.96f, 0.93f, 1});
  float px = std::max(14.0f, target.y / 24);
  float y = target.y * 0.3f;
  for (size_t i = 0; i < lines.size(); ++i) {
    float size = i == 0 ? px * 1.6f : px;
    if (!lines[i].empty())
      DrawText(lines[i], size, {target.x / 2, y}, i == 0 ? Color{0.55f, 0.12f, 0.1f, 1} : Color{0.17f, 0.14f, 0.25f, 1});
    y += size * (i == 0 ? 2.2f : 1.6f);
  }
  for (const Command& c : commands_) Execute(c);
  commands_.clear();
}

void Painter::DrawBanner(const std::string& text, Vec2 target) {
  pixels_ = SoftwarePixels();
  commands_.clear();
  float px = std::max(12.0f, target.y / 36);
  FillRect({0, 0, target.x, px * 2}, {1.0f, 0.93f, 0.6f, 1});
  DrawText(text, px, {target.x / 2 + px, px}, {0.3f, 0.18f, 0.05f, 1});
  for (const Command& c : commands_) Execute(c);
  commands_.clear();
  // A warning sign at the start of the strip: it says "something is wrong" to those who cannot read it.
  const SDL_Color orange{235, 120, 20, 255};
  const float side = px * 1.7f, left = px * 0.5f, top = px * 0.15f;
  const SDL_Vertex sign[3] = {{{left + side / 2, top}, orange, {0, 0}},
                              {{left + side, top + side}, orange, {0, 0}},
                              {{left, top + side}, orange, {0, 0}}};
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, nullptr, sign, 3, nullptr, 0);
  DrawText("!", px * 1.1f, {left + side / 2, top + side * 0.62f}, {1, 1, 1, 1});
  for (const Command& c : commands_) Execute(c);
  commands_.clear();
}

void Painter::FillRect(const SDL_FRect& rect, Color color) {
  Quad q;
  q.rect = rect;
  commands_.push_back({nullptr, q, {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)}});
}

bool Painter::CropToTarget(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& rect, SDL_Rect* from,
                           SDL_FRect* to) const {
  // The software renderer stretches a tinted picture into a surface of its whole drawn size before
  // clipping it: a picture drawn far larger than the window (a 16,000 px tile) cost a gigabyte. Only the
  // part inside the target is drawn, from the texels that land there.
  int tw = 0, th = 0, ww = 0, wh = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_GetRendererOutputSize(renderer_, &ww, &wh);
  *from = source ? *source : SDL_Rect{0, 0, tw, th};
  *to = rect;
  if (rect.w <= 0 || rect.h <= 0 || from->w <= 0 || from->h <= 0) return false;
  const float kx = from->w / rect.w, ky = from->h / rect.h;
  const float x0 = std::max(rect.x, 0.0f), y0 = std::max(rect.y, 0.0f);
  const float x1 = std::min(rect.x + rect.w, static_cast<float>(ww)), y1 = std::min(rect.y + rect.h, static_cast<float>(wh));
  if (x1 <= x0 || y1 <= y0) return false;
  if (x0 == rect.x && y0 == rect.y && x1 == rect.x + rect.w && y1 == rect.y + rect.h) return true;
  // Whole texels, and the drawn rectangle they map to exactly, so the picture does not shift.
  const int sx0 = static_cast<int>(std::floor((x0 - rect.x) * kx)), sy0 = static_cast<int>(std::floor((y0 - rect.y) * ky));
  const int sx1 = std::min(from->w, static_cast<int>(std::ceil((x1 - rect.x) * kx)));
  const int sy1 = std::min(from->h, static_cast<int>(std::ceil((y1 - rect.y) * ky)));
  *to = {rect.x + sx0 / kx, rect.y + sy0 / ky, (sx1 - sx0) / kx, (sy1 - sy0) / ky};
  *from = {from->x + sx0, from->y + sy0, sx1 - sx0, sy1 - sy0};
  return from->w > 0 && from->h > 0;
}

bool Painter::CopyOpaque(const Command& c, std::span<const Cover* const> over) {
  const Quad& q = c.quad;
  if (!pixels_ || !c.cached || !c.cached->readable || !c.Opaque() || c.color.r != 255 || c.color.g != 255 ||
      c.color.b != 255 || q.angle != 0 || q.flip != SDL_FLIP_NONE || c.Resampled())
    return false;
  SDL_Texture* texture = c.cached->texture;
  SDL_Rect from{};
  SDL_FRect to{};
  if (!CropToTarget(texture, q.source.w > 0 ? &q.source : nullptr, q.rect, &from, &to)) return true;
  // SDL's software renderer copies px for px when the rectangle's whole px (truncated) match the source.
  const SDL_Rect at{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w), static_cast<int>(to.h)};
  if (at.w != from.w || at.h != from.h) return false;
  SDL_Rect clip{0, 0, pixels_->w, pixels_->h}, area{};
  if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
  SDL_Rect inTarget{0, 0, pixels_->w, pixels_->h};
  if (!SDL_IntersectRect(&clip, &inTarget, &clip) || !SDL_IntersectRect(&at, &clip, &area)) return true;
  void* texels = nullptr;
  int pitch = 0;
  SDL_RenderFlush(renderer_);
  if (SDL_LockTexture(texture, &from, &texels, &pitch) != 0) return false;
  for (int y = area.y; y < area.y + area.h; ++y) {
    const auto* source = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(texels) + (y - at.y) * pitch);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels_->pixels) + y * pixels_->pitch);
    ForEachUncovered(y, area.x, area.x + area.w, over, [&](int a, int b) {
      std::memcpy(row + a, source + (a - at.x), static_cast<size_t>(b - a) * sizeof(uint32_t));
    });
  }
  SDL_UnlockTexture(texture);
  return true;
}

void Painter::Execute(const Command& c, std::span<const Cover* const> over) {
  // Blending reads every covered pixel back; opaque pictures and fills just overwrite them.
  const SDL_BlendMode blend = c.Opaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  const Quad& q = c.quad;
  if (!c.cached) {
    SDL_SetRenderDrawBlendMode(renderer_, blend);
    SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
    SDL_RenderFillRectF(renderer_, &q.rect);
    return;
  }
  if (Placed(c)) {
    // SDL's software renderer would stretch, turn and blend the picture through new surfaces, and a
    // stretch drawn in part would differ from it drawn whole; it is drawn here in one pass over the px it
    // covers, after what SDL has queued.
    SDL_RenderFlush(renderer_);
    SDL_Rect clip{0, 0, pixels_->w, pixels_->h};
    if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
    DrawPlaced(c.cached->premultiplied, {q.rect, q.pivot, q.angle, q.flip, c.color}, pixels_, clip, RowLoop::kFastest, over);
    return;
  }
  // A background under a dancing character is mostly hidden by it: only the rest is copied.
  if (CopyOpaque(c, over)) return;
  SDL_Texture* texture = c.cached->texture;
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureColorMod(texture, c.color.r, c.color.g, c.color.b);
  SDL_SetTextureAlphaMod(texture, c.color.a);
  // The plain copy is much cheaper in the software renderer than a rotated one.
  const SDL_Rect* source = q.source.w > 0 ? &q.source : nullptr;
  if (q.angle == 0 && q.flip == SDL_FLIP_NONE) {
    SDL_Rect from{};
    SDL_FRect to{};
    if (CropToTarget(texture, source, q.rect, &from, &to)) SDL_RenderCopyF(renderer_, texture, &from, &to);
  } else
    SDL_RenderCopyExF(renderer_, texture, source, &q.rect, q.angle, &q.pivot, q.flip);
}

void Painter::DrawText(const std::string& text, float px, Vec2 center, Color color) {
  int size = static_cast<int>(std::lround(px));
  if (size < 1 || color.a <= 0) return;
  // Texts set from code are bounded here as scene texts are at load: a huge one would take seconds to lay out.
  size = std::min(size, kLargestTextPx);
  if (text.size() > Text::kLongestText) {
    if (!longTextWarned_) LogWarning("BACKEND: a text of " + std::to_string(text.size()) + " bytes is not drawn (at most " +
                                     std::to_string(Text::kLongestText) + ")");
    longTextWarned_ = true;
    return;
  }
  std::string key = text + "@" + std::to_string(size);
  auto it = textures_.find(key);
  if (it == textures_.end()) {
    bool arabic = HasArabic(text);
    SDL_Surface* surface = nullptr;
    if (TTF_Font* font = Font(size, arabic)) {
      TTF_SetFontDirection(font, arabic ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
      TTF_SetFontScriptName(font, arabic ? "Arab" : "Latn");
      TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
      // White, tinted at draw time, so one texture serves every colour.
      const std::string laid = arabic ? LeftToRightRunsTurned(text) : text;
      surface = RenderLines(font, laid);
    } else {
      // Without a font the labels still show, the parental gate's question and numbers above all.
      surface = RenderStrokeText(text, size);
    }
    Cached c;
    c.texture = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    c.width = surface ? surface->w : 0;
    c.height = surface ? surface->h : 0;
    if (surface) SDL_FreeSurface(surface);
    if (!c.texture) LogWarning("BACKEND: cannot draw the text '" + text.substr(0, 40) + "': " + TTF_GetError());
    // A failure is remembered too, so it is not laid out again every frame.
    it = textures_.emplace(key, std::move(c)).first;
  }
  it->second.lastUsed = frame_;
  if (!it->second.texture) return;
  Quad q;
  q.rect = {center.x - it->second.width / 2.0f, center.y - it->second.height / 2.0f,
            static_cast<float>(it->second.width), static_cast<float>(it->second.height)};
  DrawTexture(&it->second, q, color);
}

const Painter::Cached* Painter::SpriteTexture(const Sprite& sprite, float w, float h) {
  bool svg = sprite.path.ends_with(".svg");
  int rw = 0, rh = 0;  // 0: a PNG at its own size
  if (svg && sprite.width > 0 && sprite.height > 0) {
    // Steps of the view's own scale: on a view drawn smaller or larger than the design, a picture at a
    // step (most are, at their scene size) is rasterized at exactly the px it covers, so it is copied
    // unstretched, sharper, and can be drawn again in part (see Command::Resampled).
    const float drawn = std::max(w / sprite.width, h / sprite.height);
    const float scale = viewScale_ * RasterScale(drawn / viewScale_);
    if (viewScale_ != 1 && std::fabs(drawn - scale) <= scale * 1e-4f) {
      rw = std::clamp(static_cast<int>(w), 1, kMaxRasterPx);
      rh = std::clamp(static_cast<int>(h), 1, kMaxRasterPx);
    } else {
      rw = std::clamp(static_cast<int>(std::ceil(sprite.width * scale)), 1, kMaxRasterPx);
      rh = std::clamp(static_cast<int>(std::ceil(sprite.height * scale)), 1, kMaxRasterPx);
    }
  }
  std::string key = sprite.path + "@" + std::to_string(rw) + "x" + std::to_string(rh);
  if (!svg) {
    // A PNG may be one the app writes again (the camera's picture, shown as it is shared): a new version
    // of the file is a new picture.
    std::error_code ec;
    // The tick count's type differs between standard libraries (a 128-bit integer in some).
    auto ticks = std::filesystem::last_write_time(sprite.path, ec).time_since_epoch().count();
    key += "@" + std::to_string(static_cast<long long>(ticks));
  }
  auto it = textures_.find(key);
  // A picture sent to a worker this frame is never in this frame, however fast the worker is: what a
  // frame shows does not hang on the threads' timing.
  bool sentNow = false;
  if (it == textures_.end()) {
    it = textures_.emplace(key, Cached{}).first;
    Cached& c = it->second;
    c.width = rw;
    c.height = rh;
    const bool large = large_ == LargePictures::InBackground && rw * rh >= kBackgroundRasterPixels;
    KeptPicture kept;
    // Whatever a window rasterized before comes back from its cache, so a start draws no picture again.
    if (cache_ && rw > 0) kept = cache_->Load(sprite.path, rw, rh);
    if (kept.surface() && (c.texture = PictureTexture(kept.surface(), kept.opaque(), &c.readable))) {
      c.opaque = kept.opaque();
      if (software_ && !c.opaque) c.kept = std::move(kept);
    } else if (large) {
      sentNow = true;
      c.rasterizing = std::make_shared<RasterJob>();
      std::thread([job = c.rasterizing, cache = cache_, ready = pictureReady_, path = sprite.path, rw, rh,
                   layout = OpaqueLayout()] {
        Raster raster = Rasterize(path, rw, rh, layout);
        if (cache && raster.surface && raster.note.empty()) cache->Save(path, rw, rh, raster.surface, raster.opaque);
        std::lock_guard lock(job->mutex);
        if (job->abandoned) {
          if (raster.surface) SDL_FreeSurface(raster.surface);
          return;
        }
        job->raster = raster;
        job->done = true;
        if (ready && *ready) (*ready)();
      }).detach();
    } else {
      Raster raster = Rasterize(sprite.path, rw, rh, OpaqueLayout());
      if (cache_ && rw > 0 && raster.surface && raster.note.empty()) {
        // Written by a worker: files are no work for the frame.
        if (SDL_Surface* copy = SDL_DuplicateSurface(raster.surface))
          std::thread([cache = cache_, copy, path = sprite.path, rw, rh, opaque = raster.opaque] {
            cache->Save(path, rw, rh, copy, opaque);
            SDL_FreeSurface(copy);
          }).detach();
      }
      Upload(c, raster, sprite.path);
    }
  }
  Cached& c = it->second;
  c.lastUsed = frame_;
  if (c.rasterizing) {
    std::unique_lock lock(c.rasterizing->mutex);
    if (sentNow || !c.rasterizing->done) {
      waiting_ = true;
      return nullptr;
    }
    Raster raster = c.rasterizing->raster;
    lock.unlock();
    c.rasterizing.reset();
    Upload(c, raster, sprite.path);
  }
  return c.texture ? &c : nullptr;
}

SDL_Texture* Painter::PictureTexture(SDL_Surface* surface, bool opaque, bool* readable) {
  *readable = false;
  // An opaque picture in the layout of a software renderer's pixels (a window's have no alpha) is copied
  // onto them as it is, instead of px by px; its texture can be locked (a software texture's lock hands
  // out its own px), so that the painter copies only the px nothing drawn later hides.
  SDL_Surface* pixels = opaque ? SoftwarePixels() : nullptr;
  SDL_Surface* same = pixels && pixels->format->format != surface->format->format
                          ? SDL_ConvertSurfaceFormat(surface, pixels->format->format, 0)
                          : nullptr;
  SDL_Surface* from = same ? same : surface;
  SDL_Texture* texture = nullptr;
  if (pixels && from->format->format == pixels->format->format &&
      (texture = SDL_CreateTexture(renderer_, from->format->format, SDL_TEXTUREACCESS_STREAMING, from->w, from->h))) {
    if (SDL_UpdateTexture(texture, nullptr, from->pixels, from->pitch) == 0) {
      *readable = true;
    } else {
      SDL_DestroyTexture(texture);
      texture = nullptr;
    }
  }
  if (!texture) texture = SDL_CreateTextureFromSurface(renderer_, from);
  if (same) SDL_FreeSurface(same);
  return texture;
}

void Painter::Upload(Cached& c, Raster raster, const std::string& path) {
  c.texture = raster.surface ? PictureTexture(raster.surface, raster.opaque, &c.readable) : nullptr;
  c.opaque = raster.opaque;
  // Opaque pictures (backgrounds, the largest) are copied as they are, not turned: they keep no pixels.
  if (software_ && c.texture && !c.opaque)
    c.unpremultiplied = std::shared_ptr<SDL_Surface>(std::exchange(raster.surface, nullptr), SDL_FreeSurface);
  if (raster.surface) SDL_FreeSurface(raster.surface);
  // A failed picture stays remembered as missing, so the warning and the failed load happen once.
  if (!c.texture) LogWarning("BACKEND: cannot draw picture '" + path + "': " + (raster.note.empty() ? SDL_GetError() : raster.note));
  else if (!raster.note.empty()) LogWarning("BACKEND: picture '" + path + "' " + raster.note);
}

void Painter::PremultiplyListed() {
  // The pictures the frame draws resampled for the first time (see Placed): most pictures are only ever
  // copied as they are, and a frame of many new ones (a start) would make them one by one.
  std::vector<const Cached*> todo;
  if (pixels_)
    for (const Command& c : commands_)
      if (c.cached && (c.cached->kept.surface() || c.cached->unpremultiplied) && c.quad.source.w <= 0 && c.Resampled() &&
          std::find(todo.begin(), todo.end(), c.cached) == todo.end())
        todo.push_back(c.cached);
  if (todo.empty()) return;
  // Each picture on its own, so a few workers and this thread share them; the frame waits for all.
  std::atomic<size_t> next{0};
  const auto work = [&todo, &next] {
    for (size_t i; (i = next.fetch_add(1)) < todo.size();) {
      const Cached& c = *todo[i];
      c.premultiplied = Premultiply(c.kept.surface() ? c.kept.surface() : c.unpremultiplied.get());
    }
  };
  const size_t helpers = std::min<size_t>({todo.size() - 1, kPremultiplyHelpers,
                                           std::max(1u, std::thread::hardware_concurrency()) - 1});
  std::vector<std::thread> threads;
  for (size_t k = 0; k < helpers; ++k) threads.emplace_back(work);
  work();
  for (std::thread& t : threads) t.join();
  // Made once: a picture that cannot be premultiplied is copied by SDL instead.
  for (const Cached* c : todo) {
    c->kept = KeptPicture{};
    c->unpremultiplied.reset();
  }
}

TTF_Font* Painter::Font(int px, bool arabic) {
  if (!fontsReady_) return nullptr;
  int key = arabic ? -px : px;
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& file = FontFileFor(arabic ? 1 : 0);
  if (file.empty()) return nullptr;
  TTF_Font* font = TTF_OpenFont(file.c_str(), px);
  if (!font) {
    if (!fontWarned_)
      LogWarning("BACKEND: cannot open the font " + file + ": " + TTF_GetError() + "; texts are drawn in built-in letters");
    fontWarned_ = true;
    return nullptr;
  }
  fonts_[key] = font;
  return font;
}

const std::string& Painter::FontFileFor(int script) {
  if (fontLooked_[script]) return fontFiles_[script];
  fontLooked_[script] = true;
  const FontRequest& asked = kFonts[script];
  std::optional<FontFile> found = fontSearch_[script].valid() ? fontSearch_[script].get() : FindFontFile(asked);
  if (!found) {
    LogWarning(std::string("BACKEND: no font for ") + (script ? "Arabic" : "Latin") + " text: fontconfig finds neither " +
               asked.family + " nor a sans-serif face for '" + asked.language +
               "'; texts are drawn in built-in letters. Install " + kFontPackages[script] +
               " (bash tools/setup.sh), or use a build that bundles its fonts");
    return fontFiles_[script];
  }
  if (!found->asked)
    LogWarning(std::string("BACKEND: the font ") + asked.family + " is not installed; " + (script ? "Arabic" : "Latin") +
               " text is drawn in " + found->family + " instead. Install " + kFontPackages[script] +
               " (bash tools/setup.sh)");
  fontFiles_[script] = found->path;
  return fontFiles_[script];
}

void Painter::EvictUnused() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (frame_ - it->second.lastUsed > kEvictAfterFrames && !it->second.rasterizing) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng::backend
