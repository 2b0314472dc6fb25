/*
 * Builds one scene that shows the game's art side by side: fish in the upper rows, items and
 * scenery models below them, three posed anglers after the last item, and a lake behind it all.
 * Each exhibit is an object with a fitted model, its rendered icon and a label. A label is a point
 * in the 3D world whose text widget lives on the canvas and is moved over that point each frame.
 * The director applies a weather at the start and, when cycle is set, steps through the rest.
 */
#include "scenes/art_gallery_scene.h"

#include "platform/ui.h"

#include <algorithm>
#include <cmath>

#include "art/angler_builder.h"
#include "art/art_library.h"
#include "art/fish_kinds.h"
#include "art/foliage_builder.h"
#include "art/icon_renderer.h"
#include "art/mesh_builder.h"
#include "art/rod_builder.h"
#include "art/terrain_builder.h"
#include "art/weather_look.h"
#include "platform/render.h"
#include "platform/time.h"

namespace {

// Indexed by the weather type in ShowWeather, so it needs a name, in the same order, for each type
// below WeatherLooks::kTypes.
const char* kWeatherNames[] = {"clear", "cloudy", "overcast", "rain", "storm"};

MeshPtr IconQuad() { return MeshBuilder::FacingQuad(); }

// Scales and centres a model into a cube of side `fit`, turned like its icon.
GameObject* PlaceModel(Engine& e, const Model& model, Transform* parent, const Vec3& at, float fit, const Vec3& angles) {
  GameObject* holder = e.CreateGameObject(model.name, parent);
  holder->transform.localPosition = at;
  Quat q = Quat::Euler(angles);
  Vec3 lo, hi;
  model.Bounds(lo, hi);
  // The bounds start inside out, so the first corner replaces them whatever its value.
  Vec3 rlo{1e9f, 1e9f, 1e9f}, rhi{-1e9f, -1e9f, -1e9f};
  for (int i = 0; i < 8; ++i) {
    // The three low bits of i pick the corner: i = 5 takes hi.x, lo.y and hi.z. All eight are
    // turned, as after a rotation any of them can be the outermost.
    Vec3 c{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    Vec3 r = q * c;
    rlo = Vec3::Min(rlo, r);
    rhi = Vec3::Max(rhi, r);
  }
  // Only width and height are fitted, since the camera looks along z; the depth can come out
  // larger than fit. A turned box 4 wide and 2 high with fit 1.6 gets a scale of 0.4. The 1e-3
  // guards the division for an empty model.
  float extent = std::max({rhi.x - rlo.x, rhi.y - rlo.y, 1e-3f});
  float s = fit / extent;
  GameObject* inner = e.CreateGameObject("Model", &holder->transform);
  inner->transform.localRotation = q;
  inner->transform.localScale = {s, s, s};
  // The centre is measured on the turned but unscaled model, and an object's own scale does not
  // apply to its position, so the offset is multiplied by s here.
  inner->transform.localPosition = -((rlo + rhi) * 0.5f) * s;
  AttachModelParts(e, model, inner->transform);
  return holder;
}

void AddIcon(Engine& e, Transform* parent, const TexturePtr& icon, const Vec3& at, float size) {
  GameObject* go = e.CreateGameObject("Icon", parent);
  go->transform.localPosition = at;
  go->transform.localScale = {size, size, 1};
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = IconQuad();
  r->material = ArtMaterials::Unlit(icon);
}

Text* AddText(Engine& e, Transform* parent, const std::string& s, float size, Vec2 box) {
  GameObject* t = CreateUiObject(e, "Text", parent);
  GetRect(t)->sizeDelta = box;
  auto* text = t->AddComponent<Text>();
  text->text = s;
  text->fontSize = size;
  text->alignment = TextAnchor::MiddleCenter;
  text->horizontalOverflow = HorizontalWrapMode::Overflow;
  text->raycastTarget = false;
  return text;
}

// The widget goes under "GalleryCanvas", so that canvas has to be made before the first label;
// without it the label gets no widget and LateUpdate leaves it alone.
ArtGalleryLabel* AddLabel(Engine& e, Transform* parent, const std::string& text, const Vec3& at) {
  GameObject* go = e.CreateGameObject("Label", parent);
  go->transform.localPosition = at;
  auto* label = go->AddComponent<ArtGalleryLabel>();
  label->text = text;
  if (GameObject* canvas = e.Find("GalleryCanvas")) {
    Text* t = AddText(e, &canvas->transform, text, 10, {110, 16});
    t->color = Color{0.1f, 0.12f, 0.15f, 1};
    label->widget = t;
  }
  return label;
}

// One entry of the item grid. The angles turn the model in the way its icon was rendered, so the
// two can be compared.
struct Exhibit {
  std::string label;
  Model model;
  TexturePtr icon;
  Vec3 angles;
};

}  // namespace

void ArtGalleryLabel::LateUpdate() {
  Text* t = widget.get();
  if (!t) return;
  // Copied each frame, so other code changes what a label says through its text field and need not
  // know the widget.
  t->text = text;
  // On the first frame the canvas has not been sized yet; size it so the label lands where
  // a one-frame screenshot shows it.
  if (!laidOut_) {
    engine().System<UiSystem>().UpdateLayout();
    laidOut_ = true;
  }
  Vec3 screen;
  // When the point cannot be projected, the widget keeps its last place.
  if (WorldToScreenPoint(transform().position(), screen)) t->transform().SetPosition({screen.x, screen.y, 0});
}

void ArtGalleryDirector::Start() { ShowWeather(weather); }

void ArtGalleryDirector::Update() {
  if (!cycle) return;
  elapsed_ += Time::deltaTime();
  if (elapsed_ >= secondsPerWeather) {
    elapsed_ = 0;
    // The remainder brings the last weather back to type 0.
    ShowWeather((weather + 1) % WeatherLooks::kTypes);
  }
}

// The type must be a valid weather index, as it is used unchecked for the name. The label is found
// by its object name among the director's children, so that name must match the one given in
// BuildArtGalleryScene.
void ArtGalleryDirector::ShowWeather(int type) {
  weather = type;
  RenderSettings& rs = engine().System<RenderSettings>();
  WeatherLooks::Apply(type, rs, rs.sun.get());
  if (Transform* t = transform().Find("WeatherLabel"))
    if (auto* l = t->gameObject()->GetComponent<ArtGalleryLabel>()) l->text = std::string("Weather: ") + kWeatherNames[type];
}

void BuildArtGalleryScene(Engine& e) {
  e.BeginBuild();
  // Camera and sun.
  GameObject* camGo = e.CreateGameObject("Main Camera");
  camGo->tag = "MainCamera";
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 30;
  cam->nearClipPlane = 1;
  cam->farClipPlane = 400;
  // If the field of view is the vertical angle, 30 degrees from 17.5 away shows about 9.4 units of
  // height at z = 0, from -4.3 to 5.1 around y = 0.4. The rows below are laid out to fit in that.
  camGo->transform.localPosition = {0, 0.4f, -17.5f};
  GameObject* sunGo = e.CreateGameObject("Sun");
  auto* sun = sunGo->AddComponent<Light>();
  RenderSettings& rs = e.System<RenderSettings>();
  // The sun is registered here because ShowWeather later takes it from the render settings.
  rs.sun = sun;

  // Labels and the title live on a canvas over the 3D view.
  GameObject* canvas = CreateCanvas(e, "GalleryCanvas");
  {
    // Every alphabet the game speaks, so a glance shows the font covers them.
    Text* title = AddText(e, &canvas->transform,
                          "<b>Galeria</b> · Zażółć gęślą jaźń   <b>Галерея</b> · Съешь же ещё этих булок   "
                          "<b>Phòng trưng bày</b> · Tiếng Việt dễ thương",
                          17, {1240, 26});
    RectTransform* r = GetRect(title->gameObject());
    r->anchorMin = r->anchorMax = {0.5f, 1.0f};
    r->pivot = {0.5f, 1.0f};
    r->SetAnchoredPosition({0, -6});
    title->color = Color{0.08f, 0.1f, 0.2f, 1};
  }

  GameObject* board = e.CreateGameObject("Gallery");
  const float width = 15.6f;

  // Fish: every species of the catalog, five to a row, model with its icon to the right and the
  // name under the icon, clear of deep-bodied models.
  const int fishCols = 5;
  // Rounds up, so a part-filled last row counts: 11 species make (11 + 4) / 5 = 3 rows.
  const int fishRows = (FishKinds::Count() + fishCols - 1) / fishCols;
  const float fishCell = width / fishCols, fishRow = 0.98f;
  const float top = 4.62f;
  for (int id = 0; id < FishKinds::Count(); ++id) {
    int c = id % fishCols, r = id / fishCols;
    // The half steps give the middle of a cell. Cells are 3.12 wide, so id 7 falls in column 2 of
    // row 1, at x = -7.8 + 3.12 * 2.5 = 0 and y = 4.62 - 0.98 * 1.5 = 3.15.
    Vec3 cell{-width * 0.5f + fishCell * (c + 0.5f), top - fishRow * (r + 0.5f), 0};
    GameObject* ex = e.CreateGameObject(std::string("Fish_") + FishKinds::Look(id).key, &board->transform);
    ex->transform.localPosition = cell;
    PlaceModel(e, ArtLibrary::FishModel(id), &ex->transform, {-0.45f, 0.1f, 0}, 1.6f, ArtLibrary::FishIconAngles());
    AddIcon(e, &ex->transform, ArtLibrary::FishIcon(id), {1.05f, 0.1f, 0}, 0.7f);
    AddLabel(e, &ex->transform, FishKinds::Look(id).name, {1.0f, -0.32f, 0});
  }

  // Items, tackle, boats and scenery.
  std::vector<Exhibit> items;
  // Passes the same category, id and spinning flag to all three lookups, so model, icon and angles
  // belong to the same item.
  auto item = [&](const std::string& cat, int id, bool spinning, const std::string& label) {
    items.push_back({label, ArtLibrary::ItemModel(cat, id, spinning), ArtLibrary::ItemIcon(cat, id, spinning),
                     ArtLibrary::IconAngles(cat, id, spinning)});
  };
  item("Rod", 0, false, "Rod");
  item("Reel", 0, false, "Reel");
  item("Line", 1, false, "Line");
  for (int i = 0; i < 4; ++i) item("Float", i, false, "Float " + std::to_string(i));
  item("Hook", 0, false, "Hook");
  for (int i = 0; i < 8; ++i) item("Bait", i, false, "Bait " + std::to_string(i));
  // The flag, not the id, sets these apart from the baits above, as ids 0 to 2 occur in both
  // groups.
  for (int i = 0; i < 3; ++i) item("Bait", i, true, i == 0 ? "Spoon" : i == 1 ? "Spinner" : "Wobbler");
  for (int i = 0; i < 4; ++i) item("Boat", i, false, "Boat " + std::to_string(i));
  item("Sonar", 0, false, "Sonar");
  item("Groundbait", 0, false, "Groundbait");
  item("Net", 0, false, "Keepnet");
  item("Catapult", 0, false, "Catapult");
  items.push_back({"Landing net", ArtLibrary::LandingNetModel(), IconRenderer::Render(ArtLibrary::LandingNetModel()), IconView().eulerDegrees});
  Model trees[] = {FoliageBuilder::Pine(1),  FoliageBuilder::LeafyTree(2), FoliageBuilder::Birch(3), FoliageBuilder::Bush(4),
                   FoliageBuilder::Willow(2), FoliageBuilder::DeadTree(1), FoliageBuilder::Reeds(3),  FoliageBuilder::LilyPads(5),
                   FoliageBuilder::Grass(2),  FoliageBuilder::Rock(4)};
  for (Model& m : trees) {
    IconView v;
    v.eulerDegrees = {10, -30, 0};
    // The view that renders the icon also gives the model's angles, so both are seen from the same
    // side.
    items.push_back({m.name, m, IconRenderer::Render(m, v), v.eulerDegrees});
  }
  const int itemCols = 11;
  const float itemCell = width / itemCols, itemRow = 0.95f;
  // Hangs the item grid 0.05 below the last fish row, so more species push the whole grid down.
  const float itemsTop = top - fishRow * fishRows - 0.05f;
  for (size_t i = 0; i < items.size(); ++i) {
    int c = static_cast<int>(i) % itemCols, r = static_cast<int>(i) / itemCols;
    Vec3 cell{-width * 0.5f + itemCell * (c + 0.5f), itemsTop - itemRow * (r + 0.5f), 0};
    GameObject* ex = e.CreateGameObject("Item_" + items[i].label, &board->transform);
    ex->transform.localPosition = cell;
    PlaceModel(e, items[i].model, &ex->transform, {-0.22f, 0.1f, 0}, 0.8f, items[i].angles);
    AddIcon(e, &ex->transform, items[i].icon, {0.45f, 0.1f, 0}, 0.45f);
    AddLabel(e, &ex->transform, items[i].label, {0, -0.38f, 0});
  }

  // A soft board behind the items keeps small and pale ones readable over any weather.
  {
    // Rounds up over the items and one slot more. The 38 items above give 49 / 11 = 4 rows, which
    // makes h 4.0.
    int rows = static_cast<int>(items.size() + 1 + itemCols - 1) / itemCols;
    float h = rows * itemRow + 0.2f;
    GameObject* back = e.CreateGameObject("Backdrop", &board->transform);
    // The camera stands at negative z, so a z of 1.2 puts the board behind the exhibits at z = 0.
    back->transform.localPosition = {0, itemsTop - h * 0.5f + 0.1f, 1.2f};
    auto* r = back->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Share(MeshBuilder::Box({width + 2.4f, h + 0.3f, 0.1f}, Color{0.42f, 0.47f, 0.5f, 1}), "Backdrop");
    r->material = ArtMaterials::Lit();
  }

  // The angler after the last item: facing us, from behind as the game shows him with
  // the free hand at the reel and a bent rod, and seated as on a boat.
  {
    const struct {
      const char* name;
      float yaw, scale, drop;  // drop: how far below the row's middle his feet stand
      AnglerClip pose;
    } views[] = {{"Angler", 180, 0.62f, 0.45f, AnglerClip::Idle},
                 {"Fishing", 25, 0.55f, 0.45f, AnglerClip::Fishing},
                 {"Seated", 235, 0.55f, 0.25f, AnglerClip::Seated}};
    for (int k = 0; k < 3; ++k) {
      // Leaves a free slot before each figure. After 38 items they take slots 39, 41 and 43, which
      // are columns 6, 8 and 10 of row 3, the last row the board covers.
      int slot = static_cast<int>(items.size()) + 1 + k * 2;
      int c = slot % itemCols, r = slot / itemCols;
      Vec3 cell{-width * 0.5f + itemCell * (c + 0.5f), itemsTop - itemRow * (r + 0.5f), 0};
      GameObject* ex = e.CreateGameObject(std::string("Item_") + views[k].name, &board->transform);
      ex->transform.localPosition = cell;
      GameObject* holder = e.CreateGameObject("Scaled", &ex->transform);
      holder->transform.localPosition = {0, -views[k].drop, 0};
      holder->transform.localScale = Vec3::one() * views[k].scale;
      holder->transform.localRotation = Quat::Euler(0, views[k].yaw, 0);
      AnglerRig rig = AnglerBuilder::Build(e, &holder->transform);
      AnglerBuilder::Apply(rig, AnglerBuilder::Pose(views[k].pose, 0.2f));
      // Set after Apply, so this height stands whatever the pose did to the hips.
      if (views[k].pose == AnglerClip::Seated) rig.bones["Hips"]->transform.localPosition.y = AnglerBuilder::kSeatedHipsHeight;
      if (views[k].pose == AnglerClip::Fishing) {
        RodRig rod = RodBuilder::Build(e, RodBuilder::LookFor(3), nullptr);
        // The rod is put in the hands before it is bent, so the bend is made on the rod as it is
        // held.
        AnglerBuilder::HoldRod(rig, rod);
        RodBuilder::Bend(rod, 0, -12.0f);
      }
      AddLabel(e, &ex->transform, views[k].name, {0.35f, -0.38f, 0});
    }
  }

  // Scenery behind the board: a lake with shores and a few trees under the sky.
  {
    TerrainShape shape;
    shape.size = 160;
    shape.samples = 65;
    HeightGrid grid = TerrainBuilder::Generate(shape);
    GameObject* land = e.CreateGameObject("Terrain");
    // Shifts the land by half its size of 160 in x and sets it well behind the board, yet inside
    // the camera's far plane of 400.
    land->transform.localPosition = {-80, -7.0f, 40};
    auto* r = land->AddComponent<MeshRenderer>();
    r->mesh = MeshBuilder::Share(TerrainBuilder::BuildMesh(grid, shape.waterLevel), "Terrain");
    r->material = ArtMaterials::Lit();
    land->AddComponent<Terrain>();
    GameObject* water = e.CreateGameObject("Water", &land->transform);
    water->tag = "Water";
    auto* w = water->AddComponent<MeshRenderer>();
    // Land and water are built from the same size and water level, and the water is a child of the
    // land, so the shoreline stays right when the land is moved.
    w->mesh = MeshBuilder::Share(TerrainBuilder::BuildWater(shape.size, shape.waterLevel), "Water");
    w->material = ArtMaterials::Water();
  }

  GameObject* dir = e.CreateGameObject("ArtGalleryDirector");
  GameObject* wl = e.CreateGameObject("WeatherLabel", &dir->transform);
  wl->transform.localPosition = {0, top + 0.3f, 0};
  wl->AddComponent<ArtGalleryLabel>()->text = "Weather: clear";
  dir->AddComponent<ArtGalleryDirector>();
  // Type 0 is applied during the build already, so light and sky are set before the director's
  // Start applies its own weather.
  WeatherLooks::Apply(0, rs, sun);
  e.EndBuild();
}
