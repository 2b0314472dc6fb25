// What the renderer puts on screen, read back pixel by pixel from a real GL context.
#include <gtest/gtest.h>

#include "gl_fixture.h"

namespace {

// Builds small scenes, renders them and checks averaged pixels against the colours the scene must
// give there. A test adds a camera and objects through the fixture, calls Render, then samples the
// spots where the objects project. Image rows run down from the top with 160, 90 as the middle,
// while WorldToScreenPoint counts y up from the bottom. It also uses a static screen size, which
// has to match the 320 by 180 image before a world point can be turned into a pixel. Several tests
// change settings or objects between renders, so their later checks rest on the state left by the
// earlier ones.
TEST_F(GlTest, SkyIsAGradientFromTopToHorizonToBottom) {
  Camera* cam = AddCamera("Cam", {0, 0, 0});
  cam->clearFlags = CameraClear::Skybox;
  SkyMaterial& sky = settings().sky;
  sky.top = {0, 0, 1, 1};
  sky.horizon = {1, 1, 1, 1};
  sky.bottom = {0.2f, 0.2f, 0.2f, 1};
  // Clouds would mix their own colour into the samples, so the bare gradient needs a cover of 0.
  sky.cloudCover = 0;
  RenderImage img = Render();
  // The camera looks straight ahead, so rows 1, 45 and 90 go from the upper edge down to eye
  // level, and row 178 looks below the horizon.
  Color top = Average(img, 160, 1, 1), high = Average(img, 160, 45), mid = Average(img, 160, 90);
  Color bottom = Average(img, 160, 178, 1);
  EXPECT_GT(top.b - top.r, 0.5f) << "top of the view is the top colour";
  EXPECT_GT(high.r, top.r) << "lighter towards the horizon";
  EXPECT_GT(Brightness(mid), 0.9f) << "horizon colour at eye level";
  EXPECT_LT(Brightness(bottom), Brightness(mid) - 0.3f) << "below the horizon it darkens";
}

// Turned 45 degrees about y, the cube shows the camera two side faces that meet at the middle
// column. Column 140 falls on the face turned away from the sun and 180 on the one turned towards
// it, so one image gives both the ambient-only and the sunlit colour.
TEST_F(GlTest, LitCubeIsRedAndBrighterOnItsSunSide) {
  Camera* cam = AddCamera("Cam", {0, 0, -5});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  AddSun({20, -90, 0});  // light travels towards -x: the cube's +x side faces the sun
  settings().ambientLight = {0.25f, 0.25f, 0.25f, 1};
  AddMesh("Cube", MakeCube(2), MakeMaterial(ShaderKind::Lit, Color::red()), {0, 0, 0}, Quat::Euler(0, 45, 0));
  RenderImage img = Render();
  Color left = Average(img, 140, 90), right = Average(img, 180, 90);
  for (const Color& c : {left, right}) {
    EXPECT_GT(c.r, c.g + 0.15f);
    EXPECT_GT(c.r, c.b + 0.15f);
  }
  EXPECT_GT(right.r, left.r + 0.3f) << "the face turned to the sun is lit, the other only by ambient light";
  EXPECT_LT(Brightness(Average(img, 10, 10)), 0.01f) << "background stays the camera's clear colour";
}

// The cube is white and unlit, so fog is the only thing that changes its pixel from case to case.
TEST_F(GlTest, FogTintsAFarObjectTowardsTheFogColour) {
  Camera* cam = AddCamera("Cam", {0, 0, 0});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  // The cube is 20 wide and centred at 150, so the face the camera sees is 140 away. That is the
  // distance used in the expected values.
  AddMesh("Far", MakeCube(20), MakeMaterial(ShaderKind::Unlit, Color::white()), {0, 0, 150});
  RenderSettings& rs = settings();
  rs.fogColor = {0.2f, 0.4f, 0.6f, 1};
  rs.fogDensity = 0.01f;
  rs.fogStartDistance = 20;
  rs.fogEndDistance = 100;

  // Exponential fog keeps exp(-0.01 * 140), about 0.247, of the white, so red is 0.2 + 0.8 *
  // 0.247, about 0.40. Linear fog is complete from 100 on and the face is at 140, which leaves the
  // fog's own red of 0.2.
  struct Case {
    bool fog;
    FogMode mode;
    float expectRed;  // white mixed with the fog colour by distance
  } cases[] = {{false, FogMode::Exponential, 1.0f},
               {true, FogMode::Exponential, 0.2f + 0.8f * std::exp(-0.01f * 140.0f)},
               {true, FogMode::Linear, 0.2f}};
  for (const Case& c : cases) {
    rs.fog = c.fog;
    rs.fogMode = c.mode;
    Color px = Average(Render(), 160, 90);
    EXPECT_NEAR(px.r, c.expectRed, 0.06f) << "fog " << c.fog << " mode " << static_cast<int>(c.mode);
    if (c.fog) {
      EXPECT_GT(px.b, px.r) << "bluish like the fog";
    }
  }
}

// The two cubes stand 100 units apart, so neither camera has the other's cube in view and the
// colour of a pixel tells which camera drew it.
TEST_F(GlTest, InsetCameraDrawsItsOwnViewInItsViewportByDepthOrder) {
  Camera* main = AddCamera("Main", {0, 0, -10});
  main->clearFlags = CameraClear::SolidColor;
  main->backgroundColor = Color::black();
  AddMesh("Blue", MakeCube(3), MakeMaterial(ShaderKind::Unlit, Color::blue()), {0, 0, 0});
  Camera* inset = AddCamera("Inset", {100, 0, -10});
  // The rectangle is a fraction of the screen measured from its lower-left corner. Here it covers
  // columns 240 to 320 and the top 45 rows, so its centre is near column 280, row 22.
  inset->rect = {0.75f, 0.75f, 0.25f, 0.25f};
  inset->depth = 1;
  inset->clearFlags = CameraClear::SolidColor;
  inset->backgroundColor = Color::green();
  AddMesh("Red", MakeCube(3), MakeMaterial(ShaderKind::Unlit, Color::red()), {100, 0, 0});

  RenderImage img = Render();
  EXPECT_GT(Average(img, 160, 90).b, 0.9f) << "main view in the middle";
  EXPECT_GT(Average(img, 280, 22).r, 0.9f) << "inset view in the top-right quarter";
  // Column 243, row 42 is just inside the inset's lower-left corner, away from the red cube, so
  // the inset's own clear colour must show there.
  EXPECT_GT(Average(img, 243, 42, 1).g, 0.9f) << "inset clears its own rectangle only";
  EXPECT_LT(Brightness(Average(img, 20, 160)), 0.01f);

  // The renderer's pixels agree with the camera's own projection.
  Camera::SetScreenSize(320, 180);
  // The red cube is on the inset camera's axis, so it must project to the centre of the viewport,
  // given in pixels of the whole screen. Image row 22 becomes 180 - 22 because y is counted
  // upwards here.
  Vec3 s = inset->WorldToScreenPoint({100, 0, 0});
  EXPECT_NEAR(s.x, 280, 1);
  EXPECT_NEAR(s.y, 180 - 22, 1);

  // Drawn later, the full-screen main camera covers the inset.
  main->depth = 2;
  // The main camera's black clear now comes after the inset. Red and green are both checked, so
  // neither the inset's cube nor its background may be left.
  Color covered = Average(Render(), 280, 22);
  EXPECT_LT(covered.r, 0.1f);
  EXPECT_LT(covered.g, 0.1f);
}

// The camera with the higher depth draws second, and DepthOnly makes it keep the colours already
// on screen. If it cleared colour as well, the green at 20, 20 would be lost.
TEST_F(GlTest, DepthOnlyCameraDrawsOverThePreviousOne) {
  Camera* back = AddCamera("Back", {0, 0, -10});
  back->clearFlags = CameraClear::SolidColor;
  back->backgroundColor = Color::green();
  Camera* front = AddCamera("Front", {0, 0, -10});
  front->depth = 1;
  front->clearFlags = CameraClear::DepthOnly;
  front->cullingMask = 2;
  MeshRenderer* r = AddMesh("Cube", MakeCube(2), MakeMaterial(ShaderKind::Unlit, Color::red()), {0, 0, 0});
  r->layerMask = 2;  // only the front camera sees it
  RenderImage img = Render();
  EXPECT_GT(Average(img, 160, 90).r, 0.9f);
  EXPECT_GT(Average(img, 20, 20).g, 0.9f) << "the back camera's clear shows around it";
}

// Foliage shows only if the quality level is above 0 and the terrain's switch is on. The rock is
// not foliage and must show in each case, which proves that the scene itself was still drawn.
TEST_F(GlTest, FoliageFollowsQualityLevelAndTerrainSwitch) {
  Camera* cam = AddCamera("Cam", {0, 0, 0});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  MeshRenderer* grass = AddMesh("Grass", MakeQuad(2), MakeMaterial(ShaderKind::Foliage, Color::green()), {-1.5f, 0, 6});
  MeshRenderer* tree = AddMesh("Tree", MakeCube(2), MakeMaterial(ShaderKind::Lit, Color::green()), {1.5f, 0, 6});
  // The tree has the Lit shader, so this flag is what marks it as foliage. The grass has the
  // Foliage shader and gets no flag here.
  tree->isFoliage = true;
  // No sun is added, so the tree gives off its own green to stay above the 0.3 checked below.
  tree->material->emission = {0, 0.5f, 0, 1};
  MeshRenderer* rock = AddMesh("Rock", MakeCube(1), MakeMaterial(ShaderKind::Unlit, Color::red()), {0, -2, 6});
  (void)grass;
  (void)rock;
  Terrain* terrain = engine_->CreateGameObject("Terrain")->AddComponent<Terrain>();
  QualitySettings& q = engine_->System<QualitySettings>();

  struct Case {
    int level;
    bool terrainFoliage;
    bool visible;
  } cases[] = {{0, true, false}, {1, true, true}, {2, true, true}, {3, true, true}, {3, false, false}};
  for (const Case& c : cases) {
    q.SetQualityLevel(c.level);
    terrain->drawTreesAndFoliage = c.terrainFoliage;
    RenderImage img = Render();
    // Grass at the left (x = -1.5 m at 6 m), the tree on the right, the rock below the middle.
    float grassG = Average(img, 160 - 40, 90).g, treeG = Average(img, 160 + 40, 90).g;
    if (c.visible) {
      EXPECT_GT(grassG, 0.3f) << "level " << c.level;
      EXPECT_GT(treeG, 0.3f) << "level " << c.level;
    } else {
      EXPECT_LT(grassG, 0.02f) << "level " << c.level;
      EXPECT_LT(treeG, 0.02f) << "level " << c.level;
      // Dark pixels alone would not tell that the objects were skipped, so the count must name
      // both the grass and the tree.
      EXPECT_EQ(renderer_->stats().foliageHidden, 2);
    }
    EXPECT_GT(Average(img, 160, 90 + 52, 1).r, 0.9f) << "other objects stay at level " << c.level;
  }
}

// Both texels are white and differ only in alpha, 0 on the left and 255 on the right, so a
// difference between the halves of the quad comes from the alpha.
TEST_F(GlTest, FoliageTextureAlphaCutsHoles) {
  Camera* cam = AddCamera("Cam", {0, 0, 0});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  auto tex = std::make_shared<Texture>();
  tex->width = 2;
  tex->height = 1;
  tex->rgba = {255, 255, 255, 0, 255, 255, 255, 255};  // left half see-through
  // Nearest sampling without mipmaps keeps the edge between the two texels sharp. Linear filtering
  // would spread the alpha of one half into the other.
  tex->filterLinear = false;
  tex->mipmaps = false;
  MaterialPtr mat = MakeMaterial(ShaderKind::Foliage, Color::green());
  mat->texture = tex;
  mat->emission = {0, 0.5f, 0, 1};
  AddMesh("Leaf", MakeQuad(2), mat, {0, 0, 4});
  RenderImage img = Render();
  EXPECT_LT(Average(img, 160 - 20, 90).g, 0.02f);
  EXPECT_GT(Average(img, 160 + 20, 90).g, 0.4f);
}

// A lower level shortens the range in which things are drawn: level 3 shows both cubes, level 2
// loses the far one, and level 0 loses the nearer one too.
TEST_F(GlTest, QualityLevelScalesDrawDistance) {
  Camera* cam = AddCamera("Cam", {0, 0, 0});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  MeshRenderer* limited = AddMesh("Limited", MakeCube(6), MakeMaterial(ShaderKind::Unlit, Color::red()), {-6, 0, 40});
  // The level scales this limit. At 40 away the cube is within 50, yet it must vanish at level 0,
  // where the scaled limit is shorter than its distance.
  limited->maxDrawDistance = 50;
  AddMesh("Far", MakeCube(60), MakeMaterial(ShaderKind::Unlit, Color::blue()), {0, 0, 450});
  QualitySettings& q = engine_->System<QualitySettings>();
  struct Case {
    int level;
    bool limitedVisible, farVisible;
  } cases[] = {{3, true, true}, {2, true, false}, {0, false, false}};
  for (const Case& c : cases) {
    q.SetQualityLevel(c.level);
    RenderImage img = Render();
    Camera::SetScreenSize(320, 180);
    int limitedX = static_cast<int>(cam->WorldToScreenPoint({-6, 0, 40}).x);
    // Comparing two booleans checks presence and absence in one line, so a cube that shows when it
    // should be gone fails as well.
    EXPECT_EQ(Average(img, limitedX, 90, 1).r > 0.9f, c.limitedVisible) << "level " << c.level;
    EXPECT_EQ(Average(img, 163, 90, 1).b > 0.9f, c.farVisible) << "level " << c.level;
  }
}

TEST_F(GlTest, TransparentSurfacesBlendBackToFront) {
  Camera* cam = AddCamera("Cam", {0, 0, 0});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  // Made near first, so drawing in creation order would get the mix wrong.
  AddMesh("Near", MakeQuad(2), MakeMaterial(ShaderKind::Unlit, {1, 0, 0, 0.5f}, true), {0, 0, 4});
  AddMesh("Far", MakeQuad(4), MakeMaterial(ShaderKind::Unlit, {0, 0, 1, 0.5f}, true), {0, 0, 6});
  // The far quad goes first: 0.5 blue over black gives blue 0.5. The near quad then adds 0.5 red
  // and halves what is behind it, giving red 0.5 and blue 0.25. In the wrong order the two values
  // would be swapped.
  Color c = Average(Render(), 160, 90);
  EXPECT_NEAR(c.r, 0.5f, 0.03f);
  EXPECT_NEAR(c.b, 0.25f, 0.03f);
}

TEST_F(GlTest, TwoBoneSkinningBlendsTheBones) {
  Camera* cam = AddCamera("Cam", {0, 0, -5});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  GameObject* root = engine_->CreateGameObject("Bar");
  GameObject* b0 = engine_->CreateGameObject("Bone0", &root->transform);
  GameObject* b1 = engine_->CreateGameObject("Bone1", &root->transform);
  b1->transform.localPosition = {0, 1, 0};
  MeshPtr mesh = MakeQuad(1);
  // With equal weights on both bones, a vertex ends up halfway between the places the two bones
  // would put it.
  for (Vertex& v : mesh->vertices) {
    v.bone[0] = 0;
    v.bone[1] = 1;
    v.weight[0] = v.weight[1] = 0.5f;
  }
  auto* skin = root->AddComponent<SkinnedMeshRenderer>();
  skin->mesh = mesh;
  skin->material = MakeMaterial(ShaderKind::Unlit, Color::red());
  // The vertices' bone indices 0 and 1 refer to this order, and bindPoses has to follow the same
  // one.
  skin->bones = {b0, b1};
  // Bind poses: inverse of each bone's matrix relative to the root at bind time.
  skin->bindPoses = {Mat4::Identity(), Mat4::TRS({0, 1, 0}, Quat::identity(), Vec3::one()).Inverse()};

  RenderImage rest = Render();
  // For Bone1 the bind pose moves a vertex down by 1 and the bone moves it up again, so the two
  // cancel out and the quad stays centred on the root.
  EXPECT_GT(Average(rest, 160, 90).r, 0.9f) << "at the bind pose the mesh stays where it was built";

  b1->transform.localPosition = {2, 1, 0};  // half the weight follows: the quad moves 1 m right
  root->transform.SetPosition({0, 0, 0});
  RenderImage moved = Render();
  Camera::SetScreenSize(320, 180);
  auto px = [&](float worldX) { return static_cast<int>(cam->WorldToScreenPoint({worldX, 0, 0}).x); };
  // The quad is 1 wide and should now span x from 0.5 to 1.5. Following Bone0 alone it would still
  // cover 0, and following Bone1 alone it would cover 2, so both of those spots must be black.
  EXPECT_GT(Average(moved, px(1), 90).r, 0.9f);
  EXPECT_LT(Average(moved, px(0) - 3, 90).r, 0.1f);
  EXPECT_LT(Average(moved, px(2) + 3, 90).r, 0.1f);
}

TEST_F(GlTest, LinesAreDrawnAsRibbonsAtLeastAPixelWide) {
  Camera* cam = AddCamera("Cam", {0, 0, 0});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  auto* near = engine_->CreateGameObject("Line")->AddComponent<LineRenderer>();
  near->points = {{-3, 0, 5}, {0, 0.01f, 5}, {3, 0, 5}};
  near->width = 0.1f;
  near->color = Color::yellow();
  auto* thin = engine_->CreateGameObject("Thin")->AddComponent<LineRenderer>();
  thin->points = {{-100, -30, 100}, {100, -30, 100}};
  thin->width = 0.0005f;  // far below a pixel at 100 m
  thin->color = Color::white();
  RenderImage img = Render();
  Color c = Color::black();
  // The line bends slightly at its middle point and is only a few pixels thick, so the brightest
  // pixel in a band of rows is taken instead of one fixed row.
  for (int y = 85; y <= 95; ++y)
    if (Brightness(img.At(160, y)) > Brightness(c)) c = img.At(160, y);
  EXPECT_GT(c.r, 0.9f);
  EXPECT_GT(c.g, 0.8f);
  EXPECT_LT(c.b, 0.1f);
  Camera::SetScreenSize(320, 180);
  // Turns a height counted from the bottom into an image row counted from the top: 0 becomes 179.
  int row = 179 - static_cast<int>(cam->WorldToScreenPoint({0, -30, 100}).y);
  float best = 0;
  // Two rows on either side allow for rounding when the line's height is turned into a row.
  for (int y = row - 2; y <= row + 2; ++y) best = std::max(best, Brightness(img.At(100, y)));
  EXPECT_GT(best, 0.3f) << "a thin far line stays visible";
}

// The renderer keeps its copy of a mesh until the version changes, so vertices edited in place do
// not show before MarkChanged. The material is white, which leaves the pixel's colour to the
// vertices.
TEST_F(GlTest, ChangedMeshIsUploadedAgain) {
  Camera* cam = AddCamera("Cam", {0, 0, -5});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  MeshRenderer* r = AddMesh("Cube", MakeCube(2, Color::red()), MakeMaterial(ShaderKind::Unlit, Color::white()), {0, 0, 0});
  EXPECT_GT(Average(Render(), 160, 90).r, 0.9f);
  for (Vertex& v : r->mesh->vertices) v.color = Color::green();
  EXPECT_GT(Average(Render(), 160, 90).r, 0.9f) << "unchanged version: the cached copy is drawn";
  r->mesh->MarkChanged();
  Color c = Average(Render(), 160, 90);
  EXPECT_GT(c.g, 0.9f);
  EXPECT_LT(c.r, 0.1f);
  // A mesh with indices past its vertices is drawn without the broken triangles, not read out of bounds.
  r->mesh->indices.push_back(9999);
  r->mesh->indices.push_back(0);
  r->mesh->indices.push_back(1);
  // The three new indices make up one more triangle, 9999, 0, 1, whose first corner does not
  // exist. Without a new version the renderer would go on drawing the old list and the case would
  // not be tested.
  r->mesh->MarkChanged();
  EXPECT_GT(Average(Render(), 160, 90).g, 0.9f);
}

TEST_F(GlTest, WaterIsTransparentAndMoves) {
  Camera* cam = AddCamera("Cam", {0, 3, -6}, Quat::Euler(30, 0, 0));
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  AddSun({50, 30, 0});
  AddMesh("Floor", MakeGround(40), MakeMaterial(ShaderKind::Unlit, Color::red()), {0, -0.5f, 0});
  AddMesh("Water", MakeGround(40), MakeMaterial(ShaderKind::Water, {0.1f, 0.3f, 0.5f, 0.5f}, true), {0, 0, 0});
  RenderImage a = Render();
  Color c = Average(a, 160, 100);
  EXPECT_GT(c.r, 0.15f) << "the floor shows through";
  EXPECT_LT(c.r, 0.85f) << "but tinted by the water";
  EXPECT_GT(c.b, 0.1f);
  // Only time moves on between the two images, by 0.7 seconds, so a difference between them comes
  // from the water.
  engine_->Frame(0.7f);
  RenderImage b = Render();
  double diff = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) diff += std::abs(a.rgba[i] - b.rgba[i]);
  EXPECT_GT(diff / static_cast<double>(a.rgba.size()), 0.5) << "ripples move with time";
}

// Open water is drawn solid, before the ground, so the lake bed under it is never shaded;
// the same surface with a transparent material still shows the bed.
TEST_F(GlTest, OpaqueWaterHidesTheBedWhateverTheOrder) {
  Camera* cam = AddCamera("Cam", {0, 3, -6}, Quat::Euler(30, 0, 0));
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  AddSun({50, 30, 0});
  // The colour has alpha 0.5, but the material is not marked transparent, and that flag decides
  // whether the surface blends.
  MeshRenderer* water = AddMesh("Water", MakeGround(40), MakeMaterial(ShaderKind::Water, {0.1f, 0.3f, 0.5f, 0.5f}), {0, 0, 0});
  GameObject* bed = engine_->CreateGameObject("Bed");
  bed->transform.SetPosition({0, -0.5f, 0});
  auto* ground = bed->AddComponent<MeshRenderer>();
  ground->mesh = MakeGround(40);
  ground->material = MakeMaterial(ShaderKind::Unlit, Color::red());
  bed->AddComponent<Terrain>();  // drawn after the water
  // What the water looks like over a red bed and over a green one.
  auto overBeds = [&] {
    // Only the bed's colour differs between the two renders, so the water's own shade cancels out
    // and the result measures how much of the bed gets through.
    ground->material->color = Color::red();
    Color red = Average(Render(), 160, 100);
    ground->material->color = Color::green();
    Color green = Average(Render(), 160, 100);
    return std::abs(red.r - green.r) + std::abs(red.g - green.g);
  };
  EXPECT_LT(overBeds(), 0.02f) << "nothing of the bed through solid water";
  water->material->transparent = true;
  EXPECT_GT(overBeds(), 0.3f) << "the bed shows through clear water";
}

// A fish under solid open water is left out, and what the camera sees stays the same; under
// clear water, or seen from under the surface, it is drawn.
TEST_F(GlTest, WhatSwimsUnderSolidWaterIsNotDrawn) {
  Camera* cam = AddCamera("Cam", {0, 3, -6}, Quat::Euler(30, 0, 0));
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  AddSun({50, 30, 0});
  MeshRenderer* water = AddMesh("Water", MakeGround(40), MakeMaterial(ShaderKind::Water, {0.1f, 0.3f, 0.5f, 0.5f}), {0, 0, 0});
  // The cube spans y from -1.3 to -0.7, wholly below the surface at 0.
  MeshRenderer* fish = AddMesh("Fish", MakeCube(0.6f), MakeMaterial(ShaderKind::Unlit, Color::red()), {0, -1, 0});
  RenderImage with = Render();
  // Equal pictures would also result if the fish were drawn and then covered, so the count is what
  // shows that it was left out.
  EXPECT_EQ(renderer_->stats().underWater, 1);
  fish->gameObject()->SetActive(false);
  RenderImage without = Render();
  fish->gameObject()->SetActive(true);
  EXPECT_EQ(with.rgba, without.rgba) << "hidden before, so the picture is the same";

  water->material->transparent = true;
  Render();
  EXPECT_EQ(renderer_->stats().underWater, 0) << "clear water shows it";
  water->material->transparent = false;
  // The water is solid again, so it is now the camera's place, 0.5 below the surface, that brings
  // the fish back.
  cam->transform().SetPosition({0, -0.5f, -6});
  cam->transform().SetRotation(Quat::identity());
  Color seen = Average(Render(), 160, 90 + 12);
  EXPECT_EQ(renderer_->stats().underWater, 0);
  EXPECT_GT(seen.r, seen.b + 0.5f) << "from under the surface the fish is in view";
}

// The same object is tried at 5 and at 20 with a switch distance of 10. It stays on the camera's
// axis, so the middle pixel tells by its colour which of the two meshes was drawn.
TEST_F(GlTest, FarMeshIsDrawnOnlyBeyondItsDistance) {
  Camera* cam = AddCamera("Cam", {0, 0, 0});
  cam->clearFlags = CameraClear::SolidColor;
  cam->backgroundColor = Color::black();
  MeshRenderer* r = AddMesh("Tree", MakeCube(2, Color::red()), MakeMaterial(ShaderKind::Unlit, Color::white()), {0, 0, 5});
  r->farMesh = MakeCube(2, Color::green());
  r->farDistance = 10;
  Color near = Average(Render(), 160, 90);
  EXPECT_GT(near.r, near.g + 0.5f) << "near: the full mesh";
  r->transform().SetPosition({0, 0, 20});
  Color far = Average(Render(), 160, 90);
  EXPECT_GT(far.g, far.r + 0.5f) << "wholly beyond its distance: the far mesh";
}

TEST_F(GlTest, CloudsGreyTheSkyAndLightningBrightensIt) {
  Camera* cam = AddCamera("Cam", {0, 0, 0}, Quat::Euler(-50, 0, 0));  // looking up
  cam->clearFlags = CameraClear::Skybox;
  SkyMaterial& sky = settings().sky;
  sky.top = {0.1f, 0.3f, 0.9f, 1};
  sky.horizon = {0.6f, 0.75f, 0.95f, 1};
  sky.cloudColor = {0.8f, 0.8f, 0.8f, 1};
  // The mean gap between the strongest and the weakest channel: 0 for grey, large for a deep blue
  // sky. The cloud colour is a pure grey, so full cover must pull the value down.
  auto saturation = [](const RenderImage& img) {
    double s = 0;
    for (int y = 0; y < img.height; y += 4)
      for (int x = 0; x < img.width; x += 4) {
        Color c = img.At(x, y);
        s += std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
      }
    // At 320 by 180 the loops take 80 * 45 = 3600 samples, and the divisor comes to the same: 80 *
    // 180 / 4.
    return s / (img.width / 4 * img.height / 4);
  };
  sky.cloudCover = 0;
  RenderImage clear = Render();
  sky.cloudCover = 1;
  RenderImage overcast = Render();
  EXPECT_LT(saturation(overcast), saturation(clear) * 0.5);
  // The cover stays at 1, so the flash is the only difference from the overcast image it is
  // compared with.
  sky.flash = 1;
  EXPECT_GT(Brightness(Average(Render(), 160, 90)), Brightness(Average(overcast, 160, 90)) + 0.4f);
}

}  // namespace
