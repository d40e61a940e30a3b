// SPDX-License-Identifier: MIT
#include "backend/stroke_font.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace eng::backend {

namespace {

// Glyphs on a grid 4 units wide and 6 tall above the baseline (y up): polylines of "x,y" points,
// separated by ';'. Letters are drawn as capitals, round where a child's alphabet book has them round.
struct Glyph {
  // Matched against code points by GlyphOf; lower case has no entries of its own.
  char c;
  float advance;  // units, spacing included
  // Read by Parse, which does no checking: each point needs its comma, and both numbers must be
  // present.
  const char* strokes;
};

// Dots are strokes 0.01 long, which the round pen turns into discs.
constexpr Glyph kGlyphs[] = {
    {' ', 3, ""},
    {'0', 5, "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0"},
    {'1', 5, "1,5 2,6 2,0;1,0 3,0"},
    {'2', 5, "0,5 1,6 3,6 4,5 4,4 0,0 4,0"},
    {'3', 5, "0,5 1,6 3,6 4,5 4,4 3,3 1.5,3;3,3 4,2 4,1 3,0 1,0 0,1"},
    {'4', 5, "3,0 3,6 0,2 4,2"},
    {'5', 5, "4,6 0,6 0,3.5 3,3.5 4,2.5 4,1 3,0 0,0"},
    {'6', 5, "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,2.5 3,3.5 0,3.5"},
    {'7', 5, "0,6 4,6 1.5,0"},
    {'8', 5, "1,3 0,4 0,5 1,6 3,6 4,5 4,4 3,3 1,3 0,2 0,1 1,0 3,0 4,1 4,2 3,3"},
    {'9', 5, "0,1 1,0 3,0 4,1 4,5 3,6 1,6 0,5 0,3.5 1,2.5 4,2.5"},
    {'A', 5, "0,0 0,4 2,6 4,4 4,0;0,2.5 4,2.5"},
    {'B', 5, "0,0 0,6 3,6 4,5 4,4 3,3 0,3;3,3 4,2 4,1 3,0 0,0"},
    {'C', 5, "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1"},
    {'D', 5, "0,0 0,6 2.5,6 4,4.5 4,1.5 2.5,0 0,0"},
    {'E', 5, "4,6 0,6 0,0 4,0;0,3 3,3"},
    {'F', 5, "4,6 0,6 0,0;0,3 3,3"},
    {'G', 5, "4,5 3,6 1,6 0,5 0,1 1,0 3,0 4,1 4,3 2,3"},
    {'H', 5, "0,0 0,6;4,0 4,6;0,3 4,3"},
    {'I', 4, "0.5,6 2.5,6;1.5,6 1.5,0;0.5,0 2.5,0"},
    {'J', 5, "4,6 4,1 3,0 1,0 0,1"},
    {'K', 5, "0,0 0,6;4,6 0,2;1.3,3.2 4,0"},
    {'L', 5, "0,6 0,0 4,0"},
    {'M', 6, "0,0 0,6 2.5,3 5,6 5,0"},
    {'N', 5, "0,0 0,6 4,0 4,6"},
    {'O', 5, "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0"},
    {'P', 5, "0,0 0,6 3,6 4,5 4,4 3,3 0,3"},
    {'Q', 5, "1,0 0,1 0,5 1,6 3,6 4,5 4,1 3,0 1,0;2.5,1.5 4,0"},
    {'R', 5, "0,0 0,6 3,6 4,5 4,4 3,3 0,3;2,3 4,0"},
    {'S', 5, "4,5 3,6 1,6 0,5 0,4 1,3 3,3 4,2 4,1 3,0 1,0 0,1"},
    {'T', 5, "0,6 4,6;2,6 2,0"},
    {'U', 5, "0,6 0,1 1,0 3,0 4,1 4,6"},
    {'V', 5, "0,6 2,0 4,6"},
    {'W', 6, "0,6 1.2,0 2.5,4 3.8,0 5,6"},
    {'X', 5, "0,0 4,6;0,6 4,0"},
    {'Y', 5, "0,6 2,3 4,6;2,3 2,0"},
    {'Z', 5, "0,6 4,6 0,0 4,0"},
    {'.', 2, "0.5,0 0.5,0.01"},
    {',', 2, "0.7,0.5 0.7,0 0.2,-1"},
    {'!', 2, "0.5,6 0.5,2;0.5,0 0.5,0.01"},
    {'?', 5, "0,5 1,6 3,6 4,5 4,4 2,3 2,2;2,0 2,0.01"},
    {'-', 4, "0.3,3 2.7,3"},
    {'\'', 2, "0.5,6 0.5,4.5"},
    {'"', 3, "0.5,6 0.5,4.5;1.7,6 1.7,4.5"},
    {':', 2, "0.5,4 0.5,4.01;0.5,0 0.5,0.01"},
    {';', 2, "0.7,4 0.7,4.01;0.7,0.5 0.7,0 0.2,-1"},
    {'(', 3, "2,6.5 0.8,4.5 0.8,1.5 2,-0.5"},
    {')', 3, "0.2,6.5 1.4,4.5 1.4,1.5 0.2,-0.5"},
    {'/', 4, "0,-0.5 3,6.5"},
    {'+', 5, "0,3 4,3;2,1 2,5"},
    {'=', 5, "0,2 4,2;0,4 4,4"},
    {'%', 5, "0,0 4,6;0.8,5.2 0.8,5.21;3.2,0.8 3.2,0.81"},
};
// Any character without a glyph: an empty box, as fonts draw one.
constexpr Glyph kMissing{0, 5, "0,0 0,6 4,6 4,0 0,0"};

// Six grid units span this height, so at 60 px a unit is 60 * 0.7 / 6 = 7 px.
constexpr float kCapHeight = 0.7f;    // of px, as a font's capitals
constexpr float kStroke = 0.13f;      // stroke width, of px: a bold face
constexpr float kLineHeight = 1.25f;  // of px
constexpr float kSmallCaps = 0.75f;   // lower case: capitals this much smaller

struct Point {
  float x, y;
};
using Polyline = std::vector<Point>;

// Splits a stroke string into polylines, a new one at each ';'. An empty string gives a single
// empty polyline, which draws nothing.
std::vector<Polyline> Parse(const char* strokes) {
  std::vector<Polyline> lines(1);
  for (const char* p = strokes; *p;) {
    if (*p == ';') {
      lines.emplace_back();
      ++p;
      continue;
    }
    if (*p == ' ') {
      ++p;
      continue;
    }
    char* end = nullptr;
    float x = std::strtof(p, &end);
    // Skips the comma that stopped the first strtof.
    float y = std::strtof(end + 1, &end);
    lines.back().push_back({x, y});
    p = end;
  }
  return lines;
}

// The code points of a UTF-8 text; a malformed byte counts as one character of its own.
std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = text[i];
    // How many continuation bytes the lead byte announces; -1 marks a byte that cannot start a
    // character.
    int more = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // The length is checked before any continuation byte is read, so a text cut off mid-character
    // is not read past its end.
    bool whole = more >= 0 && i + more < text.size();
    for (int k = 1; whole && k <= more; ++k) whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
    if (!whole) {
      // Only one byte is consumed, so decoding picks up again at the next valid lead byte. The
      // replacement character has no glyph and shows as the box.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three bytes
    // to follow. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = more == 0 ? c : c & (0x3F >> more);
    for (int k = 1; k <= more; ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(cp);
    i += more + 1;
  }
  return out;
}

// Lower case finds the capital's glyph at full size; callers apply the smaller scale themselves,
// from the original character.
const Glyph& GlyphOf(char32_t c) {
  if (c >= 'a' && c <= 'z') c -= 'a' - 'A';
  for (const Glyph& g : kGlyphs)
    if (static_cast<char32_t>(static_cast<unsigned char>(g.c)) == c) return g;
  return kMissing;
}

// Projects p onto the segment and clamps to its ends, which gives strokes round caps. From (7,4)
// to the segment (0,0)-(4,0), t is 28 / 16 = 1.75, clamped to 1, so the distance is 5. A segment
// of no length is measured as a point, avoiding a division by zero.
float SegmentDistance(Point p, Point a, Point b) {
  float dx = b.x - a.x, dy = b.y - a.y;
  float len2 = dx * dx + dy * dy;
  float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0;
  float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
  return std::sqrt(ex * ex + ey * ey);
}

// A glyph placed on the surface: its strokes in surface px (y down).
struct Placed {
  std::vector<std::pair<Point, Point>> segments;
  float x0, y0, x1, y1;  // bounds, stroke included
};

}  // namespace

// Works in three steps: measures the lines to size the surface, places each glyph's strokes in
// pixels, then shades the pixels around them. The caller owns the returned surface; nullptr means
// empty text, a size below 1 or a failed allocation.
SDL_Surface* RenderStrokeText(std::string_view utf8, int px) {
  if (utf8.empty() || px < 1) return nullptr;
  const float unit = px * kCapHeight / 6;
  // The floor keeps small text visible: at 8 px the formula gives 0.52, raised to 0.6.
  const float radius = std::max(0.6f, px * kStroke / 2);
  const float line = px * kLineHeight;
  // Lines of glyphs with their widths, then centred.
  std::vector<std::vector<char32_t>> lines(1);
  // A newline always opens another line, so a trailing one adds an empty line to the height.
  for (char32_t c : Decode(utf8)) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back().push_back(c);
  }
  auto scaleOf = [](char32_t c) { return c >= 'a' && c <= 'z' ? kSmallCaps : 1.0f; };
  std::vector<float> widths;
  float widest = 0;
  for (auto& l : lines) {
    float w = 0;
    // Has to agree with the pen's advance in the placing loop below, or lines would sit off centre
    // or run past the edge.
    for (char32_t c : l) w += GlyphOf(c).advance * unit * scaleOf(c);
    widths.push_back(w);
    widest = std::max(widest, w);
  }
  // Room for the half stroke that sticks out beyond the outline, plus a pixel for the soft edge.
  const float pad = radius + 1;
  const int width = std::max(1, static_cast<int>(std::ceil(widest + 2 * pad)));
  const int height = static_cast<int>(std::ceil(line * lines.size() + 2 * pad));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return nullptr;
  // Transparent white: the colour stays white throughout and only alpha records the shape.
  SDL_FillRect(surface, nullptr, 0x00FFFFFF);

  std::vector<Placed> placed;
  // At 60 px a line is 75 high and a unit 7, so the baseline lies (75 + 35) / 2 = 55 below the
  // line's top. Capitals then reach up to 13 and a descent of one unit down to 62, leaving 13 on
  // either side.
  for (size_t l = 0; l < lines.size(); ++l) {
    // Centres the line against the widest one: 60 px within 100 starts 20 in.
    float x = pad + (widest - widths[l]) / 2;
    // The baseline sits so that capitals and a descent of one unit fill the line.
    const float baseline = pad + line * l + (line + 6 * unit - unit) / 2;
    for (char32_t c : lines[l]) {
      const Glyph& g = GlyphOf(c);
      const float s = unit * scaleOf(c);
      Placed p{{}, x, baseline, x, baseline};
      for (const Polyline& stroke : Parse(g.strokes)) {
        for (size_t i = 0; i < stroke.size(); ++i) {
          Point a{x + stroke[i].x * s, baseline - stroke[i].y * s};
          Point b = i + 1 < stroke.size() ? Point{x + stroke[i + 1].x * s, baseline - stroke[i + 1].y * s} : a;
          // The last point of a polyline starts no segment, but a polyline of one point becomes a
          // segment of no length and so a dot.
          if (i + 1 < stroke.size() || stroke.size() == 1) p.segments.push_back({a, b});
          p.x0 = std::min({p.x0, a.x - radius}), p.x1 = std::max({p.x1, a.x + radius});
          p.y0 = std::min({p.y0, a.y - radius}), p.y1 = std::max({p.y1, a.y + radius});
        }
      }
      // A space has no segments and only moves the pen on.
      if (!p.segments.empty()) placed.push_back(std::move(p));
      x += g.advance * s;
    }
  }
  // Coverage by distance to the nearest stroke, with one pixel of soft edge.
  Uint32* pixels = static_cast<Uint32*>(surface->pixels);
  // SDL's pitch is in bytes, while pixels is indexed in 4-byte units.
  const int pitch = surface->pitch / 4;
  for (const Placed& p : placed) {
    // One pixel of margin takes in the soft edge, and the clamping keeps every write inside the
    // surface.
    const int x0 = std::max(0, static_cast<int>(p.x0 - 1)), x1 = std::min(width - 1, static_cast<int>(p.x1 + 1));
    const int y0 = std::max(0, static_cast<int>(p.y0 - 1)), y1 = std::min(height - 1, static_cast<int>(p.y1 + 1));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        float d = 1e9f;
        // Measured from the pixel's centre, hence the halves.
        for (auto& [a, b] : p.segments) d = std::min(d, SegmentDistance({x + 0.5f, y + 0.5f}, a, b));
        // With a radius of 3.9, a pixel is full up to a distance of 3.4, half covered at 3.9 and
        // empty from 4.4.
        const float cover = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
        Uint32& out = pixels[y * pitch + x];
        const Uint32 alpha = static_cast<Uint32>(std::lround(cover * 255));
        // Keeps the stronger coverage instead of adding, so where the boxes of neighbouring glyphs
        // overlap, the later one neither erases nor thickens the earlier.
        if (alpha > (out >> 24)) out = (alpha << 24) | 0x00FFFFFF;
      }
  }
  return surface;
}

}  // namespace eng::backend
