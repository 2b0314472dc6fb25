// The world records of every species: downloaded from the game server into the fish
// catalog (and kept in the store for the next run), and the record check of each kept fish
// heavier than the known record. Lives for the whole run, so an answer that comes after the
// player left the location is still paid. Checks wait in the store until the server has
// answered them, so neither a server that is down nor a closed game loses one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/stored_text.h"
#include "platform/http.h"
#include "platform/object.h"

class ActiveEqupment;

class FishRecords : public Behaviour {
 public:
  // The live records client, or nullptr.
  static FishRecords* Instance();
  // The live client; one is made (object "FishRecords", kept across scenes) when none is.
  static FishRecords* Ensure(Engine& engine);
  // A fishing location's records: its record checks go here and the records are
  // downloaded as it starts.
  static void BindLocation(Engine& engine, ActiveEqupment* equipment);

  // Store keys: the last downloaded records with the server they came from, and the kept
  // fish whose check has not been answered yet ("species;kg*species;kg", the heaviest of
  // each species).
  static constexpr const char* kCacheKey = "FISH_RECORDS_CACHE";
  static constexpr const char* kPendingKey = "FISH_RECORD_CHECKS";

  // Seconds before a failed request is tried again; doubles up to the longest wait.
  float retrySeconds = 5;
  float longestRetrySeconds = 120;

  void Awake() override;
  void Start() override;
  void Update() override;

  // Downloads the records into the catalog.
  void GetFishReccords();
  // A kept fish: asks the server whether it set a record, unless the known record is
  // at least its weight.
  void CheckPlayerFishRecord(int fish_id, float fish_weight);

  // Kept fish still waiting for the server's answer.
  std::vector<StoredText::Fish> PendingChecks() const;
  bool downloading() const { return download_.inFlight; }
  bool checking() const { return check_.inFlight; }

  // Takes the stored copy's records for the species this run has none for yet (at start);
  // a damaged copy is logged and left unused.
  void LoadCache();

  // Applies a records reply to the catalog; false (and nothing changed) when it is not a
  // records object whose keys run "FISH_0" ... "FISH_<n-1>" with n at most the species
  // count, each a weight.
  static bool ApplyRecords(const std::string& reply);

 private:
  struct Attempt {
    bool inFlight = false;
    bool again = false;    // downloads: asked for while one was on its way
    bool waiting = false;  // a failure waits for its retry
    float retryIn = 0;
    float backoff = 0;
  };
  void Failed(Attempt& a);
  void Succeeded(Attempt& a);
  void Download();
  void OnDownloaded(const HttpResponse& reply);
  void SendNextCheck();
  void OnChecked(const HttpResponse& reply, StoredText::Fish sent);
  void SavePending(const std::vector<StoredText::Fish>& pending);
  // Shows the notice in the location and pays its prize; away from one, pays and tells.
  void Reached(int fish_id, float fish_weight, int type_reach);

  Attempt download_, check_;
  size_t pendingCount_ = 0;  // checks in the store
};
