// SPDX-License-Identifier: MIT
#pragma once
// Pictures drawn turned, stretched or flipped straight into a software renderer's pixels, in one
// smoothed pass. SDL's software renderer scales such a picture into a new surface, rotates that into
// another and then blends it, every time; here each target px samples the kept picture once
// (bilinear, premultiplied alpha, fixed point) and is blended in place. Each px's value depends only on
// where it is, so a picture drawn in part gives the same px as drawn whole.
#include <array>
#include <cstdint>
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

/// True when `surface` is one DrawPlaced draws into: 32-bit xRGB or ARGB, not RLE-encoded.
bool CanDrawInto(const SDL_Surface* surface);

/// The loop that blends a row's px: four at a time with SSE2 where the build has it, else px by px; the
/// px by px loop is the reference the other must equal exactly.
enum class RowLoop { kPxByPx, kFourAtATime };

/// True when kFourAtATime is a loop of its own in this build (not the px by px one).
bool HasFourAtATime();

/// Blends the placed picture into `target` (see CanDrawInto) within `clip`.
void DrawPlaced(const PremultipliedPicture& picture, const Placement& placement, SDL_Surface* target, const SDL_Rect& clip,
                RowLoop loop = RowLoop::kFourAtATime);

}  // namespace eng::backend
