// The lakes' pictures on the free-fishing cards, the tournament window and the house ads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "scenes/location_picture.h"

namespace {
// A picture boiled down to the mean colour of each cell of a coarse grid: what the eye takes
// in at a glance (the water's shape, the skyline, the light), not the small detail.
std::vector<float> Glance(const Texture& t, int cols = 8, int rows = 6) {
  std::vector<float> out(static_cast<size_t>(cols) * rows * 3, 0.0f);
  std::vector<int> count(static_cast<size_t>(cols) * rows, 0);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      const size_t cell = static_cast<size_t>(y * rows / t.height) * cols + x * cols / t.width;
      for (int ch = 0; ch < 3; ++ch) out[cell * 3 + ch] += t.rgba[(static_cast<size_t>(y) * t.width + x) * 4 + ch];
      ++count[cell];
    }
  for (size_t i = 0; i < out.size(); ++i) out[i] /= std::max(1, count[i / 3]);
  return out;
}
// Mean difference per channel and cell, 0..255.
float Apart(const std::vector<float>& a, const std::vector<float>& b) {
  float sum = 0;
  for (size_t i = 0; i < a.size(); ++i) sum += std::fabs(a[i] - b[i]);
  return sum / static_cast<float>(a.size());
}
}  // namespace

// Every place's picture is painted at exactly the size asked for, wide or tall, and each of the
// twelve differs from every other at a glance (they all once shared one layout of hills, pines
// and a lake, told apart only by their tint: at a glance they came within 4 of each other).
TEST(LocationPicture, EachPlacesPictureIsItsOwnAtTheFramesExactSize) {
  for (auto size : {std::pair<int, int>{192, 108}, {120, 200}, {333, 187}}) {
    SCOPED_TRACE(size.first);
    std::vector<std::vector<float>> glances;
    for (int id = 0; id < 12; ++id) {
      TexturePtr t = LocationPicture::Paint(id, size.first, size.second);
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->width, size.first);
      EXPECT_EQ(t->height, size.second);
      ASSERT_EQ(t->rgba.size(), static_cast<size_t>(size.first) * size.second * 4);
      glances.push_back(Glance(*t));
    }
    for (int a = 0; a < 12; ++a)
      for (int b = a + 1; b < 12; ++b) EXPECT_GT(Apart(glances[a], glances[b]), 9.0f) << a << " and " << b;
  }
  // The same place and size gives the same picture.
  EXPECT_EQ(LocationPicture::Paint(3, 64, 36)->rgba, LocationPicture::Paint(3, 64, 36)->rgba);
}
