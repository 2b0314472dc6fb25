/*
 * Turns a location description into ground heights and tests the description's placements against
 * them. A signed distance to the waterline, negative in water and positive on land, decides
 * whether the height formula digs a bed or raises banks, hills and cliffs. The constructor samples
 * that formula once into a square grid. Later height lookups interpolate the grid instead of
 * running the noise again. The checks read the finished ground and return readable messages.
 */
#include "scenes/location_ground.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kTau = 6.2831853f;

// Gives 0 up to edge0 and 1 from edge1 on, with zero slope at both ends so blended ground shows no
// crease. The edges must differ, as their gap is the divisor.
float SmoothStep01(float edge0, float edge1, float v) {
  float t = Mathf::Clamp01((v - edge0) / (edge1 - edge0));
  return t * t * (3.0f - 2.0f * t);
}
}  // namespace

// Height reads size_, water_ and d_, so these must be set before the loop runs. Samples include
// both map edges, hence res_ - 1 cells: 101 samples over 100 units are 1 apart. At least two
// samples are needed. Rows run along X, one after another in Z.
LocationGround::LocationGround(const LocationDescription& d)
    : d_(d), res_(d.terrain.samples), size_(d.terrain.size), water_(d.waterLevel) {
  heights_.resize(static_cast<size_t>(res_) * res_);
  const float cell = size_ / static_cast<float>(res_ - 1);
  for (int iz = 0; iz < res_; ++iz)
    for (int ix = 0; ix < res_; ++ix) heights_[static_cast<size_t>(iz * res_ + ix)] = Height(ix * cell, iz * cell);
}

float LocationGround::minHeight() const { return *std::min_element(heights_.begin(), heights_.end()); }

// Combines shapes by sign: min joins two waters, max cuts land out of water.
float LocationGround::ShapeDistance(float x, float z) const {
  const LocationTerrain& t = d_.terrain;
  const float s = size_;
  const float seed = static_cast<float>(t.noiseSeed) * 7.31f;
  const float cx = s * 0.5f, cz = s * 0.5f;
  float dist = 0;
  if (t.shape == "pond" || t.shape == "lake" || t.shape == "reservoir") {
    // A round or oval basin whose radius wanders with the angle around it.
    float rx = t.waterSize * s, rz = t.waterSize * s;
    float ocz = cz;
    if (t.shape == "lake") rx *= 1.35f, rz *= 0.95f, ocz = s * 0.56f;
    if (t.shape == "reservoir") rx *= 1.5f, rz *= 1.1f, ocz = s * 0.6f;
    float dx = x - cx, dz = z - ocz;
    float a = std::atan2(dz, dx);
    // The noise is read around a circle, so the shoreline closes without a seam where the angle
    // wraps.
    float w = 1.0f + t.wobble * (2.0f * Mathf::PerlinNoise(std::cos(a) * 1.7f + seed, std::sin(a) * 1.7f + seed) - 1.0f);
    float q = std::sqrt((dx / rx) * (dx / rx) + (dz / rz) * (dz / rz));
    // Scaling by the shorter radius turns the ratio into world units but understates distance
    // along the longer axis. With radii 40 and 30 and no wobble, a point 50 out along X gives 0.25
    // * 30 = 7.5, not 10.
    dist = (q - w) * std::min(rx, rz);
  } else if (t.shape == "river" || t.shape == "delta") {
    // A channel across the map along X, meandering; the delta adds a second arm.
    const float hw = t.waterSize * s * 0.5f;
    float zc = ChannelZ(x);
    dist = std::fabs(z - zc) - hw * (1.0f + t.wobble * (Mathf::PerlinNoise(x * 0.05f + seed, 3.1f) - 0.5f));
    if (t.shape == "delta") {
      float zc2 = cz + s * 0.3f + s * 0.05f * std::sin(x / s * kTau * 1.3f + seed * 0.5f);
      dist = std::min(dist, std::fabs(z - zc2) - hw * 0.7f);
    }
  } else {  // fjord: a long inlet coming from the far edge, closed at the near end
    const float zStart = s * 0.42f;
    float xc = cx + s * 0.05f * std::sin(z / s * 5.0f + seed);
    float hw = t.waterSize * s * 0.5f * (0.6f + 0.6f * Mathf::Clamp01((z - zStart) / (s - zStart)));
    // The near end is a half circle; at zStart both formulas agree, so the shore has no jump.
    if (z >= zStart)
      dist = std::fabs(x - xc) - hw;
    else
      dist = std::sqrt((x - xc) * (x - xc) + (z - zStart) * (z - zStart)) - hw;
  }
  if (t.dam > 0) dist = std::max(dist, z - t.dam);  // the water stands against the dam's wall
  for (const Vec3& is : t.islands) {
    // An island keeps its map Z in y and its radius in z. With radius 5, a point 2 from the centre
    // gets +3 and becomes land, however deep the water around it.
    float r = std::sqrt((x - is.x) * (x - is.x) + (z - is.y) * (z - is.y));
    dist = std::max(dist, is.z - r);
  }
  return dist;
}

float LocationGround::EdgeDistance(float x, float z) const { return ShapeDistance(x, z); }

float LocationGround::ChannelZ(float x) const {
  const float s = size_, seed = static_cast<float>(d_.terrain.noiseSeed) * 7.31f;
  return s * 0.5f + s * 0.07f * std::sin(x / s * kTau * 0.8f + seed);
}

// Works relative to the water level, which is added last. The order matters: shore areas flatten
// the finished terrain, then the view cap limits what is left.
float LocationGround::Height(float x, float z) const {
  const LocationTerrain& t = d_.terrain;
  const float seed = static_cast<float>(t.noiseSeed) * 3.7f;
  float dist = ShapeDistance(x, z);
  float n = Mathf::PerlinNoise(x * 0.04f + seed, z * 0.04f - seed);
  float rel;
  // The bed starts 0.15 below the water, so the waterline stays distinct. With a bankSlope of 0.5,
  // 10 units in gives 5.15, unless depth is less; noise then lowers it by up to about 0.3 more.
  if (dist < 0) {
    // The bottom falls away from the waterline and levels out at the basin's depth.
    rel = -std::min(t.depth, 0.15f - dist * t.bankSlope) - n * 0.3f;
  } else {
    float rise = SmoothStep01(0.0f, size_ * 0.35f, dist);
    // Ridges: a second, sharper noise lifts crests and cuts valleys into the hills.
    float ridge = 1.0f - std::fabs(2.0f * Mathf::PerlinNoise(x * 0.018f - seed, z * 0.018f + seed) - 1.0f);
    rel = 0.15f + dist * 0.04f + t.hills * rise * (0.3f + 0.6f * n + 0.5f * ridge * ridge);
    // Rivers cut their bed: a low bank along the water, then the floodplain.
    if (t.shape == "river" || t.shape == "delta") rel += 0.5f * SmoothStep01(0.0f, 2.5f, dist);
    if (t.cliffs > 0) {
      // Rock walls in steps: each ledge rises steeply and levels out before the next.
      float wall = t.cliffs * SmoothStep01(3.0f, 3.0f + t.cliffs * 1.4f, dist);
      float step = t.cliffs / 4.0f;
      // Each ledge climbs in the first 35% of its step, then stays flat. With cliffs of 8 the step
      // is 2; a wall of 5 gives k = 2, f = 0.5, so 6 is added.
      float k = std::floor(wall / step), f = wall / step - k;
      rel += step * (k + SmoothStep01(0.0f, 0.35f, f));
    }
  }
  for (const LocationShoreArea& a : d_.shoreAreas) {
    float r = std::sqrt((x - a.center.x) * (x - a.center.x) + (z - a.center.y) * (z - a.center.y));
    // Full strength reaches 60% of the radius, then fades to nothing at the rim. Where areas
    // overlap, a later one blends over the earlier result.
    float w = 1.0f - SmoothStep01(a.radius * 0.6f, a.radius, r);
    rel = rel + (a.height - rel) * w;
  }
  if (rel > 0.5f) {
    // Ahead of the angler the land keeps under his view to the horizon; it eases into the cap.
    const Vec2 a = d_.anglerPosition;
    const Vec3 ahead = Quat::Euler(0, d_.anglerHeading, 0) * Vec3::forward();
    const float dx = x - a.x, dz = z - a.y, far = std::sqrt(dx * dx + dz * dz);
    // Skips the angler's own spot, where dividing by a tiny distance would give no usable
    // direction.
    if (far > 1.0f) {
      // The dot product over distance is the cosine of the angle off his heading: full effect
      // within about 53 degrees, none beyond about 84.
      const float facing = SmoothStep01(0.1f, 0.6f, (dx * ahead.x + dz * ahead.z) / far);
      const float cap = 2.2f + std::tan(t.viewCap * Mathf::Deg2Rad) * far;
      if (facing > 0 && rel > cap * 0.7f) {
        // With a cap of 10 and a height of 13, over is 6 and room is 3, giving 7 + 3 * 6 / 9 = 9.
        const float over = rel - cap * 0.7f, room = cap * 0.3f;
        const float capped = cap * 0.7f + room * (over / (over + room));  // soft: never above the cap
        rel = rel + (capped - rel) * facing;
      }
    }
  }
  return water_ + rel;
}

// Blends the four surrounding samples, so results between them can differ from Height. Points off
// the map take the height of the nearest edge.
float LocationGround::HeightAt(float x, float z) const {
  const float cell = size_ / static_cast<float>(res_ - 1);
  float fx = Mathf::Clamp(x / cell, 0.0f, static_cast<float>(res_ - 1));
  float fz = Mathf::Clamp(z / cell, 0.0f, static_cast<float>(res_ - 1));
  // Stopping at res_ - 2 keeps the ix + 1 and iz + 1 reads inside the grid; on the far edge the
  // fraction becomes 1 and picks the last sample.
  int ix = std::min(static_cast<int>(fx), res_ - 2), iz = std::min(static_cast<int>(fz), res_ - 2);
  float tx = fx - ix, tz = fz - iz;
  auto h = [&](int a, int b) { return heights_[static_cast<size_t>(b * res_ + a)]; };
  float h0 = h(ix, iz) + (h(ix + 1, iz) - h(ix, iz)) * tx;
  float h1 = h(ix, iz + 1) + (h(ix + 1, iz + 1) - h(ix, iz + 1)) * tx;
  return h0 + (h1 - h0) * tz;
}

namespace LocationChecks {

// Expects the ground built from the same description. An empty result means that no test failed.
std::vector<std::string> Check(const LocationDescription& d, const LocationGround& g) {
  std::vector<std::string> out;
  // Needed beside the height tests, because HeightAt clamps and would answer for points off the
  // map too.
  auto inside = [&](Vec2 p) { return p.x >= 0 && p.y >= 0 && p.x <= g.size() && p.y <= g.size(); };
  auto fail = [&](const std::string& where, const std::string& what) { out.push_back(where + ": " + what); };
  const Vec2 a = d.anglerPosition;
  if (!inside(a))
    fail("angler.position", "outside the ground");
  else if (g.HeightAt(a.x, a.y) < g.waterLevel() + 0.1f)
    fail("angler.position", "stands in the water");
  // The angler must face water within a cast: some point 4..20 m ahead lies in the water.
  Vec3 ahead = Quat::Euler(0, d.anglerHeading, 0) * Vec3::forward();
  bool water = false;
  for (float s = 4; s <= 20 && !water; s += 0.5f) water = g.InWater(a.x + ahead.x * s, a.y + ahead.z * s);
  if (!water) fail("angler.heading", "no water within 20 m ahead");
  if (d.normalFish.empty()) fail("normalFish", "empty: nothing would ever bite");
  for (size_t i = 0; i < d.fishZones.size(); ++i)
    if (!inside(d.fishZones[i].position) || !g.InWater(d.fishZones[i].position.x, d.fishZones[i].position.y))
      fail("fishZones[" + std::to_string(i) + "]", "centre not in the water");
  for (size_t i = 0; i < d.snagAreas.size(); ++i) {
    const LocationSnagArea& s = d.snagAreas[i];
    if (!inside(s.center) || !g.InWater(s.center.x, s.center.y))
      fail("snagAreas[" + std::to_string(i) + "]", "not in the water");
  }
  for (size_t i = 0; i < d.fishPaths.size(); ++i)
    for (size_t k = 0; k < d.fishPaths[i].points.size(); ++k) {
      Vec2 p = d.fishPaths[i].points[k];
      // Leaves 0.1 under the fish: with water at 0 and a path depth of 1.5, the bottom must lie at
      // -1.6 or lower.
      if (!inside(p) || g.HeightAt(p.x, p.y) > g.waterLevel() - d.fishPaths[i].depth - 0.1f)
        fail("fishPaths[" + std::to_string(i) + "].points[" + std::to_string(k) + "]", "not deep enough for the fish");
    }
  for (size_t i = 0; i < d.boatPlaces.size(); ++i)
    if (!inside(d.boatPlaces[i].position) || !g.InWater(d.boatPlaces[i].position.x, d.boatPlaces[i].position.y))
      fail("boatPlaces[" + std::to_string(i) + "]", "not in the water");
  return out;
}

}  // namespace LocationChecks
