#include "platform/gl/closed_shells.h"

#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>

namespace ClosedShells {

namespace {

// A corner's place: its exact position, and the height the foliage sway reads from its uv
// (copies that would move apart leave a crack, so they do not count as one).
struct PlaceKey {
  uint32_t x, y, z, sway;
  bool operator==(const PlaceKey& o) const { return x == o.x && y == o.y && z == o.z && sway == o.sway; }
};
uint32_t Bits(float f) {
  if (f == 0.0f) f = 0.0f;  // -0 and +0 are the same place
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}
struct PlaceHash {
  size_t operator()(const PlaceKey& k) const {
    uint64_t h = static_cast<uint64_t>(k.x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(k.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(k.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
    h ^= static_cast<uint64_t>(k.sway) * 0x27D4EB2F165667C5ull + (h << 6) + (h >> 2);
    return static_cast<size_t>(h);
  }
};

int Find(std::vector<int>& parent, int i) {
  while (parent[static_cast<size_t>(i)] != i) {
    parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
    i = parent[static_cast<size_t>(i)];
  }
  return i;
}

}  // namespace

size_t MoveToFront(const std::vector<Vertex>& vertices, std::vector<uint32_t>& indices) {
  const size_t triangles = indices.size() / 3;
  if (triangles < 4) return 0;  // nothing with fewer faces than a tetrahedron encloses a volume
  // One id per place.
  std::unordered_map<PlaceKey, uint32_t, PlaceHash> ids;
  std::vector<uint32_t> place(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vec3& p = vertices[i].position;
    const PlaceKey key{Bits(p.x), Bits(p.y), Bits(p.z), Bits(vertices[i].uv.y)};
    place[i] = ids.emplace(key, static_cast<uint32_t>(ids.size())).first->second;
  }
  auto corner = [&](size_t t, int k) {
    const uint32_t v = indices[t * 3 + static_cast<size_t>(k)];
    return v < place.size() ? place[v] : UINT32_MAX;
  };
  auto edgeKey = [](uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; };
  // How often each directed edge occurs, and the triangles that share an edge joined into shells.
  std::unordered_map<uint64_t, int> directed;
  std::unordered_map<uint64_t, int> firstOnEdge;  // undirected edge -> a triangle on it
  std::vector<int> parent(triangles);
  std::iota(parent.begin(), parent.end(), 0);
  std::vector<bool> usable(triangles, true);
  for (size_t t = 0; t < triangles; ++t) {
    const uint32_t c[3] = {corner(t, 0), corner(t, 1), corner(t, 2)};
    if (c[0] == UINT32_MAX || c[1] == UINT32_MAX || c[2] == UINT32_MAX || c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) {
      usable[t] = false;
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      const uint32_t a = c[k], b = c[(k + 1) % 3];
      ++directed[edgeKey(a, b)];
      auto [it, added] = firstOnEdge.emplace(edgeKey(std::min(a, b), std::max(a, b)), static_cast<int>(t));
      if (!added) parent[static_cast<size_t>(Find(parent, static_cast<int>(t)))] = Find(parent, it->second);
    }
  }
  // A shell is closed when each of its edges runs once each way, and encloses a volume on
  // the side its faces turn away from (clockwise seen from outside in this left-handed world: positive signed volume).
  std::vector<bool> open(triangles, false);
  std::vector<double> volume(triangles, 0.0), extent(triangles, 0.0);
  for (size_t t = 0; t < triangles; ++t) {
    const int root = Find(parent, static_cast<int>(t));
    if (!usable[t]) {
      open[static_cast<size_t>(root)] = true;
      continue;
    }
    const uint32_t c[3] = {corner(t, 0), corner(t, 1), corner(t, 2)};
    for (int k = 0; k < 3; ++k) {
      const uint32_t a = c[k], b = c[(k + 1) % 3];
      if (directed[edgeKey(a, b)] != 1 || directed.count(edgeKey(b, a)) == 0 || directed[edgeKey(b, a)] != 1)
        open[static_cast<size_t>(root)] = true;
    }
    const Vec3& p0 = vertices[indices[t * 3]].position;
    const Vec3& p1 = vertices[indices[t * 3 + 1]].position;
    const Vec3& p2 = vertices[indices[t * 3 + 2]].position;
    volume[static_cast<size_t>(root)] += Vec3::Dot(p0, Vec3::Cross(p1, p2)) / 6.0;
    extent[static_cast<size_t>(root)] += Vec3::Cross(p1 - p0, p2 - p0).magnitude() * 0.5;  // surface area
  }
  auto closed = [&](size_t t) {
    const size_t root = static_cast<size_t>(Find(parent, static_cast<int>(t)));
    // A shell of no thickness (a card modelled from both sides) encloses nothing.
    const double area = extent[root];
    return usable[t] && !open[root] && volume[root] > 1e-4 * area * std::sqrt(area);
  };
  std::vector<uint32_t> front, back;
  front.reserve(indices.size());
  for (size_t t = 0; t < triangles; ++t) (closed(t) ? front : back).insert((closed(t) ? front : back).end(), &indices[t * 3], &indices[t * 3] + 3);
  const size_t count = front.size();
  front.insert(front.end(), back.begin(), back.end());
  front.insert(front.end(), indices.begin() + static_cast<std::ptrdiff_t>(triangles * 3), indices.end());
  indices.swap(front);
  return count;
}

}  // namespace ClosedShells
