#include "platform/gl/line_ribbon.h"

void AppendLineRibbon(Mesh& mesh, const std::vector<Vec3>& points, float width, const Color& color,
                      const Vec3& eye, float minWidthPerMeter) {
  const size_t n = points.size();
  if (n < 2) return;
  const uint32_t base = static_cast<uint32_t>(mesh.vertices.size());
  uint32_t emitted = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec3 p = points[i];
    Vec3 tangent = points[i + 1 < n ? i + 1 : i] - points[i > 0 ? i - 1 : 0];
    Vec3 toEye = eye - p;
    Vec3 side = Vec3::Cross(tangent, toEye).normalized();
    if (side.sqrMagnitude() < 0.5f) {
      // Looking straight along the line: any direction across the view will do.
      side = Vec3::Cross(toEye, Vec3::up()).normalized();
      if (side.sqrMagnitude() < 0.5f) side = Vec3::right();
    }
    float w = std::max(width, toEye.magnitude() * minWidthPerMeter) * 0.5f;
    Vertex a, b;
    a.position = p - side * w;
    b.position = p + side * w;
    a.normal = b.normal = toEye.normalized();
    a.color = b.color = color;
    a.uv = {0, static_cast<float>(i)};
    b.uv = {1, static_cast<float>(i)};
    mesh.vertices.push_back(a);
    mesh.vertices.push_back(b);
    if (emitted > 0) {
      uint32_t k = base + (emitted - 1) * 2;
      // Both windings are drawn (no culling for lines), so the order only has to be consistent.
      mesh.indices.insert(mesh.indices.end(), {k, k + 1, k + 2, k + 2, k + 1, k + 3});
    }
    ++emitted;
  }
}
