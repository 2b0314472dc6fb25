/*
 * RandomFish gathers pointers to the location's fish and to those of the zones around a reference
 * point, adds copies for groundbait, and draws one entry into fishTake. An entry's chance is its
 * share of the list, so repeats act as weights. The weather is set up once at Start, and the storm
 * advances in physics steps.
 */
#include "fishing/level_manager.h"

#include "fishing/active_equpment.h"
#include "fishing/fish_zone.h"
#include "fishing/fishing_script.h"
#include "fishing/groundbait_zone.h"
#include "fishing/sonar_script.h"
#include "platform/random.h"

void LevelManager::Start() {
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>(true);
  SetupWeather();
}

void LevelManager::FixedUpdate() {
  if (weather_id == 4) StormStep(Time::deltaTime());
}

const SonarScript* LevelManager::HeldSonar() const {
  FishingScript* fs = fishingScript.get();
  if (!fs) fs = engine().FindObjectOfType<FishingScript>(true);
  if (fs && fs->activeEqupment && fs->activeEqupment->sonarHand && fs->activeEqupment->sonarHand->activeInHierarchy())
    return engine().FindObjectOfType<SonarScript>();
  return nullptr;
}

// The order matters: a held sonar wins over the lure point, which wins over the angler. With none
// of them the world origin is used.
Vec3 LevelManager::ReferencePoint() const {
  FishingScript* fs = fishingScript.get();
  if (!fs) fs = engine().FindObjectOfType<FishingScript>(true);
  if (const SonarScript* sonar = HeldSonar()) return sonar->origin();
  if (fs && fs->lurePointContainer) return fs->lurePointContainer->transform.position();
  return fs ? fs->transform().position() : Vec3();
}

bool LevelManager::RandomFish() {
  std::vector<const Fishes*> candidates;
  candidates.reserve(normalFish.size() + 8);
  // The pointers lead into the tables themselves, so the tables must not change before the pick
  // has been read.
  for (const auto& f : normalFish) candidates.push_back(&f);
  // While the sonar is held the reference point is the sonar in the hand.
  Vec3 ref = ReferencePoint();
  for (const auto& zone : fishZones) {
    if (!zone.zoneObject) continue;
    auto* fz = zone.zoneObject->GetComponent<FishZone>();
    // A zone object without a FishZone uses its x scale as the radius.
    float radius = fz ? fz->Radius : zone.zoneObject->transform.localScale.x;
    Vec3 at = zone.zoneObject->transform.position();
    if (Vec3::Distance(ref, at) < radius)
      for (const auto& f : zone.fish) candidates.push_back(&f);
  }
  if (normalFish.empty() && !fishZones.empty() && candidates.empty()) return false;
  if (candidates.empty()) return false;
  // Groundbait under the hook draws its species, where the location has that fish at all:
  // it makes up at least half of the candidates there and comes heavier by the bait's factor.
  std::vector<GroundbaitZone*> baited = GroundbaitZone::ZonesAt(engine(), ref);
  // The count is taken before any bait is added, so each zone adds equally: with 6 candidates one
  // zone adds 6 and two add 12.
  const size_t natural = candidates.size();
  for (GroundbaitZone* z : baited)
    if (const Fishes* local = LocalEntry(z->idFish)) candidates.insert(candidates.end(), natural, local);
  const Fishes& pick = *candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))];
  fishTake.fishID = pick.fishID;
  float w = Random::Range(0.2f, pick.weight.y);
  // Up to half of the first draw is taken off, which favours lighter fish: a draw of 3 ends
  // between 1.5 and 3.
  w = w - Random::Range(0.0f, 0.5f * w);
  if (w <= 0) w = 0.2f;
  float factor = 1;
  // Overlapping zones do not multiply; the largest factor counts, and starting at 1 means bait
  // cannot make a fish lighter.
  for (GroundbaitZone* z : baited)
    if (z->idFish == pick.fishID && z->weightFactor > factor) factor = z->weightFactor;
  fishTake.weight = w * factor;
  return true;
}

const LevelManager::Fishes* LevelManager::LocalEntry(int fishID) const {
  const Fishes* best = nullptr;
  auto consider = [&](const Fishes& f) {
    // The strict comparison keeps the first entry when two are equally heavy.
    if (f.fishID == fishID && (!best || f.weight.y > best->weight.y)) best = &f;
  };
  for (const auto& f : normalFish) consider(f);
  for (const auto& zone : fishZones)
    for (const auto& f : zone.fish) consider(f);
  return best;
}
