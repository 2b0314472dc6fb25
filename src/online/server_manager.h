// The game-server client of the account: registers a new player, logs a known one in,
// mirrors the stored profile to the server once the main menu is reached, loads it back
// when the server asks, and changes the player's name. Lives for the whole run; the other
// online screens post through it (endpoint and player token).
#pragma once

#include <cstdint>
#include <string>

#include "platform/http.h"
#include "platform/object.h"

class ServerManager : public Behaviour {
 public:
  // The live client, or nullptr.
  static ServerManager* instance();

  // The game server endpoint; taken from GameServerAddress when left empty. "" = offline.
  std::string url;
  // True once a registration succeeded or a login was accepted.
  bool isPlayerLoged = false;
  // Set once the main-menu save has been issued; cleared by every creation of a client.
  static bool ForceSaveData;

  ServerManager();
  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  // Starts the name change (nothing goes out for an empty name or an unregistered player).
  void Changename(const std::string& name);
  // Loads the stored player's profile from the server into the store.
  void ForceLoadPlayerData();
  // Saves the whole stored profile when logged in.
  void SevePlayerData();
  // Another try at registering or logging in, when the last one got no welcome and none is
  // on its way; the main menu asks for it each time it opens.
  void RetryAccount();
  // Downloads the world records of every species into the catalog (online/fish_records).
  void GetFishReccords();

  // ---- for every online screen
  // Posts a form to url with the player's token header; done gets the reply (dropped if
  // owner dies first). Without an endpoint the reply is a transport error.
  uint64_t Post(Behaviour* owner, const HttpFields& fields, HttpCallback done);
  // The steps every reply goes through: line breaks removed; a transport error (or an HTTP
  // failure status) logs "Error downloading: ..." and gives false; an empty text or "ERROR"
  // gives false. Otherwise text holds the reply.
  static bool ReplyText(const HttpResponse& reply, std::string& text);
  // Store key of the account's secret, sent with every request and never shown.
  static constexpr const char* kTokenKey = "PLAYER_TOKEN";
  static constexpr const char* kTokenHeader = "X-Player-Token";

 private:
  void Register();
  void Login();
  void OnLoginReply(const HttpResponse& reply);
  void SendSave();
  void OnRegistered(const HttpResponse& reply);
  void OnLoaded(const HttpResponse& reply);
  HttpFields SaveForm() const;

  bool accountPending_ = false;  // a register or login is on its way (or waiting for its delay)
};

// Adds an object "ServerManager" to the scene being built and returns the live client. A
// scene that already finds one live brings a duplicate, which allows that scene's
// main-menu save and then destroys itself.
ServerManager* CreateServerManager(Engine& engine);
