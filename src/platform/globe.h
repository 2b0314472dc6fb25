// A world globe for maps: a textured sphere that turns by itself or under the finger, flies
// a country to the front, and lays coloured surfaces over countries (shown, hidden or
// blinking). The camera it is given moves nearer or farther with the zoom level.
//
// Coordinates are latitude and longitude in degrees (north and east positive). The globe is
// a unit sphere at its object's position; longitude 0 at latitude 0 faces the camera when
// the globe is not turned.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/render.h"

struct GeoPoint {
  float lat = 0;
  float lon = 0;
};

// A country the globe knows: its name (compared exactly) and its outline.
struct GlobeCountry {
  std::string name;
  std::vector<GeoPoint> outline;  // one closed ring, any winding
  GeoPoint centre;                // where a flight looks
};

// A latitude/longitude box; lonMax may pass 180 for a box over the date line.
struct GeoBox {
  float latMin = 0, latMax = 0, lonMin = 0, lonMax = 0;
};

// What the globe is made of: its picture (equirectangular, longitude -180 at the left
// edge, latitude 90 at the top) and its countries. paintRegion, when set, paints the same
// picture for one box at w x h (rows from the top): the globe lays it over the part of the
// surface in view once the view holds still close up, so the close view is as sharp as the
// screen instead of the whole-globe picture magnified.
struct GlobeGeography {
  TexturePtr surface;
  std::vector<GlobeCountry> countries;
  std::function<TexturePtr(const GeoBox& box, int w, int h)> paintRegion;
};

class WorldGlobe : public Behaviour {
 public:
  Ref<Camera> camera;        // moved along its view by the zoom
  // The camera's height over the surface, in radii, at zoom 0 and 1; the zoom steps
  // between them evenly in proportion.
  float surfaceAtZoom0 = 0.3f;
  float surfaceAtZoom1 = 2.5f;
  float autoRotateDegrees = 25.0f;  // degrees per second per unit of rotation speed
  float dragDegreesPerPixel = 0.25f;

  // Makes the sphere and one hidden surface per country; call once before the first frame.
  void Build(const GlobeGeography& geography);

  // 0 close to the surface .. 1 the whole globe in view (across the narrow side of the screen).
  void SetZoom(float zoom);
  float zoom() const { return zoom_; }
  // Turns the globe so that the country faces the camera over `seconds`; false when the
  // name is unknown (nothing moves).
  bool FlyToCountry(const std::string& name, float seconds);
  bool flying() const { return flightTime_ < flightDuration_; }
  // Position of a country in the list, -1 when unknown.
  int CountryIndex(const std::string& name) const;
  // Flashes a country's surface in a colour for `seconds`, on and off every `period`;
  // afterwards the surface is as it was before.
  void BlinkCountry(int index, const Color& color, float seconds, float period);
  void ShowCountrySurface(int index, const Color& color);
  void HideCountrySurface(int index);
  void HideAllSurfaces();
  bool SurfaceShown(int index) const;
  Color SurfaceColor(int index) const;
  // Automatic turning (0 = still) and whether drags turn the globe.
  void SetAutoRotation(float speed) { autoSpeed_ = speed; }
  float autoRotation() const { return autoSpeed_; }
  void SetUserRotation(bool allowed) { userRotation_ = allowed; }
  bool userRotation() const { return userRotation_; }
  // A drag of the finger by screen pixels (ignored unless user rotation is on).
  void Drag(Vec2 pixels);

  // Where a point of the surface is in the world now, and whether it faces the camera.
  Vec3 WorldPoint(GeoPoint p, float height = 0) const;
  bool FacesCamera(GeoPoint p) const;
  // Local position on the unit sphere.
  static Vec3 LocalPoint(GeoPoint p, float radius = 1);
  // The turn (yaw about up, then pitch about right, degrees) that brings p to the front.
  static void FrontTurn(GeoPoint p, float& yaw, float& pitch);
  // Turns the globe at once so that p faces the camera.
  void LookAt(GeoPoint p);
  float yaw() const { return yaw_; }
  float pitch() const { return pitch_; }

  void Update() override;

  // The close-up picture over the view (null until the view first held still close up),
  // the box it covers, and whether it is drawn now.
  const Texture* detailTexture() const { return detailTexture_.get(); }
  GeoBox detailBox() const { return detailBox_; }
  bool detailShown() const;
  // The close-up is painted a strip of rows at a time over several frames (one painting
  // costs a few tenths of a second, a hitch if done at once); until it is whole the view shows
  // what it showed before. True while a painting is under way.
  bool detailPainting() const { return job_.texture != nullptr; }
  // Milliseconds of a frame the painting may take; a frame paints at least one strip.
  float detailBudgetMs = 3.0f;
  // Screen pixels per degree of longitude and of latitude the view needs at its most
  // magnified point; false when the view is not wholly on the globe.
  bool ViewDensity(GeoBox& seen, float& pxPerLon, float& pxPerLat) const;

 private:
  struct Surface {
    Ref<GameObject> object;
    MaterialPtr material;
    bool shown = false;
    Color color;
    float blinkLeft = 0, blinkPeriod = 0.1f, blinkClock = 0;
    Color blinkColor;
  };
  void ApplyTurn();
  void ApplySurface(Surface& s, bool blinkOn);
  void UpdateDetail(float dt);
  void StartDetail(const GeoBox& box, int w, int h);
  void ContinueDetail();  // paints strips within the budget; lays the picture once whole

  GlobeGeography geo_;
  std::vector<Surface> surfaces_;
  float zoom_ = 1;
  float yaw_ = 0, pitch_ = 0;
  float autoSpeed_ = 0;
  bool userRotation_ = false;
  float fromYaw_ = 0, fromPitch_ = 0, toYaw_ = 0, toPitch_ = 0;
  float flightTime_ = 0, flightDuration_ = 0;
  // The close-up layer and how long the view has held still.
  Ref<GameObject> detail_;
  MaterialPtr detailMaterial_;
  TexturePtr detailTexture_;
  GeoBox detailBox_;
  float stillFor_ = 0;
  // The painting under way: its box, the picture filled so far, the next row and the
  // rows a strip holds.
  struct DetailJob {
    GeoBox box;
    TexturePtr texture;
    int nextRow = 0, rows = 1;
  };
  DetailJob job_;
  float lastView_[9] = {};
};

namespace GlobeMeshes {
// A unit UV sphere (texture u follows longitude from -180, v latitude from 90 down).
MeshPtr Sphere(int segments, int rings);
// A patch of the sphere at `radius` over a latitude/longitude box, with uv 0..1 over the box.
MeshPtr Patch(float latMin, float latMax, float lonMin, float lonMax, float radius, int steps);
// A picture of size w x h covering the box, opaque inside the ring and clear outside.
TexturePtr Mask(const std::vector<GeoPoint>& ring, float latMin, float latMax, float lonMin, float lonMax, int w, int h);
// Fills rings into an RGBA picture (equirectangular, whole globe) in a colour.
void FillRings(Texture& t, const std::vector<std::vector<GeoPoint>>& rings, const Color& color);
// Sets mask[y * w + x] = value for the pixels of a w x h picture of the box inside any ring
// (a ring is also tried a turn east and west, so boxes and rings over the date line meet).
void FillRingsInBox(std::vector<uint8_t>& mask, int w, int h, const GeoBox& box,
                    const std::vector<std::vector<GeoPoint>>& rings, uint8_t value);
}  // namespace GlobeMeshes
