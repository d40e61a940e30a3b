// SPDX-License-Identifier: MIT
// Pictures drawn turned, stretched and flipped straight into a software target: placed as SDL's own
// SDL_RenderCopyExF places them (the reference, drawn by SDL's software renderer with smoothing), the
// same px whether drawn whole or in parts, and px for px when drawn unturned at their own size.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "backend/placed_picture.h"

namespace {

using eng::backend::Cover;
using eng::backend::DrawPlaced;
using eng::backend::Premultiply;
using eng::backend::PremultipliedPicture;
using eng::backend::Placement;
using eng::backend::RowLoop;

constexpr int kSide = 240;                     // the target, square
constexpr uint32_t kBackground = 0xff28405au;  // opaque, as under every drawn picture

// A 64 x 40 picture, transparent outside an ellipse, its colours running across and down, with an
// opaque red block in its top-left corner: any wrong turn, flip or pivot moves colour far from its place.
SDL_Surface* Picture() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 40, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const float u = (x + 0.5f) / s->w * 2 - 1, v = (y + 0.5f) / s->h * 2 - 1;
      uint32_t px = 0;
      if (x < 14 && y < 10) px = 0xffe02020u;
      else if (u * u + v * v < 1) px = 0xff000000u | static_cast<uint32_t>(x * 4) << 8 | static_cast<uint32_t>(y * 6);
      else if (u * u + v * v < 1.15f) px = 0x80f0f0f0u;  // a half-transparent rim
      static_cast<uint32_t*>(s->pixels)[y * s->w + x] = px;
    }
  return s;
}

SDL_Surface* Target() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, kBackground);
  return s;
}

// The picture placed by SDL's software renderer, smoothed as the app asks.
SDL_Surface* ReferenceDrawing(SDL_Surface* picture, const Placement& p) {
  SDL_Surface* target = Target();
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureColorMod(t, p.color.r, p.color.g, p.color.b);
  SDL_SetTextureAlphaMod(t, p.color.a);
  SDL_RenderCopyExF(r, t, nullptr, &p.rect, p.angle, &p.pivot, p.flip);
  SDL_RenderPresent(r);
  SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  return target;
}

SDL_Surface* OwnDrawing(const PremultipliedPicture& kept, const Placement& p, const std::vector<SDL_Rect>& parts) {
  SDL_Surface* target = Target();
  for (const SDL_Rect& clip : parts) DrawPlaced(kept, p, target, clip);
  return target;
}

uint32_t At(const SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch)[x];
}

int ChannelsApart(uint32_t p, uint32_t q) {
  int most = 0;
  for (int shift : {0, 8, 16})
    most = std::max(most, std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff)));
  return most;
}

struct Difference {
  double mean = 0;  // per colour channel, over the px either drawn differs from the background
  int largest = 0;  // the most a channel differs
};

Difference Compare(const SDL_Surface* a, const SDL_Surface* b) {
  Difference d;
  long drawn = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const uint32_t p = At(a, x, y), q = At(b, x, y);
      drawn += p != kBackground || q != kBackground;
      for (int shift : {0, 8, 16})
        d.mean += std::abs(static_cast<int>((p >> shift) & 0xff) - static_cast<int>((q >> shift) & 0xff));
      d.largest = std::max(d.largest, ChannelsApart(p, q));
    }
  d.mean /= 3.0 * static_cast<double>(std::max(drawn, 1L));
  return d;
}

struct Case {
  const char* what;
  Placement placement;
};

const Case kCases[] = {
    {"unturned, its own size", {{40, 50, 64, 40}, {32, 20}, 0, SDL_FLIP_NONE}},
    {"stretched", {{30.5f, 20.25f, 150, 90}, {75, 45}, 0, SDL_FLIP_NONE}},
    {"a quarter turn about its centre", {{60, 80, 96, 60}, {48, 30}, 90, SDL_FLIP_NONE}},
    {"turned 30 degrees about its centre", {{60, 80, 96, 60}, {48, 30}, 30, SDL_FLIP_NONE}},
    {"turned -20 degrees about its bottom middle", {{70, 60, 96, 60}, {48, 60}, -20, SDL_FLIP_NONE}},
    {"turned 12 degrees about its top-left corner", {{80, 40, 110, 70}, {0, 0}, 12, SDL_FLIP_NONE}},
    {"turned 200 degrees, stretched tall", {{90, 30, 50, 150}, {25, 100}, 200, SDL_FLIP_NONE}},
    {"flipped across", {{40, 50, 128, 80}, {64, 40}, 0, SDL_FLIP_HORIZONTAL}},
    {"flipped upside down", {{40, 50, 128, 80}, {64, 40}, 0, SDL_FLIP_VERTICAL}},
    {"flipped across and turned 25 degrees", {{60, 70, 120, 75}, {30, 60}, 25, SDL_FLIP_HORIZONTAL}},
    {"flipped both ways and turned -40 degrees", {{60, 70, 120, 75}, {60, 37}, -40,
                                                  static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL)}},
    {"half seen past the target's edge", {{-40, 150, 128, 80}, {64, 40}, 15, SDL_FLIP_NONE}},
    {"tinted and half transparent", {{60, 80, 96, 60}, {48, 30}, 45, SDL_FLIP_NONE, {255, 200, 120, 128}}},
};

TEST(PlacedPicture, PlacesThePictureAsSdlsOwnTurnedCopyDoes) {
  SDL_Surface* picture = Picture();
  const PremultipliedPicture kept = Premultiply(picture);
  ASSERT_FALSE(kept.empty());
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* want = ReferenceDrawing(picture, c.placement);
    SDL_Surface* got = OwnDrawing(kept, c.placement, {{0, 0, kSide, kSide}});
    const Difference d = Compare(want, got);
    // Alike but at the edges: SDL places the picture at whole px and smooths straight colours (darker
    // edges). Turned the wrong way, about the wrong px or flipped wrongly, the mean is 20 to 70.
    EXPECT_LT(d.mean, 8.0) << "largest " << d.largest;
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
  }
  SDL_FreeSurface(picture);
}

TEST(PlacedPicture, DrawnInPartsGivesTheSamePxAsDrawnWhole) {
  SDL_Surface* picture = Picture();
  const PremultipliedPicture kept = Premultiply(picture);
  // Strips and tiles of odd sizes, which start the rows and columns at other px.
  std::vector<SDL_Rect> parts;
  for (int y = 0; y < kSide; y += 37)
    for (int x = 0; x < kSide; x += 53) parts.push_back({x, y, 53, 37});
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    SDL_Surface* whole = OwnDrawing(kept, c.placement, {{0, 0, kSide, kSide}});
    SDL_Surface* inParts = OwnDrawing(kept, c.placement, parts);
    EXPECT_EQ(Compare(whole, inParts).largest, 0);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(inParts);
  }
  SDL_FreeSurface(picture);
}

TEST(PlacedPicture, AnUnturnedPictureAtItsOwnSizeLandsPxForPx) {
  SDL_Surface* picture = Picture();
  const PremultipliedPicture kept = Premultiply(picture);
  SDL_Surface* got = OwnDrawing(kept, {{40, 50, 64, 40}, {0, 0}, 0, SDL_FLIP_NONE}, {{0, 0, kSide, kSide}});
  int largest = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const bool inside = x >= 40 && x < 104 && y >= 50 && y < 90;
      const uint32_t src = inside ? At(picture, x - 40, y - 50) : 0, a = src >> 24, out = At(got, x, y);
      for (int shift : {0, 8, 16}) {
        const int want = static_cast<int>((((src >> shift) & 0xff) * a + ((kBackground >> shift) & 0xff) * (255 - a)) / 255.0 + 0.5);
        largest = std::max(largest, std::abs(want - static_cast<int>((out >> shift) & 0xff)));
      }
    }
  EXPECT_LE(largest, 1);
  SDL_FreeSurface(got);
  SDL_FreeSurface(picture);
}

TEST(PlacedPicture, LoneOpaquePxAnywhereInThePictureAreDrawn) {
  // Transparent but for single px at its corners, edges and middle: nothing of it lies outside the
  // outline that decides which target px are visited.
  SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(picture, nullptr, 0);
  for (SDL_Point at : {SDL_Point{0, 0}, {39, 0}, {0, 29}, {39, 29}, {20, 0}, {0, 14}, {39, 14}, {20, 29}, {20, 14}})
    static_cast<uint32_t*>(picture->pixels)[at.y * 40 + at.x] = 0xffffffffu;
  const PremultipliedPicture kept = Premultiply(picture);
  for (float angle : {0.0f, 37.0f, -71.0f, 180.0f}) {
    SCOPED_TRACE(angle);
    const Placement p{{60, 70, 120, 90}, {60, 45}, angle, SDL_FLIP_NONE};
    SDL_Surface* want = ReferenceDrawing(picture, p);
    SDL_Surface* got = OwnDrawing(kept, p, {{0, 0, kSide, kSide}});
    // Every px SDL's copy makes bright has a bright px of ours within two px.
    int missed = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        if (ChannelsApart(At(want, x, y), kBackground) < 96) continue;
        bool near = false;
        for (int ny = std::max(0, y - 2); ny <= std::min(kSide - 1, y + 2) && !near; ++ny)
          for (int nx = std::max(0, x - 2); nx <= std::min(kSide - 1, x + 2) && !near; ++nx)
            near = ChannelsApart(At(got, nx, ny), kBackground) >= 96;
        missed += !near;
      }
    EXPECT_EQ(missed, 0);
    SDL_FreeSurface(want);
    SDL_FreeSurface(got);
  }
  SDL_FreeSurface(picture);
}

TEST(PlacedPicture, TheFourAtATimeLoopsDrawThePxByPxLoopsPxExactly) {
  if (!eng::backend::Has(RowLoop::kFourAtATime)) GTEST_SKIP() << "this build has only the px by px loop";
  SDL_Surface* picture = Picture();
  const PremultipliedPicture kept = Premultiply(picture);
  // Clips one to seven px wide start rows at every place of a 16-byte line and leave spans shorter than
  // four px; the whole target gives the long ones.
  std::vector<std::vector<SDL_Rect>> clips{{{0, 0, kSide, kSide}}};
  for (int w = 1; w <= 7; ++w) {
    clips.emplace_back();
    for (int x = 0; x < kSide; x += w) clips.back().push_back({x, 0, w, kSide});
  }
  // Each loop this machine has, into both layouts, over px of every colour and alpha, the target one px
  // wider than a multiple of four so that rows start at odd addresses too.
  std::vector<RowLoop> loops{RowLoop::kFourAtATime};
  if (eng::backend::Has(RowLoop::kFourAtATimeAvx2)) loops.push_back(RowLoop::kFourAtATimeAvx2);
  for (RowLoop loop : loops)
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
      for (const Case& c : kCases)
        for (SDL_Color tint : {c.placement.color, SDL_Color{90, 255, 200, 77}})
          for (const std::vector<SDL_Rect>& parts : clips) {
            SCOPED_TRACE(loop == RowLoop::kFourAtATime ? "SSE2" : "AVX2");
            SCOPED_TRACE(c.what);
            SCOPED_TRACE(parts[0].w);
            Placement p = c.placement;
            p.color = tint;
            SDL_Surface* targets[2];
            for (SDL_Surface*& t : targets) {
              t = SDL_CreateRGBSurfaceWithFormat(0, kSide + 1, kSide, 32, format);
              for (int y = 0; y < t->h; ++y)
                for (int x = 0; x < t->w; ++x)
                  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(t->pixels) + y * t->pitch)[x] =
                      static_cast<uint32_t>(x * 2654435761u ^ y * 40503u) * 2246822519u;
            }
            for (const SDL_Rect& clip : parts) {
              DrawPlaced(kept, p, targets[0], clip, RowLoop::kPxByPx);
              DrawPlaced(kept, p, targets[1], clip, loop);
            }
            long differ = 0;
            for (int y = 0; y < kSide; ++y)
              for (int x = 0; x <= kSide; ++x) differ += At(targets[0], x, y) != At(targets[1], x, y);
            EXPECT_EQ(differ, 0);
            for (SDL_Surface* t : targets) SDL_FreeSurface(t);
          }
  SDL_FreeSurface(picture);
}

TEST(PlacedPicture, WhatACoverHidesComesOutOpaqueAndLeavingItOutChangesNoPx) {
  SDL_Surface* picture = Picture();
  const PremultipliedPicture kept = Premultiply(picture);
  // Under each placement of the table (opaque ones, tinted or not), the picture stretched turned over
  // the whole target; drawn whole, and in tiles each with its own cover.
  const Placement under{{-20, -10, 280, 260}, {140, 130}, 17, SDL_FLIP_NONE, {200, 230, 255, 255}};
  std::vector<SDL_Rect> tiles;
  for (int y = 0; y < kSide; y += 37)
    for (int x = 0; x < kSide; x += 53) tiles.push_back({x, y, 53, 37});
  for (const Case& c : kCases)
    for (SDL_Color tint : {c.placement.color, SDL_Color{90, 255, 200, 255}}) {
      if (tint.a != 255) continue;
      SCOPED_TRACE(c.what);
      Placement top = c.placement;
      top.color = tint;
      const Cover cover(kept, top, {0, 0, kSide, kSide});
      // Covered px are the same over any background.
      SDL_Surface* overBackground = OwnDrawing(kept, top, {{0, 0, kSide, kSide}});
      SDL_Surface* overOther = SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_ARGB8888);
      SDL_FillRect(overOther, nullptr, 0xffd0f010u);
      DrawPlaced(kept, top, overOther, {0, 0, kSide, kSide});
      long covered = 0, unlike = 0;
      for (int y = 0; y < kSide; ++y)
        for (int x = std::max(0, cover.Row(y).from); x < std::min(kSide, cover.Row(y).to); ++x, ++covered)
          unlike += At(overBackground, x, y) != At(overOther, x, y);
      EXPECT_GT(covered, 300);
      EXPECT_EQ(unlike, 0);
      // The picture under, leaving out what the cover hides, then the one over it: the same px.
      SDL_Surface* whole = OwnDrawing(kept, under, {{0, 0, kSide, kSide}});
      DrawPlaced(kept, top, whole, {0, 0, kSide, kSide});
      SDL_Surface* hidden = Target();
      for (const SDL_Rect& tile : tiles) {
        const Cover part(kept, top, tile);
        const Cover* over[] = {&part};
        DrawPlaced(kept, under, hidden, tile, RowLoop::kFourAtATime, over);
        DrawPlaced(kept, top, hidden, tile);
      }
      EXPECT_EQ(Compare(whole, hidden).largest, 0);
      for (SDL_Surface* s : {overBackground, overOther, whole, hidden}) SDL_FreeSurface(s);
    }
  SDL_FreeSurface(picture);
}

TEST(PlacedPicture, DrawsOnlyWithinTheClipAndTheTarget) {
  SDL_Surface* picture = Picture();
  const PremultipliedPicture kept = Premultiply(picture);
  const SDL_Rect clip{100, 90, 30, 20};
  SDL_Surface* got = OwnDrawing(kept, {{60, 60, 150, 100}, {75, 50}, 30, SDL_FLIP_NONE}, {clip});
  long changed = 0, outside = 0;
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      if (At(got, x, y) == kBackground) continue;
      ++changed;
      outside += x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h;
    }
  EXPECT_GT(changed, 0);
  EXPECT_EQ(outside, 0);
  SDL_FreeSurface(got);
  // A picture placed wholly off the target, or with no size, draws nothing and reads no px.
  for (const Placement& p : {Placement{{-500, -500, 64, 40}, {32, 20}, 10}, Placement{{20, 20, 0, 40}, {0, 20}, 10}}) {
    SDL_Surface* none = OwnDrawing(kept, p, {{0, 0, kSide, kSide}});
    long drawn = 0;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) drawn += At(none, x, y) != kBackground;
    EXPECT_EQ(drawn, 0);
    SDL_FreeSurface(none);
  }
  SDL_FreeSurface(picture);
}

}  // namespace
