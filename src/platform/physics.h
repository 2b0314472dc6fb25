// The physics world: colliders, rigid bodies, trigger and contact events, ray casts.
// One PhysicsWorld per engine (engine.System<PhysicsWorld>()); it steps in the engine's fixed
// step and hands the events it found to the Behaviours of the objects involved right after.
// Everything runs in a fixed order (by instance id), so the same scene steps the same way.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine.h"
#include "platform/physics_collider.h"
#include "platform/physics_rigidbody.h"
#include "platform/render.h"  // Ray, shared with the cameras

class LineRope;
class CharacterController;

struct RaycastHit {
  Collider* collider = nullptr;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  GameObject* gameObject() const { return collider ? collider->gameObject() : nullptr; }
  Transform* transform() const { return collider ? &collider->transform() : nullptr; }
  Rigidbody* rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
};

struct ContactPoint {
  Vec3 point;
  Vec3 normal;             // points from the other collider toward this one
  float separation = 0;    // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What a body touched, as seen from one side of the contact.
struct Collision {
  Collider* collider = nullptr;     // the other collider
  GameObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;   // its body, if any
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity;            // other body's velocity minus ours
  const std::string& name() const { return gameObject->name; }
  const std::string& tag() const { return gameObject->tag; }
  Transform* transform() const { return &gameObject->transform; }
};

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

// A camera as plain numbers, for turning a screen point into a ray without a Camera object
// (Camera::ScreenPointToRay does the same for a scene camera). Screen points are in pixels
// with the origin at the bottom left; the viewport is the camera's pixel rectangle.
struct CameraView {
  Vec3 position;
  Quat rotation;               // looks along its +Z
  float fieldOfView = 60.0f;   // vertical, degrees
  float viewportX = 0, viewportY = 0, viewportWidth = 1, viewportHeight = 1;
};

namespace Physics {
constexpr int IgnoreRaycastLayer = 2;
constexpr int AllLayers = ~0;
constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycastLayer);
inline int LayerBit(int layer) { return layer >= 0 && layer < 32 ? static_cast<int>(1u << layer) : 0; }
// A ray from the camera through a screen point (pixels, origin bottom left).
Ray ScreenPointToRay(const CameraView& camera, Vec2 screenPoint);
// Shorthands over the current engine's world.
bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
             float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = DefaultRaycastLayers,
             QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
             int layerMask = DefaultRaycastLayers, QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
}  // namespace Physics

class PhysicsWorld : public EngineSystem {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  Vec3 gravity{0, -9.81f, 0};
  int solverIterations = 4;
  // Whether rays hit triggers when a query does not say (UseGlobal).
  bool queriesHitTriggers = true;
  // Shapes closer than this count as touching, so resting bodies keep their contact.
  float contactOffset = 0.01f;

  // Advances bodies, the character movers' contacts and the ropes by dt, then delivers the
  // trigger and contact events that step found.
  void Step(float dt);
  void OnFixedStep(float dt) override { Step(dt); }
  void OnComponentDestroyed(Component* c) override;

  // First hit along a ray within maxDistance; rays that start inside a shape do not hit it.
  bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
               float maxDistance = std::numeric_limits<float>::infinity(), int layerMask = Physics::DefaultRaycastLayers,
               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) const;
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
               int layerMask = Physics::DefaultRaycastLayers,
               QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) const {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
  }
  // Every hit along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                     float maxDistance = std::numeric_limits<float>::infinity(),
                                     int layerMask = Physics::DefaultRaycastLayers,
                                     QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) const;
  // Colliders overlapping a sphere, in a fixed order.
  std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, int layerMask = Physics::AllLayers,
                                       QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) const;
  // Shapes of the non-trigger colliders whose bounds meet [min, max], skipping `self` and
  // whatever moves with its body; staticOnly keeps just those without a rigid body.
  struct SolidShape {
    Collider* collider;
    WorldShape shape;
  };
  void GatherSolidShapes(const Vec3& min, const Vec3& max, const Collider* self, int layerMask, bool staticOnly,
                         std::vector<SolidShape>& out) const;

  // Colliders on these two layers neither touch nor trigger each other.
  void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  bool GetIgnoreLayerCollision(int layerA, int layerB) const;

  // Hash of every body, mover and rope link position (bit exact), for determinism checks.
  uint64_t StateHash() const;
  const std::vector<Collider*>& colliders() const { return colliders_; }
  int stepCount() const { return stepCount_; }

  // Membership, kept by the components themselves.
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* b);
  void Unregister(Rigidbody* b);
  void Register(LineRope* r);
  void Unregister(LineRope* r);

 private:
  struct Entry {
    Collider* collider;
    Rigidbody* body;  // attached body, or nullptr for a static collider
    bool mover;       // a character mover: takes part in triggers like a kinematic body
    WorldShape shape;
  };
  struct PairState {
    Ref<Collider> a, b;
    bool trigger;
  };
  struct Event {
    enum Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit } kind;
    Ref<Collider> a, b;
    std::vector<ContactPoint> contacts;  // from a's side
    Vec3 relativeVelocity;               // b's velocity minus a's
  };

  void RefreshEntries();
  void IntegrateBodies(float dt);
  void SolveContacts(float dt);
  void FindEvents(std::vector<Event>& events);
  void Deliver(std::vector<Event>& events);
  bool LayersCollide(const Collider* a, const Collider* b) const;
  void MoveBody(int bodyIndex, const Vec3& delta);
  Vec3 EntryVelocity(const Entry& e) const;
  bool UseTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide || (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers);
  }
  template <class T>
  static void InsertSorted(std::vector<T*>& v, T* p);

  [[maybe_unused]] Engine& engine_;
  std::vector<Collider*> colliders_;  // by instance id
  std::vector<Rigidbody*> bodies_;    // by instance id
  std::vector<LineRope*> ropes_;      // by instance id
  std::vector<Entry> entries_;        // colliders_ with their shapes, rebuilt each step
  std::vector<std::vector<int>> bodyEntries_;  // per body, its entries
  std::map<std::pair<int, int>, PairState> pairs_;
  uint32_t ignoreLayers_[32] = {};
  int stepCount_ = 0;
  bool delivering_ = false;
};
