/*
 * Turns a model into a square RGBA icon entirely on the CPU. Render measures the turned model to
 * find its scale and centre, lights and projects each vertex through Shade, and fills triangles
 * through DrawTriangle into a colour and a depth buffer that both passes share. The opaque pass
 * has to come first, because see-through triangles test the depth buffer but leave it unchanged.
 * The enlarged picture is then averaged down and laid over an outline, while Coverage works on a
 * finished texture's alpha.
 */
#include "art/icon_renderer.h"

#include <cfloat>
#include <cmath>

namespace IconRenderer {
namespace {

struct Px {
  float r = 0, g = 0, b = 0, a = 0;
};

// A projected vertex: x and y count supersampled pixels with y pointing down, while z stays in
// model units and serves only for depth comparison.
struct ScreenVertex {
  float x, y, z;
  Color c;
};

Color Shade(const Vertex& v, const Vec3& n, const Material& mat, const IconView& view) {
  Vec3 l = view.lightDirection.normalized();
  Vec3 nn = n;
  if (nn.z > 0) nn = -nn;  // thin parts seen from behind still light like their front
  float diff = std::max(0.0f, Vec3::Dot(nn, l));
  // A soft wrap keeps the shadow side readable.
  float wrap = std::max(0.0f, (Vec3::Dot(nn, l) + 0.5f) / 1.5f);
  Color base = (mat.useVertexColor ? v.color : Color::white()) * mat.color;
  // With the default ambient red of 0.5, a white surface facing the light gets 0.4 + 0.75 + 0.15 =
  // 1.3, and one edge-on to it gets 0.4 + 0.05 = 0.45. Values above 1 are kept until the final
  // write clamps them.
  Color lit{base.r * (view.ambient.r * 0.8f + 0.75f * diff + 0.15f * wrap),
            base.g * (view.ambient.g * 0.8f + 0.75f * diff + 0.15f * wrap),
            base.b * (view.ambient.b * 0.8f + 0.75f * diff + 0.15f * wrap), base.a};
  if (mat.shininess > 0) {
    // Halfway between the light and the viewer, who sits towards -Z; the closer the normal is to
    // it, the stronger the highlight.
    Vec3 h = (l + Vec3{0, 0, -1}).normalized();
    float s = std::pow(std::max(0.0f, Vec3::Dot(nn, h)), mat.shininess) * 0.45f;
    lit = lit + Color{s, s, s, 0};
  }
  lit = lit + mat.emission;
  return lit;
}

void DrawTriangle(std::vector<Px>& img, std::vector<float>& depth, int w, const ScreenVertex& a,
                  const ScreenVertex& b, const ScreenVertex& c, bool blend) {
  float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  // Slivers are dropped here because the weights below divide by the area.
  if (std::fabs(area) < 1e-9f) return;
  int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int x1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int y1 = std::min(w - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      float px = x + 0.5f, py = y + 0.5f;
      // Dividing by the signed area makes the weights positive inside the triangle for either
      // winding, so back faces are drawn too.
      float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
      float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
      float w2 = 1.0f - w0 - w1;
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      float z = a.z * w0 + b.z * w1 + c.z * w2;
      size_t i = static_cast<size_t>(y) * w + x;
      // Smaller z is nearer. Blended triangles pass this test without storing their depth, so
      // among themselves they layer in drawing order.
      if (z >= depth[i]) continue;
      Color col = a.c * w0 + b.c * w1 + c.c * w2;
      Px& p = img[i];
      if (blend) {
        float al = Mathf::Clamp01(col.a);
        p.r = p.r * (1 - al) + col.r * al;
        p.g = p.g * (1 - al) + col.g * al;
        p.b = p.b * (1 - al) + col.b * al;
        p.a = p.a + (1 - p.a) * al;
      } else {
        depth[i] = z;
        p = {col.r, col.g, col.b, 1.0f};
      }
    }
}

}  // namespace

TexturePtr Render(const Model& model, const IconView& view) {
  const int ss = std::max(1, view.supersample);
  const int big = view.size * ss;
  Quat q = Quat::Euler(view.eulerDegrees);

  // Fit the turned model into the square.
  Vec3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (const ModelPart& part : model.parts)
    for (const Vertex& v : part.mesh->vertices) {
      Vec3 p = q * part.local.MultiplyPoint(v.position);
      lo = Vec3::Min(lo, p);
      hi = Vec3::Max(hi, p);
    }
  auto tex = std::make_shared<Texture>();
  tex->width = tex->height = view.size;
  tex->rgba.assign(static_cast<size_t>(view.size) * view.size * 4, 0);
  // The bounds are still inverted when there was no vertex at all, and the icon stays fully clear.
  if (lo.x > hi.x) return tex;
  float span = std::max({hi.x - lo.x, hi.y - lo.y, 1e-4f});
  // With size 128, supersample 3 and margin 0.08, the longer side spans 384 * 0.84 = 322.56
  // samples, about 107.5 final pixels.
  float scale = big * (1.0f - 2.0f * view.margin) / span;
  Vec3 mid = (lo + hi) * 0.5f;

  std::vector<Px> img(static_cast<size_t>(big) * big);
  std::vector<float> depth(img.size(), FLT_MAX);
  // Opaque parts first, then see-through ones over them.
  for (int pass = 0; pass < 2; ++pass)
    for (const ModelPart& part : model.parts) {
      const Material& mat = part.material ? *part.material : Material();
      bool blend = mat.transparent || mat.color.a < 0.999f;
      // Pass 0 takes the opaque parts and pass 1 the blended ones, so each part is drawn exactly
      // once.
      if (blend != (pass == 1)) continue;
      std::vector<ScreenVertex> sv;
      sv.reserve(part.mesh->vertices.size());
      for (const Vertex& v : part.mesh->vertices) {
        Vec3 p = q * part.local.MultiplyPoint(v.position);
        Vec3 n = (q * part.local.MultiplyVector(v.normal)).normalized();
        sv.push_back({(p.x - mid.x) * scale + big * 0.5f, big * 0.5f - (p.y - mid.y) * scale, p.z, Shade(v, n, mat, view)});
      }
      const auto& idx = part.mesh->indices;
      for (size_t i = 0; i + 2 < idx.size(); i += 3) DrawTriangle(img, depth, big, sv[idx[i]], sv[idx[i + 1]], sv[idx[i + 2]], blend);
    }

  // Downsample, then a soft outline from the alpha grown by one pixel.
  const int n = view.size;
  std::vector<Px> small(static_cast<size_t>(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      Px acc;
      for (int sy = 0; sy < ss; ++sy)
        for (int sx = 0; sx < ss; ++sx) {
          const Px& p = img[static_cast<size_t>(y * ss + sy) * big + x * ss + sx];
          // Weighting by alpha keeps empty samples from darkening the edges: 3 opaque red samples
          // out of 9 give full red at alpha 0.33.
          acc.r += p.r * p.a;
          acc.g += p.g * p.a;
          acc.b += p.b * p.a;
          acc.a += p.a;
        }
      if (acc.a > 0) acc = {acc.r / acc.a, acc.g / acc.a, acc.b / acc.a, acc.a / (ss * ss)};
      small[static_cast<size_t>(y) * n + x] = acc;
    }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      Px p = small[static_cast<size_t>(y) * n + x];
      float grown = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int xx = x + dx, yy = y + dy;
          if (xx >= 0 && yy >= 0 && xx < n && yy < n) grown = std::max(grown, small[static_cast<size_t>(yy) * n + xx].a);
        }
      // Grown alpha is read from the untouched small picture, so the outline cannot spread further
      // than one pixel. An empty pixel beside a solid one gets 1 * 0.55; a solid one gets 0.
      float oa = std::max(0.0f, grown - p.a) * view.outline.a;
      // Composite the model over the outline.
      float a = p.a + oa * (1 - p.a);
      Color c{p.r, p.g, p.b, 1};
      if (a > 0) {
        c.r = (p.r * p.a + view.outline.r * oa * (1 - p.a)) / a;
        c.g = (p.g * p.a + view.outline.g * oa * (1 - p.a)) / a;
        c.b = (p.b * p.a + view.outline.b * oa * (1 - p.a)) / a;
      }
      uint8_t* o = &tex->rgba[(static_cast<size_t>(y) * n + x) * 4];
      o[0] = static_cast<uint8_t>(Mathf::Clamp01(c.r) * 255.0f + 0.5f);
      o[1] = static_cast<uint8_t>(Mathf::Clamp01(c.g) * 255.0f + 0.5f);
      o[2] = static_cast<uint8_t>(Mathf::Clamp01(c.b) * 255.0f + 0.5f);
      o[3] = static_cast<uint8_t>(Mathf::Clamp01(a) * 255.0f + 0.5f);
    }
  tex->MarkChanged();
  return tex;
}

float Coverage(const Texture& t) {
  if (t.width <= 0 || t.height <= 0) return 0;
  size_t n = 0;
  // Alpha of 16 or less does not count, but a default outline pixel does, at up to 140.
  for (size_t i = 3; i < t.rgba.size(); i += 4) n += t.rgba[i] > 16;
  return static_cast<float>(n) / (static_cast<float>(t.width) * t.height);
}

}  // namespace IconRenderer
