// One free-fishing entry of the main menu: the location's current weather, its licence
// (locked entries offer the licence for coins) and the play control.
#pragma once

#include <string>

#include "platform/object.h"
#include "platform/ui.h"

class LocationHandle : public Behaviour {
 public:
  int ID = 0;  // the location id; -1 reads as 1
  Ref<Image> weatherImage;
  Ref<GameObject> startBtn;
  Ref<GameObject> requestLicencePanel;
  Ref<Text> requestLicenceText;
  Ref<Text> prizeLicenceButtonText;
  int currentWeatherID = 0;
  bool isLicenceRequest = true;  // test the licence each time the entry shows

  // The location id this entry stands for.
  int LocationId() const { return ID == -1 ? 1 : ID; }

  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;

  // Shows the held or missing licence.
  void CheckLicence();
  // Pays for the licence; refused when the coins do not cover it.
  void BuyLicence();
  // Opens the location as free fishing in the named scene.
  void FreeFishingButton(const std::string& sceneName);

  // The weather type the location has now (clear without a weather manager).
  int LocationWeather() const;
  // Sprite name of a weather type's icon.
  std::string WeatherIconName(int weatherType) const;

 private:
  void ShowWeather();
};
