#include "art/globe_art.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "art/art_cache.h"

namespace GlobeArt {

namespace {

using Ring = std::vector<GeoPoint>;

// Coastlines, coarse: a few dozen points per landmass are enough at the map's distances.
const std::vector<Ring>& Land() {
  static const std::vector<Ring> land = {
      // North and Central America
      {{71, -156}, {70, -141}, {69, -133}, {70, -128}, {68, -115}, {68, -108}, {67, -97}, {69, -95}, {63, -93},
       {58, -94},  {55, -82},  {52, -79},  {56, -77},  {60, -78},  {62, -74},  {60, -69},  {58, -64}, {55, -60},
       {52, -56},  {47, -53},  {47, -60},  {45, -61},  {44, -66},  {42, -70},  {41, -74},  {39, -75}, {35, -76},
       {32, -81},  {27, -80},  {25, -80},  {29, -83},  {30, -88},  {29, -90},  {29, -94},  {26, -97}, {22, -97},
       {19, -96},  {18, -94},  {21, -90},  {21, -87},  {18, -88},  {16, -88},  {15, -84},  {11, -84}, {9, -82},
       {9, -79},   {7, -77},   {8, -80},   {9, -84},   {13, -88},  {16, -95},  {20, -105}, {23, -106}, {28, -112},
       {31, -114}, {23, -110}, {28, -115}, {32, -117}, {35, -121}, {38, -123}, {42, -124}, {46, -124}, {49, -125},
       {54, -130}, {58, -136}, {60, -146}, {59, -152}, {57, -157}, {55, -163}, {58, -158}, {60, -165}, {64, -166},
       {66, -164}, {68, -166}},
      // Canadian Arctic islands
      {{73, -120}, {76, -118}, {78, -100}, {81, -90}, {83, -70}, {80, -65}, {76, -78}, {73, -80}, {70, -72}, {67, -63},
       {64, -65}, {63, -72}, {66, -85}, {69, -90}, {72, -95}, {70, -105}},
      // Greenland
      {{60, -43}, {65, -40}, {70, -22}, {76, -19}, {82, -22}, {83, -40}, {82, -60}, {78, -72}, {76, -68}, {70, -54},
       {65, -52}, {61, -48}},
      // South America
      {{12, -72},  {11, -64},  {10, -61},  {6, -57},   {4, -52},   {0, -50},   {-2, -44},  {-5, -36},  {-8, -35},
       {-13, -39}, {-18, -39}, {-23, -42}, {-25, -48}, {-29, -49}, {-34, -53}, {-35, -57}, {-39, -57}, {-41, -63},
       {-45, -65}, {-50, -68}, {-53, -68}, {-55, -66}, {-54, -72}, {-50, -75}, {-44, -74}, {-37, -73}, {-30, -71},
       {-18, -70}, {-14, -76}, {-6, -81},  {-3, -80},  {1, -80},   {4, -77},   {8, -77},   {11, -75}},
      // Africa
      {{35, -6},  {37, 10},  {33, 11},  {32, 20},  {31, 29},   {31, 32},   {22, 37},   {15, 40},  {12, 43},  {11, 51},
       {2, 46},   {-4, 40},  {-10, 40}, {-15, 41}, {-20, 35},  {-25, 33},  {-29, 32},  {-34, 26}, {-35, 20}, {-32, 18},
       {-28, 16}, {-22, 14}, {-17, 12}, {-12, 14}, {-6, 12},   {-1, 9},    {4, 9},     {4, 6},    {6, 2},    {5, -4},
       {5, -8},   {8, -13},  {11, -16}, {15, -17}, {21, -17},  {26, -15},  {28, -13},  {32, -9}},
      // Madagascar
      {{-12, 49}, {-16, 50}, {-25, 47}, {-25, 44}, {-21, 43}, {-16, 44}},
      // Eurasia, from Portugal round Scandinavia, Siberia, China, India and Arabia, back
      // along the Mediterranean
      {{37, -9},  {43, -9},  {44, -1},  {47, -2},  {48, -5},  {49, 0},   {51, 2},   {53, 5},   {54, 8},   {57, 8},
       {55, 10},  {54, 11},  {54, 14},  {55, 18},  {57, 21},  {59, 23},  {60, 30},  {60, 22},  {63, 21},  {65, 25},
       {63, 19},  {60, 18},  {58, 16},  {56, 13},  {58, 11},  {59, 10},  {58, 6},   {61, 5},   {63, 8},   {66, 13},
       {69, 16},  {70, 22},  {71, 26},  {70, 31},  {69, 33},  {67, 41},  {66, 34},  {64, 36},  {65, 40},  {68, 44},
       {68, 54},  {69, 60},  {70, 67},  {73, 70},  {72, 80},  {75, 88},  {76, 98},  {78, 104}, {76, 113}, {73, 120},
       {73, 130}, {71, 140}, {72, 150}, {70, 160}, {69, 170}, {66, 190}, {64, 187}, {62, 180}, {61, 172}, {60, 164},
       {56, 162}, {51, 157}, {57, 156}, {59, 152}, {59, 143}, {54, 141}, {48, 140}, {43, 135}, {42, 130}, {39, 128},
       {35, 129}, {35, 126}, {38, 126}, {39, 122}, {41, 121}, {37, 119}, {35, 120}, {31, 122}, {27, 120}, {23, 117},
       {22, 113}, {21, 109}, {22, 107}, {20, 106}, {17, 107}, {13, 109}, {11, 109}, {9, 105},  {10, 104}, {12, 101},
       {13, 100}, {9, 99},   {6, 101},  {2, 103},  {1, 104},  {4, 103},  {7, 100},  {8, 98},   {16, 97},  {16, 95},
       {20, 93},  {22, 91},  {22, 89},  {21, 87},  {16, 82},  {13, 80},  {10, 80},  {8, 77},   {11, 76},  {15, 74},
       {20, 73},  {22, 70},  {24, 68},  {25, 62},  {25, 57},  {27, 56},  {30, 50},  {29, 48},  {27, 50},  {24, 52},
       {24, 56},  {22, 60},  {17, 55},  {14, 48},  {12, 44},  {16, 43},  {21, 39},  {28, 34},  {31, 32},  {33, 35},
       {36, 36},  {36, 30},  {37, 27},  {40, 26},  {38, 22},  {40, 20},  {42, 19},  {45, 13},  {41, 17},  {40, 18},
       {38, 16},  {39, 15},  {41, 13},  {42, 11},  {44, 9},   {43, 5},   {43, 3},   {41, 2},   {39, 0},   {37, -2},
       {36, -5}},
      // Britain and Ireland, Iceland
      {{50, -5}, {51, 1}, {53, 1}, {55, -2}, {58, -3}, {58, -5}, {56, -6}, {54, -3}, {53, -4}, {52, -5}},
      {{52, -10}, {55, -8}, {54, -6}, {52, -6}},
      {{64, -22}, {66, -23}, {66, -15}, {65, -13}, {63, -18}},
      // Japan, Sri Lanka, the Philippines, Sumatra, Borneo, Java, New Guinea
      {{31, 131}, {34, 130}, {35, 133}, {37, 137}, {41, 140}, {43, 141}, {45, 142}, {43, 145}, {41, 141}, {38, 141},
       {35, 140}, {34, 136}, {33, 132}},
      {{10, 80}, {7, 82}, {6, 80}},
      {{18, 121}, {14, 124}, {7, 126}, {9, 122}, {14, 120}},
      {{5, 95}, {-6, 106}, {-3, 106}, {3, 100}},
      {{7, 117}, {1, 119}, {-4, 116}, {-3, 110}, {2, 109}},
      {{-6, 106}, {-8, 114}, {-7, 114}, {-6, 108}},
      {{-1, 131}, {-3, 141}, {-8, 147}, {-10, 150}, {-8, 143}, {-9, 140}, {-5, 135}},
      // Australia, New Zealand
      {{-11, 142}, {-17, 141}, {-12, 136}, {-12, 131}, {-15, 129}, {-14, 126}, {-17, 122}, {-20, 119},
       {-22, 114}, {-26, 113}, {-31, 115}, {-34, 115}, {-35, 118}, {-32, 126}, {-32, 133}, {-35, 136},
       {-38, 140}, {-39, 146}, {-37, 150}, {-33, 152}, {-28, 153}, {-24, 151}, {-19, 146}, {-15, 145}},
      {{-35, 173}, {-41, 176}, {-46, 170}, {-44, 168}, {-40, 173}},
  };
  return land;
}

// Inland seas painted back as water.
const std::vector<Ring>& Seas() {
  static const std::vector<Ring> seas = {
      {{41, 28}, {41.5, 41}, {45, 38}, {46.5, 31}, {44, 29}, {42, 28}},          // Black Sea
      {{37, 50}, {37, 54}, {41, 53}, {45, 53}, {47, 50}, {45, 47}, {41, 49}},  // Caspian Sea
      {{61, 22}, {60, 25}, {59.5, 28}, {58.5, 23}, {57, 21}},                    // Gulf of Finland
  };
  return seas;
}

struct Country {
  const char* name;
  const char* flag;
  GeoPoint centre;
  Ring outline;
  std::vector<GeoPoint> locations;
};

const std::vector<Country>& Countries() {
  static const std::vector<Country> c = {
      {"Poland", "pl", {52.3f, 19.3f},
       {{54.4f, 14.2f}, {54.8f, 18.3f}, {54.4f, 19.6f}, {54.4f, 22.8f}, {53.9f, 23.5f}, {52.7f, 23.9f}, {52.1f, 23.6f},
        {51.6f, 23.6f}, {50.8f, 24.1f}, {50.4f, 23.9f}, {49.1f, 22.6f}, {49.4f, 20.9f}, {49.4f, 19.5f}, {49.6f, 18.8f},
        {50.0f, 18.0f}, {50.3f, 16.7f}, {50.8f, 15.0f}, {51.3f, 15.0f}, {52.5f, 14.6f}, {53.4f, 14.4f}},
       {{50.4f, 19.4f}, {53.9f, 21.8f}}},
      {"Germany", "de", {51.1f, 10.4f},
       {{54.8f, 9.0f}, {54.4f, 11.0f}, {54.1f, 13.8f}, {53.4f, 14.4f}, {52.5f, 14.6f}, {51.0f, 15.0f}, {50.3f, 12.2f},
        {49.0f, 13.8f}, {47.6f, 13.0f}, {47.5f, 10.2f}, {47.6f, 7.6f}, {49.0f, 8.2f}, {49.5f, 6.4f}, {50.7f, 6.0f},
        {51.8f, 6.0f}, {52.8f, 7.0f}, {53.6f, 7.0f}, {54.0f, 8.6f}},
       {{49.4f, 9.6f}, {53.4f, 12.6f}}},
      {"France", "fr", {46.6f, 2.4f},
       {{51.0f, 2.5f}, {49.5f, 0.1f}, {49.6f, -1.6f}, {48.6f, -1.4f}, {48.7f, -4.5f}, {47.3f, -2.5f}, {46.2f, -1.2f},
        {43.4f, -1.6f}, {42.5f, 3.1f}, {43.1f, 4.0f}, {43.7f, 7.4f}, {45.9f, 7.0f}, {46.4f, 6.1f}, {47.6f, 7.6f},
        {49.0f, 8.2f}, {49.5f, 5.8f}, {50.1f, 4.8f}, {50.8f, 2.6f}},
       {{48.0f, 1.4f}, {44.4f, 5.2f}}},
      {"Norway", "no", {64.6f, 12.8f},
       {{58.0f, 7.0f}, {59.0f, 5.6f}, {61.0f, 4.9f}, {63.0f, 7.0f}, {64.5f, 10.5f}, {66.0f, 12.8f}, {68.0f, 14.5f},
        {69.5f, 18.0f}, {70.5f, 23.0f}, {71.1f, 26.0f}, {70.8f, 29.5f}, {69.8f, 31.0f}, {69.2f, 29.0f}, {68.9f, 25.0f},
        {69.2f, 21.0f}, {68.3f, 19.0f}, {67.0f, 16.0f}, {65.0f, 14.3f}, {63.8f, 12.0f}, {62.0f, 12.2f}, {61.0f, 12.6f},
        {59.9f, 11.8f}, {59.0f, 11.2f}, {59.0f, 10.0f}},
       {{67.6f, 15.0f}, {61.0f, 10.6f}}},
      {"Vietnam", "vi", {16.8f, 106.0f},
       {{23.3f, 105.4f}, {22.7f, 106.7f}, {21.5f, 108.0f}, {20.0f, 106.6f}, {18.5f, 105.9f}, {17.0f, 107.2f},
        {15.4f, 108.8f}, {12.7f, 109.4f}, {10.8f, 108.0f}, {10.3f, 106.7f}, {8.6f, 104.8f}, {10.4f, 104.4f},
        {10.9f, 105.8f}, {11.7f, 106.4f}, {12.3f, 107.5f}, {14.6f, 107.5f}, {15.9f, 107.3f}, {17.4f, 105.9f},
        {18.6f, 105.2f}, {19.8f, 104.0f}, {21.0f, 103.2f}, {22.5f, 102.3f}, {22.8f, 104.0f}},
       {{22.0f, 104.6f}, {11.6f, 107.3f}}},
      {"Russia", "ru", {55.0f, 42.0f},
       {{69.8f, 31.0f}, {66.0f, 30.0f}, {61.0f, 28.5f}, {59.5f, 28.0f}, {57.5f, 27.7f}, {56.0f, 28.6f}, {55.6f, 30.9f},
        {53.9f, 31.8f}, {52.1f, 31.8f}, {52.3f, 34.1f}, {50.3f, 35.5f}, {50.0f, 38.0f}, {48.0f, 39.8f}, {47.1f, 38.2f},
        {46.0f, 38.0f}, {44.3f, 38.3f}, {43.4f, 40.0f}, {42.6f, 45.0f}, {41.6f, 47.9f}, {43.0f, 47.5f}, {44.5f, 47.0f},
        {46.2f, 48.9f}, {47.6f, 48.0f}, {49.0f, 46.9f}, {50.7f, 48.7f}, {51.6f, 51.9f}, {50.8f, 55.0f}, {51.0f, 58.0f},
        {50.6f, 61.5f}, {54.0f, 61.0f}, {55.0f, 68.0f}, {54.0f, 73.0f}, {50.9f, 79.0f}, {50.0f, 86.0f}, {49.8f, 89.8f},
        {50.5f, 97.4f}, {51.5f, 98.3f}, {50.2f, 104.0f}, {50.3f, 107.9f}, {49.6f, 114.3f}, {49.9f, 116.7f},
        {53.3f, 120.0f}, {53.0f, 125.5f}, {49.3f, 127.5f}, {48.0f, 134.7f}, {45.0f, 133.2f}, {42.8f, 131.0f},
        {43.2f, 132.9f}, {47.0f, 138.5f}, {53.0f, 141.4f}, {54.5f, 136.8f}, {59.3f, 143.2f}, {59.5f, 151.0f},
        {61.5f, 157.0f}, {59.0f, 156.0f}, {57.0f, 156.0f}, {51.0f, 156.7f}, {55.5f, 161.8f}, {59.5f, 163.5f},
        {61.5f, 164.5f}, {60.0f, 170.0f}, {62.5f, 179.0f}, {64.3f, 182.0f}, {65.0f, 188.0f}, {66.3f, 190.3f},
        {68.0f, 185.0f}, {69.8f, 180.0f}, {69.9f, 170.0f}, {71.6f, 152.0f}, {72.5f, 140.0f}, {73.5f, 128.0f},
        {73.5f, 118.0f}, {76.0f, 113.0f}, {77.7f, 104.3f}, {76.0f, 98.0f}, {75.5f, 88.0f}, {73.0f, 80.0f},
        {71.7f, 72.8f}, {73.0f, 70.0f}, {70.0f, 67.0f}, {69.0f, 60.0f}, {68.5f, 54.0f}, {68.0f, 44.0f}, {66.0f, 38.0f},
        {66.5f, 34.0f}, {69.0f, 33.0f}},
       {{46.4f, 47.6f}, {61.6f, 35.2f}}},
  };
  return c;
}

float Hash(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

// Smooth value noise over the picture, wrapping sideways.
float Noise(float x, float y, int period) {
  int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  float fx = x - x0, fy = y - y0;
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  auto h = [&](int i, int j) { return Hash(((i % period) + period) % period, j); };
  float a = h(x0, y0) + (h(x0 + 1, y0) - h(x0, y0)) * fx;
  float b = h(x0, y0 + 1) + (h(x0 + 1, y0 + 1) - h(x0, y0 + 1)) * fx;
  return a + (b - a) * fy;
}

constexpr int kW = 2048, kH = 1024;  // the whole globe's picture

// Box blur of a w x h field, radius rx sideways and ry down; wrap joins the left and right
// edges (the whole globe), otherwise edges repeat their last value.
std::vector<float> Blurred(const std::vector<float>& in, int w, int h, int rx, int ry, bool wrap) {
  std::vector<float> b(in.size()), out(in.size());
  auto col = [&](int x) { return wrap ? ((x % w) + w) % w : std::clamp(x, 0, w - 1); };
  const float invX = 1.0f / (2 * rx + 1), invY = 1.0f / (2 * ry + 1);
  for (int y = 0; y < h; ++y) {
    const float* row = &in[static_cast<size_t>(y) * w];
    float* dst = &b[static_cast<size_t>(y) * w];
    float sum = 0;
    for (int k = -rx; k <= rx; ++k) sum += row[col(k)];
    for (int x = 0; x < w; ++x) {
      dst[x] = sum * invX;
      const int add = x + rx + 1, drop = x - rx;
      sum += row[add < w ? add : col(add)] - row[drop >= 0 ? drop : col(drop)];
    }
  }
  // Down the columns a row at a time, with one running sum per column.
  std::vector<float> sums(static_cast<size_t>(w), 0.0f);
  auto rowOf = [&](int y) { return &b[static_cast<size_t>(std::clamp(y, 0, h - 1)) * w]; };
  for (int k = -ry; k <= ry; ++k) {
    const float* r = rowOf(k);
    for (int x = 0; x < w; ++x) sums[x] += r[x];
  }
  for (int y = 0; y < h; ++y) {
    float* dst = &out[static_cast<size_t>(y) * w];
    const float* add = rowOf(y + ry + 1);
    const float* drop = rowOf(y - ry);
    for (int x = 0; x < w; ++x) {
      dst[x] = sums[x] * invY;
      sums[x] += add[x] - drop[x];
    }
  }
  return out;
}

// The colour of the surface at a point of the whole-globe picture (x, y in its pixels, any
// fraction), given the share of land there with a soft coast and the wide coastal blur.
// The close-up pictures call it too, so they match the globe wherever they are laid.
Color SurfaceColour(float x, float y, float soft, float nearCoast) {
  const float lat = 90.0f - y * 180.0f / kH;
  const float n = Noise(x / 64.0f, y / 64.0f, kW / 64) * 0.65f + Noise(x / 16.0f, y / 16.0f, kW / 16) * 0.35f;
  const Color deep = Color::FromBytes(22, 66, 122), shallow = Color::FromBytes(46, 112, 168);
  const Color green = Color::FromBytes(86, 138, 68), forest = Color::FromBytes(52, 102, 56);
  const Color dry = Color::FromBytes(190, 168, 112), snow = Color::FromBytes(236, 240, 244);
  const Color tundra = Color::FromBytes(128, 136, 110);
  // Antarctica: everything south of a wavy edge.
  const float edge = -69.0f + 2.0f * std::sin(x * 0.017f) + 1.5f * std::sin(x * 0.0061f + 1.0f) + 3.0f * (n - 0.5f);
  // How much of the pixel is land: whole inland, a share along the coast.
  const float landShare = lat < edge ? 1.0f : std::clamp((soft - 0.2f) / 0.6f, 0.0f, 1.0f);
  // Water near a coast is lighter, fading out over a few pixels.
  const float coastal = std::clamp(nearCoast * 2.5f, 0.0f, 1.0f);
  const Color water = Color::Lerp(deep, shallow, coastal * 0.7f + n * 0.3f);
  if (landShare <= 0) return water;
  Color c;
  const float a = std::fabs(lat);
  if (lat < edge || a > 74 + n * 6) {
    c = snow;
  } else if (a > 54) {
    // Forest gives way to tundra, tundra to ice, over several degrees.
    c = Color::Lerp(Color::Lerp(forest, green, n), tundra, (a - 54) / 10);
    c = Color::Lerp(c, snow, std::clamp((a - 64) / 12 * (0.6f + n), 0.0f, 1.0f));
  } else {
    // Dry land around the tropics, fading out to both sides.
    const float band = std::clamp(1.0f - std::fabs(a - 24) / 14, 0.0f, 1.0f);
    c = Color::Lerp(forest, green, n);
    c = Color::Lerp(c, dry, std::clamp(band * 1.6f * (n + 0.25f) - 0.2f, 0.0f, 1.0f));
  }
  return Color::Lerp(water, c, landShare);
}

void PutPixel(Texture& t, size_t i, const Color& c) {
  uint8_t* p = &t.rgba[i * 4];
  p[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255);
  p[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255);
  p[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255);
  p[3] = 255;
}

// The quest countries' borders as light lines with soft edges, about three pixels of the
// picture wide: each point along a border covers the pixels within a pixel and a half, and
// the line is blended in once. toPixel maps a point to the picture's pixels; wrap joins the
// picture's left and right edges.
template <class ToPixel>
void PaintBorders(Texture& t, ToPixel toPixel, bool wrap) {
  const int w = t.width, h = t.height;
  std::vector<float> cover(static_cast<size_t>(w) * h, 0.0f);
  for (const Country& country : Countries()) {
    const Ring& r = country.outline;
    for (size_t i = 0; i < r.size(); ++i) {
      GeoPoint a = r[i], b = r[(i + 1) % r.size()];
      if (b.lon - a.lon > 180) b.lon -= 360;
      if (b.lon - a.lon < -180) b.lon += 360;
      const Vec2 pa = toPixel(a), pb = toPixel(b);
      if (!wrap && (std::max(pa.x, pb.x) < -3 || std::min(pa.x, pb.x) > w + 3)) continue;
      const int steps = std::max(8, static_cast<int>(std::hypot(pb.x - pa.x, pb.y - pa.y) * 3));
      for (int k = 0; k <= steps; ++k) {
        const float f = static_cast<float>(k) / steps;
        const float px = pa.x + (pb.x - pa.x) * f, py = pa.y + (pb.y - pa.y) * f;
        if (!wrap && (px < -3 || px > w + 3)) continue;
        for (int dy = -2; dy <= 2; ++dy)
          for (int dx = -2; dx <= 2; ++dx) {
            int cx = static_cast<int>(std::floor(px)) + dx;
            const int cy = static_cast<int>(std::floor(py)) + dy;
            if (cy < 0 || cy >= h) continue;
            const float d = std::hypot(cx + 0.5f - px, cy + 0.5f - py);
            const float c = std::clamp(1.6f - d, 0.0f, 1.0f);
            if (wrap) cx = ((cx % w) + w) % w;
            if (cx < 0 || cx >= w) continue;
            float& slot = cover[static_cast<size_t>(cy) * w + cx];
            slot = std::max(slot, c);
          }
      }
    }
  }
  for (size_t i = 0; i < cover.size(); ++i) {
    if (cover[i] <= 0) continue;
    uint8_t* p = &t.rgba[i * 4];
    const float k = cover[i] * 0.8f;
    for (int ch = 0; ch < 3; ++ch) p[ch] = static_cast<uint8_t>(p[ch] + (235 - p[ch]) * k);
  }
}

TexturePtr PaintSurface() {
  auto t = std::make_shared<Texture>();
  t->width = kW;
  t->height = kH;
  t->rgba.assign(static_cast<size_t>(kW) * kH * 4, 0);
  std::vector<uint8_t> mask(static_cast<size_t>(kW) * kH, 0);
  const GeoBox whole{-90, 90, -180, 180};
  GlobeMeshes::FillRingsInBox(mask, kW, kH, whole, Land(), 1);
  GlobeMeshes::FillRingsInBox(mask, kW, kH, whole, Seas(), 0);
  std::vector<float> land(mask.begin(), mask.end());
  // Blurred copies of the land mask: a soft one a few pixels wide gives the coast a smooth
  // edge instead of stair steps, a wide one the light coastal water.
  const std::vector<float> soft = Blurred(land, kW, kH, 1, 1, true), nearCoast = Blurred(land, kW, kH, 9, 9, true);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t at = static_cast<size_t>(y) * kW + x;
      PutPixel(*t, at, SurfaceColour(x + 0.5f, y + 0.5f, soft[at], nearCoast[at]));
    }
  PaintBorders(
      *t, [](GeoPoint p) { return Vec2{(p.lon + 180) / 360 * kW, (90 - p.lat) / 180 * kH}; }, true);
  t->MarkChanged();
  return t;
}

// The same picture for one box at w x h: coasts and borders drawn at that size, so they
// stay sharp however close the view.
TexturePtr PaintRegion(const GeoBox& box, int w, int h) {
  if (w <= 0 || h <= 0 || box.lonMax <= box.lonMin || box.latMax <= box.latMin) return nullptr;
  const float pxLon = w / (box.lonMax - box.lonMin), pxLat = h / (box.latMax - box.latMin);
  // The wide coastal blur spans as much of the Earth as on the whole globe; the land mask
  // reaches past the box by that much so coasts just outside still light the water inside.
  const int rx = std::max(1, static_cast<int>(std::lround(9.0f * 360 / kW * pxLon)));
  const int ry = std::max(1, static_cast<int>(std::lround(9.0f * 180 / kH * pxLat)));
  const int mx = rx + 2, my = ry + 2, ew = w + 2 * mx, eh = h + 2 * my;
  const GeoBox wide{box.latMin - my / pxLat, box.latMax + my / pxLat, box.lonMin - mx / pxLon, box.lonMax + mx / pxLon};
  std::vector<uint8_t> mask(static_cast<size_t>(ew) * eh, 0);
  GlobeMeshes::FillRingsInBox(mask, ew, eh, wide, Land(), 1);
  GlobeMeshes::FillRingsInBox(mask, ew, eh, wide, Seas(), 0);
  std::vector<float> land(mask.begin(), mask.end());
  const std::vector<float> soft = Blurred(land, ew, eh, 1, 1, false), nearCoast = Blurred(land, ew, eh, rx, ry, false);
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  for (int y = 0; y < h; ++y) {
    const float lat = box.latMax - (y + 0.5f) / pxLat;
    const float gy = (90 - lat) / 180 * kH;
    for (int x = 0; x < w; ++x) {
      float lon = box.lonMin + (x + 0.5f) / pxLon;
      lon = std::fmod(std::fmod(lon + 180, 360.0f) + 360, 360.0f) - 180;
      const size_t e = static_cast<size_t>(y + my) * ew + (x + mx);
      PutPixel(*t, static_cast<size_t>(y) * w + x, SurfaceColour((lon + 180) / 360 * kW, gy, soft[e], nearCoast[e]));
    }
  }
  PaintBorders(
      *t,
      [&](GeoPoint p) {
        // The point's longitude taken within half a turn of the box's middle.
        const float mid = (box.lonMin + box.lonMax) / 2;
        const float lon = mid + Mathf::DeltaAngle(mid, p.lon);
        return Vec2{(lon - box.lonMin) * pxLon, (box.latMax - p.lat) * pxLat};
      },
      false);
  t->MarkChanged();
  return t;
}

const Country* FindCountry(const std::string& name) {
  for (const Country& c : Countries())
    if (name == c.name) return &c;
  return nullptr;
}

}  // namespace

const GlobeGeography& Geography() {
  static const GlobeGeography geo = [] {
    GlobeGeography g;
    g.surface = ArtCache::Texture("globe:surface", PaintSurface);
    g.paintRegion = PaintRegion;
    for (const Country& c : Countries()) g.countries.push_back({c.name, c.outline, c.centre});
    return g;
  }();
  return geo;
}

std::vector<GeoPoint> LocationPoints(const std::string& country) {
  const Country* c = FindCountry(country);
  return c ? c->locations : std::vector<GeoPoint>{};
}

std::string FlagCode(const std::string& country) {
  const Country* c = FindCountry(country);
  return c ? c->flag : "";
}

}  // namespace GlobeArt
