// SPDX-License-Identifier: MIT
// The desktop's platform services: its folders and PNG encoding of screen pictures.
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/backend.h"
#include "engine/engine.h"
#include "support/engine_fixture.h"
#include "support/environment.h"

namespace {

namespace fs = std::filesystem;
using bibo_test::Environment;
using core_test::DataFolder;

// Checks which cache folder CreateDesktopAppFolders picks from HOME and XDG_CACHE_HOME, and that
// EncodeRgbPng writes a picture SDL_image reads back byte for byte. Each folder case points HOME
// at the test's own data folder, so the expected paths are built from that folder's path.
TEST(DesktopFoldersTest, TheCacheIsTheAppsFolderInTheUsersCacheFolder) {
  DataFolder home;
  struct Case {
    const char* cacheHome;  // XDG_CACHE_HOME; an absolute one is made below the home folder
    std::string cache;
  } cases[] = {
      {nullptr, home.path() + "/.cache/toy"},
      {"relative/cache", home.path() + "/.cache/toy"},
      {"/xdg", home.path() + "/xdg/toy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cache);
    Environment env;
    env.Set("HOME", home.path().c_str());
    std::string below = home.path() + (c.cacheHome ? c.cacheHome : "");
    // Only a value starting with / gets the home folder in front, so "/xdg" becomes home.path() +
    // "/xdg". "relative/cache" is set as it is, because it has to stay relative to test the fall
    // back to .cache.
    env.Set("XDG_CACHE_HOME", c.cacheHome && c.cacheHome[0] == '/' ? below.c_str() : c.cacheHome);
    EXPECT_EQ(eng::CreateDesktopAppFolders("toy")->CacheFolder(), c.cache);
    EXPECT_TRUE(fs::is_directory(c.cache));
  }
}

TEST(PngTest, AnRgbPictureRoundTripsAsAnRgbPng) {
  eng::RgbImage image{3, 2, {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90}};
  std::vector<uint8_t> png;
  ASSERT_TRUE(eng::EncodeRgbPng(image, &png));
  // Guards the two reads below. The signature takes 8 bytes, the header chunk's length and name 8
  // more, width and height another 8, so the bit depth is byte 24.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png[24], 8);  // bits per channel
  EXPECT_EQ(png[25], 2);  // colour type RGB: no alpha
  SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(rgb->w, 3);
  ASSERT_EQ(rgb->h, 2);
  // Nine bytes a row are 3 px of 3 channels. SDL may pad its rows, so the surface is indexed by
  // pitch and the image by 9.
  for (int y = 0; y < 2; ++y)
    for (int i = 0; i < 9; ++i)
      EXPECT_EQ(static_cast<const uint8_t*>(rgb->pixels)[y * rgb->pitch + i], image.pixels[y * 9 + i]);
  SDL_FreeSurface(rgb);
  // A 2 x 2 picture needs 2 * 2 * 3 = 12 bytes.
  EXPECT_FALSE(eng::EncodeRgbPng(eng::RgbImage{2, 2, {1, 2, 3}}, &png));  // too few pixels
}

}  // namespace
