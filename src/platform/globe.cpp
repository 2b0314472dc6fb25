#include "platform/globe.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/time.h"

namespace {

constexpr float kSurfaceRadius = 1.006f;
constexpr float kDetailRadius = 1.002f;  // over the sphere, under the country surfaces

float SmoothStep(float t) {
  t = Mathf::Clamp01(t);
  return t * t * (3 - 2 * t);
}

// Longitudes of the ring unwrapped so that no edge jumps across the date line.
std::vector<GeoPoint> Unwrapped(const std::vector<GeoPoint>& ring) {
  std::vector<GeoPoint> out = ring;
  for (size_t i = 1; i < out.size(); ++i) {
    float d = out[i].lon - out[i - 1].lon;
    if (d > 180) out[i].lon -= 360;
    if (d < -180) out[i].lon += 360;
  }
  return out;
}

// Scanline fill of a ring in picture space: x(lon), y(lat) map a point to pixels; put(x0, x1,
// row) gets each run of covered pixels (x0 <= x1, not clipped to the picture's width). Only
// the rows the ring spans are scanned.
template <class ToX, class ToY, class Put>
void FillRing(const std::vector<GeoPoint>& ring, int h, ToX toX, ToY toY, Put put) {
  if (ring.size() < 3) return;
  std::vector<Vec2> pts(ring.size());
  float yMin = 1e30f, yMax = -1e30f;
  for (size_t i = 0; i < ring.size(); ++i) {
    pts[i] = {toX(ring[i].lon), toY(ring[i].lat)};
    yMin = std::min(yMin, pts[i].y);
    yMax = std::max(yMax, pts[i].y);
  }
  const int rowFrom = std::max(0, static_cast<int>(std::floor(yMin - 0.5f)));
  const int rowTo = std::min(h - 1, static_cast<int>(std::ceil(yMax)));
  std::vector<float> xs;
  for (int row = rowFrom; row <= rowTo; ++row) {
    const float y = row + 0.5f;
    xs.clear();
    for (size_t i = 0; i < pts.size(); ++i) {
      const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
      if ((a.y <= y) == (b.y <= y)) continue;
      float t = (y - a.y) / (b.y - a.y);
      xs.push_back(a.x + (b.x - a.x) * t);
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      int x0 = static_cast<int>(std::ceil(xs[i] - 0.5f)), x1 = static_cast<int>(std::floor(xs[i + 1] - 0.5f));
      if (x0 <= x1) put(x0, x1, row);
    }
  }
}

}  // namespace

namespace GlobeMeshes {

MeshPtr Sphere(int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  m->name = "GlobeSphere";
  for (int r = 0; r <= rings; ++r) {
    float v = static_cast<float>(r) / rings;
    float lat = 90 - 180 * v;
    for (int s = 0; s <= segments; ++s) {
      float u = static_cast<float>(s) / segments;
      Vertex vx;
      vx.position = WorldGlobe::LocalPoint({lat, -180 + 360 * u});
      vx.normal = vx.position;
      vx.uv = {u, 1 - v};  // pictures are stored from the top row, texture space starts at the bottom
      m->vertices.push_back(vx);
    }
  }
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      uint32_t a = r * (segments + 1) + s, b = a + segments + 1;
      m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  m->RecalculateBounds();
  return m;
}

MeshPtr Patch(float latMin, float latMax, float lonMin, float lonMax, float radius, int steps) {
  auto m = std::make_shared<Mesh>();
  m->name = "GlobePatch";
  for (int r = 0; r <= steps; ++r) {
    float v = static_cast<float>(r) / steps;
    for (int s = 0; s <= steps; ++s) {
      float u = static_cast<float>(s) / steps;
      Vertex vx;
      vx.position = WorldGlobe::LocalPoint({latMax + (latMin - latMax) * v, lonMin + (lonMax - lonMin) * u}, radius);
      vx.normal = vx.position.normalized();
      vx.uv = {u, 1 - v};
      m->vertices.push_back(vx);
    }
  }
  for (int r = 0; r < steps; ++r)
    for (int s = 0; s < steps; ++s) {
      uint32_t a = r * (steps + 1) + s, b = a + steps + 1;
      m->indices.insert(m->indices.end(), {a, a + 1, b, a + 1, b + 1, b});
    }
  m->RecalculateBounds();
  return m;
}

TexturePtr Mask(const std::vector<GeoPoint>& ring, float latMin, float latMax, float lonMin, float lonMax, int w, int h) {
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  for (size_t i = 3; i < t->rgba.size(); i += 4) t->rgba[i] = 0;
  std::vector<GeoPoint> r = Unwrapped(ring);
  FillRing(
      r, h, [&](float lon) { return (lon - lonMin) / (lonMax - lonMin) * w; },
      [&](float lat) { return (latMax - lat) / (latMax - latMin) * h; },
      [&](int x0, int x1, int y) {
        for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x) t->rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] = 255;
      });
  return t;
}

void FillRings(Texture& t, const std::vector<std::vector<GeoPoint>>& rings, const Color& color) {
  const int w = t.width, h = t.height;
  const uint8_t c[4] = {static_cast<uint8_t>(Mathf::Clamp01(color.r) * 255), static_cast<uint8_t>(Mathf::Clamp01(color.g) * 255),
                        static_cast<uint8_t>(Mathf::Clamp01(color.b) * 255), 255};
  for (const auto& ring : rings)
    FillRing(
        Unwrapped(ring), h, [&](float lon) { return (lon + 180) / 360 * w; },
        [&](float lat) { return (90 - lat) / 180 * h; },
        [&](int x0, int x1, int y) {
          for (int x = x0; x <= x1; ++x) {
            const int wx = ((x % w) + w) % w;  // a ring over the date line wraps around
            std::copy(c, c + 4, &t.rgba[(static_cast<size_t>(y) * w + wx) * 4]);
          }
        });
  t.MarkChanged();
}

void FillRingsInBox(std::vector<uint8_t>& mask, int w, int h, const GeoBox& box,
                    const std::vector<std::vector<GeoPoint>>& rings, uint8_t value) {
  const float sx = w / (box.lonMax - box.lonMin), sy = h / (box.latMax - box.latMin);
  for (const auto& ring : rings) {
    const std::vector<GeoPoint> r = Unwrapped(ring);
    for (float turn : {-360.0f, 0.0f, 360.0f})
      FillRing(
          r, h, [&](float lon) { return (lon + turn - box.lonMin) * sx; }, [&](float lat) { return (box.latMax - lat) * sy; },
          [&](int x0, int x1, int y) {
            x0 = std::max(x0, 0);
            x1 = std::min(x1, w - 1);
            if (x0 <= x1) std::fill_n(&mask[static_cast<size_t>(y) * w + x0], x1 - x0 + 1, value);
          });
  }
}

}  // namespace GlobeMeshes

Vec3 WorldGlobe::LocalPoint(GeoPoint p, float radius) {
  float la = p.lat * Mathf::Deg2Rad, lo = p.lon * Mathf::Deg2Rad;
  return Vec3{std::cos(la) * std::sin(lo), std::sin(la), -std::cos(la) * std::cos(lo)} * radius;
}

void WorldGlobe::FrontTurn(GeoPoint p, float& yaw, float& pitch) {
  yaw = p.lon;
  pitch = -p.lat;
}

void WorldGlobe::Build(const GlobeGeography& geography) {
  geo_ = geography;
  Engine& e = engine();
  GameObject* sphere = e.CreateGameObject("GlobeSphere", &transform());
  auto* r = sphere->AddComponent<MeshRenderer>();
  r->mesh = GlobeMeshes::Sphere(96, 48);
  auto mat = std::make_shared<Material>();
  mat->name = "GlobeSurface";
  mat->texture = geo_.surface;
  mat->shininess = 0.25f;
  r->material = mat;

  surfaces_.clear();
  for (const GlobeCountry& c : geo_.countries) {
    std::vector<GeoPoint> ring = Unwrapped(c.outline);
    float latMin = 90, latMax = -90, lonMin = 1e9f, lonMax = -1e9f;
    for (const GeoPoint& p : ring) {
      latMin = std::min(latMin, p.lat);
      latMax = std::max(latMax, p.lat);
      lonMin = std::min(lonMin, p.lon);
      lonMax = std::max(lonMax, p.lon);
    }
    Surface s;
    GameObject* go = e.CreateGameObject("Surface_" + c.name, &transform());
    auto* sr = go->AddComponent<MeshRenderer>();
    const float span = std::max(latMax - latMin, lonMax - lonMin);
    sr->mesh = GlobeMeshes::Patch(latMin, latMax, lonMin, lonMax, kSurfaceRadius, std::clamp(static_cast<int>(span / 2), 6, 40));
    s.material = std::make_shared<Material>();
    s.material->name = "CountrySurface";
    s.material->shader = ShaderKind::Unlit;
    s.material->transparent = true;
    s.material->texture = GlobeMeshes::Mask(ring, latMin, latMax, lonMin, lonMax, 128, 128);
    sr->material = s.material;
    s.object = go;
    go->SetActive(false);
    surfaces_.push_back(std::move(s));
  }
  ApplyTurn();
  SetZoom(zoom_);
}

void WorldGlobe::SetZoom(float zoom) {
  zoom_ = Mathf::Clamp01(zoom);
  if (!camera) return;
  Vec3 centre = transform().position();
  // On a screen taller than wide the narrow side frames the view: the surface lies farther
  // away by the aspect, so the same part of the globe fits across.
  float surface = surfaceAtZoom0 * std::pow(surfaceAtZoom1 / surfaceAtZoom0, zoom_);
  const float aspect = camera->aspect();
  if (aspect > 0 && aspect < 1) surface /= aspect;
  camera->transform().SetPosition(centre + Vec3{0, 0, -(1 + surface)});
}

void WorldGlobe::LookAt(GeoPoint p) {
  FrontTurn(p, yaw_, pitch_);
  flightTime_ = flightDuration_ = 0;
  ApplyTurn();
}

bool WorldGlobe::FlyToCountry(const std::string& name, float seconds) {
  int i = CountryIndex(name);
  if (i < 0) return false;
  fromYaw_ = yaw_;
  fromPitch_ = pitch_;
  FrontTurn(geo_.countries[static_cast<size_t>(i)].centre, toYaw_, toPitch_);
  toYaw_ = fromYaw_ + Mathf::DeltaAngle(fromYaw_, toYaw_);
  flightDuration_ = std::max(seconds, 0.0001f);
  flightTime_ = 0;
  return true;
}

int WorldGlobe::CountryIndex(const std::string& name) const {
  for (size_t i = 0; i < geo_.countries.size(); ++i)
    if (geo_.countries[i].name == name) return static_cast<int>(i);
  return -1;
}

void WorldGlobe::BlinkCountry(int index, const Color& color, float seconds, float period) {
  if (index < 0 || index >= static_cast<int>(surfaces_.size())) return;
  Surface& s = surfaces_[static_cast<size_t>(index)];
  s.blinkLeft = seconds;
  s.blinkPeriod = std::max(period, 0.01f);
  s.blinkClock = 0;
  s.blinkColor = color;
  ApplySurface(s, true);
}

void WorldGlobe::ShowCountrySurface(int index, const Color& color) {
  if (index < 0 || index >= static_cast<int>(surfaces_.size())) return;
  Surface& s = surfaces_[static_cast<size_t>(index)];
  s.shown = true;
  s.color = color;
  ApplySurface(s, false);
}

void WorldGlobe::HideCountrySurface(int index) {
  if (index < 0 || index >= static_cast<int>(surfaces_.size())) return;
  Surface& s = surfaces_[static_cast<size_t>(index)];
  s.shown = false;
  s.blinkLeft = 0;
  ApplySurface(s, false);
}

void WorldGlobe::HideAllSurfaces() {
  for (size_t i = 0; i < surfaces_.size(); ++i) HideCountrySurface(static_cast<int>(i));
}

bool WorldGlobe::SurfaceShown(int index) const {
  if (index < 0 || index >= static_cast<int>(surfaces_.size())) return false;
  const Surface& s = surfaces_[static_cast<size_t>(index)];
  return s.object && s.object->activeSelf();
}

Color WorldGlobe::SurfaceColor(int index) const {
  if (index < 0 || index >= static_cast<int>(surfaces_.size())) return Color::clear();
  return surfaces_[static_cast<size_t>(index)].material->color;
}

void WorldGlobe::ApplySurface(Surface& s, bool blinkOn) {
  if (!s.object) return;
  if (s.blinkLeft > 0) {
    s.object->SetActive(blinkOn);
    s.material->color = s.blinkColor;
    return;
  }
  s.object->SetActive(s.shown);
  s.material->color = s.color;
}

void WorldGlobe::Drag(Vec2 pixels) {
  if (!userRotation_ || flying()) return;
  yaw_ += pixels.x * dragDegreesPerPixel;
  pitch_ = Mathf::Clamp(pitch_ - pixels.y * dragDegreesPerPixel, -75.0f, 75.0f);
  ApplyTurn();
}

Vec3 WorldGlobe::WorldPoint(GeoPoint p, float height) const {
  return transform().TransformPoint(LocalPoint(p, 1 + height));
}

bool WorldGlobe::FacesCamera(GeoPoint p) const {
  if (!camera) return true;
  Vec3 centre = transform().position();
  Vec3 n = (WorldPoint(p) - centre).normalized();
  Vec3 toCam = camera->transform().position() - WorldPoint(p);
  return Vec3::Dot(n, toCam) > 0.02f * toCam.magnitude();
}

void WorldGlobe::ApplyTurn() {
  transform().localRotation = Quat::AngleAxis(pitch_, Vec3::right()) * Quat::AngleAxis(yaw_, Vec3::up());
}

bool WorldGlobe::ViewDensity(GeoBox& seen, float& pxPerLon, float& pxPerLat) const {
  if (!camera) return false;
  const Rect r = camera->pixelRect();
  const Vec3 centre = transform().position();
  const Quat toLocal = transform().rotation().inverse();
  constexpr int kSamples = 7;
  constexpr float kStep = 0.05f;  // degrees, for the screen size of a small step on the surface
  pxPerLon = pxPerLat = 0;
  float lonRef = 0;
  for (int j = 0; j < kSamples; ++j)
    for (int i = 0; i < kSamples; ++i) {
      const Vec2 p{r.x + r.width * i / (kSamples - 1), r.y + r.height * j / (kSamples - 1)};
      const Ray ray = camera->ScreenPointToRay(p);
      // Nearest crossing of the unit sphere.
      const Vec3 oc = ray.origin - centre;
      const Vec3 d = ray.direction.normalized();
      const float b = Vec3::Dot(oc, d), c = Vec3::Dot(oc, oc) - 1;
      const float disc = b * b - c;
      if (disc < 0) return false;
      const float t = -b - std::sqrt(disc);
      if (t < 0) return false;
      const Vec3 local = toLocal * (oc + d * t);
      GeoPoint g{std::asin(Mathf::Clamp(local.y, -1.0f, 1.0f)) * Mathf::Rad2Deg, std::atan2(local.x, -local.z) * Mathf::Rad2Deg};
      if (i == 0 && j == 0) {
        lonRef = g.lon;
        seen = {g.lat, g.lat, g.lon, g.lon};
      }
      g.lon = lonRef + Mathf::DeltaAngle(lonRef, g.lon);
      seen.latMin = std::min(seen.latMin, g.lat);
      seen.latMax = std::max(seen.latMax, g.lat);
      seen.lonMin = std::min(seen.lonMin, g.lon);
      seen.lonMax = std::max(seen.lonMax, g.lon);
      const Vec3 s0 = camera->WorldToScreenPoint(WorldPoint(g));
      const Vec3 sLon = camera->WorldToScreenPoint(WorldPoint({g.lat, g.lon + kStep}));
      const Vec3 sLat = camera->WorldToScreenPoint(WorldPoint({g.lat + kStep, g.lon}));
      pxPerLon = std::max(pxPerLon, std::hypot(sLon.x - s0.x, sLon.y - s0.y) / kStep);
      pxPerLat = std::max(pxPerLat, std::hypot(sLat.x - s0.x, sLat.y - s0.y) / kStep);
    }
  return true;
}

bool WorldGlobe::detailShown() const { return detail_ && detail_->activeSelf(); }

void WorldGlobe::UpdateDetail(float dt) {
  if (!geo_.paintRegion || !camera) return;
  // The view holds still when neither the globe, the camera nor its lens moved this frame.
  const Vec3 cp = camera->transform().position();
  const Quat cr = camera->transform().rotation();
  const float view[9] = {cp.x, cp.y, cp.z, cr.x, cr.y, cr.z, cr.w, camera->fieldOfView, yaw_ * 0.01f + pitch_};
  bool moved = false;
  for (int i = 0; i < 9; ++i) {
    moved = moved || std::fabs(view[i] - lastView_[i]) > 1e-5f;
    lastView_[i] = view[i];
  }
  stillFor_ = moved ? 0 : stillFor_ + dt;
  // A painting under way is for a view that held still; once the view goes on it no longer
  // fits, and the next still view starts its own.
  if (job_.texture && (moved || flying())) job_ = {};
  GeoBox seen;
  float pxPerLon = 0, pxPerLat = 0;
  // The globe's own picture holds this many pixels per degree.
  const float own = geo_.surface ? geo_.surface->width / 360.0f : 0;
  if (!ViewDensity(seen, pxPerLon, pxPerLat) || std::max(pxPerLon, pxPerLat) < 1.5f * own) {
    // The whole globe or its edge in view, or a view the globe's own picture is sharp
    // enough for.
    if (detail_) detail_->SetActive(false);
    job_ = {};
    return;
  }
  if (job_.texture) ContinueDetail();
  const GeoBox& have = detailBox_;
  const bool covers = detailTexture_ && have.latMin <= seen.latMin && have.latMax >= seen.latMax &&
                      have.lonMin <= seen.lonMin && have.lonMax >= seen.lonMax &&
                      detailTexture_->width >= 0.85f * pxPerLon * (have.lonMax - have.lonMin) - 1 &&
                      detailTexture_->height >= 0.85f * pxPerLat * (have.latMax - have.latMin) - 1;
  // One painting per still view, once it has held for a moment (not while it zooms in).
  constexpr float kHold = 0.15f;
  const bool justSettled = stillFor_ >= kHold && stillFor_ - dt < kHold;
  if (covers || flying() || !justSettled || job_.texture) {
    if (detail_ && detailTexture_) detail_->SetActive(true);
    return;
  }
  // A small margin round the view. The sides of the box seen far off at a slant need fewer
  // pixels than the middle, so the size follows the densest point but is held to a cost
  // of a few million pixels.
  const float mLat = (seen.latMax - seen.latMin) * 0.05f, mLon = (seen.lonMax - seen.lonMin) * 0.05f;
  GeoBox box{std::max(seen.latMin - mLat, -89.0f), std::min(seen.latMax + mLat, 89.0f), seen.lonMin - mLon, seen.lonMax + mLon};
  constexpr int kMaxSide = 2048;
  constexpr float kMaxPixels = 2.5e6f;
  float fw = pxPerLon * (box.lonMax - box.lonMin), fh = pxPerLat * (box.latMax - box.latMin);
  const float shrink = std::min(1.0f, std::sqrt(kMaxPixels / std::max(fw * fh, 1.0f)));
  const int w = std::clamp(static_cast<int>(std::ceil(fw * shrink)), 16, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::ceil(fh * shrink)), 16, kMaxSide);
  StartDetail(box, w, h);  // painted from the next frame on
  if (detail_ && detailTexture_) detail_->SetActive(true);
}

void WorldGlobe::StartDetail(const GeoBox& box, int w, int h) {
  job_ = {};
  job_.box = box;
  job_.texture = std::make_shared<Texture>();
  job_.texture->width = w;
  job_.texture->height = h;
  job_.texture->rgba.reserve(static_cast<size_t>(w) * h * 4);  // filled strip by strip
  // Each strip also paints the coastal blur's reach above and below it (about three
  // milliseconds for a picture 2048 wide, whatever the strip's height), so a strip holds about
  // 12k pixels: a few milliseconds each, the whole in a few seconds.
  job_.rows = std::clamp(12288 / w, 2, 64);
}

void WorldGlobe::ContinueDetail() {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point start = Clock::now();
  Texture& t = *job_.texture;
  const GeoBox box = job_.box;  // a copy: the job is cleared once the picture is whole
  // Strips are whole rows: painted for its own box, a strip matches the same rows of a
  // painting of the whole box (a cut across the rows would not: the painter's borders and
  // coastal blur are laid out from the box's middle and edges).
  const float pxLat = t.height / (box.latMax - box.latMin);
  double spent = 0, lastMs = 0;
  // At least one strip a frame; another while it would still end inside the budget.
  while (job_.nextRow < t.height && (spent == 0 || spent + lastMs <= detailBudgetMs)) {
    const int y0 = job_.nextRow, y1 = std::min(t.height, y0 + job_.rows);
    const GeoBox strip{box.latMax - y1 / pxLat, box.latMax - y0 / pxLat, box.lonMin, box.lonMax};
    TexturePtr part = geo_.paintRegion(strip, t.width, y1 - y0);
    if (!part || part->width != t.width || part->height != y1 - y0) {
      job_ = {};  // the painter refused this box: keep what is shown
      return;
    }
    t.rgba.insert(t.rgba.end(), part->rgba.begin(), part->rgba.end());
    job_.nextRow = y1;
    const double now = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    lastMs = now - spent;
    spent = std::max(now, 1e-9);
  }
  if (job_.nextRow < t.height) return;
  t.MarkChanged();
  detailTexture_ = job_.texture;
  detailBox_ = box;
  job_ = {};
  if (!detail_) {
    detail_ = engine().CreateGameObject("GlobeDetail", &transform());
    auto* r = detail_->AddComponent<MeshRenderer>();
    detailMaterial_ = std::make_shared<Material>();
    detailMaterial_->name = "GlobeDetail";
    detailMaterial_->shininess = 0.25f;  // as the sphere, so the two meet unseen
    r->material = detailMaterial_;
  }
  detail_->GetComponent<MeshRenderer>()->mesh = GlobeMeshes::Patch(box.latMin, box.latMax, box.lonMin, box.lonMax, kDetailRadius, 32);
  detailMaterial_->texture = detailTexture_;
  detail_->SetActive(true);
}

void WorldGlobe::Update() {
  const float dt = Time::deltaTime();
  if (flying()) {
    flightTime_ = std::min(flightTime_ + dt, flightDuration_);
    float k = SmoothStep(flightTime_ / flightDuration_);
    yaw_ = fromYaw_ + (toYaw_ - fromYaw_) * k;
    pitch_ = fromPitch_ + (toPitch_ - fromPitch_) * k;
  } else if (autoSpeed_ != 0) {
    yaw_ -= autoSpeed_ * autoRotateDegrees * dt;
  }
  yaw_ = std::fmod(yaw_, 360.0f);
  ApplyTurn();
  SetZoom(zoom_);  // follows a change of the screen's shape
  for (Surface& s : surfaces_) {
    if (s.blinkLeft <= 0) continue;
    s.blinkLeft -= dt;
    s.blinkClock += dt;
    bool on = static_cast<int>(s.blinkClock / s.blinkPeriod) % 2 == 0;
    ApplySurface(s, s.blinkLeft > 0 ? on : false);
  }
  UpdateDetail(dt);
}
