// SPDX-License-Identifier: MIT
#include "backend/placed_picture.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng::backend {

namespace {

constexpr uint32_t kLanes = 0x00ff00ffu;  // the red and blue bytes; shifted by 8, alpha and green

// a + (b - a) * f / 256 in each byte, f in 0..255.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f) {
  const uint32_t rb = (((a & kLanes) * (256 - f) + (b & kLanes) * f) >> 8) & kLanes;
  const uint32_t ag = ((((a >> 8) & kLanes) * (256 - f) + ((b >> 8) & kLanes) * f) >> 8) & kLanes;
  return rb | (ag << 8);
}

// Each byte times k / 255, rounded.
inline uint32_t Scale(uint32_t p, uint32_t k) {
  uint32_t rb = (p & kLanes) * k + 0x00800080u;
  rb = ((rb + ((rb >> 8) & kLanes)) >> 8) & kLanes;
  uint32_t ag = ((p >> 8) & kLanes) * k + 0x00800080u;
  ag = ((ag + ((ag >> 8) & kLanes)) >> 8) & kLanes;
  return rb | (ag << 8);
}

inline uint32_t Times(uint32_t byte, uint32_t k) {
  const uint32_t t = byte * k + 128;
  return (t + (t >> 8)) >> 8;
}

// A premultiplied px tinted by a colour: each colour byte times its tint, and all four times its alpha.
inline uint32_t Tint(uint32_t p, SDL_Color c) {
  const uint32_t r = Times((p >> 16) & 0xff, c.r), g = Times((p >> 8) & 0xff, c.g), b = Times(p & 0xff, c.b);
  return Scale((p & 0xff000000u) | r << 16 | g << 8 | b, c.a);
}

// Where a row's samples lie in a picture: the first one's place and the step from px to px, 16.16 fixed
// point in the picture's px (border included), stepped modulo 2^32.
struct Samples {
  const uint32_t* texels;
  int stride;
  uint32_t u, v, du, dv;
};

// Blends `n` px of a row, each the picture sampled between its four nearest px, tinted or not.
template <bool kTinted>
void DrawRow(uint32_t* out, int n, Samples s, SDL_Color color) {
  for (int x = 0; x < n; ++x, s.u += s.du, s.v += s.dv) {
    const uint32_t* t = s.texels + static_cast<size_t>(s.v >> 16) * s.stride + (s.u >> 16);
    const uint32_t p00 = t[0], p01 = t[1], p10 = t[s.stride], p11 = t[s.stride + 1];
    // Inside a patch of one colour (most of a cartoon's px) there is nothing to smooth.
    uint32_t src = p00;
    if (p01 != p00 || p10 != p00 || p11 != p00) src = Lerp(Lerp(p00, p01, (s.u >> 8) & 0xff), Lerp(p10, p11, (s.u >> 8) & 0xff), (s.v >> 8) & 0xff);
    else if (src == 0) continue;
    if constexpr (kTinted) src = Tint(src, color);
    const uint32_t a = src >> 24;
    if (a == 255) out[x] = src;
    else if (a != 0) out[x] = src + Scale(out[x], 255 - a);
  }
}

#if defined(__SSE2__)
// The same px as DrawRow, four at a time, each byte in a 16-bit lane (two px to a register). Every step
// is DrawRow's integer arithmetic, exactly: a lerp of bytes fits 16 bits as a * 256 + (b - a) * f, and
// so does each product of Scale, and a blend's sum stays within a byte (premultiplied). A patch of one
// colour lerps to itself and a px with no alpha has no colour and blends to the px under it, so four
// such px need no case of their own: the cases below only skip work.
namespace four {

// a + (b - a) * f / 256 in each lane, f in 0..255 per lane.
inline __m128i Lerp(__m128i a, __m128i b, __m128i f) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 8), _mm_mullo_epi16(_mm_sub_epi16(b, a), f)), 8);
}

// Each lane times k / 255, rounded, as Scale.
inline __m128i Scale(__m128i p, __m128i k) {
  const __m128i t = _mm_add_epi16(_mm_mullo_epi16(p, k), _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// Each px's alpha in all four of its lanes.
inline __m128i Alphas(__m128i p) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// A px of the picture and the one right of it, as two 32-bit lanes.
inline __m128i Pair(const uint32_t* at) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(at)); }

// Two px's samples from their px pairs above ([first's, second's]) and below, lerped across by `fu`
// and down by `fv`.
inline __m128i Sample(__m128i above, __m128i below, __m128i fu, __m128i fv) {
  const __m128i zero = _mm_setzero_si128();
  // [left 1, left 2, right 1, right 2]
  above = _mm_shuffle_epi32(above, _MM_SHUFFLE(3, 1, 2, 0));
  below = _mm_shuffle_epi32(below, _MM_SHUFFLE(3, 1, 2, 0));
  return Lerp(Lerp(_mm_unpacklo_epi8(above, zero), _mm_unpackhi_epi8(above, zero), fu),
              Lerp(_mm_unpacklo_epi8(below, zero), _mm_unpackhi_epi8(below, zero), fu), fv);
}

// Two px tinted: colour lanes times their tint (`tint`, alpha's lane 255), then all times the tint's alpha.
inline __m128i Tint(__m128i p, __m128i tint, __m128i alpha) { return Scale(Scale(p, tint), alpha); }

// Two px blended over the two under them.
inline __m128i Over(__m128i src, __m128i under) {
  return _mm_add_epi16(src, Scale(under, _mm_xor_si128(Alphas(src), _mm_set1_epi16(255))));
}

// The fractions (bits 8..15) of four places, as [first x4, second x4] and [third x4, fourth x4].
inline void Fractions(__m128i places, __m128i& low, __m128i& high) {
  // Each place's fraction in its low 16-bit lane; the high lanes are not used.
  const __m128i f = _mm_srli_epi16(places, 8);
  const __m128i pairs = _mm_shufflehi_epi16(_mm_shufflelo_epi16(f, _MM_SHUFFLE(2, 2, 0, 0)), _MM_SHUFFLE(2, 2, 0, 0));
  low = _mm_unpacklo_epi32(pairs, pairs);
  high = _mm_unpackhi_epi32(pairs, pairs);
}

template <bool kTinted>
void DrawRow(uint32_t* out, int n, Samples s, SDL_Color color) {
  const __m128i tint = _mm_setr_epi16(color.b, color.g, color.r, 255, color.b, color.g, color.r, 255);
  const __m128i alpha = _mm_set1_epi16(color.a);
  const __m128i zero = _mm_setzero_si128();
  // Four px's places at once, and where each one's px lies: whole u + whole v * stride (each below 2^15).
  __m128i u = _mm_setr_epi32(static_cast<int>(s.u), static_cast<int>(s.u + s.du), static_cast<int>(s.u + 2 * s.du),
                             static_cast<int>(s.u + 3 * s.du));
  __m128i v = _mm_setr_epi32(static_cast<int>(s.v), static_cast<int>(s.v + s.dv), static_cast<int>(s.v + 2 * s.dv),
                             static_cast<int>(s.v + 3 * s.dv));
  const __m128i du = _mm_set1_epi32(static_cast<int>(4 * s.du)), dv = _mm_set1_epi32(static_cast<int>(4 * s.dv));
  const __m128i across = _mm_set1_epi32(1 | s.stride << 16), wholes = _mm_set1_epi32(static_cast<int>(0xffff0000u));
  int x = 0;
  for (; x + 4 <= n; x += 4, u = _mm_add_epi32(u, du), v = _mm_add_epi32(v, dv)) {
    const __m128i at = _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(u, 16), _mm_and_si128(v, wholes)), across);
    const uint32_t* t0 = s.texels + _mm_cvtsi128_si32(at);
    const uint32_t* t1 = s.texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, _MM_SHUFFLE(1, 1, 1, 1)));
    const uint32_t* t2 = s.texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, _MM_SHUFFLE(2, 2, 2, 2)));
    const uint32_t* t3 = s.texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, _MM_SHUFFLE(3, 3, 3, 3)));
    const __m128i above01 = _mm_unpacklo_epi64(Pair(t0), Pair(t1)), below01 = _mm_unpacklo_epi64(Pair(t0 + s.stride), Pair(t1 + s.stride));
    const __m128i above23 = _mm_unpacklo_epi64(Pair(t2), Pair(t3)), below23 = _mm_unpacklo_epi64(Pair(t2 + s.stride), Pair(t3 + s.stride));
    // Transparent all round: nothing to draw.
    const __m128i any = _mm_or_si128(_mm_or_si128(above01, below01), _mm_or_si128(above23, below23));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xffff) continue;
    if constexpr (!kTinted) {
      // Inside a patch of one opaque colour: each px is its top-left one as it is.
      const __m128i same = _mm_and_si128(
          _mm_and_si128(_mm_cmpeq_epi32(above01, below01), _mm_cmpeq_epi32(above01, _mm_shuffle_epi32(above01, _MM_SHUFFLE(2, 3, 0, 1)))),
          _mm_and_si128(_mm_cmpeq_epi32(above23, below23), _mm_cmpeq_epi32(above23, _mm_shuffle_epi32(above23, _MM_SHUFFLE(2, 3, 0, 1)))));
      const __m128i lefts = _mm_castps_si128(
          _mm_shuffle_ps(_mm_castsi128_ps(above01), _mm_castsi128_ps(above23), _MM_SHUFFLE(2, 0, 2, 0)));
      const __m128i opaque = _mm_cmpeq_epi32(_mm_or_si128(lefts, _mm_set1_epi32(0x00ffffff)), _mm_set1_epi32(-1));
      if (_mm_movemask_epi8(_mm_and_si128(same, opaque)) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), lefts);
        continue;
      }
    }
    __m128i fu01, fu23, fv01, fv23;
    Fractions(u, fu01, fu23);
    Fractions(v, fv01, fv23);
    __m128i src01 = Sample(above01, below01, fu01, fv01);
    __m128i src23 = Sample(above23, below23, fu23, fv23);
    if constexpr (kTinted) {
      src01 = Tint(src01, tint, alpha);
      src23 = Tint(src23, tint, alpha);
    }
    const __m128i drawn = _mm_packus_epi16(src01, src23);
    // All four opaque (the edges between a picture's colours): they cover what is under them.
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(drawn, _mm_set1_epi32(0x00ffffff)), _mm_set1_epi32(-1))) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), drawn);
      continue;
    }
    const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x));
    const __m128i over01 = Over(src01, _mm_unpacklo_epi8(under, zero));
    const __m128i over23 = Over(src23, _mm_unpackhi_epi8(under, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(over01, over23));
  }
  // The last px, fewer than four.
  s.u += static_cast<uint32_t>(x) * s.du;
  s.v += static_cast<uint32_t>(x) * s.dv;
  eng::backend::DrawRow<kTinted>(out + x, n - x, s, color);
}

}  // namespace four
#endif

// a / b rounded down and up, b not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
int64_t CeilDiv(int64_t a, int64_t b) { return a / b + ((a % b != 0) && ((a < 0) == (b < 0))); }

// The directions of PremultipliedPicture::reach, a 16th of a turn apart.
struct Directions {
  double x[PremultipliedPicture::kDirections], y[PremultipliedPicture::kDirections];
  Directions() {
    for (int k = 0; k < PremultipliedPicture::kDirections; ++k) {
      x[k] = std::cos(k * 2 * 3.14159265358979323846 / PremultipliedPicture::kDirections);
      y[k] = std::sin(k * 2 * 3.14159265358979323846 / PremultipliedPicture::kDirections);
    }
  }
};
const Directions kDirection;

}  // namespace

PremultipliedPicture Premultiply(SDL_Surface* surface) {
  PremultipliedPicture kept;
  if (!surface) return kept;
  // A picture already in this layout (every one the window rasterizes or keeps) is read where it is: a
  // copy would be as large again, in memory the first frame touches for the first time.
  const bool inPlace = surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface);
  SDL_Surface* argb = inPlace ? surface : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return kept;
  const int w = argb->w, h = argb->h, stride = w + 2;
  kept.width = w;
  kept.height = h;
  kept.pixels.assign(static_cast<size_t>(stride) * (h + 2), 0);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + y * argb->pitch);
    uint32_t* out = kept.pixels.data() + static_cast<size_t>(y + 1) * stride + 1;
    for (int x = 0; x < w; ++x) {
      const uint32_t a = row[x] >> 24;
      out[x] = a == 255 ? row[x] : a == 0 ? 0 : (row[x] & 0xff000000u) | Scale(row[x] & 0x00ffffffu, a);
    }
  }
  if (!inPlace) SDL_FreeSurface(argb);
  // Along each direction the farthest px that is not transparent, from the first and last of each row
  // (a row's farthest is one of them); a sample touches px less than one px away on either axis. A
  // picture with nothing to show reaches nowhere.
  kept.reach.fill(-1e300);
  for (int j = 1; j <= h; ++j) {
    const uint32_t* row = kept.pixels.data() + static_cast<size_t>(j) * stride;
    int first = 1, last = w;
    while (first <= w && !row[first]) ++first;
    if (first > w) continue;
    while (!row[last]) --last;
    for (int k = 0; k < PremultipliedPicture::kDirections; ++k)
      kept.reach[k] = std::max({kept.reach[k], kDirection.x[k] * first + kDirection.y[k] * j,
                                kDirection.x[k] * last + kDirection.y[k] * j});
  }
  for (int k = 0; k < PremultipliedPicture::kDirections; ++k)
    kept.reach[k] += std::fabs(kDirection.x[k]) + std::fabs(kDirection.y[k]);
  return kept;
}

bool CanDrawInto(const SDL_Surface* s) {
  return s && s->pixels && !(s->flags & SDL_RLEACCEL) &&
         (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

bool HasFourAtATime() {
#if defined(__SSE2__)
  return true;
#else
  return false;
#endif
}

void DrawPlaced(const PremultipliedPicture& picture, const Placement& p, SDL_Surface* target, const SDL_Rect& clip, RowLoop loop) {
#if !defined(__SSE2__)
  static_cast<void>(loop);  // the px by px loop is the only one
#endif
  if (picture.empty() || p.color.a == 0 || !(p.rect.w > 0) || !(p.rect.h > 0) || !CanDrawInto(target)) return;
  const double turn = p.angle * 3.14159265358979323846 / 180, c = std::cos(turn), s = std::sin(turn);
  const double cx = static_cast<double>(p.rect.x) + p.pivot.x, cy = static_cast<double>(p.rect.y) + p.pivot.y;
  // The target px the picture may cover: its turned corners' box, and a px of smoothing around it.
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (double u : {0.0, static_cast<double>(p.rect.w)})
    for (double v : {0.0, static_cast<double>(p.rect.h)}) {
      const double dx = p.rect.x + u - cx, dy = p.rect.y + v - cy;
      const double x = cx + dx * c - dy * s, y = cy + dx * s + dy * c;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  if (!std::isfinite(x0 + x1 + y0 + y1)) return;
  SDL_Rect area{0, 0, target->w, target->h};
  if (!SDL_IntersectRect(&area, &clip, &area)) return;
  const int left = static_cast<int>(std::max<double>(area.x, std::floor(x0) - 2));
  const int top = static_cast<int>(std::max<double>(area.y, std::floor(y0) - 2));
  const int right = static_cast<int>(std::min<double>(area.x + area.w, std::ceil(x1) + 2));
  const int bottom = static_cast<int>(std::min<double>(area.y + area.h, std::ceil(y1) + 2));
  if (left >= right || top >= bottom) return;

  // The picture's px under a target px centre (X, Y), half a px back to sample between px centres and
  // one forward for the border: s = ux X + uy Y + u0, t = vx X + vy Y + v0 (undoing the turn, the flip
  // and the stretch).
  const int w = picture.width, h = picture.height, stride = w + 2;
  const double kx = w / static_cast<double>(p.rect.w), ky = h / static_cast<double>(p.rect.h);
  const double fu = (p.flip & SDL_FLIP_HORIZONTAL) ? -1 : 1, fv = (p.flip & SDL_FLIP_VERTICAL) ? -1 : 1;
  const double ux = fu * c * kx, uy = fu * s * kx;
  const double u0 = (fu * (p.pivot.x - c * cx - s * cy) + (fu < 0 ? p.rect.w : 0)) * kx + 0.5;
  const double vx = -fv * s * ky, vy = fv * c * ky;
  const double v0 = (fv * (p.pivot.y + s * cx - c * cy) + (fv < 0 ? p.rect.h : 0)) * ky + 0.5;
  // 16.16 fixed point; a px's place is the row's start plus x steps, exactly, wherever the drawing starts.
  constexpr double kOne = 65536;
  const int64_t dU = std::llround(ux * kOne), dV = std::llround(vx * kOne);
  // A sample from 0 up to (size + 1) px falls on the picture or its border.
  const int64_t endU = static_cast<int64_t>(w + 1) << 16, endV = static_cast<int64_t>(h + 1) << 16;
  const bool tinted = p.color.r != 255 || p.color.g != 255 || p.color.b != 255 || p.color.a != 255;
  for (int y = top; y < bottom; ++y) {
    const int64_t rowU = std::llround((ux * 0.5 + uy * (y + 0.5) + u0) * kOne);
    const int64_t rowV = std::llround((vx * 0.5 + vy * (y + 0.5) + v0) * kOne);
    // The px of this row whose samples fall on the picture and its border, exactly: start + x step in
    // [0, end) for both coordinates.
    int64_t first = left, last = right;  // [first, last)
    for (auto [start, step, end] : {std::array{rowU, dU, endU}, std::array{rowV, dV, endV}}) {
      if (step == 0) {
        if (start < 0 || start >= end) last = first;
      } else if (step > 0) {
        first = std::max(first, CeilDiv(-start, step));
        last = std::min(last, CeilDiv(end - start, step));
      } else {
        first = std::max(first, FloorDiv(end - start, step) + 1);
        last = std::min(last, FloorDiv(-start, step) + 1);
      }
    }
    // Within them, those whose samples may fall on the picture's shape, with a px to spare either side:
    // start + x step <= most along each side of its outline.
    double from = static_cast<double>(first), to = static_cast<double>(last);
    const double su = rowU / kOne, sv = rowV / kOne, du = dU / kOne, dv = dV / kOne;
    for (int k = 0; k < PremultipliedPicture::kDirections; ++k) {
      const double start = kDirection.x[k] * su + kDirection.y[k] * sv, step = kDirection.x[k] * du + kDirection.y[k] * dv;
      const double most = picture.reach[k];
      if (step == 0) {
        if (start > most) to = from;
      } else if (step > 0) {
        to = std::min(to, std::ceil((most - start) / step) + 1);
      } else {
        from = std::max(from, std::floor((most - start) / step) - 1);
      }
    }
    if (!(to > from)) continue;
    const int x0 = static_cast<int>(from), x1 = static_cast<int>(to);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch) + x0;
    // Inside the row's px every sample's place is below 2^31 (pictures are at most 4,096 px a side).
    const Samples samples{picture.pixels.data(), stride, static_cast<uint32_t>(rowU + x0 * dU),
                          static_cast<uint32_t>(rowV + x0 * dV), static_cast<uint32_t>(dU), static_cast<uint32_t>(dV)};
#if defined(__SSE2__)
    if (loop == RowLoop::kFourAtATime) {
      if (tinted) four::DrawRow<true>(row, x1 - x0, samples, p.color);
      else four::DrawRow<false>(row, x1 - x0, samples, p.color);
      continue;
    }
#endif
    if (tinted) DrawRow<true>(row, x1 - x0, samples, p.color);
    else DrawRow<false>(row, x1 - x0, samples, p.color);
  }
}

}  // namespace eng::backend
