// SPDX-License-Identifier: MIT
// The yardstick for the windowed app's start-up, memory and idle figures: a bare SDL2 window opened with
// the app's flags at the app's size, cleared (and, with --texture, covered by one window-sized texture)
// and presented every frame at 30 frames a second.
//
// With --sprite WxH, a texture of W x H px (a character's size) also moves across the window every frame.
// With --say-first-frame, "first frame" is written to the standard output once the first frame is presented.
// With --click, speakers open as the app's do (512 frames, float stereo at 48 kHz) and a left button
// going down sounds a 0.1 s tone from the next buffer the device asks for: the window waits for events
// between frames, so a press is taken as it arrives.
//
//   bare_window [--frames N] [--texture] [--sprite WxH] [--click] [--say-first-frame]
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::atomic<int> clicks{0};  // presses not yet heard
long toneLeft = 0;           // frames of the tone still to play (the audio thread's)

void Speak(void*, Uint8* stream, int bytes) {
  auto* out = reinterpret_cast<float*>(stream);
  const int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (clicks.exchange(0) > 0) toneLeft = 4800;
  for (int i = 0; i < frames; ++i, toneLeft = std::max(0L, toneLeft - 1))
    out[2 * i] = out[2 * i + 1] = toneLeft > 0 ? 0.25f * std::sin(static_cast<float>(toneLeft) * 0.06f) + 0.01f : 0.0f;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 1;
  bool texture = false, click = false, sayFirstFrame = false;
  int spriteW = 0, spriteH = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::stol(argv[++i]);
    else if (!std::strcmp(argv[i], "--texture")) texture = true;
    else if (!std::strcmp(argv[i], "--sprite") && i + 1 < argc) std::sscanf(argv[++i], "%dx%d", &spriteW, &spriteH);
    else if (!std::strcmp(argv[i], "--click")) click = true;
    else if (!std::strcmp(argv[i], "--say-first-frame")) sayFirstFrame = true;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  // As the app does on X11: a software-drawn window goes to the display as a shared-memory image.
  if (const char* driver = SDL_GetCurrentVideoDriver(); driver && !std::strcmp(driver, "x11"))
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_Rect usable{0, 0, 1280, 720};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 1280, 720};
  const float scale = std::min(usable.w * 0.9f / 1920, usable.h * 0.9f / 1080);  // the landscape design size
  const int w = static_cast<int>(1920 * scale), h = static_cast<int>(1080 * scale);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Texture* picture = nullptr;
  if (texture) {
    picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<Uint32> pixels(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) pixels[static_cast<size_t>(y) * w + x] = 0xff000000u | (x * 255 / w) << 16 | (y * 255 / h);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), w * 4);
  }
  SDL_Texture* sprite = nullptr;
  if (spriteW > 0 && spriteH > 0) {
    sprite = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, spriteW, spriteH);
    std::vector<Uint32> pixels(static_cast<size_t>(spriteW) * spriteH);
    for (int y = 0; y < spriteH; ++y)
      for (int x = 0; x < spriteW; ++x) {
        // An ellipse with soft colours and a transparent outside, blended as a character picture is.
        const float u = 2.0f * x / spriteW - 1, v = 2.0f * y / spriteH - 1;
        pixels[static_cast<size_t>(y) * spriteW + x] = u * u + v * v < 1 ? 0xff000000u | (x * 255 / spriteW) << 8 | 0x80 : 0;
      }
    SDL_UpdateTexture(sprite, nullptr, pixels.data(), spriteW * 4);
    SDL_SetTextureBlendMode(sprite, SDL_BLENDMODE_BLEND);
  }
  SDL_AudioDeviceID speakers = 0;
  if (click && SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    SDL_AudioSpec want{}, got{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = Speak;
    speakers = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
    if (speakers) SDL_PauseAudioDevice(speakers, 0);
  }
  const Uint64 tick = SDL_GetPerformanceFrequency() / 30;
  Uint64 next = SDL_GetPerformanceCounter();
  for (long f = 0; f < frames; ++f) {
    for (SDL_Event e; SDL_PollEvent(&e);)
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) ++clicks;
    SDL_SetRenderDrawColor(renderer, 40, 40, 60, 255);
    SDL_RenderClear(renderer);
    if (picture) SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    if (sprite) {
      const SDL_Rect at{static_cast<int>(f * 7 % std::max(1, w - spriteW)), (h - spriteH) / 2, spriteW, spriteH};
      SDL_RenderCopy(renderer, sprite, nullptr, &at);
    }
    SDL_RenderPresent(renderer);
    if (sayFirstFrame && f == 0) {
      std::puts("first frame");
      std::fflush(stdout);
    }
    next += tick;
    for (Uint64 now; (now = SDL_GetPerformanceCounter()) < next;) {
      const int ms = static_cast<int>((next - now) * 1000 / SDL_GetPerformanceFrequency());
      if (!click) {
        SDL_Delay(ms);
        break;
      }
      SDL_Event e;
      if (ms <= 0 || !SDL_WaitEventTimeout(&e, ms)) break;
      if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT) ++clicks;
    }
  }
  if (speakers) SDL_CloseAudioDevice(speakers);
  if (picture) SDL_DestroyTexture(picture);
  if (sprite) SDL_DestroyTexture(sprite);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
