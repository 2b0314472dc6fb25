// Landing a heavy fish in a real location: the player casts, winds the fish in with the reel
// handle, and the net takes it into the hands with the info panel shown.
#include <cmath>

#include "fishing/podbierak.h"
#include "platform/physics.h"
#include "platform/ui.h"
#include "platform/ui_events.h"
#include "world_fixture.h"

using world_test::World;

namespace {

float Horizontal(const Vec3& a, const Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A player's fingers on the location's widgets, sent as pointer events.
struct Fingers {
  World& w;
  EventSystem& ev;
  float reelAngle = 0;
  bool reelDown = false;
  explicit Fingers(World& world) : w(world), ev(world.engine->System<EventSystem>()) {}

  Rect RectOf(const char* name) {
    GameObject* go = w.engine->Find(name);
    if (!go || !go->activeInHierarchy()) return {};
    w.engine->System<UiSystem>().UpdateLayout();
    return go->GetComponent<RectTransform>()->screenRect();
  }
  bool Tap(const char* name) {
    Rect r = RectOf(name);
    if (r.width <= 0) return false;
    Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
    ev.PointerDown(1, at);
    w.Frame();
    ev.PointerUp(1, at);
    w.Frame();
    return true;
  }
  // Touches the water at `target` and lets go; the cast button then shows there.
  void TouchWater(const Vec3& target) {
    Vec3 s = Camera::main()->WorldToScreenPoint(target);
    ev.PointerDown(0, {s.x, s.y});
    w.Frame();
    ev.PointerUp(0, {s.x, s.y});
    w.Frame();
  }
  void SetDrag(float value) {
    Rect r = RectOf("BreakSlider");
    Vec2 at{r.x + r.width / 2, r.y + r.height * value};
    ev.PointerDown(4, at);
    ev.PointerMove(4, at);
    ev.PointerUp(4, at);
  }
  // One frame of turning the reel handle by `degrees`; false once the handle is hidden.
  bool Wind(float degrees) {
    Rect r = RectOf("ReelHandle");
    if (r.width <= 0) {
      Release();
      return false;
    }
    Vec2 c{r.x + r.width / 2, r.y + r.height / 2};
    auto at = [&](float a) {
      float rad = a * Mathf::Deg2Rad;
      return c + Vec2(std::sin(rad), std::cos(rad)) * (r.width * 0.35f);
    };
    if (!reelDown) ev.PointerDown(3, at(reelAngle));
    reelDown = true;
    reelAngle += degrees;
    ev.PointerMove(3, at(reelAngle));
    return true;
  }
  void Release() {
    if (reelDown) ev.PointerUp(3, {});
    reelDown = false;
  }
};

// The farthest point of water straight ahead that the aiming ray reaches with this rod.
bool FarthestWaterInReach(World& w, Vec3& out) {
  FishingScript* f = w.o.fishing;
  Camera* cam = Camera::main();
  Vec3 tip = f->lineRodAttach->transform.position();
  Vec3 ahead = w.o.angler->transform.forward();
  ahead.y = 0;
  ahead = ahead.normalized();
  bool found = false;
  for (float d = 2.5f; d < 30; d += 0.25f) {
    Vec3 p = tip + ahead * d;
    p.y = w.o.water->transform.position().y;
    Vec3 s = cam->WorldToScreenPoint(p);
    RaycastHit hit;
    if (w.engine->System<PhysicsWorld>().Raycast(cam->ScreenPointToRay({s.x, s.y}), hit, f->throwMaxRange) &&
        hit.gameObject()->CompareTag("Water")) {
      out = p;
      found = true;
    }
  }
  return found;
}

}  // namespace

TEST(LandingWorld, AHeavyFishWoundInThroughTheReelHandleEndsInTheHands) {
  struct Case {
    const char* scene;
    float weight;
  } cases[] = {{"OldMillLake", 1.5f}, {"WillowPond", 1.5f}, {"CanyonRiver", 2.4f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    World w(c.scene, 7);
    ASSERT_NE(w.o.fishing, nullptr);
    w.Frame(5);
    FishingScript* f = w.o.fishing;
    FishManager* fm = w.o.fishManager;
    Fingers hand(w);

    // Cast as far out along the angler's heading as the rod reaches.
    Vec3 target;
    ASSERT_TRUE(FarthestWaterInReach(w, target));
    hand.TouchWater(target);
    ASSERT_TRUE(hand.Tap("ThrowButton")) << "the touch on the water shows the cast button";
    for (int i = 0; i < 300 && !f->isFishingMode; ++i) w.Frame();
    ASSERT_TRUE(f->isFishingMode);

    // A fish takes, as a hooking strike hooks it.
    fm->fish_weight = c.weight;
    fm->CreateFish(6);
    FishManager::isCatch = true;
    hand.SetDrag(0.8f);

    Podbierak* net = f->podbierak->GetComponent<Podbierak>();
    bool netShown = false;
    float worstHolderLag = 0;
    for (int i = 0; i < 120 * 30 && fm->fishState == FishState::OnWater; ++i) {
      hand.Wind(20);
      w.Frame();
      netShown = netShown || f->podbierak->activeSelf();
      if (fm->fishState == FishState::OnWater)
        worstHolderLag = std::max(worstHolderLag, Horizontal(w.o.lureHolder->transform.position(),
                                                            w.o.floatPoint->transform.position()));
    }
    hand.Release();
    EXPECT_TRUE(netShown) << "the net came up for the fish";
    EXPECT_LT(worstHolderLag, 0.6f) << "the hooked fish goes where the float is pulled";
    ASSERT_EQ(fm->fishState, FishState::OnPodbierak) << "the fish is drawn over the net and netted";
    EXPECT_LT(Horizontal(net->fishPoint->transform.position(), f->lineRodAttach->transform.position()), 1.2f)
        << "the net stands within reach of the rod tip";

    w.Seconds(3.3f);
    EXPECT_FALSE(f->podbierak->activeSelf()) << "the net hides 3 s after the lift";
    EXPECT_EQ(fm->fishState, FishState::OnIdle);
    EXPECT_TRUE(FishManager::isCatch) << "the fish stays in hand until kept or released";
    ASSERT_TRUE(fm->currentCastFish);
    EXPECT_TRUE(f->handsFishView->activeSelf());
    EXPECT_TRUE(fm->currentCastFish->transform.IsChildOf(&f->handsFishView->transform));
    ASSERT_TRUE(fm->FishInfoUI);
    EXPECT_TRUE(fm->FishInfoUI->activeInHierarchy());
    EXPECT_TRUE(w.engine->Find("KeepFishBtn")->activeInHierarchy());

    // Keeping it by its button ends the fish and frees the angler.
    EXPECT_TRUE(hand.Tap("KeepFishBtn"));
    EXPECT_FALSE(FishManager::isCatch);
    EXPECT_EQ(f->Mode, FishingMode::Idle);
  }
}
