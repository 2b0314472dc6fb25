// The rod and reel in the angler's hands look like the items equipped, in a real location:
// put on from the equipment drawer or read back from the store, and everything that hangs on
// the rod (tip, line, bend, drop volume, reel) goes with the new look.
#include <algorithm>

#include "art/bait_builder.h"
#include "art/rod_builder.h"
#include "art/tackle_builder.h"
#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "fishing/rod_bend.h"
#include "platform/line_rope.h"
#include "platform/physics.h"
#include "platform/prefs.h"
#include "shop/equipment_drawer.h"
#include "world_fingers.h"

using world_test::Fingers;
using world_test::World;

namespace {

struct Held {
  ActiveEqupment* eq;
  GameObject* rod;
  SkinnedMeshRenderer* skin;
  RodBend* bend;
  GameObject* tip;
};

Held HeldTackle(World& w) {
  Held h{};
  h.eq = w.engine->FindObjectOfType<ActiveEqupment>(true);
  h.rod = h.eq ? h.eq->currentRod.get() : nullptr;
  h.skin = h.rod ? h.rod->GetComponent<SkinnedMeshRenderer>() : nullptr;
  h.bend = h.rod ? h.rod->GetComponent<RodBend>() : nullptr;
  h.tip = w.o.fishing->lineRodAttach.get();
  return h;
}

// How far the blank's mesh reaches along the rod, butt at 0.
float MeshLength(const Mesh& m) {
  float x = 0;
  for (const Vertex& v : m.vertices) x = std::max(x, v.position.x);
  return x;
}

bool HasColor(const Mesh& m, const Color& c) {
  return std::any_of(m.vertices.begin(), m.vertices.end(), [&](const Vertex& v) {
    return std::abs(v.color.r - c.r) < 1e-4f && std::abs(v.color.g - c.g) < 1e-4f && std::abs(v.color.b - c.b) < 1e-4f;
  });
}

// The drawn parts under a model are the given art model's, part by part.
bool PartsAre(GameObject* go, const Model& want) {
  if (!go || !go->activeSelf()) return false;
  auto renderers = go->GetComponentsInChildren<MeshRenderer>(true);
  if (renderers.size() != want.parts.size()) return false;
  for (size_t i = 0; i < renderers.size(); ++i) {
    const auto& a = renderers[i]->mesh->vertices;
    const auto& b = want.parts[i].mesh->vertices;
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k)
      if (!(a[k].color == b[k].color) || !(a[k].position == b[k].position)) return false;
  }
  return true;
}

// The reel body in the holder is the one the art kit makes for reel id.
bool ReelBodyIs(GameObject* reel, int id) {
  Transform* body = reel ? reel->transform.Find("ReelModel") : nullptr;
  return body && PartsAre(body->gameObject(), TackleBuilder::Reel(id));
}

void ExpectRodLooksLike(World& w, int id) {
  SCOPED_TRACE(testing::Message() << "rod " << id);
  Held h = HeldTackle(w);
  ASSERT_TRUE(h.skin && h.tip && h.bend);
  const RodLook look = RodBuilder::LookFor(id);
  EXPECT_NEAR(MeshLength(*h.skin->mesh), look.length, 1e-3f);
  EXPECT_TRUE(HasColor(*h.skin->mesh, look.blank));
  EXPECT_TRUE(HasColor(*h.skin->mesh, look.handle));
  // The chain spans the blank, the tip sits at its end, and the bend drives the skin's bones.
  ASSERT_EQ(h.skin->bones.size(), h.bend->Bones.size());
  for (size_t i = 0; i < h.bend->Bones.size(); ++i) EXPECT_EQ(h.skin->bones[i].get(), h.bend->Bones[i].get());
  EXPECT_EQ(h.tip->transform.parent(), &h.bend->Bones.back()->transform);
  EXPECT_NEAR(Vec3::Distance(h.rod->transform.position(), h.tip->transform.position()), look.length, 0.02f);
  EXPECT_EQ(w.engine->prefs().GetInt("CurrentROD", -1), id);
}

// Where the line leaves the rod: the rope's first point.
float LineGapAtTip(World& w) {
  LineRope* rope = w.o.fishing->lineRope.get();
  GameObject* point = w.o.fishing->linePoint.get();
  if (!rope || !point || rope->startObject.get() != point || rope->points().empty()) return 1e9f;
  return Vec3::Distance(rope->points().front(), point->transform.position());
}

}  // namespace

TEST(WorldRodLook, ADrawerRodAndReelAreHeldInTheirOwnLookAndTheRodStillWorks) {
  World w("OldMillLake", 5);
  GameManager* gm = GameManager::Instance();
  ASSERT_TRUE(gm);
  gm->PlayerData_.AddSubItem(3, "Rod", 1);
  gm->PlayerData_.AddSubItem(3, "Reel", 1);
  w.Frame(5);
  ExpectRodLooksLike(w, 0);
  Held h = HeldTackle(w);
  EXPECT_TRUE(ReelBodyIs(h.eq->currentReel.get(), 0));
  GameObject* reelHolder = h.eq->currentReel.get();
  const Vec3 oldTip = h.tip->transform.position();

  auto* drawer = w.engine->FindObjectOfType<EquipmentDrawer>(true);
  ASSERT_TRUE(drawer);
  ASSERT_TRUE(drawer->EquipDropped("Rod", 3));
  ASSERT_TRUE(drawer->EquipDropped("Reel", 3));
  w.Frame(3);

  ExpectRodLooksLike(w, 3);
  h = HeldTackle(w);
  // The longer rod reaches further; the tip objects and the reel holder are the same objects.
  EXPECT_GT(Vec3::Distance(h.tip->transform.position(), oldTip), 0.3f);
  EXPECT_EQ(h.eq->currentReel.get(), reelHolder);
  EXPECT_TRUE(ReelBodyIs(reelHolder, 3));
  EXPECT_EQ(w.engine->prefs().GetInt("CurrentREEL", -1), 3);
  EXPECT_LT(LineGapAtTip(w), 1e-3f);
  // The drop volume along the rod follows the new blank.
  GameObject* blank = w.engine->Find("RodBlankDropTarget");
  ASSERT_TRUE(blank && blank->activeInHierarchy());
  EXPECT_NEAR(blank->GetComponent<BoxCollider>()->size.z, RodBuilder::LookFor(3).length + 0.3f, 0.05f);

  // Cast as far as the rod reaches: the catalog's reach, not the model's length.
  Fingers hand(w);
  ASSERT_TRUE(world_test::CastFarOut(w, hand));
  const float reach = gm->game_rods[3].range_cast;
  EXPECT_FLOAT_EQ(w.o.fishing->throwMaxRange, reach);
  // The reach is measured from the view the aim is taken from.
  float cast = Vec3::Distance(w.o.mainCamera->transform.position(), w.o.floatPoint->transform.position());
  EXPECT_GT(cast, reach - 1.0f);
  EXPECT_LE(cast, reach + 1e-3f);
  EXPECT_LT(LineGapAtTip(w), 0.05f);

  // A fish on and the reel wound: the new blank bows, the tip drops toward the water.
  FishManager* fm = w.o.fishManager;
  fm->fish_weight = 1.5f;
  fm->CreateFish(6);
  FishManager::isCatch = true;
  hand.SetDrag(0.5f);
  float deepest = 0;
  for (int i = 0; i < 60 && fm->fishState == FishState::OnWater; ++i) {
    hand.Wind(40);
    w.Frame();
    deepest = std::min(deepest, h.bend->angle_y);
  }
  hand.Release();
  EXPECT_LT(deepest, -10.0f);
  EXPECT_FALSE(h.bend->Bones[1]->transform.localRotation == Quat::identity());
  EXPECT_LT(Vec3::Distance(h.rod->transform.position(), h.tip->transform.position()),
            RodBuilder::LookFor(3).length - 0.01f);
}

TEST(WorldRodLook, SwitchingBackRestoresTheBasicRodAndAPutAwayReelStaysPutAway) {
  World w("WillowPond", 3);
  GameManager* gm = GameManager::Instance();
  ASSERT_TRUE(gm);
  w.Frame(3);
  Held h = HeldTackle(w);
  // Where the reel sits in the hand that holds the rod, and where the butt is.
  Transform* hand = h.rod->transform.parent();
  auto inHand = [&](GameObject* go) { return hand->InverseTransformPoint(go->transform.position()); };
  const Vec3 reelAt = inHand(h.eq->currentReel.get()), buttAt = inHand(h.rod);
  // Rod 4 is the longest: its longer handle reaches further back behind the hand.
  h.eq->ChangeRod(4);
  h.eq->ChangeReel(2);
  w.Frame(2);
  ExpectRodLooksLike(w, 4);
  EXPECT_TRUE(ReelBodyIs(h.eq->currentReel.get(), 2));
  EXPECT_LT(Vec3::Distance(inHand(h.eq->currentReel.get()), reelAt), 1e-3f);
  const float handleGrowth = RodBuilder::SeatAt(RodBuilder::LookFor(4).length) - RodBuilder::SeatAt(RodBuilder::LookFor(0).length);
  EXPECT_NEAR(Vec3::Distance(inHand(h.rod), buttAt), handleGrowth, 1e-3f);

  h.eq->ChangeRod(0);
  h.eq->ChangeReel(0);
  w.Frame(2);
  ExpectRodLooksLike(w, 0);
  EXPECT_TRUE(ReelBodyIs(h.eq->currentReel.get(), 0));
  EXPECT_LT(LineGapAtTip(w), 1e-3f);
  EXPECT_LT(Vec3::Distance(inHand(h.eq->currentReel.get()), reelAt), 1e-3f);
  EXPECT_LT(Vec3::Distance(inHand(h.rod), buttAt), 1e-3f);

  // On a boat the rod is put away; a reel changed meanwhile is put away with it, and both come
  // back together.
  h.eq->HideShowRod(false);
  h.eq->ChangeReel(1);
  w.Frame();
  auto shownParts = [&] {
    int n = 0;
    for (MeshRenderer* r : h.eq->currentRod->GetComponentsInChildren<MeshRenderer>(true)) n += r->enabled();
    return n;
  };
  EXPECT_TRUE(ReelBodyIs(h.eq->currentReel.get(), 1));
  EXPECT_EQ(shownParts(), 0);
  h.eq->HideShowRod(true);
  EXPECT_EQ(shownParts(), static_cast<int>(h.eq->currentRod->GetComponentsInChildren<MeshRenderer>(true).size()));
}

TEST(WorldRodLook, TheStoredRodAndReelAreHeldFromTheStart) {
  World w("WillowPond", 3);
  w.engine->prefs().SetInt("CurrentROD", 2);
  w.engine->prefs().SetInt("CurrentREEL", 4);
  w.Frame(3);
  ExpectRodLooksLike(w, 2);
  Held h = HeldTackle(w);
  EXPECT_TRUE(ReelBodyIs(h.eq->currentReel.get(), 4));
  EXPECT_LT(LineGapAtTip(w), 1e-3f);
  // The landing net goes in under the tip of the rod in hand.
  GameObject* net = w.o.fishing->podbierak.get();
  ASSERT_TRUE(net);
  net->SetActive(true);
  Vec3 tip = h.tip->transform.position(), at = net->transform.position();
  EXPECT_LT(Vec2(at.x - tip.x, at.z - tip.z).magnitude(), 0.5f);
}

// Float, hook and bait are drawn as the items equipped too, a spinning lure as itself, and the
// hook that comes back after spinning is the stored hook's.
TEST(WorldRodLook, FloatHookAndBaitAreDrawnAsTheItemsEquipped) {
  World w("WillowPond", 3);
  w.Frame(5);
  GameManager* gm = GameManager::Instance();
  ActiveEqupment* eq = w.engine->FindObjectOfType<ActiveEqupment>(true);
  ASSERT_TRUE(gm && eq);
  ASSERT_TRUE(gm->PlayerData_.AddSubItem(2, "Float", 5));
  ASSERT_TRUE(gm->PlayerData_.AddSubItem(3, "Hook", 5));
  ASSERT_TRUE(gm->PlayerData_.AddSubItem(4, "Bait", 5));
  ASSERT_TRUE(gm->PlayerData_.AddSubItem(25, "Bait", 1));
  ASSERT_TRUE(gm->game_baits.size() > 25 && gm->game_baits[25].isSpinningMethod);
  eq->ChangeFloat(2);
  eq->ChangeHook(3);
  eq->ChangeBait(4);
  w.Frame();
  Transform* body = eq->currentFloat ? eq->currentFloat->transform.Find("FloatBody") : nullptr;
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(PartsAre(body->gameObject(), TackleBuilder::Float(2)));
  EXPECT_TRUE(PartsAre(eq->currentHook.get(), TackleBuilder::Hook(3)));
  EXPECT_TRUE(PartsAre(eq->currentBait.get(), BaitBuilder::Bait(BaitBuilder::KindFor(4, false))));

  eq->ChangeBait(25);
  w.Frame();
  EXPECT_TRUE(PartsAre(eq->currentBait.get(), BaitBuilder::Bait(BaitBuilder::KindFor(25, true))))
      << "a spinning lure is drawn as a lure, not as the worm it replaced";
  EXPECT_FALSE(eq->currentHook);

  eq->ChangeBait(4);
  w.Frame();
  EXPECT_TRUE(PartsAre(eq->currentHook.get(), TackleBuilder::Hook(3))) << "the stored hook comes back as itself";
  EXPECT_EQ(eq->currentHookId, 3);
  EXPECT_TRUE(PartsAre(eq->currentBait.get(), BaitBuilder::Bait(BaitBuilder::KindFor(4, false))));
}
