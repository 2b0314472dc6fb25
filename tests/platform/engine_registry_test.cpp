// Finding by type through the engine's registries (same answers, in the same order, as a
// walk of every object would give), cached world matrices that follow every kind of move,
// and Update/LateUpdate still reaching the components that have them.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace {

// Compares the engine's lookups and cached matrices with answers worked out afresh. Walked repeats
// a type search over the object list, and Uncached multiplies out the parent chain, so a test can
// change the scene and then catch a stale registry or matrix. The camera and loop tests check
// against results that follow from the scene they build. Order counts throughout: the searches are
// compared element by element, and the moves build on one another.
struct Marker : Behaviour {};
struct SpecialMarker : Marker {};
struct Counter : Behaviour {
  int updates = 0, lates = 0;
  void Update() override { ++updates; }
  void LateUpdate() override { ++lates; }
};

// What a walk of every object finds, for comparison.
template <class T>
std::vector<T*> Walked(Engine& e, bool includeInactive) {
  std::vector<T*> out;
  for (auto& go : e.objects()) {
    // Objects waiting to be destroyed are left out even when inactive ones are asked for.
    if (go->IsDestroyPending() || (!includeInactive && !go->activeInHierarchy())) continue;
    for (T* t : go->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

// No tolerance, so even a tiny difference from the fresh product fails; a NaN in either matrix
// does too.
bool SameMatrix(const Mat4& a, const Mat4& b) {
  for (int i = 0; i < 16; ++i)
    if (a.m[i] != b.m[i]) return false;
  return true;
}

// The parent's product goes on the left, giving (root * mid) * leaf. The grouping matters because
// SameMatrix allows no rounding difference.
Mat4 Uncached(const Transform& t) {
  Mat4 m = Mat4::TRS(t.localPosition, t.localRotation, t.localScale);
  return t.parent() ? Uncached(*t.parent()) * m : m;
}

}  // namespace

TEST(EngineRegistry, FindsByTypeAsAWalkWould) {
  Engine e;
  GameObject* a = e.CreateGameObject("A");
  GameObject* b = e.CreateGameObject("B", &a->transform);
  GameObject* c = e.CreateGameObject("C");
  EXPECT_EQ(e.FindObjectOfType<Marker>(), nullptr);  // asked before any exists
  c->AddComponent<Marker>();
  b->AddComponent<SpecialMarker>();
  a->AddComponent<Counter>();
  a->AddComponent<Marker>();  // added later to an older object: still found first
  GameObject* d = e.CreateGameObject("D");
  d->AddComponent<SpecialMarker>();

  // Called after each change to the scene, with inactive objects left out and then included. The
  // single search must give the front of the walked list, or null when that list is empty.
  auto check = [&](const char* when) {
    for (bool inactive : {false, true}) {
      EXPECT_EQ(e.FindObjectsOfType<Marker>(inactive), Walked<Marker>(e, inactive)) << when << " " << inactive;
      EXPECT_EQ(e.FindObjectsOfType<SpecialMarker>(inactive), Walked<SpecialMarker>(e, inactive)) << when;
      auto walked = Walked<Marker>(e, inactive);
      EXPECT_EQ(e.FindObjectOfType<Marker>(inactive), walked.empty() ? nullptr : walked.front()) << when;
    }
  };
  check("made");
  EXPECT_EQ(e.FindObjectOfType<Marker>(), a->GetComponent<Marker>());
  a->SetActive(false);  // takes B along
  check("A inactive");
  // B's SpecialMarker is off with its parent and C holds a plain Marker, so D's is the first
  // match.
  EXPECT_EQ(e.FindObjectOfType<SpecialMarker>(), d->GetComponent<SpecialMarker>());
  a->SetActive(true);
  e.Destroy(c->GetComponent<Marker>());
  check("destroy asked");
  e.FlushDestroyed();
  check("component gone");
  e.Destroy(a);
  e.FlushDestroyed();
  check("A and B gone");
  // Only D's SpecialMarker is left, so a count of 1 also shows that a search by base type finds
  // derived components.
  EXPECT_EQ(e.FindObjectsOfType<Marker>().size(), 1u);
}

TEST(EngineRegistry, MainCameraIsTheFirstTaggedCameraThatIsOn) {
  Engine e;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject* untagged = e.CreateGameObject("Side");
  // Made first, so a lookup that ignored the tag would return this camera.
  untagged->AddComponent<Camera>();
  GameObject* first = e.CreateGameObject("Main");
  first->tag = "MainCamera";
  Camera* one = first->AddComponent<Camera>();
  GameObject* second = e.CreateGameObject("Main2");
  second->tag = "MainCamera";
  Camera* two = second->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), one);
  one->SetEnabled(false);
  EXPECT_EQ(Camera::main(), two);
  second->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // The second camera's object is still inactive here.
  one->SetEnabled(true);
  EXPECT_EQ(Camera::main(), one);
}

TEST(TransformCache, WorldMatrixFollowsEveryMove) {
  Engine e;
  GameObject* root = e.CreateGameObject("Root");
  GameObject* mid = e.CreateGameObject("Mid", &root->transform);
  GameObject* leaf = e.CreateGameObject("Leaf", &mid->transform);
  GameObject* other = e.CreateGameObject("Other");
  leaf->transform.localPosition = {1, 2, 3};
  mid->transform.localScale = {2, 2, 2};
  other->transform.localPosition = {-5, 0, 0};
  Transform& t = leaf->transform;
  const struct {
    const char* move;
    // Each step starts from the pose the step before it left, so reordering the table changes what
    // is tested.
    std::function<void()> apply;
  } moves[] = {
      {"read first", [] {}},
      {"root moved", [&] { root->transform.localPosition = {10, 0, 0}; }},
      {"root turned", [&] { root->transform.localRotation = Quat::Euler({0, 90, 0}); }},
      {"middle scaled", [&] { mid->transform.localScale = {1, 3, 1}; }},
      {"leaf moved by its setter", [&] { t.SetPosition({4, 4, 4}); }},
      {"leaf turned", [&] { t.Rotate({0, 0, 45}); }},
      {"re-parented, pose kept", [&] { t.SetParent(&other->transform, true); }},
      {"new parent moved", [&] { other->transform.localPosition = {0, 7, 0}; }},
      {"to the root", [&] { t.SetParent(nullptr, false); }},
  };
  for (const auto& m : moves) {
    m.apply();
    // This read also fills the cache before the next move, which then has something stale to
    // expose.
    EXPECT_TRUE(SameMatrix(t.WorldMatrix(), Uncached(t))) << m.move;
    EXPECT_EQ(t.position(), Uncached(t).MultiplyPoint({0, 0, 0})) << m.move;
    EXPECT_TRUE(SameMatrix(t.WorldMatrix(), t.WorldMatrix())) << m.move;
  }
}

TEST(EngineLoop, UpdatesStillReachComponentsThatHaveThem) {
  Engine e;
  GameObject* go = e.CreateGameObject("Go");
  go->AddComponent<Marker>();  // has neither: skipped after its first frame
  Counter* c = go->AddComponent<Counter>();
  for (int i = 0; i < 3; ++i) e.Frame(0.02f);
  EXPECT_EQ(c->updates, 3);
  EXPECT_EQ(c->lates, 3);
  c->SetEnabled(false);
  e.Frame(0.02f);
  c->SetEnabled(true);
  e.Frame(0.02f);
  // Three frames on, one off and one on again: 3 + 0 + 1 = 4.
  EXPECT_EQ(c->updates, 4);
}
