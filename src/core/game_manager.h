// The run-long holder of the catalogs, the licence prices, shared sounds and the player
// profile. The first instance claims the run; one that a reloaded scene brings destroys
// its own object. Content is loaded when it wakes, the profile on its first frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/catalog.h"
#include "core/content_loader.h"
#include "core/player_data.h"
#include "platform/object.h"

class Engine;
class GameServices;

class GameManager : public Behaviour, public Catalog {
 public:
  GameManager();
  ~GameManager() override;

  // The single live instance, or nullptr.
  static GameManager* Instance();

  // ---- settings (set before the object wakes)
  std::string CoinsIcon = "coin";                           // sprite of a coin prize
  std::string whell_fortune_prefab = "WheelFortunePanel";  // template of the lucky-wheel panel
  // 0: coins added, 1: a boat hits the shore, 2: coins taken away.
  std::vector<std::string> gameSounds = {"coins_add", "boat_bump", "coins_take"};
  // Content folder; empty = ContentFiles::Folder().
  std::string contentFolder;

  PlayerData PlayerData_;

  void Awake() override;
  void Start() override;
  void Update() override;

  // The weight in the player's unit, two decimals: "1.50 <i>kg</i>" / "3.31 <i>lb</i>".
  std::string ConvertWeight(float kilograms) const;
  // Shown name of a tournament goal (0 most fish, 1 most weight, 2 best fish), "" otherwise.
  std::string GetTournamentTargetTextByID(int id) const;
  // One vibration, when the player allows it.
  void Vibrate();
  // Callback of the sign-in started on the first frame.
  void ProcessAuthentication(bool success);

  // The platform game service (a local one unless the app sets another before Start).
  GameServices& gameServices();
  void SetGameServices(std::unique_ptr<GameServices> services);

  bool contentLoaded() const { return contentLoaded_; }
  const std::vector<ContentFault>& contentFaults() const { return contentFaults_; }
  // Loads the catalogs from a folder now (Awake does this with contentFolder).
  bool LoadContent(const std::string& folder);

 private:
  void PlaceLuckyWheel();

  std::unique_ptr<GameServices> services_;
  bool contentLoaded_ = false;
  std::vector<ContentFault> contentFaults_;
};

// Makes the object "GameManager" with its component in the current scene.
GameManager* CreateGameManager(Engine& engine);
