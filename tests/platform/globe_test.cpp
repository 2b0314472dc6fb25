// The world globe: flights that bring a place to the front, surfaces shown, hidden and
// blinking, and country masks that follow their outlines.
#include <gtest/gtest.h>

#include "platform/engine.h"
#include "platform/globe.h"
#include "platform/render.h"

namespace {

// Runs a WorldGlobe through engine frames and checks where it turns, which surfaces show and which
// mask pixels are filled. The fixture builds a camera and a globe with two countries, one of them
// across the date line. Flights and blinks advance with frames, so tests start one and then call
// Run, which steps at 30 frames a second. Front gives the direction from the globe's centre to a
// place, where z near -1 means facing the camera.
struct GlobeTest : ::testing::Test {
  Engine e;
  WorldGlobe* globe = nullptr;
  void SetUp() override {
    GameObject* cam = e.CreateGameObject("Camera");
    auto* c = cam->AddComponent<Camera>();
    globe = e.CreateGameObject("Globe")->AddComponent<WorldGlobe>();
    globe->camera = c;
    GlobeGeography g;
    g.surface = std::make_shared<Texture>();
    // Points are latitude, then longitude. This country has index 0 and the next one index 1.
    g.countries.push_back({"Square", {{10, 10}, {10, 20}, {20, 20}, {20, 10}}, {15, 15}});
    // Across the date line.
    g.countries.push_back({"Islands", {{-20, 170}, {-20, -170}, {-10, -170}, {-10, 170}}, {-15, 180}});
    globe->Build(g);
  }
  void Run(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so a product such as 20.9999 still gives 21 frames.
    for (int i = 0; i < static_cast<int>(seconds * 30 + 0.5f); ++i) e.Frame(1.0f / 30);
  }
  Vec3 Front(GeoPoint p) { return (globe->WorldPoint(p) - globe->transform().position()).normalized(); }
};

TEST_F(GlobeTest, AFlightBringsTheCountryToFaceTheCameraAndUnknownNamesStayPut) {
  // The second and third flights start from a globe already turned away from their target.
  for (const char* name : {"Square", "Islands", "Square"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(globe->FlyToCountry(name, 1));
    EXPECT_TRUE(globe->flying());
    Run(1.2f);
    EXPECT_FALSE(globe->flying());
    GeoPoint centre = std::string(name) == "Square" ? GeoPoint{15, 15} : GeoPoint{-15, 180};
    // A z below -0.999 allows about 2.5 degrees of error.
    EXPECT_LT(Front(centre).z, -0.999f);
    EXPECT_TRUE(globe->FacesCamera(centre));
    // The opposite point of the globe; for Islands its longitude is 360, beyond the usual range.
    EXPECT_FALSE(globe->FacesCamera({-centre.lat, centre.lon + 180}));
  }
  const float yaw = globe->yaw();
  EXPECT_FALSE(globe->FlyToCountry("Atlantis", 1));
  EXPECT_EQ(globe->CountryIndex("Atlantis"), -1);
  Run(0.5f);
  EXPECT_EQ(globe->yaw(), yaw);
}

TEST_F(GlobeTest, ZoomMovesTheCameraAndDragsTurnOnlyWhenAllowed) {
  globe->SetZoom(1);
  const float far = (globe->camera->transform().position() - globe->transform().position()).magnitude();
  globe->SetZoom(0.2f);
  const float near = (globe->camera->transform().position() - globe->transform().position()).magnitude();
  EXPECT_GT(near, 1.0f);
  EXPECT_LT(near, far);
  const float yaw = globe->yaw();
  globe->Drag({100, 0});
  EXPECT_EQ(globe->yaw(), yaw);
  globe->SetUserRotation(true);
  globe->Drag({100, 0});
  EXPECT_NE(globe->yaw(), yaw);
}

TEST_F(GlobeTest, BlinkingFlashesASurfaceAndLeavesItAsItWas) {
  const Color gold{1, 0.8f, 0.2f, 0.7f}, green{0.2f, 0.9f, 0.3f, 0.5f};
  globe->BlinkCountry(0, gold, 1.0f, 0.1f);
  int on = 0, off = 0;
  // 27 frames are 0.9 s, so each sample falls inside the 1 s blink.
  for (int i = 0; i < 27; ++i) {
    Run(1.0f / 30);
    (globe->SurfaceShown(0) ? on : off)++;
  }
  EXPECT_GT(on, 5);
  EXPECT_GT(off, 5);
  Run(0.3f);
  EXPECT_FALSE(globe->SurfaceShown(0));  // hidden before, hidden after

  globe->ShowCountrySurface(1, green);
  globe->BlinkCountry(1, gold, 0.5f, 0.1f);
  // 0.7 s outlasts the 0.5 s blink, so the earlier green must be back, not the gold.
  Run(0.7f);
  EXPECT_TRUE(globe->SurfaceShown(1));
  EXPECT_EQ(globe->SurfaceColor(1), green);
  globe->HideAllSurfaces();
  EXPECT_FALSE(globe->SurfaceShown(1));
}

TEST_F(GlobeTest, MasksAreOpaqueInsideTheOutlineEvenAcrossTheDateLine) {
  TexturePtr m = GlobeMeshes::Mask({{0, 0}, {0, 10}, {10, 10}}, 0, 10, 0, 10, 20, 20);
  auto alpha = [&](int x, int y) { return m->rgba[(static_cast<size_t>(y) * 20 + x) * 4 + 3]; };
  // Ten degrees over 20 pixels is half a degree each: column 17 is about longitude 8.7 and row 3
  // about latitude 8.3.
  EXPECT_EQ(alpha(17, 3), 255);  // near the north-east corner: inside the triangle
  EXPECT_EQ(alpha(2, 16), 0);    // west of the diagonal: outside
  Texture world;
  world.width = 360;
  world.height = 180;
  world.rgba.assign(360 * 180 * 4, 0);
  GlobeMeshes::FillRings(world, {{{-20, 170}, {-20, -170}, {-10, -170}, {-10, 170}}}, Color(1, 0, 0, 1));
  auto red = [&](float lat, float lon) {
    // Row 0 is the north edge: latitude -15, longitude 175 lands on x = 355, y = 105.
    int x = static_cast<int>(lon + 180), y = static_cast<int>(90 - lat);
    return world.rgba[(static_cast<size_t>(y) * 360 + x) * 4] == 255;
  };
  EXPECT_TRUE(red(-15, 175));
  EXPECT_TRUE(red(-15, -175));
  // Inside the ring's latitudes, but filled if the ring were joined the long way round, from 170
  // down to -170.
  EXPECT_FALSE(red(-15, 0));
  EXPECT_FALSE(red(0, 175));
}

}  // namespace
