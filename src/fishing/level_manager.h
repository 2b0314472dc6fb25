// The location's fish tables: candidates everywhere, extra ones inside fish zones and
// groundbait zones, and the last choice. Also carries the location's weather settings.
#pragma once

#include <string>
#include <vector>

#include "fishing/fishing_links.h"
#include "platform/object.h"
#include "platform/render.h"

class FishingScript;
class FishZone;
class SonarScript;

class LevelManager : public Behaviour {
 public:
  struct Fishes {
    int fishID = 0;  // position in the fish catalog
    Vec2 weight;     // y: the largest starting weight of this entry, kg
  };
  struct FishZones {
    Ref<GameObject> zoneObject;  // carries a FishZone; its position is the zone centre
    std::vector<Fishes> fish;    // extra candidates inside the zone
  };
  struct FishTake {
    int fishID = 0;
    float weight = 0;  // kg, raw
  };

  std::vector<Fishes> normalFish;
  std::vector<FishZones> fishZones;
  FishTake fishTake;
  Ref<FishingScript> fishingScript;

  // ---- weather of the location
  std::vector<SkyMaterial> WeatherSkyboxes;  // one per weather type
  Ref<GameObject> rain;
  Ref<Light> light_main;
  int weather_id = 0;
  float FlashTime = 0.2f;
  float NextFlashTime = 5;
  float old_light_intesiv = 1;

  // Chooses a fish into fishTake; false when there is no candidate.
  bool RandomFish();
  // Applies the location's weather (sky, rain, light, ambient loop).
  void SetupWeather();
  // One physics step of the storm's lightning, in weather 4.
  void StormStep(float dt);

  void Start() override;
  void FixedUpdate() override;

 private:
  Vec3 ReferencePoint() const;
  // The sonar in the angler's hand, if one is held.
  const SonarScript* HeldSonar() const;
  // The location's own entry of a species (the heaviest one), nullptr where it has none.
  const Fishes* LocalEntry(int fishID) const;
};
