// Ray casts, triggers, contacts and bodies of the physics world.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics_test_scene.h"
#include "platform/character_controller.h"
#include "platform/line_rope.h"

using namespace physics_test;

namespace {

// Builds small scenes in a fresh Engine, steps them with Frame(0.02f) and compares ray hits, event
// logs and resting poses with values that can be worked out by hand. Ray casts run straight after
// building, without a frame. Trigger and contact tests attach an EventLog, which turns callbacks
// into "id:event name" strings in a vector owned by the test; two loggers can share it, so the
// order across objects shows too. A null out drops the strings, so out and id are set before the
// first frame. The last test compares state hashes of one mixed scene run several times.
struct EventLog : Behaviour {
  std::vector<std::string>* out = nullptr;
  std::string id;
  void Note(const std::string& s) {
    if (out) out->push_back(id + ":" + s);
  }
  void OnTriggerEnter(Collider& o) override { Note("enter " + o.name()); }
  void OnTriggerStay(Collider& o) override { Note("stay " + o.name()); }
  void OnTriggerExit(Collider& o) override { Note("exit " + o.name()); }
  void OnCollisionEnter(const Collision& c) override {
    Note("hit " + c.name() + " " + c.tag());
    lastContact = c.contacts.empty() ? Vec3{} : c.contacts[0].point;
    contactCount = static_cast<int>(c.contacts.size());
  }
  void OnCollisionExit(const Collision& c) override { Note("leave " + c.name()); }
  // Both fields describe the latest collision enter; a lasting contact does not refresh them, and
  // an enter without contacts leaves a zero point.
  Vec3 lastContact;
  int contactCount = 0;
};

TEST(PhysicsRaycast, HeightFieldHitsTheGridHeightWithinAMillimetre) {
  Engine engine;
  // The corner is off the origin on all three axes, so the casts also cover the step between world
  // and grid space: grid (0, 0) lies at x = -10, z = 20, and each height is lifted by 1.5.
  TerrainCollider* t = MakeTerrain(engine, LakeHeight, 128.0f, {-10, 1.5f, 20});
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  const float cell = 1.0f;  // 128 m over 128 cells
  struct Case {
    float gx, gz;     // grid coordinates (halves land on cell edges)
    Vec3 dir;
  } cases[] = {
      {0, 0, {0, -1, 0}},     {64, 64, {0, -1, 0}},    {10, 100, {0, -1, 0}},   {128, 128, {0, -1, 0}},
      {33.5f, 70, {0, -1, 0}}, {12, 90.5f, {0, -1, 0}}, {50, 50, {0.3f, -1, 0.2f}}, {80.5f, 3, {-0.6f, -1, 0.4f}},
  };
  for (const Case& c : cases) {
    // Expected: at a vertex its value; halfway along a cell edge the mean of its two ends.
    int ix = static_cast<int>(std::floor(c.gx)), iz = static_cast<int>(std::floor(c.gz));
    float expected;
    // For {33.5, 70} this averages vertices 33 and 34 of row 70. A case may have a half in one
    // coordinate only, because the x branch ignores a fraction in gz.
    if (c.gx != ix) expected = 0.5f * (t->GetHeight(ix, iz) + t->GetHeight(ix + 1, iz));
    else if (c.gz != iz) expected = 0.5f * (t->GetHeight(ix, iz) + t->GetHeight(ix, iz + 1));
    else expected = t->GetHeight(ix, iz);
    // GetHeight does not include the corner's height, so 1.5 is added here.
    Vec3 target{-10 + c.gx * cell, 1.5f + expected, 20 + c.gz * cell};
    Vec3 dir = c.dir.normalized();
    // Backing off 60 m along the unit direction makes the expected distance 60 for slanted rays
    // too. The last case even starts beside the grid: 0.4 / 1.233 * 60 is about 19.5, which puts
    // its grid z at 3 - 19.5 = -16.5.
    Vec3 origin = target - dir * 60.0f;
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(origin, dir, hit)) << c.gx << "," << c.gz;
    EXPECT_NEAR(hit.point.y, target.y, 1e-3f) << c.gx << "," << c.gz;
    EXPECT_NEAR(hit.point.x, target.x, 1e-3f);
    EXPECT_NEAR(hit.point.z, target.z, 1e-3f);
    EXPECT_NEAR(hit.distance, 60.0f, 2e-3f);
    EXPECT_NEAR(t->SampleHeight(hit.point), hit.point.y, 1e-3f);
    // A y above 0.5 means the normal points up and the slope is under 60 degrees.
    EXPECT_GT(hit.normal.y, 0.5f);
    EXPECT_EQ(hit.gameObject()->name, "Terrain");
  }
  RaycastHit hit;
  // Beside the grid, pointing away, or too short: nothing.
  EXPECT_FALSE(world.Raycast({-50, 30, 50}, Vec3::down(), hit));
  EXPECT_FALSE(world.Raycast({20, 30, 50}, Vec3::up(), hit));
  // The ground stays below 2 + 0.6 + 1.5 = 4.1, while this ray ends at y = 25.
  EXPECT_FALSE(world.Raycast({20, 30, 50}, Vec3::down(), hit, 5.0f));
  // A ray from below the ground passes up through it: the ground has no underside.
  EXPECT_FALSE(world.Raycast({20, -20, 50}, Vec3::up(), hit));
}

TEST(PhysicsRaycast, WaterSurfaceIsHitUnlessTriggersAreSkipped) {
  Engine engine;
  TerrainCollider* t = MakeTerrain(engine, LakeHeight);
  // The box is 1 m high around y = -0.5, so its top, the water surface, lies at y = 0.
  BoxCollider* water = MakeBox(engine, "Water", {64, -0.5f, 64}, {60, 1, 60}, true);
  water->gameObject()->tag = "Water";
  water->gameObject()->layer = 4;
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  const Vec3 from{64, 20, 64};
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast(from, Vec3::down(), hit));
  EXPECT_EQ(hit.gameObject()->tag, "Water");
  EXPECT_NEAR(hit.point.y, 0.0f, 1e-4f);

  const float bottom = t->SampleHeight(from);
  // The later casts can tell water from ground only if the bed lies well below y = 0. In the
  // middle the basin takes its full 5 m, which leaves about -3.1.
  ASSERT_LT(bottom, -2.0f);
  ASSERT_TRUE(world.Raycast(from, Vec3::down(), hit, 100.0f, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.gameObject()->name, "Terrain");
  EXPECT_NEAR(hit.point.y, bottom, 1e-3f);
  // The same through a layer mask, and through the world's default.
  ASSERT_TRUE(world.Raycast(from, Vec3::down(), hit, 100.0f, ~Physics::LayerBit(4)));
  EXPECT_EQ(hit.gameObject()->name, "Terrain");
  // This changes what a cast does when it names no trigger interaction; the explicit Collide
  // further down still overrides it.
  world.queriesHitTriggers = false;
  ASSERT_TRUE(world.Raycast(from, Vec3::down(), hit));
  EXPECT_EQ(hit.gameObject()->name, "Terrain");
  ASSERT_TRUE(world.Raycast(from, Vec3::down(), hit, 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.gameObject()->name, "Water");

  // Collide has to be passed again because the world's default is still off. The hits are expected
  // nearest first.
  auto all = world.RaycastAll(from, Vec3::down(), 100.0f, Physics::AllLayers, QueryTriggerInteraction::Collide);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].gameObject()->name, "Water");
  EXPECT_EQ(all[1].gameObject()->name, "Terrain");
}

TEST(PhysicsRaycast, PrimitivesReportNearestSurface) {
  Engine engine;
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  GameObject* s = engine.CreateGameObject("Sphere");
  s->transform.localPosition = {0, 0, 10};
  s->AddComponent<SphereCollider>()->radius = 1;
  GameObject* c = engine.CreateGameObject("Capsule");
  c->transform.localPosition = {5, 0, 10};
  auto* cap = c->AddComponent<CapsuleCollider>();
  cap->radius = 0.5f;
  // The height includes both round caps: the top is at y = 1.5, so the cast from y = 10 travels
  // 8.5.
  cap->height = 3;
  BoxCollider* box = MakeBox(engine, "Box", {-5, 0, 10}, {2, 2, 2});
  // Turned by 45 degrees, the box shows the ray an edge instead of a face. Half the diagonal of a
  // 2 x 2 square is about 1.414, so the hit comes at 8.586 instead of 9.
  box->transform().SetEulerAngles({0, 45, 0});
  struct Case {
    Vec3 origin, dir;
    const char* name;
    float distance;
  } cases[] = {
      {{0, 0, 0}, {0, 0, 1}, "Sphere", 9.0f},
      {{5, 0, 0}, {0, 0, 1}, "Capsule", 9.5f},
      {{5, 10, 10}, {0, -1, 0}, "Capsule", 8.5f},          // down onto the top cap
      {{-5, 0, 0}, {0, 0, 1}, "Box", 10.0f - std::sqrt(2.0f)},  // onto the turned box's edge
  };
  for (const Case& k : cases) {
    RaycastHit hit;
    ASSERT_TRUE(world.Raycast(k.origin, k.dir, hit)) << k.name;
    EXPECT_EQ(hit.gameObject()->name, k.name);
    EXPECT_NEAR(hit.distance, k.distance, 1e-3f) << k.name;
  }
  RaycastHit hit;
  EXPECT_FALSE(world.Raycast({0, 0, 10}, {0, 0, 1}, hit, 0.5f));  // starts inside the sphere
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 1}, hit, 8.0f));   // too short
}

TEST(PhysicsRaycast, ScreenPointRayGoesThroughTheViewport) {
  CameraView cam;
  cam.position = {1, 2, 3};
  cam.rotation = Quat::Euler(0, 90, 0);  // looking along +X
  cam.fieldOfView = 60;
  cam.viewportX = 0;
  cam.viewportY = 0;
  cam.viewportWidth = 800;
  cam.viewportHeight = 600;
  Ray centre = Physics::ScreenPointToRay(cam, {400, 300});
  EXPECT_NEAR(centre.direction.x, 1, 1e-5f);
  // The ray starts at the camera's own position, not on a near plane.
  EXPECT_EQ(centre.origin, cam.position);
  // Screen y grows upwards, so 600 is the top edge. The field of view is vertical, and half of its
  // 60 degrees lies between the centre and that edge.
  Ray top = Physics::ScreenPointToRay(cam, {400, 600});
  EXPECT_NEAR(Vec3::Angle(centre.direction, top.direction), 30.0f, 1e-2f);
  EXPECT_GT(top.direction.y, 0);
  // A scene camera with the same pose and viewport gives the same ray.
  Camera::SetScreenSize(800, 600);
  Engine engine;
  GameObject* go = engine.CreateGameObject("Camera");
  go->transform.localPosition = cam.position;
  go->transform.localRotation = cam.rotation;
  Camera* sceneCam = go->AddComponent<Camera>();
  sceneCam->fieldOfView = 60;
  for (Vec2 sp : {Vec2{400, 300}, Vec2{0, 0}, Vec2{650, 120}}) {
    Ray a = Physics::ScreenPointToRay(cam, sp), b = sceneCam->ScreenPointToRay(sp);
    EXPECT_LT(Vec3::Angle(a.direction, b.direction), 0.01f);
    EXPECT_EQ(a.origin, b.origin);
  }
  Ray right = Physics::ScreenPointToRay(cam, {800, 300});
  EXPECT_LT(right.direction.z, 0);  // the camera's right is world -Z when it faces +X
  // The horizontal angle follows from the aspect ratio through the tangents, not the angles: 0.577
  // * 800 / 600 is about 0.770, or 37.6 degrees.
  EXPECT_NEAR(std::tan(Vec3::Angle(centre.direction, right.direction) * Mathf::Deg2Rad),
              std::tan(30 * Mathf::Deg2Rad) * 800.0f / 600.0f, 1e-4f);
}

TEST(PhysicsTriggers, EnterStayExitArriveInOrderOnBothSides) {
  Engine engine;
  std::vector<std::string> log;
  BoxCollider* zone = MakeBox(engine, "Zone", {0, 0, 0}, {2, 2, 2}, true);
  auto* zoneLog = zone->gameObject()->AddComponent<EventLog>();
  zoneLog->out = &log;
  zoneLog->id = "zone";
  GameObject* ball = engine.CreateGameObject("Ball");
  ball->transform.localPosition = {-3, 0, 0};
  ball->AddComponent<SphereCollider>()->radius = 0.25f;
  auto* rb = ball->AddComponent<Rigidbody>();
  // The test moves the ball by writing its transform; the kinematic body makes it a mover for the
  // trigger pair without letting gravity act on it.
  rb->isKinematic = true;
  auto* ballLog = ball->AddComponent<EventLog>();
  ballLog->out = &log;
  ballLog->id = "ball";
  for (int i = 0; i < 60; ++i) {
    ball->transform.localPosition.x = -3 + i * 0.1f;  // passes through from x = -1.25 to 1.25
    engine.Frame(0.02f);
  }
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log[0], "zone:enter Ball");
  EXPECT_EQ(log[1], "ball:enter Zone");
  EXPECT_EQ(log[log.size() - 2], "zone:exit Ball");
  EXPECT_EQ(log.back(), "ball:exit Zone");
  int stays = 0;
  // The first two entries are the enters and the last two the exits, so everything between must be
  // a stay. Adding 2 to i avoids subtracting from an unsigned size.
  for (size_t i = 2; i + 2 < log.size(); ++i) {
    EXPECT_TRUE(log[i] == "zone:stay Ball" || log[i] == "ball:stay Zone") << log[i];
    ++stays;
  }
  // The ball overlaps the zone from x = -1.2 to 1.2, which is 25 frames: one enter and about 24
  // stays for each logger. The bound of 20 leaves some slack.
  EXPECT_GE(stays, 2 * 20);

  // Two static colliders never trigger each other; a trigger without a body next to a mover does.
  log.clear();
  // The wall overlaps the zone, while the ball has stopped at x = 2.9, clear of both. Only the
  // pair of zone and wall could log anything now.
  BoxCollider* wall = MakeBox(engine, "Wall", {0, 0, 0.5f}, {1, 1, 1});
  auto* wallLog = wall->gameObject()->AddComponent<EventLog>();
  wallLog->out = &log;
  wallLog->id = "wall";
  engine.Frame(0.02f);
  EXPECT_TRUE(log.empty());
}

TEST(PhysicsTriggers, DestroyedOrDisabledCollidersEndTheirPairsQuietly) {
  Engine engine;
  std::vector<std::string> log;
  MakeBox(engine, "Zone", {0, 0, 0}, {2, 2, 2}, true);
  GameObject* ball = engine.CreateGameObject("Ball");
  ball->AddComponent<SphereCollider>();
  ball->AddComponent<Rigidbody>()->isKinematic = true;
  auto* l = ball->AddComponent<EventLog>();
  l->out = &log;
  l->id = "ball";
  engine.Frame(0.02f);
  ASSERT_EQ(log, std::vector<std::string>{"ball:enter Zone"});
  // Switching the ball off drops the pair without an exit, which is why the log holds just two
  // enters after it returns.
  ball->SetActive(false);
  engine.Frame(0.02f);
  ball->SetActive(true);
  engine.Frame(0.02f);
  EXPECT_EQ(log.back(), "ball:enter Zone");  // a fresh enter after coming back
  EXPECT_EQ(log.size(), 2u);                   // and no exit while it was away
  engine.Destroy(engine.Find("Zone"));
  engine.Frame(0.02f);  // the zone goes at the end of this frame, after its step
  // The count is taken only now because the step of the frame above still saw the zone and may
  // have logged a stay.
  const size_t n = log.size();
  engine.Frame(0.02f);
  engine.Frame(0.02f);
  EXPECT_EQ(log.size(), n);
}

TEST(PhysicsBodies, KinematicIgnoresGravityWhileDynamicFallsAndRests) {
  Engine engine;
  TerrainCollider* t = MakeTerrain(engine, LakeHeight);
  std::vector<std::string> log;
  GameObject* k = engine.CreateGameObject("Kinematic");
  k->transform.localPosition = {30, 10, 30};
  k->AddComponent<SphereCollider>();
  auto* kb = k->AddComponent<Rigidbody>();
  kb->isKinematic = true;
  kb->velocity = {1, 0, 0};  // a kinematic body is not moved by its velocity
  GameObject* d = engine.CreateGameObject("Ball");
  d->transform.localPosition = {40, 10, 30};
  d->AddComponent<SphereCollider>()->radius = 0.5f;
  auto* db = d->AddComponent<Rigidbody>();
  db->drag = 0.1f;
  auto* dl = d->AddComponent<EventLog>();
  dl->out = &log;
  dl->id = "ball";
  GameObject* crate = engine.CreateGameObject("Crate");
  crate->transform.localPosition = {64, 6, 64};  // into the lake, onto its bottom
  crate->AddComponent<BoxCollider>()->size = {0.6f, 0.4f, 0.6f};
  crate->AddComponent<Rigidbody>()->mass = 3;

  // 300 frames of 0.02 s give the bodies 6 s to fall and settle.
  for (int i = 0; i < 300; ++i) engine.Frame(0.02f);
  EXPECT_EQ(k->transform.position(), Vec3(30, 10, 30));
  const Vec3 p = d->transform.position();
  const float ground = t->SampleHeight(p);
  // The ball's centre sits one radius above the ground, measured along the ground's normal.
  const float gap = (p.y - ground) * t->SampleNormal(p).y;
  EXPECT_NEAR(gap, 0.5f, 0.02f);
  EXPECT_LT(db->velocity.magnitude(), 0.05f);
  ASSERT_FALSE(log.empty());
  // The last word is the tag that MakeTerrain sets, so it must match that spelling.
  EXPECT_EQ(log[0], "ball:hit Terrain Terain");
  EXPECT_NEAR(dl->lastContact.y, t->SampleHeight(dl->lastContact), 0.02f);
  // A sphere resting on the ground touches it at a single point.
  EXPECT_EQ(dl->contactCount, 1);

  const Vec3 c = crate->transform.position();
  EXPECT_LT(c.y, -1.5f);
  // The crate is 0.4 high, so its underside is 0.2 below its centre. The tolerance is wider than
  // the ball's because a flat box cannot follow the curved bed.
  EXPECT_NEAR(c.y - 0.2f, t->SampleHeight(c), 0.08f);

  // Forces and impulses act on dynamic bodies only.
  db->AddForce({0, 200, 0}, ForceMode::Impulse);
  kb->AddForce({0, 200, 0}, ForceMode::Impulse);
  engine.Frame(0.02f);
  // Rising more than 1 m in one 0.02 s step takes over 50 m/s, far beyond what settling could
  // cause.
  EXPECT_GT(d->transform.position().y, p.y + 1.0f);
  EXPECT_EQ(k->transform.position(), Vec3(30, 10, 30));
}

TEST(PhysicsBodies, DynamicBodiesStackAndPushEachOther) {
  Engine engine;
  MakeBox(engine, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  std::vector<Rigidbody*> bodies;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = engine.CreateGameObject("Box" + std::to_string(i));
    // Spacing of 1.2 leaves gaps of 0.2 between boxes 1 m high, so the upper ones must drop and
    // land on each other. They settle with centres at 0.5, 1.5 and 2.5.
    go->transform.localPosition = {0, 0.5f + i * 1.2f, 0};
    go->AddComponent<BoxCollider>();
    bodies.push_back(go->AddComponent<Rigidbody>());
  }
  for (int i = 0; i < 200; ++i) engine.Frame(0.02f);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(bodies[i]->position().y, 0.5f + i * 1.0f, 0.05f) << i;
}

// One scene for the determinism check: every kind of thing the world moves.
struct Walker : Behaviour {
  // Must be set before the first fixed step, since FixedUpdate uses it without a null check.
  CharacterController* cc = nullptr;
  int n = 0;
  void FixedUpdate() override {
    ++n;
    // The heading comes from the step count, not a clock, so the path repeats exactly. 1000 steps
    // make 10 radians, about 1.6 turns.
    float a = n * 0.01f;
    cc->SimpleMove({std::cos(a) * 2, 0, std::sin(a) * 2});
  }
};

// Builds the scene in its own Engine, runs the given number of steps and returns the hash of the
// final state. Positions and velocities come from formulas in i, never from random numbers, so two
// calls start alike.
uint64_t RunScene(int steps) {
  Engine engine;
  engine.BeginBuild();
  MakeTerrain(engine, LakeHeight);
  MakeBox(engine, "Water", {64, -0.5f, 64}, {60, 1, 60}, true)->gameObject()->tag = "Water";
  for (int i = 0; i < 10; ++i) {
    GameObject* go = engine.CreateGameObject("Body" + std::to_string(i));
    go->transform.localPosition = {40.0f + i * 3, 8.0f + i, 50.0f + (i % 3) * 2};
    // Odd bodies are spheres with radii from 0.35 to 0.75, even ones are equal boxes, so both
    // shapes fall and meet.
    if (i % 2) go->AddComponent<SphereCollider>()->radius = 0.3f + i * 0.05f;
    else go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    auto* rb = go->AddComponent<Rigidbody>();
    rb->velocity = {std::sin(i * 1.0f), 0, std::cos(i * 1.0f)};
  }
  GameObject* angler = engine.CreateGameObject("Angler");
  angler->transform.localPosition = {20, 6, 20};
  auto* cc = angler->AddComponent<CharacterController>();
  cc->radius = 0.4f;
  cc->height = 1.8f;
  angler->AddComponent<Walker>()->cc = cc;
  // The rod is a child of the angler, so the rope's start moves along with the walk.
  GameObject* rod = engine.CreateGameObject("LinePoint", &angler->transform);
  rod->transform.localPosition = {0, 2, 1};
  GameObject* fl = engine.CreateGameObject("FloatPoint");
  fl->transform.localPosition = {20, 4, 24};
  fl->AddComponent<BoxCollider>()->isTrigger = true;
  fl->AddComponent<Rigidbody>()->mass = 0.05f;
  GameObject* hook = engine.CreateGameObject("Hook");
  hook->transform.localPosition = {20, 3.5f, 24};
  hook->AddComponent<Rigidbody>()->mass = 0.01f;
  auto* rope = engine.CreateGameObject("Rope")->AddComponent<LineRope>();
  rope->startObject = rod;
  rope->floatPoint = fl;
  rope->endObject = hook;
  rope->section1Length = 4;
  engine.EndBuild();
  PhysicsWorld& world = engine.System<PhysicsWorld>();
  uint64_t first = world.StateHash();
  for (int i = 0; i < steps; ++i) engine.Frame(0.02f);
  // Each 0.02 s frame must run exactly one physics step; otherwise equal frame counts would not
  // mean equal step counts.
  EXPECT_EQ(world.stepCount(), steps);
  uint64_t h = world.StateHash();
  // A hash that ignored the moving bodies would make the comparison of two runs meaningless.
  EXPECT_NE(h, first);
  return h;
}

TEST(PhysicsDeterminism, SameSceneSteppedTwiceGivesTheSameHash) {
  uint64_t a = RunScene(1000);
  uint64_t b = RunScene(1000);
  EXPECT_EQ(a, b);
  // One step fewer must give another hash. The angler never stops walking, so the state still
  // changes after the loose bodies have come to rest.
  EXPECT_NE(a, RunScene(999));
}

}  // namespace
