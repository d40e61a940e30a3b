// SPDX-License-Identifier: MIT
#include "backend/placed_picture.h"

#include <algorithm>
#include <bit>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The AVX2 loop is built with the compiler's per-function target and chosen when the machine has AVX2,
// so the build itself asks for no more than SSE2.
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#define ENG_AVX2_LOOP 1
#include <immintrin.h>
#define ENG_AVX2 __attribute__((target("avx2")))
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
  // How far (in px of the kept picture) the samples of the rows a little further down lie from these:
  // the four at a time loops ask for them ahead, as a picture is read once a frame, from memory.
  ptrdiff_t ahead = 0;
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
// Asks for the px pairs that the rows further down will sample where `at` is sampled now (an address
// off the picture is only not fetched).
inline void AskAhead(const uint32_t* at, const Samples& s) {
  const auto ahead = reinterpret_cast<uintptr_t>(at) + static_cast<uintptr_t>(s.ahead) * sizeof(uint32_t);
  _mm_prefetch(reinterpret_cast<const char*>(ahead), _MM_HINT_T0);
  _mm_prefetch(reinterpret_cast<const char*>(ahead + static_cast<uintptr_t>(s.stride) * sizeof(uint32_t)), _MM_HINT_T0);
}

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

// Four px's places in a row at once (16.16 u and v in the kept picture), stepped four px at a time.
struct FourPlaces {
  __m128i u, v;
  __m128i du, dv;
  explicit FourPlaces(const Samples& s)
      : u(_mm_setr_epi32(static_cast<int>(s.u), static_cast<int>(s.u + s.du), static_cast<int>(s.u + 2 * s.du),
                         static_cast<int>(s.u + 3 * s.du))),
        v(_mm_setr_epi32(static_cast<int>(s.v), static_cast<int>(s.v + s.dv), static_cast<int>(s.v + 2 * s.dv),
                         static_cast<int>(s.v + 3 * s.dv))),
        du(_mm_set1_epi32(static_cast<int>(4 * s.du))),
        dv(_mm_set1_epi32(static_cast<int>(4 * s.dv))),
        across(_mm_set1_epi32(1 | s.stride << 16)) {}
  // Where each one's top-left px lies: whole u + whole v * stride (each below 2^15).
  __m128i Offsets() const {
    return _mm_madd_epi16(_mm_or_si128(_mm_srli_epi32(u, 16), _mm_and_si128(v, _mm_set1_epi32(static_cast<int>(0xffff0000u)))),
                          across);
  }
  void Step() {
    u = _mm_add_epi32(u, du);
    v = _mm_add_epi32(v, dv);
  }

 private:
  __m128i across;
};

template <bool kTinted>
void DrawRow(uint32_t* out, int n, Samples s, SDL_Color color) {
  const __m128i tint = _mm_setr_epi16(color.b, color.g, color.r, 255, color.b, color.g, color.r, 255);
  const __m128i alpha = _mm_set1_epi16(color.a);
  const __m128i zero = _mm_setzero_si128();
  FourPlaces places(s);
  const __m128i &u = places.u, &v = places.v;
  int x = 0;
  for (; x + 4 <= n; x += 4, places.Step()) {
    const __m128i at = places.Offsets();
    const uint32_t* t0 = s.texels + _mm_cvtsi128_si32(at);
    const uint32_t* t1 = s.texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, _MM_SHUFFLE(1, 1, 1, 1)));
    const uint32_t* t2 = s.texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, _MM_SHUFFLE(2, 2, 2, 2)));
    const uint32_t* t3 = s.texels + _mm_cvtsi128_si32(_mm_shuffle_epi32(at, _MM_SHUFFLE(3, 3, 3, 3)));
    AskAhead(t0, s);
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

#if defined(ENG_AVX2_LOOP)
// four::DrawRow in registers twice as wide: the four px's lanes in one register, the first two px in its
// low half and the last two in its high half, each half exactly as four:: holds two px. Every step is
// the same arithmetic, lane by lane.
namespace wide {

ENG_AVX2 inline __m256i Lerp(__m256i a, __m256i b, __m256i f) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_slli_epi16(a, 8), _mm256_mullo_epi16(_mm256_sub_epi16(b, a), f)), 8);
}

ENG_AVX2 inline __m256i Scale(__m256i p, __m256i k) {
  const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(p, k), _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

ENG_AVX2 inline __m256i Alphas(__m256i p) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(p, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Four places' fractions (bits 8..15), each in the four lanes of its px.
ENG_AVX2 inline __m256i Fractions(__m128i places) {
  const __m256i f = _mm256_cvtepu32_epi64(_mm_and_si128(_mm_srli_epi32(places, 8), _mm_set1_epi32(0xff)));
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(f, 0), 0);
}

// Four px's samples from their px pairs above ([first's, second's | third's, fourth's]) and below.
ENG_AVX2 inline __m256i Sample(__m256i above, __m256i below, __m256i fu, __m256i fv) {
  const __m256i zero = _mm256_setzero_si256();
  above = _mm256_shuffle_epi32(above, _MM_SHUFFLE(3, 1, 2, 0));
  below = _mm256_shuffle_epi32(below, _MM_SHUFFLE(3, 1, 2, 0));
  return Lerp(Lerp(_mm256_unpacklo_epi8(above, zero), _mm256_unpackhi_epi8(above, zero), fu),
              Lerp(_mm256_unpacklo_epi8(below, zero), _mm256_unpackhi_epi8(below, zero), fu), fv);
}

// Four px's lanes as their four px, in order.
ENG_AVX2 inline __m128i Packed(__m256i lanes) {
  return _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(lanes, lanes), _MM_SHUFFLE(3, 1, 2, 0)));
}

template <bool kTinted>
ENG_AVX2 void DrawRow(uint32_t* out, int n, Samples s, SDL_Color color) {
  const __m256i tint = _mm256_setr_epi16(color.b, color.g, color.r, 255, color.b, color.g, color.r, 255, color.b, color.g,
                                         color.r, 255, color.b, color.g, color.r, 255);
  const __m256i alpha = _mm256_set1_epi16(color.a);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lefts = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
  four::FourPlaces places(s);
  const __m128i &u = places.u, &v = places.v;
  int x = 0;
  for (; x + 4 <= n; x += 4, places.Step()) {
    const __m128i at = places.Offsets();
    const uint32_t* t0 = s.texels + _mm_cvtsi128_si32(at);
    const uint32_t* t1 = s.texels + _mm_extract_epi32(at, 1);
    const uint32_t* t2 = s.texels + _mm_extract_epi32(at, 2);
    const uint32_t* t3 = s.texels + _mm_extract_epi32(at, 3);
    AskAhead(t0, s);
    const __m256i top = _mm256_set_m128i(_mm_unpacklo_epi64(four::Pair(t2), four::Pair(t3)), _mm_unpacklo_epi64(four::Pair(t0), four::Pair(t1)));
    const __m256i bottom = _mm256_set_m128i(_mm_unpacklo_epi64(four::Pair(t2 + s.stride), four::Pair(t3 + s.stride)),
                                            _mm_unpacklo_epi64(four::Pair(t0 + s.stride), four::Pair(t1 + s.stride)));
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_or_si256(top, bottom), zero)) == -1) continue;
    if constexpr (!kTinted) {
      const __m256i same = _mm256_and_si256(_mm256_cmpeq_epi32(top, bottom),
                                            _mm256_cmpeq_epi32(top, _mm256_shuffle_epi32(top, _MM_SHUFFLE(2, 3, 0, 1))));
      const __m128i left = _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(top, lefts));
      const __m128i opaque = _mm_cmpeq_epi32(_mm_or_si128(left, _mm_set1_epi32(0x00ffffff)), _mm_set1_epi32(-1));
      if (_mm256_movemask_epi8(same) == -1 && _mm_movemask_epi8(opaque) == 0xffff) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), left);
        continue;
      }
    }
    __m256i src = Sample(top, bottom, Fractions(u), Fractions(v));
    if constexpr (kTinted) src = Scale(Scale(src, tint), alpha);
    const __m128i drawn = Packed(src);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(drawn, _mm_set1_epi32(0x00ffffff)), _mm_set1_epi32(-1))) == 0xffff) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), drawn);
      continue;
    }
    const __m256i under = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(out + x)));
    const __m256i over = _mm256_add_epi16(src, Scale(under, _mm256_xor_si256(Alphas(src), _mm256_set1_epi16(255))));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), Packed(over));
  }
  s.u += static_cast<uint32_t>(x) * s.du;
  s.v += static_cast<uint32_t>(x) * s.dv;
  eng::backend::DrawRow<kTinted>(out + x, n - x, s, color);
}

}  // namespace wide

const bool kMachineHasAvx2 = __builtin_cpu_supports("avx2");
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

// 16.16 fixed point.
constexpr double kOne = 65536;

// Where a placed picture samples its px: the picture's px under a target px centre (X, Y), half a px
// back to sample between px centres and one forward for the border, is s = ux X + uy Y + u0,
// t = vx X + vy Y + v0 (undoing the turn, the flip and the stretch). A row's first sample is rounded to
// fixed point and the others step from it, so a px's place is exact wherever the drawing starts.
struct Mapping {
  double ux, uy, u0, vx, vy, v0;
  int64_t dU, dV;
  int64_t RowU(int y) const { return Rounded((ux * 0.5 + uy * (y + 0.5) + u0) * kOne); }
  int64_t RowV(int y) const { return Rounded((vx * 0.5 + vy * (y + 0.5) + v0) * kOne); }
  // std::llround (halves away from zero) without the call: a double less its whole part is exact.
  static int64_t Rounded(double x) {
    const auto whole = static_cast<int64_t>(x);
    const double rest = x - static_cast<double>(whole);
    return whole + (rest >= 0.5) - (rest <= -0.5);
  }
};

Mapping MappingOf(const PremultipliedPicture& picture, const Placement& p) {
  const double turn = p.angle * 3.14159265358979323846 / 180, c = std::cos(turn), s = std::sin(turn);
  const double cx = static_cast<double>(p.rect.x) + p.pivot.x, cy = static_cast<double>(p.rect.y) + p.pivot.y;
  const double kx = picture.width / static_cast<double>(p.rect.w), ky = picture.height / static_cast<double>(p.rect.h);
  const double fu = (p.flip & SDL_FLIP_HORIZONTAL) ? -1 : 1, fv = (p.flip & SDL_FLIP_VERTICAL) ? -1 : 1;
  Mapping m{};
  m.ux = fu * c * kx, m.uy = fu * s * kx;
  m.u0 = (fu * (p.pivot.x - c * cx - s * cy) + (fu < 0 ? p.rect.w : 0)) * kx + 0.5;
  m.vx = -fv * s * ky, m.vy = fv * c * ky;
  m.v0 = (fv * (p.pivot.y + s * cx - c * cy) + (fv < 0 ? p.rect.h : 0)) * ky + 0.5;
  m.dU = std::llround(m.ux * kOne), m.dV = std::llround(m.vx * kOne);
  return m;
}

// A solid polygon is kept this far inside its opaque cells.
constexpr double kSolidMargin = 1e-3;
// How far a sample may lie off the mapping's exact place along any direction, on a target row of
// `width` px: the rounding of the row's first sample and of its step, (0.5 + 0.5 x) / 65536 picture px
// on either axis at px x, times at most the square root of 2 along a direction. Widths are taken up to
// a power of two, so that the pictures' polygons kept for a margin serve the next frames too.
double OffExactPlace(int width) {
  return 1.5 * (0.5 + 0.5 * static_cast<double>(std::bit_ceil(static_cast<unsigned>(std::max(width, 1))))) / kOne + 1e-3;
}

// For the target rows [top, bottom), where the line through their px centres (y + 0.5) crosses the
// convex polygon of the picture's px places with these corners: the leftmost and rightmost crossing
// (none: left > right).
std::vector<std::array<double, 2>> Crossings(std::vector<std::array<double, 2>> poly, const Mapping& m, int top, int bottom);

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

const std::array<double, PremultipliedPicture::kDirections>& PremultipliedPicture::Solid() const {
  if (solid_) return *solid_;
  solid_.emplace();
  std::array<double, kDirections>& solid = *solid_;
  const int w = width, h = height, stride = w + 2;
  // The solid polygon. A sample in the cell (i, j), the square [i, i + 1) x [j, j + 1) of px places
  // (border included), touches the px (i, j) to (i + 1, j + 1): a solid cell is one whose four are opaque.
  // Each cell that is not solid but borders one that is, nearest the middle first, moves the side of the
  // polygon that faces it in until the cell lies wholly outside. A convex polygon that holds a solid
  // cell and none of those cells holds solid cells only: a path out of it into any other cell would
  // cross one of them.
  solid.fill(-1e300);
  if (empty()) return *solid_;
  const int cw = w + 1, ch = h + 1;  // cells
  std::vector<uint8_t> opaque(pixels.size()), solidCell(static_cast<size_t>(cw) * ch);
  for (size_t i = 0; i < pixels.size(); ++i) opaque[i] = (pixels[i] >> 24) == 255;
  long sumX = 0, sumY = 0, solidCells = 0;
  for (int j = 0; j < ch; ++j) {
    const uint8_t *above = opaque.data() + static_cast<size_t>(j) * stride, *below = above + stride;
    uint8_t* out = solidCell.data() + static_cast<size_t>(j) * cw;
    long count = 0;
    for (int i = 0; i < cw; ++i) {
      out[i] = above[i] & above[i + 1] & below[i] & below[i + 1];
      count += out[i], sumX += out[i] * i;
    }
    solidCells += count, sumY += count * j;
  }
  if (solidCells == 0) return *solid_;
  // The middle: the solid cell nearest the solid cells' centre (most often the one it falls in).
  const double centreX = static_cast<double>(sumX) / solidCells + 0.5, centreY = static_cast<double>(sumY) / solidCells + 0.5;
  double midX = std::floor(centreX) + 0.5, midY = std::floor(centreY) + 0.5;
  if (!solidCell[static_cast<size_t>(midY) * cw + static_cast<size_t>(midX)]) {
    double nearest = 1e300;
    for (int j = 0; j < ch; ++j)
      for (int i = 0; i < cw; ++i) {
        const double dx = i + 0.5 - centreX, dy = j + 0.5 - centreY;
        if (solidCell[static_cast<size_t>(j) * cw + i] && dx * dx + dy * dy < nearest)
          nearest = dx * dx + dy * dy, midX = i + 0.5, midY = j + 0.5;
      }
  }
  // The cells next to a solid one (of the 8 round it): each row's solid cells widened by one either
  // side, then the rows above and below joined in.
  std::vector<uint8_t> wide(solidCell.size());
  for (int j = 0; j < ch; ++j) {
    const uint8_t* in = solidCell.data() + static_cast<size_t>(j) * cw;
    uint8_t* out = wide.data() + static_cast<size_t>(j) * cw;
    for (int i = 0; i < cw; ++i) out[i] = static_cast<uint8_t>(in[i] | (i > 0 ? in[i - 1] : 0) | (i + 1 < cw ? in[i + 1] : 0));
  }
  std::vector<std::pair<double, int>> edge;  // (squared distance from the middle, cell)
  for (int j = 0; j < ch; ++j)
    for (int i = 0; i < cw; ++i) {
      const size_t at = static_cast<size_t>(j) * cw + i;
      const bool near = wide[at] | (j > 0 ? wide[at - cw] : 0) | (j + 1 < ch ? wide[at + cw] : 0);
      if (!near || solidCell[at]) continue;
      const double dx = i + 0.5 - midX, dy = j + 0.5 - midY;
      edge.push_back({dx * dx + dy * dy, j * cw + i});
    }
  std::sort(edge.begin(), edge.end());
  solid = reach;
  for (const auto& [distance, cell] : edge) {
    const int i = cell % cw, j = cell / cw;
    // Along each direction the nearest the cell's corners come.
    double nearestAlong[kDirections];
    bool outside = false;
    int facing = 0;
    double most = -1e300;
    for (int k = 0; k < kDirections; ++k) {
      nearestAlong[k] = kDirection.x[k] * (i + (kDirection.x[k] < 0)) + kDirection.y[k] * (j + (kDirection.y[k] < 0));
      outside = outside || nearestAlong[k] > solid[k];
      const double toward = kDirection.x[k] * (i + 0.5 - midX) + kDirection.y[k] * (j + 0.5 - midY);
      if (toward > most) most = toward, facing = k;
    }
    if (!outside) solid[facing] = std::min(solid[facing], nearestAlong[facing] - kSolidMargin);
  }
  for (int k = 0; k < kDirections; ++k)
    if (kDirection.x[k] * midX + kDirection.y[k] * midY > solid[k] - kSolidMargin) {
      solid.fill(-1e300);  // the middle fell outside: no polygon to speak of
      break;
    }
  return *solid_;
}

const std::vector<std::array<double, 2>>& PremultipliedPicture::Corners(bool solid, double out) const {
  KeptCorners& kept = corners_[solid];
  if (kept.corners && kept.out == out) return *kept.corners;
  const std::array<double, kDirections>& most = solid ? Solid() : reach;
  // The picture's px places and border, cut by each side in turn.
  const double w = width + 2.0, h = height + 2.0;
  std::vector<std::array<double, 2>> poly{{0, 0}, {w, 0}, {w, h}, {0, h}}, cut;
  for (int k = 0; k < kDirections && !poly.empty(); ++k) {
    const auto beyond = [&](const std::array<double, 2>& p) { return kDirection.x[k] * p[0] + kDirection.y[k] * p[1] - (most[k] + out); };
    cut.clear();
    for (size_t i = 0; i < poly.size(); ++i) {
      const std::array<double, 2>&a = poly[i], &b = poly[(i + 1) % poly.size()];
      const double da = beyond(a), db = beyond(b);
      if (da <= 0) cut.push_back(a);
      if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
        const double t = da / (da - db);
        cut.push_back({a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t});
      }
    }
    poly.swap(cut);
  }
  kept.out = out;
  kept.corners = std::move(poly);
  return *kept.corners;
}

bool CanDrawInto(const SDL_Surface* s) {
  return s && s->pixels && !(s->flags & SDL_RLEACCEL) &&
         (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

bool Has(RowLoop loop) {
  switch (loop) {
    case RowLoop::kPxByPx:
    case RowLoop::kFastest:
      return true;
    case RowLoop::kFourAtATime:
#if defined(__SSE2__)
      return true;
#else
      return false;
#endif
    case RowLoop::kFourAtATimeAvx2:
#if defined(ENG_AVX2_LOOP)
      return kMachineHasAvx2;
#else
      return false;
#endif
  }
  return false;
}

namespace {

std::vector<std::array<double, 2>> Crossings(std::vector<std::array<double, 2>> poly, const Mapping& m, int top, int bottom) {
  std::vector<std::array<double, 2>> crossings(static_cast<size_t>(std::max(bottom - top, 0)), {1e300, -1e300});
  const double det = m.ux * m.vy - m.uy * m.vx;
  if (!std::isfinite(m.ux + m.uy + m.u0 + m.vx + m.vy + m.v0) || !std::isfinite(1 / det)) return crossings;
  // Its corners on the target (the mapping undone), then each side's crossing of the rows it spans.
  for (std::array<double, 2>& c : poly) {
    const double s = c[0] - m.u0, t = c[1] - m.v0;
    c = {(m.vy * s - m.uy * t) / det, (m.ux * t - m.vx * s) / det};
  }
  for (size_t i = 0; i < poly.size(); ++i) {
    const std::array<double, 2>&a = poly[i], &b = poly[(i + 1) % poly.size()];
    if (a[1] == b[1]) continue;  // its ends are the next and previous sides' too
    const double y0 = std::min(a[1], b[1]), y1 = std::max(a[1], b[1]), slope = (b[0] - a[0]) / (b[1] - a[1]);
    const double from = std::max<double>(top, std::ceil(y0 - 0.5)), to = std::min<double>(bottom - 1, std::floor(y1 - 0.5));
    for (int y = static_cast<int>(from); y <= static_cast<int>(to) && from <= to; ++y) {
      const double x = a[0] + (y + 0.5 - a[1]) * slope;
      std::array<double, 2>& row = crossings[static_cast<size_t>(y - top)];
      row[0] = std::min(row[0], x), row[1] = std::max(row[1], x);
    }
  }
  return crossings;
}

}  // namespace

Cover::Cover(const PremultipliedPicture& picture, const Placement& p, const SDL_Rect& clip) : top_(clip.y) {
  if (picture.empty() || p.color.a != 255 || !(p.rect.w > 0) || !(p.rect.h > 0) || clip.w <= 0 || clip.h <= 0 || clip.x < 0)
    return;
  const std::array<double, PremultipliedPicture::kDirections>& solid = picture.Solid();
  if (!(solid[0] > -1e299)) return;
  // The polygon in from its sides by more than any sample lies off its exact place: a px whose centre
  // is inside it samples inside the solid polygon.
  const std::vector<std::array<double, 2>> crossings =
      Crossings(picture.Corners(true, -OffExactPlace(clip.x + clip.w)), MappingOf(picture, p), clip.y, clip.y + clip.h);
  size_t first = 0, last = crossings.size();
  while (first < last && crossings[first][0] > crossings[first][1]) ++first;
  while (last > first && crossings[last - 1][0] > crossings[last - 1][1]) --last;
  top_ = clip.y + static_cast<int>(first);
  for (size_t i = first; i < last; ++i) {
    // The px whose centres x + 0.5 lie within the row's crossings, kept off them by more than their rounding.
    const double from = std::max<double>(clip.x, std::ceil(crossings[i][0] - 0.5 + 1e-6));
    const double to = std::min<double>(clip.x + clip.w, std::floor(crossings[i][1] - 0.5 - 1e-6) + 1);
    rows_.push_back(to > from ? Span{static_cast<int>(from), static_cast<int>(to)} : Span{});
  }
}

void DrawPlaced(const PremultipliedPicture& picture, const Placement& p, SDL_Surface* target, const SDL_Rect& clip, RowLoop loop,
                std::span<const Cover* const> over) {
  if (loop == RowLoop::kFastest) loop = Has(RowLoop::kFourAtATimeAvx2) ? RowLoop::kFourAtATimeAvx2 : RowLoop::kFourAtATime;
  if (!Has(loop)) loop = RowLoop::kPxByPx;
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

  const int w = picture.width, h = picture.height, stride = w + 2;
  const Mapping m = MappingOf(picture, p);
  const int64_t dU = m.dU, dV = m.dV;
  // A sample from 0 up to (size + 1) px falls on the picture or its border.
  const int64_t endU = static_cast<int64_t>(w + 1) << 16, endV = static_cast<int64_t>(h + 1) << 16;
  const bool tinted = p.color.r != 255 || p.color.g != 255 || p.color.b != 255 || p.color.a != 255;
  // Where each row crosses the picture's outline, out from its sides by more than any sample lies off
  // its exact place.
  const std::vector<std::array<double, 2>> outline = Crossings(picture.Corners(false, OffExactPlace(target->w)), m, top, bottom);
  // Two rows down (each row's samples step by (uy, vy) from the last one's).
  const auto rows = [](double step) { return std::isfinite(step) ? static_cast<ptrdiff_t>(std::clamp(std::round(2 * step), -8192.0, 8192.0)) : 0; };
  const ptrdiff_t ahead = rows(m.vy) * stride + rows(m.uy);
  for (int y = top; y < bottom; ++y) {
    const int64_t rowU = m.RowU(y), rowV = m.RowV(y);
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
    // Within them, those whose px centres x + 0.5 lie inside the outline's crossings, with a px to spare
    // either side.
    const std::array<double, 2>& crossing = outline[static_cast<size_t>(y - top)];
    if (crossing[0] > crossing[1]) continue;
    const double from = std::max<double>(static_cast<double>(first), std::floor(crossing[0] - 0.5) - 1);
    const double to = std::min<double>(static_cast<double>(last), std::ceil(crossing[1] - 0.5) + 2);
    if (!(to > from)) continue;
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
    const auto draw = [&](int a, int b) {
      // Inside the row's px every sample's place is below 2^31 (pictures are at most 4,096 px a side).
      const Samples samples{picture.pixels.data(), stride, static_cast<uint32_t>(rowU + a * dU),
                            static_cast<uint32_t>(rowV + a * dV), static_cast<uint32_t>(dU), static_cast<uint32_t>(dV), ahead};
#if defined(ENG_AVX2_LOOP)
      if (loop == RowLoop::kFourAtATimeAvx2) {
        if (tinted) wide::DrawRow<true>(row + a, b - a, samples, p.color);
        else wide::DrawRow<false>(row + a, b - a, samples, p.color);
        return;
      }
#endif
#if defined(__SSE2__)
      if (loop == RowLoop::kFourAtATime) {
        if (tinted) four::DrawRow<true>(row + a, b - a, samples, p.color);
        else four::DrawRow<false>(row + a, b - a, samples, p.color);
        return;
      }
#endif
      if (tinted) DrawRow<true>(row + a, b - a, samples, p.color);
      else DrawRow<false>(row + a, b - a, samples, p.color);
    };
    if (over.empty()) draw(static_cast<int>(from), static_cast<int>(to));
    else ForEachUncovered(y, static_cast<int>(from), static_cast<int>(to), over, draw);
  }
}

}  // namespace eng::backend
