// SPDX-License-Identifier: MIT
#pragma once
// Pictures drawn turned, stretched or flipped straight into a software renderer's pixels, in one
// smoothed pass. SDL's software renderer scales such a picture into a new surface, rotates that into
// another and then blends it, every time; here each target px samples the kept picture once
// (bilinear, premultiplied alpha, fixed point) and is blended in place. Each px's value depends only on
// where it is, so a picture drawn in part gives the same px as drawn whole.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <SDL.h>

namespace eng::backend {

/// A picture's pixels kept for drawing: premultiplied 0xAARRGGBB, with a transparent border of one px
/// all round, so the smoothing at its edges needs no bounds checks.
struct PremultipliedPicture {
  static constexpr int kDirections = 16;
  int width = 0, height = 0;  // the picture's own size, without the border
  std::vector<uint32_t> pixels;
  // How far a sample touching a px that is not transparent may lie along each of kDirections directions
  // (the outline of the picture's shape, as a polygon around it): px of the target whose samples lie
  // beyond are not visited.
  std::array<double, kDirections> reach{};
  bool empty() const { return pixels.empty(); }
  /// Likewise a polygon inside the shape within which a sample touches only opaque px, so that it comes
  /// out opaque (see Cover); nowhere (all -1e300) when the picture has none. Found the first time it is
  /// asked for: most pictures never cover others.
  const std::array<double, kDirections>& Solid() const;
  /// The corners of the convex polygon within `reach` (or Solid()) moved out by `out` along each
  /// direction, on the picture's px places; kept for the `out` asked last.
  const std::vector<std::array<double, 2>>& Corners(bool solid, double out) const;

 private:
  mutable std::optional<std::array<double, kDirections>> solid_;
  struct KeptCorners {
    double out = 0;
    std::optional<std::vector<std::array<double, 2>>> corners;
  };
  mutable KeptCorners corners_[2];
};

/// The picture of `surface` (any format), kept for drawing; empty when it cannot be converted.
PremultipliedPicture Premultiply(SDL_Surface* surface);

/// How a picture is placed, as SDL_RenderCopyExF places it: stretched to `rect`, flipped, then turned by
/// `angle` degrees clockwise about `pivot` (inside rect), tinted by `color` (alpha included).
struct Placement {
  SDL_FRect rect{};
  SDL_FPoint pivot{};
  float angle = 0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Color color{255, 255, 255, 255};
};

/// A run of px of a target row: [from, to).
struct Span {
  int from = 0, to = 0;
};

/// The px of `clip` that a placed picture draws opaque for sure (inside its solid polygon, untinted or
/// tinted without transparency): whatever is drawn there before it is hidden, and need not be drawn.
class Cover {
 public:
  Cover(const PremultipliedPicture& picture, const Placement& placement, const SDL_Rect& clip);
  /// True when it covers no px.
  bool empty() const { return rows_.empty(); }
  /// Row `y`'s covered px; empty (from >= to) where there are none.
  Span Row(int y) const {
    const long i = static_cast<long>(y) - top_;
    return i >= 0 && i < static_cast<long>(rows_.size()) ? rows_[static_cast<size_t>(i)] : Span{};
  }

 private:
  int top_ = 0;
  std::vector<Span> rows_;  // from the row top_ on
};

/// Calls `draw(from, to)` for each run of [from, to) on row `y` that none of `over` covers, left to right.
template <typename Draw>
void ForEachUncovered(int y, int from, int to, std::span<const Cover* const> over, Draw&& draw);

/// True when `surface` is one DrawPlaced draws into: 32-bit xRGB or ARGB, not RLE-encoded.
bool CanDrawInto(const SDL_Surface* surface);

/// The loop that blends a row's px: px by px (the reference the others must equal exactly), four at a
/// time with SSE2, or four at a time in registers twice as wide with AVX2; kFastest is the fastest one
/// this build and machine have.
enum class RowLoop { kPxByPx, kFourAtATime, kFourAtATimeAvx2, kFastest };

/// True when `loop` is a loop of its own in this build on this machine (else the px by px one runs).
bool Has(RowLoop loop);

/// Blends the placed picture into `target` (see CanDrawInto) within `clip`, but for the px that `over`
/// (the covers of pictures drawn after it) hide.
void DrawPlaced(const PremultipliedPicture& picture, const Placement& placement, SDL_Surface* target, const SDL_Rect& clip,
                RowLoop loop = RowLoop::kFastest, std::span<const Cover* const> over = {});

template <typename Draw>
void ForEachUncovered(int y, int from, int to, std::span<const Cover* const> over, Draw&& draw) {
  // The covers' runs on this row, at most a few, taken nearest first.
  Span runs[16];
  size_t n = 0;
  for (const Cover* c : over) {
    const Span r = c->Row(y);
    if (r.from >= r.to || r.to <= from || r.from >= to) continue;
    if (n == std::size(runs)) break;  // the rest are drawn under: only fewer px are left out
    size_t i = n++;
    for (; i > 0 && runs[i - 1].from > r.from; --i) runs[i] = runs[i - 1];
    runs[i] = r;
  }
  for (size_t i = 0; i < n && from < to; ++i) {
    if (runs[i].from > from) draw(from, std::min(runs[i].from, to));
    from = std::max(from, runs[i].to);
  }
  if (from < to) draw(from, to);
}

}  // namespace eng::backend
