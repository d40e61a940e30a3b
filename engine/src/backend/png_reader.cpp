// SPDX-License-Identifier: MIT
#include "backend/png_reader.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace eng::backend {

namespace {

// Larger sides are refused before anything is decoded: even row by row they would take minutes.
constexpr png_uint_32 kLargestSide = 32768;

// Carries libpng's error text out of Decode. LoadPng owns it, outside the frame that the longjmp
// returns to, and the fixed array needs no allocation while an error is handled.
struct Failure {
  char message[200] = "";
};

// Must not return: libpng expects its error handler to leave by a jump. This one lands in the
// setjmp branch of Decode, which frees everything; text beyond the array is cut off.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  std::snprintf(static_cast<Failure*>(png_get_error_ptr(png))->message, sizeof(Failure::message), "%s", message);
  png_longjmp(png, 1);
}

// Replaces libpng's default handler, which would print warnings to stderr.
void OnWarning(png_structp, png_const_charp) {}

// The size a w x h picture is drawn from: itself within `most`, else scaled to fit.
void FitWithin(png_uint_32 w, png_uint_32 h, int most, int* tw, int* th) {
  const auto limit = static_cast<png_uint_32>(most);
  // The longer side becomes the limit and the other is rounded to match: 4000 x 3000 within 1000
  // gives (3000 * 1000 + 2000) / 4000 = 750. A 5000 x 1 strip would round to 0, hence the floor of
  // 1. The products are 64-bit so that they cannot overflow.
  if (w <= limit && h <= limit) {
    *tw = static_cast<int>(w);
    *th = static_cast<int>(h);
  } else if (w >= h) {
    *tw = most;
    *th = std::max(1, static_cast<int>((static_cast<uint64_t>(h) * limit + w / 2) / w));
  } else {
    *th = most;
    *tw = std::max(1, static_cast<int>((static_cast<uint64_t>(w) * limit + h / 2) / h));
  }
}

// Every libpng call, between its setjmp and the longjmp of an error: what this frame allocates is held in
// plain pointers, freed on both ways out.
SDL_Surface* Decode(std::FILE* file, int most, Failure* failure, png_uint_32* fullW, png_uint_32* fullH) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, failure, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    std::snprintf(failure->message, sizeof failure->message, "out of memory");
    return nullptr;
  }
  // These change after setjmp, so without volatile their values would be indeterminate in the
  // error branch that frees them.
  SDL_Surface* volatile surface = nullptr;
  png_bytep volatile row = nullptr;
  uint32_t* volatile sums = nullptr;
  png_bytepp volatile rows = nullptr;
  // Errors raised from here on come back through this branch, wherever they started. Whatever was
  // not yet allocated is still null, which free accepts.
  if (setjmp(png_jmpbuf(png))) {
    std::free(row);
    std::free(sums);
    std::free(rows);
    if (surface) SDL_FreeSurface(surface);
    png_destroy_read_struct(&png, &info, nullptr);
    return nullptr;
  }
  png_init_io(png, file);
  // Has to precede png_read_info, which checks the header's size against these limits.
  png_set_user_limits(png, kLargestSide, kLargestSide);
  png_read_info(png, info);
  const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  *fullW = w;
  *fullH = h;
  // Every kind of PNG becomes 8-bit RGBA.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Adds an opaque alpha byte only where the picture has no alpha, so that each pixel is the 4
  // bytes the buffers below count on.
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(png);
  // Puts the requested conversions into effect; rows read after this have the RGBA layout.
  png_read_update_info(png, info);
  int tw = 0, th = 0;
  FitWithin(w, h, most, &tw, &th);
  surface = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_RGBA32);
  // png_error does not return here: it jumps to the cleanup above.
  if (!surface) png_error(png, "out of memory");
  auto* pixels = static_cast<png_bytep>(surface->pixels);
  if (static_cast<png_uint_32>(tw) == w && static_cast<png_uint_32>(th) == h) {
    rows = static_cast<png_bytepp>(std::malloc(sizeof(png_bytep) * h));
    if (!rows) png_error(png, "out of memory");
    // Rows decode straight into the surface, stepping by its pitch, which may be wider than the
    // pixels. png_read_image runs all interlace passes itself.
    for (png_uint_32 y = 0; y < h; ++y) rows[y] = pixels + static_cast<size_t>(y) * surface->pitch;
    png_read_image(png, rows);
  } else {
    // Interlaced rows arrive in seven passes over the whole picture, which would need it all in memory.
    if (passes > 1) png_error(png, "an interlaced picture this large cannot be scaled down; save it without interlacing");
    row = static_cast<png_bytep>(std::malloc(static_cast<size_t>(w) * 4));
    // Four channel totals per drawn column, zeroed because the rows are added onto them.
    sums = static_cast<uint32_t*>(std::calloc(static_cast<size_t>(tw) * 4, sizeof(uint32_t)));
    if (!row || !sums) png_error(png, "out of memory");
    // A box filter: each drawn pixel is the mean of the picture's pixels that fall on it.
    int target = 0;
    png_uint_32 rowsIn = 0;
    // Turns the totals into one drawn row and clears them for the next. The divisor is source
    // columns times source rows, and adding half of it rounds: a total of 10 over 4 pixels gives
    // 3.
    auto flush = [&](int y) {
      png_bytep out = pixels + static_cast<size_t>(y) * surface->pitch;
      for (int tx = 0; tx < tw; ++tx) {
        const png_uint_32 x0 = static_cast<png_uint_32>(static_cast<uint64_t>(tx) * w / tw);
        const png_uint_32 x1 = static_cast<png_uint_32>(static_cast<uint64_t>(tx + 1) * w / tw);
        const uint32_t n = std::max<uint32_t>(1, (x1 - x0) * rowsIn);
        for (int c = 0; c < 4; ++c) out[tx * 4 + c] = static_cast<png_byte>((sums[tx * 4 + c] + n / 2) / n);
      }
      std::memset(sums, 0, static_cast<size_t>(tw) * 4 * sizeof(uint32_t));
      rowsIn = 0;
    };
    for (png_uint_32 y = 0; y < h; ++y) {
      png_read_row(png, row, nullptr);
      // The drawn row this source row belongs to. With 10 rows drawn as 4, rows 0-2 go to 0, 3-4
      // to 1, 5-7 to 2 and 8-9 to 3. There are never more drawn rows than source rows, so none is
      // skipped.
      const int ty = static_cast<int>(static_cast<uint64_t>(y) * th / h);
      if (ty != target) {
        flush(target);
        target = ty;
      }
      for (int tx = 0; tx < tw; ++tx) {
        // Neighbouring spans share their boundary, so each source column is counted exactly once.
        // flush must use the same formula for its divisor to match.
        const png_uint_32 x0 = static_cast<png_uint_32>(static_cast<uint64_t>(tx) * w / tw);
        const png_uint_32 x1 = static_cast<png_uint_32>(static_cast<uint64_t>(tx + 1) * w / tw);
        for (png_uint_32 x = x0; x < x1; ++x)
          for (int c = 0; c < 4; ++c) sums[tx * 4 + c] += row[x * 4 + c];
      }
      ++rowsIn;
    }
    // The last drawn row has no later row to trigger its flush.
    flush(target);
  }
  std::free(row);
  std::free(sums);
  std::free(rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return surface;
}

}  // namespace

SDL_Surface* LoadPng(const std::string& path, int most, std::string* note) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    *note = "cannot open the file";
    return nullptr;
  }
  Failure failure;
  png_uint_32 w = 0, h = 0;
  SDL_Surface* surface = Decode(file, most, &failure, &w, &h);
  // Decode never closes the file, so it is closed here on success and failure alike.
  std::fclose(file);
  if (!surface) {
    *note = failure.message;
    return nullptr;
  }
  // A picture kept at its own size leaves *note untouched.
  if (static_cast<png_uint_32>(surface->w) != w || static_cast<png_uint_32>(surface->h) != h)
    *note = "is " + std::to_string(w) + " x " + std::to_string(h) + " px; drawn from a copy scaled down to " +
            std::to_string(surface->w) + " x " + std::to_string(surface->h) + " px (pictures are at most " +
            std::to_string(most) + " px a side)";
  return surface;
}

}  // namespace eng::backend
