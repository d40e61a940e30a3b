// SPDX-License-Identifier: MIT
// Large pictures kept between runs: read back bit for bit, never when anything about them differs, trimmed
// to a size; a window shows a kept picture in its first frame, and a picture rasterizing in the
// background ends the wait for the next frame.
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "backend/painter.h"
#include "backend/picture_cache.h"
#include "engine/backend.h"
#include "engine/canvas.h"
#include "engine/log.h"
#include "support/engine_fixture.h"
#include "support/environment.h"
#include "support/window_engine.h"

namespace {

namespace fs = std::filesystem;
namespace backend = eng::backend;
using core_test::DataFolder;

// A surface of `w` x `h` in `format` whose every byte tells where it is.
SDL_Surface* Pattern(int w, int h, Uint32 format = SDL_PIXELFORMAT_ABGR8888) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w * 4; ++x) static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = static_cast<Uint8>(x * 7 + y * 13);
  return s;
}

bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, a->w * 4u) != 0)
      return false;
  return true;
}

std::vector<fs::path> Entries(const std::string& folder, const std::string& suffix = ".picture") {
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.path().filename().string().ends_with(suffix)) found.push_back(e.path());
  return found;
}

void SetAge(const fs::path& file, long secondsAgo) {
  const timespec when{time(nullptr) - secondsAgo, 0};
  const timespec times[2] = {when, when};
  ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

struct MissCase {
  const char* name;
  // Changes the folder, the picture file or the entry after the save; returns the size to ask for.
  void (*spoil)(const DataFolder& data, const fs::path& entry);
  int askW = 40, askH = 23;
};

const MissCase kMisses[] = {
    {"another size asked", [](const DataFolder&, const fs::path&) {}, 41, 23},
    {"the picture file changed", [](const DataFolder& data, const fs::path&) { data.Write("a.svg", "<svg width='9'/>"); }},
    {"the entry cut short", [](const DataFolder&, const fs::path& entry) { fs::resize_file(entry, fs::file_size(entry) - 1); }},
    {"the entry grown", [](const DataFolder&, const fs::path& entry) { std::ofstream(entry, std::ios::app) << 'x'; }},
    {"the entry is not one", [](const DataFolder&, const fs::path& entry) {
       const auto size = fs::file_size(entry);
       std::ofstream(entry, std::ios::trunc) << std::string(size, 'P');
     }},
    {"another picture's entry under its name", [](const DataFolder& data, const fs::path& entry) {
       data.Write("b.svg", "<svg width='2'/>");
       backend::PictureCache other({.folder = data.path() + "/other"});
       SDL_Surface* s = Pattern(40, 23);
       other.Save(data.path() + "/b.svg", 40, 23, s, true);
       SDL_FreeSurface(s);
       fs::copy_file(Entries(data.path() + "/other").at(0), entry, fs::copy_options::overwrite_existing);
     }},
};

}  // namespace

TEST(PictureCacheTest, KeepsAPictureBitForBitAndMissesWhenAnythingAboutItDiffers) {
  for (Uint32 format : {SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    DataFolder data;
    data.Write("a.svg", "<svg/>");
    const std::string folder = data.path() + "/kept", picture = data.path() + "/a.svg";
    backend::PictureCache cache({.folder = folder});
    SDL_Surface* made = Pattern(40, 23, format);
    cache.Save(picture, 40, 23, made, true);
    backend::KeptPicture kept = cache.Load(picture, 40, 23);
    EXPECT_TRUE(SamePixels(kept.surface(), made)) << SDL_GetPixelFormatName(format);
    EXPECT_TRUE(kept.opaque());
    // A rasterizer keeps a picture's shape, so what it made may be smaller than what was asked.
    SDL_Surface* narrower = Pattern(31, 23, format);
    cache.Save(picture, 40, 24, narrower, false);
    backend::KeptPicture shaped = cache.Load(picture, 40, 24);
    EXPECT_TRUE(SamePixels(shaped.surface(), narrower));
    EXPECT_FALSE(shaped.opaque());
    SDL_FreeSurface(narrower);
    SDL_FreeSurface(made);
  }
  backend::PictureCache none({.folder = ""});
  SDL_Surface* s = Pattern(40, 23);
  DataFolder data;
  data.Write("a.svg", "<svg/>");
  none.Save(data.path() + "/a.svg", 40, 23, s, true);
  EXPECT_EQ(none.Load(data.path() + "/a.svg", 40, 23).surface(), nullptr) << "a cache without a folder keeps nothing";

  for (const MissCase& c : kMisses) {
    DataFolder data;
    data.Write("a.svg", "<svg/>");
    const std::string folder = data.path() + "/kept", picture = data.path() + "/a.svg";
    // Made long ago: a rewrite now gets another time stamp.
    SetAge(picture, 100);
    backend::PictureCache cache({.folder = folder});
    cache.Save(picture, 40, 23, s, true);
    ASSERT_EQ(Entries(folder).size(), 1u) << c.name;
    ASSERT_NE(cache.Load(picture, 40, 23).surface(), nullptr) << c.name;
    c.spoil(data, Entries(folder).at(0));
    EXPECT_EQ(cache.Load(picture, c.askW, c.askH).surface(), nullptr) << c.name;
  }
  SDL_FreeSurface(s);
}

TEST(PictureCacheTest, WritesNothingOnAFullDiskAndTrimsTheEntriesUsedLongestAgo) {
  DataFolder data;
  const std::string folder = data.path() + "/kept";
  SDL_Surface* s = Pattern(64, 64);
  for (const char* name : {"old", "older", "oldest", "new"}) data.Write(std::string(name) + ".svg", name);

  backend::PictureCache full({.folder = folder, .leastRoom = ULLONG_MAX});
  full.Save(data.path() + "/old.svg", 64, 64, s, false);
  EXPECT_TRUE(Entries(folder).empty()) << "the disk's last room is the child's progress's";

  // Three entries of one run, made old; a half-written entry of a run that ended, and one being written.
  backend::PictureCache first({.folder = folder});
  auto save = [&](const std::string& name) {
    const auto before = Entries(folder);
    first.Save(data.path() + "/" + name + ".svg", 64, 64, s, false);
    for (const auto& e : Entries(folder))
      if (std::find(before.begin(), before.end(), e) == before.end()) return e;
    return fs::path();
  };
  const fs::path oldest = save("oldest"), older = save("older"), old = save("old");
  ASSERT_EQ(Entries(folder).size(), 3u);
  const auto entryBytes = fs::file_size(oldest);
  SetAge(oldest, 3000);
  SetAge(older, 2000);
  SetAge(old, 1000);
  data.Write("kept/0123456789abcdef.picture.Ab12Cd", "half");
  SetAge(folder + "/0123456789abcdef.picture.Ab12Cd", 7200);
  data.Write("kept/fedcba9876543210.picture.Xy34Zw", "being written");

  // The next run's first save trims the folder to three entries' bytes: the one used longest ago goes.
  backend::PictureCache next({.folder = folder, .mostBytes = 3 * entryBytes});
  next.Save(data.path() + "/new.svg", 64, 64, s, false);
  EXPECT_FALSE(fs::exists(oldest));
  EXPECT_TRUE(fs::exists(older));
  EXPECT_TRUE(fs::exists(old));
  EXPECT_NE(next.Load(data.path() + "/new.svg", 64, 64).surface(), nullptr);
  EXPECT_FALSE(fs::exists(folder + "/0123456789abcdef.picture.Ab12Cd"));
  EXPECT_TRUE(fs::exists(folder + "/fedcba9876543210.picture.Xy34Zw")) << "another run may be writing it";
  SDL_FreeSurface(s);
}

namespace {

// A 540 px design picture with soft edges (drawn at half the design size it is large enough to be
// rasterized in the background) and a small one beside it, in `colour` (#rrggbb).
std::string LargePicture(const std::string& colour) {
  return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="540" height="540"><defs><radialGradient id="g">)svg"
         R"svg(<stop offset="0" stop-color=")svg" + colour + R"svg("/><stop offset="1" stop-color="#2050a0")svg"
         R"svg( stop-opacity="0.3"/></radialGradient></defs><circle cx="270" cy="270" r="260" fill="url(#g)"/></svg>)svg";
}

std::string SmallPicture(const std::string& colour) {
  return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60"><rect width="60" height="60" fill=")svg" +
         colour + R"svg("/></svg>)svg";
}

void PictureScene(const DataFolder& data) {
  data.Write("assets/large.svg", LargePicture("#f0c040"));
  data.Write("assets/small.svg", SmallPicture("#ff0000"));
  data.Scene("A", R"([{"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": [0, 0, 1, 1]}]},
                      {"name": "Large", "components": [{"type": "SpriteRenderer", "sprite": "large.svg"}]},
                      {"name": "Small", "position": [5, 0, 0], "components": [{"type": "SpriteRenderer", "sprite": "small.svg"}]}])");
}

// What a painter in the background mode draws on a 960 x 540 surface: the frames until every picture is
// in, and their last pixels.
struct Drawing {
  int framesUntilWhole = 0;
  std::vector<Uint8> pixels;
};

Drawing DrawUntilWhole(eng::Engine& engine, std::shared_ptr<backend::PictureCache> cache) {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
  Drawing d;
  {
    backend::Painter painter(renderer, backend::LargePictures::InBackground);
    if (cache) painter.KeepPictures(cache);
    const eng::Vec2 size{960, 540};
    const eng::Letterbox box = eng::Letterbox::Fit(eng::DesignSize(engine.orientation()), size);
    // A rasterization takes milliseconds; the bound only stops a broken painter.
    for (d.framesUntilWhole = 1; d.framesUntilWhole < 20000; ++d.framesUntilWhole) {
      painter.Invalidate();
      painter.Draw(engine, box, size);
      if (!painter.waitingForPictures()) break;
      SDL_Delay(1);
    }
    SDL_RenderFlush(renderer);
    const auto* p = static_cast<const Uint8*>(target->pixels);
    d.pixels.assign(p, p + static_cast<size_t>(target->pitch) * target->h);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return d;
}

}  // namespace

TEST(PictureCacheTest, AKeptPictureIsInTheFirstFrameAndDrawsAsTheRasterizedOne) {
  DataFolder data;
  PictureScene(data);
  auto engine = core_test::MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->Step(core_test::kStep);
  auto cache = std::make_shared<backend::PictureCache>(backend::PictureCacheDef{.folder = data.path() + "/kept"});

  const Drawing fresh = DrawUntilWhole(*engine, cache);
  EXPECT_GT(fresh.framesUntilWhole, 1) << "the first frame does not wait for a large picture";
  // A small picture is written by a worker after its frame.
  for (int waited = 0; waited < 20000 && Entries(data.path() + "/kept").size() < 2; ++waited) SDL_Delay(1);
  ASSERT_EQ(Entries(data.path() + "/kept").size(), 2u);
  const Drawing uncached = DrawUntilWhole(*engine, nullptr);
  EXPECT_TRUE(uncached.pixels == fresh.pixels) << "a painter without a cache draws the same";

  // Both files now hold other colours but keep their size and time stamp, as if nothing changed: what a
  // painter with the cache draws can only come from the cache.
  for (const auto& [file, text] : {std::pair{"large.svg", LargePicture("#40c0f0")}, std::pair{"small.svg", SmallPicture("#00ff00")}}) {
    const fs::path path = fs::path(data.path()) / "assets" / file;
    const auto stamp = fs::last_write_time(path);
    data.Write(std::string("assets/") + file, text);
    fs::last_write_time(path, stamp);
  }
  const Drawing kept = DrawUntilWhole(*engine, cache);
  EXPECT_EQ(kept.framesUntilWhole, 1) << "the kept large picture is in the first frame";
  EXPECT_TRUE(kept.pixels == fresh.pixels) << "the kept pictures draw exactly as the ones rasterized";
  EXPECT_FALSE(DrawUntilWhole(*engine, nullptr).pixels == fresh.pixels) << "the files did change";
}

// Pictures with soft edges drawn turned, stretched and flipped (by the painter's own pass on a software
// target), more of them than the workers that premultiply a frame's pictures together: the first frame,
// rasterized or kept, draws each of them as every later frame does, and a picture first copied unturned
// draws turned later as one turned from the start.
TEST(PictureCacheTest, ManyTurnedPicturesInTheFirstFrameDrawAsInTheFramesAfterIt) {
  DataFolder data;
  std::string objects = R"([{"name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera", "background": [0.2, 0.3, 0.4, 1]}]})";
  const char* colours[] = {"#f0c040", "#40c0f0", "#c040f0", "#40f0c0", "#f04040", "#4040f0", "#f0f040", "#40f040"};
  const auto Soft = [](const std::string& colour) {
    return R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="90"><ellipse cx="60" cy="45" rx="58" ry="40" fill=")svg" +
           colour + R"svg(" fill-opacity="0.7"/><rect x="10" y="10" width="30" height="20"/></svg>)svg";
  };
  for (int i = 0; i < 8; ++i) {
    const std::string name = "soft" + std::to_string(i);
    data.Write("assets/" + name + ".svg", Soft(colours[i]));
    objects += R"(, {"name": ")" + name + R"(", "position": [)" + std::to_string(-6 + 1.7 * i) + ", " +
               std::to_string(i % 2 ? 1.5 : -1.5) + R"(, 0], "rotation": )" + std::to_string(17 * i + 5) +
               R"(, "scale": [)" + (i % 3 ? "1.3" : "-1.1") + ", " + (i % 4 ? "0.8" : "1.6") +
               R"(, 1], "components": [{"type": "SpriteRenderer", "sprite": ")" + name + R"(.svg"}]})";
  }
  data.Scene("A", objects + "]");
  auto engine = core_test::MakeEngine(data);
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("A", &error)) << error;
  engine->Step(core_test::kStep);
  const std::string folder = data.path() + "/kept";
  auto cache = std::make_shared<backend::PictureCache>(backend::PictureCacheDef{.folder = folder});
  // Frames drawn whole by one painter on a 960 x 540 software target, `before` called ahead of each;
  // the pixels of each.
  const auto drawFrames = [&engine](std::shared_ptr<backend::PictureCache> kept, int count,
                                    const std::function<void(int)>& before) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 960, 540, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    std::vector<std::vector<Uint8>> frames;
    {
      backend::Painter painter(renderer, backend::LargePictures::InBackground, backend::Redraw::Changes, target);
      if (kept) painter.KeepPictures(kept);
      const eng::Vec2 size{960, 540};
      for (int frame = 0; frame < count; ++frame) {
        before(frame);
        painter.Invalidate();
        painter.Draw(*engine, eng::Letterbox::Fit(eng::DesignSize(engine->orientation()), size), size);
        SDL_RenderFlush(renderer);
        const auto* p = static_cast<const Uint8*>(target->pixels);
        frames.emplace_back(p, p + static_cast<size_t>(target->pitch) * target->h);
      }
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return frames;
  };
  // The first frame's pixels and the third's.
  const auto firstAndLater = [&drawFrames](std::shared_ptr<backend::PictureCache> kept) {
    auto frames = drawFrames(kept, 3, [](int) {});
    return std::vector{frames[0], frames[2]};
  };

  const auto rasterized = firstAndLater(cache);
  EXPECT_TRUE(rasterized[0] == rasterized[1]) << "rasterized in the first frame";
  for (int waited = 0; waited < 20000 && Entries(folder).size() < 8; ++waited) SDL_Delay(1);
  ASSERT_EQ(Entries(folder).size(), 8u);
  // Each file now holds the next one's colour, with its size and time stamp: the next painter's pictures
  // can only come from the cache.
  for (int i = 0; i < 8; ++i) {
    const std::string name = "assets/soft" + std::to_string(i) + ".svg";
    const fs::path path = fs::path(data.path()) / name;
    const auto stamp = fs::last_write_time(path);
    data.Write(name, Soft(colours[(i + 1) % 8]));
    fs::last_write_time(path, stamp);
  }
  const auto kept = firstAndLater(cache);
  EXPECT_TRUE(kept[0] == kept[1]) << "kept, in the first frame";
  EXPECT_TRUE(kept[0] == rasterized[0]) << "the kept pictures draw exactly as the rasterized ones";

  // At their own scale, unturned, the pictures are copied as they are; turned in the next frame, they
  // draw as they do turned from the start.
  const auto turn = [&engine](bool turned) {
    for (int i = 0; i < 8; ++i) {
      eng::Object* o = engine->Find("soft" + std::to_string(i));
      o->SetLocalScale({1, 1, 1});
      o->SetLocalRotation(turned ? 17.0f * i + 5 : 0);
    }
  };
  const auto plainThenTurned = drawFrames(cache, 2, [&turn](int frame) { turn(frame == 1); });
  const auto turnedFromTheStart = drawFrames(cache, 1, [&turn](int) { turn(true); });
  EXPECT_FALSE(plainThenTurned[0] == plainThenTurned[1]);
  EXPECT_TRUE(plainThenTurned[1] == turnedFromTheStart[0]) << "turned once shown unturned";
}

TEST(PictureCacheTest, AWindowsPictureEndsTheWaitForTheNextFrameAndIsKeptForTheNextRun) {
  DataFolder data;
  PictureScene(data);
  std::vector<std::string> whole;  // the log lines that say a frame with every picture was shown
  const int sink = eng::AddLogSink([&whole](eng::LogLevel, std::string_view text) {
    if (text.starts_with("BACKEND: every picture is on the screen")) whole.emplace_back(text);
  });
  for (const bool later : {false, true}) {
    SCOPED_TRACE(later ? "the next run" : "the first run");
    whole.clear();
    bibo_test::Environment env;
    env.Set("SDL_VIDEODRIVER", "dummy");
    std::unique_ptr<eng::Engine> engine;
    eng::DesktopWindow* screen = nullptr;
    ASSERT_NO_FATAL_FAILURE(core_test::OpenWindowEngine(data, {.title = "kept", .pictureCache = data.path() + "/kept"},
                                                        &engine, &screen));
    engine->Step(core_test::kStep);
    if (later) {
      EXPECT_EQ(whole.size(), 1u) << "the first frame shows the kept picture";
      continue;
    }
    // The wait would last a minute; the picture ends it once rasterized, and the next frame shows it.
    const double start = eng::MonotonicSeconds();
    screen->WaitUntil(start + 60);
    EXPECT_LT(eng::MonotonicSeconds() - start, 30);
    engine->Step(core_test::kStep);
    EXPECT_EQ(whole.size(), 1u);
  }
  eng::RemoveLogSink(sink);
}
