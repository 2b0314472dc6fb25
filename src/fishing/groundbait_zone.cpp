/*
 * Awake takes the radius from the scale, Start hands the time over to a covering zone of the same
 * species, and Update counts the time down. gone_ is set along with the destroy request, so merges
 * and ZonesAt pass over the zone at once.
 */
#include "fishing/groundbait_zone.h"

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/time.h"

void GroundbaitZone::Awake() { Radius = transform().localScale.x; }

void GroundbaitZone::Start() {
  // The thrower fills in the groundbait before the first frame; the merge needs it.
  if (auto* splash = GetComponent<AudioSource>()) splash->Play();
  for (GroundbaitZone* other : engine().FindObjectsOfType<GroundbaitZone>()) {
    if (other == this || other->gone_ || other->idFish != idFish) continue;
    if (other->Radius > Vec3::Distance(other->transform().position(), transform().position())) {
      // The other zone takes over this one's time: 40 seconds left plus 60 make 100.
      other->groundbaitTimeLife += groundbaitTimeLife;
      gone_ = true;
    }
  }
  if (gone_) engine().Destroy(gameObject());
}

void GroundbaitZone::Update() {
  if (gone_) return;
  groundbaitTimeLife -= Time::deltaTime();
  if (groundbaitTimeLife < 0) {
    gone_ = true;
    engine().Destroy(gameObject());
  }
}

std::vector<GroundbaitZone*> GroundbaitZone::ZonesAt(Engine& engine, const Vec3& point) {
  std::vector<GroundbaitZone*> out;
  for (GroundbaitZone* z : engine.FindObjectsOfType<GroundbaitZone>())
    if (!z->gone_ && z->enabled() && Vec3::Distance(z->transform().position(), point) < z->Radius) out.push_back(z);
  return out;
}
