// SPDX-License-Identifier: MIT
// The screen as a 24-bit RGB picture, and PNG encoding into memory.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/backend.h"
#include "engine/log.h"

namespace eng {

namespace {

// Renders an engine offscreen and reads the result back as RGB, and encodes RGB images as PNG into
// a byte vector. For encoding, the caller's pixels are wrapped in an SDL surface, and SDL_image
// writes to a hand-built SDL_RWops whose callbacks reach the vector through a Sink. That Sink
// lives on the stack of EncodeRgbPng, so the stream has to be closed before the function returns.
class OffscreenCapture : public ScreenCapture {
 public:
  bool Capture(Engine& engine, RgbImage* out) override {
    renderer_.Render(engine);
    return renderer_.ReadRgb(out);
  }
  bool EncodePng(const RgbImage& image, std::vector<uint8_t>* png) override { return EncodeRgbPng(image, png); }

 private:
  OffscreenRenderer renderer_;
};

// An SDL stream that writes into a byte vector.
struct Sink {
  std::vector<uint8_t>* bytes;
  Sint64 at = 0;
};
Sink& SinkOf(SDL_RWops* rw) { return *static_cast<Sink*>(rw->hidden.unknown.data1); }
Sint64 SizeOf(SDL_RWops* rw) { return static_cast<Sint64>(SinkOf(rw).bytes->size()); }
Sint64 SeekIn(SDL_RWops* rw, Sint64 offset, int whence) {
  Sink& sink = SinkOf(rw);
  Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? sink.at : static_cast<Sint64>(sink.bytes->size());
  // A position before the start is refused and the old one kept; one past the end is allowed, and
  // the next write fills the gap with zeros.
  if (base + offset < 0) return -1;
  sink.at = base + offset;
  return sink.at;
}
size_t WriteTo(SDL_RWops* rw, const void* data, size_t size, size_t count) {
  Sink& sink = SinkOf(rw);
  size_t n = size * count, at = static_cast<size_t>(sink.at);
  // Grows only when the write passes the end: 3 bytes at position 4 of 10 overwrite in place.
  if (sink.bytes->size() < at + n) sink.bytes->resize(at + n);
  std::copy_n(static_cast<const uint8_t*>(data), n, sink.bytes->data() + at);
  sink.at += static_cast<Sint64>(n);
  // SDL expects the number of objects written, not bytes.
  return count;
}
size_t ReadNone(SDL_RWops*, void*, size_t, size_t) { return 0; }
int CloseStream(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

}  // namespace

bool EncodeRgbPng(const RgbImage& image, std::vector<uint8_t>* png) {
  // Rows must be tightly packed, 3 bytes a pixel: a 2 x 2 image needs exactly 12 bytes.
  if (image.width <= 0 || image.height <= 0 ||
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3)
    return false;
  // The surface borrows the pixels, so freeing it leaves the image intact.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                            image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
  SDL_RWops* rw = surface ? SDL_AllocRW() : nullptr;
  if (!rw) {
    if (surface) SDL_FreeSurface(surface);
    LogWarning(std::string("BACKEND: cannot encode a PNG: ") + SDL_GetError());
    return false;
  }
  png->clear();
  Sink sink{png};
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &sink;
  rw->size = SizeOf;
  rw->seek = SeekIn;
  rw->read = ReadNone;
  rw->write = WriteTo;
  rw->close = CloseStream;
  // With freedst set, SDL_image closes the stream through CloseStream, so rw must not be used
  // afterwards.
  bool ok = IMG_SavePNG_RW(surface, rw, /*freedst=*/1) == 0;
  SDL_FreeSurface(surface);
  if (!ok) LogWarning(std::string("BACKEND: cannot encode a PNG: ") + IMG_GetError());
  return ok;
}

std::unique_ptr<ScreenCapture> CreateOffscreenCapture() { return std::make_unique<OffscreenCapture>(); }

}  // namespace eng
