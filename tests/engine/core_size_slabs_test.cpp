// SPDX-License-Identifier: MIT
// The slabs behind objects and components: one kind's items lie side by side in the order they are asked
// for, and given back they go to the same kind again, oldest first, so a scene removed and built again
// lies as the first one did.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/size_slabs.h"

namespace {

struct Balloon {};
struct Cloud {};

std::vector<char*> Take(size_t count, size_t size, const std::type_info* kind) {
  std::vector<char*> items;
  for (size_t i = 0; i < count; ++i) items.push_back(static_cast<char*>(eng::TakeSlabItem(size, kind)));
  return items;
}

TEST(SizeSlabsTest, AKindsItemsLieSideBySideAndComeBackToItOldestFirst) {
  constexpr size_t kSize = 192;
  std::vector<char*> balloons, clouds;
  for (int i = 0; i < 2000; ++i) {  // asked for in turn, as an object and its component are
    balloons.push_back(static_cast<char*>(eng::TakeSlabItem(kSize, &typeid(Balloon))));
    clouds.push_back(static_cast<char*>(eng::TakeSlabItem(kSize, &typeid(Cloud))));
  }
  size_t sideBySide = 0;
  for (size_t i = 1; i < balloons.size(); ++i) sideBySide += balloons[i] == balloons[i - 1] + kSize;
  EXPECT_GE(sideBySide, balloons.size() * 99 / 100) << "only a new slab breaks the row";

  for (char* b : balloons) eng::ReturnSlabItem(b, kSize);
  std::vector<char*> untyped = Take(100, kSize, nullptr);
  std::vector<char*> moreClouds = Take(100, kSize, &typeid(Cloud));
  size_t taken = 0;
  for (const auto* others : {&untyped, &moreClouds})
    for (char* p : *others) taken += std::find(balloons.begin(), balloons.end(), p) != balloons.end();
  EXPECT_EQ(taken, 0u) << "other kinds of the same size took balloons' places";
  EXPECT_EQ(Take(balloons.size(), kSize, &typeid(Balloon)), balloons) << "the same places, in the same order";

  for (const auto* all : {&balloons, &clouds, &untyped, &moreClouds})
    for (char* p : *all) eng::ReturnSlabItem(p, kSize);
}

}  // namespace
