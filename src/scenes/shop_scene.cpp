/*
 * Puts together the shop scene from a lake backdrop, a canvas run by a ShopManagerScript, and a
 * preview stage set apart from the lake. The preview has its own layer and camera, whose picture
 * is laid over the backdrop's. The manager asks for a model through makeShopModel, and
 * MakePreviewModel sizes it and hangs it in the given slot. Icons and sprites are registered first
 * because the widgets refer to them by name, and the swipe area comes before the stage because the
 * preview camera's viewport is tied to it.
 */
#include "scenes/shop_scene.h"

#include <algorithm>
#include <cmath>

#include "art/art_library.h"
#include "art/mesh_builder.h"
#include "art/ui_art.h"
#include "core/game_manager.h"
#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "scenes/menu_backdrop.h"
#include "scenes/menu_coins_text.h"
#include "scenes/menu_widgets.h"
#include "scenes/shop_scene_parts.h"
#include "scenes/start_scene.h"
#include "shop/bt_config.h"
#include "shop/info_panel_shop.h"
#include "shop/preview_viewport.h"
#include "shop/shop_button_controller.h"
#include "shop/shop_manager_script.h"
#include "shop/shop_prices.h"
#include "shop/touch_pad_shop.h"
#include "shop/view_slide.h"

using namespace MenuWidgets;

namespace {

// Layers count from 1 while mask bits count from 0, so layer 2 is the mask 1u << 1. The backdrop
// camera keeps to mask 1 and so leaves the preview out.
constexpr uint32_t kPreviewLayer = 2;
constexpr float kPreviewFit = 1.35f;  // largest side of a previewed model, scene units
constexpr float kCameraDistance = 3.1f;

// True just for a bait marked for spinning. The id is checked against the list before it is used,
// and a missing manager or another category gives false.
bool Spinning(const GameManager* gm, const std::string& tag, int id) {
  return gm && tag == ItemTag::Bait && id >= 0 && id < static_cast<int>(gm->game_baits.size()) &&
         gm->game_baits[static_cast<size_t>(id)].isSpinningMethod;
}

// Every item icon under the catalog's own icon names.
void RegisterItemIcons(const GameManager& gm) {
  for (const std::string& tag : ItemTag::All())
    for (int id = 0; id < gm.CategorySize(tag); ++id)
      if (const GameItem* item = gm.FindItem(tag, id))
        RegisterIconSprite(item->Icon, ArtLibrary::ItemIcon(tag, id, Spinning(&gm, tag, id)));
}

// A soft round picture: colour c at the middle fading to clear at the edge.
TexturePtr SoftDisc(const Color& c, float power) {
  auto t = std::make_shared<Texture>();
  const int n = 128;
  t->width = t->height = n;
  t->rgba.resize(static_cast<size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Measured from the middle of the pixel, so the picture is symmetric: pixel 0 lies at about
      // -0.99 and pixel 127 at about 0.99.
      const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      // The clamp keeps the corners, which lie further than 1 from the middle, at zero; a negative
      // base would give pow no real result. A higher power fades sooner: halfway out, 1.4 leaves
      // about 0.38 and 0.9 about 0.54.
      const float fade = std::pow(Mathf::Clamp01(1.0f - std::sqrt(dx * dx + dy * dy)), power);
      uint8_t* px = &t->rgba[(static_cast<size_t>(y) * n + x) * 4];
      px[0] = static_cast<uint8_t>(c.r * 255);
      px[1] = static_cast<uint8_t>(c.g * 255);
      px[2] = static_cast<uint8_t>(c.b * 255);
      px[3] = static_cast<uint8_t>(c.a * fade * 255);
    }
  return t;
}

MeshRenderer* SoftDiscQuad(Engine& e, const std::string& name, Transform* parent, const TexturePtr& disc) {
  GameObject* go = e.CreateGameObject(name, parent);
  auto* r = go->AddComponent<MeshRenderer>();
  r->mesh = MeshBuilder::FacingQuad();
  r->material = ArtMaterials::Unlit(disc);
  r->layerMask = 1u << (kPreviewLayer - 1);
  return r;
}

// The preview copy of an item: turned like its icon, scaled so that it fits the preview
// whichever way it turns about the vertical, and drawn only by the preview camera.
GameObject* MakePreviewModel(Engine& e, const std::string& tag, int id, Transform* slot) {
  const GameManager* gm = GameManager::Instance();
  const bool spin = Spinning(gm, tag, id);
  Model model = ArtLibrary::ItemModel(tag, id, spin);
  // An item without model parts gives null, so the caller of makeShopModel has to expect an empty
  // slot.
  if (model.parts.empty()) return nullptr;
  const Quat q = Quat::Euler(ArtLibrary::IconAngles(tag, id, spin));
  Vec3 lo, hi;
  model.Bounds(lo, hi);
  Vec3 rlo{1e9f, 1e9f, 1e9f}, rhi{-1e9f, -1e9f, -1e9f};
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose low or high for x, y and z: i = 5 takes hi.x, lo.y and hi.z. The
    // corners are turned first so that the new box fits the item as it is shown.
    corners[i] = q * Vec3{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    rlo = Vec3::Min(rlo, corners[i]);
    rhi = Vec3::Max(rhi, corners[i]);
  }
  const Vec3 centre = (rlo + rhi) * 0.5f;
  float radius = 0;
  // The furthest corner from the vertical axis gives the circle the item sweeps when it turns, so
  // the fit holds at any angle.
  for (const Vec3& c : corners) radius = std::max(radius, std::hypot(c.x - centre.x, c.z - centre.z));
  // A turned box 2 high with a radius of 0.5 has an extent of 2 and a scale of 1.35 / 2 = 0.675.
  // The small minimum keeps a model without size from dividing by zero.
  const float extent = std::max({rhi.y - rlo.y, radius * 2, 1e-3f});
  const float s = kPreviewFit / extent;

  GameObject* holder = e.CreateGameObject("ShopModel", slot);
  GameObject* inner = e.CreateGameObject(model.name, &holder->transform);
  inner->transform.localRotation = q;
  inner->transform.localScale = {s, s, s};
  // Puts the middle of the turned and scaled box on the holder's origin, so the item spins in
  // place and does not swing round.
  inner->transform.localPosition = -centre * s;
  AttachModelParts(e, model, inner->transform);
  // A soft shadow on the ground under the item: it stands, rather than floats over the lake.
  static TexturePtr shadowDisc = SoftDisc({0.02f, 0.05f, 0.08f, 0.55f}, 1.4f);
  MeshRenderer* shadow = SoftDiscQuad(e, "Shadow", &holder->transform, shadowDisc);
  // Just under the item's lowest point: half the scaled height down and 0.03 more. The 2-high
  // example above gives -0.675 - 0.03 = -0.705.
  shadow->transform().localPosition = {0, (rlo.y - centre.y) * s - 0.03f, 0};
  shadow->transform().localRotation = Quat::Euler(90, 0, 0);
  shadow->transform().localScale = {1.2f, 1.2f, 1};
  // Runs after the parts and the shadow are attached, since a renderer added later would miss the
  // preview layer.
  for (MeshRenderer* r : holder->GetComponentsInChildren<MeshRenderer>(true)) r->layerMask = 1u << (kPreviewLayer - 1);
  return holder;
}

// The camera that draws the previewed item over the lake, and the two slots it looks at.
void BuildPreviewStage(Engine& e, ShopManagerScript* shop, RectTransform* area) {
  GameObject* stage = e.CreateGameObject("PreviewStage");
  stage->transform.localPosition = {0, -40, 0};  // away from the lake, seen by its own camera only
  GameObject* camGo = e.CreateGameObject("ShopCamera", &stage->transform);
  auto* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 36;
  cam->nearClipPlane = 0.1f;
  cam->farClipPlane = 20;
  cam->depth = 1;
  // Keeps the lake already drawn and clears just the depth, so the item is not hidden by scenery
  // that lies nearer in the other view.
  cam->clearFlags = CameraClear::DepthOnly;
  cam->cullingMask = 1u << (kPreviewLayer - 1);
  camGo->transform.localPosition = {0, 0.4f, shop->slotDepth - kCameraDistance};
  // LookAt takes a world position, so the slot's place is converted from the stage, which lies 40
  // below the origin.
  camGo->transform.LookAt(stage->transform.TransformPoint({0, -0.08f, shop->slotDepth}));
  auto* viewport = camGo->AddComponent<PreviewViewport>();
  viewport->camera = cam;
  viewport->area = area;

  // A pale light behind the item, so thin tackle reads against the trees and the lake.
  static TexturePtr glowDisc = SoftDisc({1.0f, 0.97f, 0.88f, 0.7f}, 0.9f);
  MeshRenderer* glow = SoftDiscQuad(e, "Spotlight", &stage->transform, glowDisc);
  glow->transform().localPosition = {0, 0.02f, shop->slotDepth + 1.0f};
  glow->transform().localScale = {2.3f, 2.3f, 1};
  glow->transform().LookAt(camGo->transform.position());
  // LookAt leaves the quad's forward axis pointing at the camera; the half turn about its own
  // upright axis points it away again.
  glow->transform().Rotate(Vec3::up(), 180, Space::Self);

  GameObject* one = e.CreateGameObject("ViewItemContainerOne", &stage->transform);
  GameObject* two = e.CreateGameObject("ViewItemContainerTwo", &stage->transform);
  one->transform.localPosition = {0, 0, shop->slotDepth};
  two->transform.localPosition = {-shop->slotOffset, 0, shop->slotDepth};
  shop->viewItemContainerOne = one;
  shop->viewItemContainerTwo = two;
  Engine* engine = &e;
  // The callback keeps a pointer to the engine, which therefore has to outlive the manager.
  shop->makeShopModel = [engine](const std::string& tag, int id, Transform* slot) {
    return MakePreviewModel(*engine, tag, id, slot);
  };
}

}  // namespace

// Without a GameManager the scene is still built, but no item icons are registered.
void BuildShopScene(Engine& e) {
  PrepareMenuScene(e);
  GameManager* gm = GameManager::Instance();
  if (gm) RegisterItemIcons(*gm);
  ShopSceneParts::RegisterSprites();

  MenuBackdrop backdrop = BuildMenuBackdrop(e, 2, 3.2f);
  backdrop.root->transform.localRotation = Quat::Euler(0, -40, 0);
  if (Camera* cam = backdrop.camera->GetComponent<Camera>()) cam->cullingMask = 1;

  GameObject* canvas = CreateCanvas(e, "Canvas", 0);
  OrientCanvas(canvas);
  Transform* root = &canvas->transform;
  auto* shop = canvas->AddComponent<ShopManagerScript>();

  // The swipe area and the arrows over the preview.
  RectTransform* area = ShopSceneParts::BuildPreviewArea(e, root, shop);
  BuildPreviewStage(e, shop, area);
  ShopSceneParts::BuildTopBar(e, root, shop);
  ShopSceneParts::BuildItemList(e, root, shop);
  ShopSceneParts::BuildInfoPanel(e, root, shop);
  ShopSceneParts::BuildCategories(e, root, shop);
}
