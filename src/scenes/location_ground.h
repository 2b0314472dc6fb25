// The ground of a fishing location, made from its description: a height grid around the
// water (world heights, corner at the origin) and the signed distance to the waterline.
#pragma once

#include <string>
#include <vector>

#include "scenes/location_description.h"

class LocationGround {
 public:
  explicit LocationGround(const LocationDescription& d);

  int resolution() const { return res_; }
  float size() const { return size_; }
  float waterLevel() const { return water_; }
  // World heights, row by row along X, rows along Z (as TerrainCollider::SetHeights wants
  // them, after subtracting the object's height).
  const std::vector<float>& heights() const { return heights_; }
  float minHeight() const;
  // World height of the ground under (x, z), bilinear between samples.
  float HeightAt(float x, float z) const;
  // Metres from (x, z) to the waterline of the shape: positive on land, negative in water.
  float EdgeDistance(float x, float z) const;
  bool InWater(float x, float z) const { return HeightAt(x, z) < water_ - 0.05f; }
  // The middle of a river's (or the delta's main arm's) channel at x.
  float ChannelZ(float x) const;

 private:
  float ShapeDistance(float x, float z) const;
  float Height(float x, float z) const;

  const LocationDescription& d_;
  int res_;
  float size_, water_;
  std::vector<float> heights_;
};

namespace LocationChecks {
// Faults that would make the place unplayable, each "entry: problem"; empty when sound.
std::vector<std::string> Check(const LocationDescription& d, const LocationGround& ground);
}  // namespace LocationChecks
