// The stored texts of the profile: counted item lists, keepnet contents, licence flags
// and quest progress. Readers never fail: a piece that does not parse, or that names an
// id outside the catalog, is skipped and the rest is kept, so writing the parsed form
// back gives a clean text. Numbers are read and written in the C locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace StoredText {

// One record of a counted list: item id and units owned (-1 = unlimited).
struct Count {
  int32_t ID = 0;
  int32_t Ilosc = 0;
  bool operator==(const Count& o) const { return ID == o.ID && Ilosc == o.Ilosc; }
};

// One fish in the keepnet: species id and weight in kg.
struct Fish {
  int32_t ID = 0;
  float weight = 0;
  bool operator==(const Fish& o) const { return ID == o.ID && weight == o.weight; }
};

// A strict decimal integer: optional '-', digits, nothing else, within 32 bits.
bool ParseInt(const std::string& text, int32_t& out);
// A weight as the keepnet stores it ('.' or ',' as decimal point); finite and not negative.
bool ParseWeight(const std::string& text, float& out);
bool ParseWeight(const char* text, size_t length, float& out);
// The shortest text that reads back to exactly the same float ("2.5", "1.2").
std::string FormatWeight(float kilograms);

// "id;count*id;count". idLimit: ids must lie in [0, idLimit); below 0 = no limit.
// Skipped: pieces that do not parse, ids out of range, repeated ids, counts of 0 or below -1.
std::vector<Count> ParseCounted(const std::string& text, int idLimit, int* skipped = nullptr);
std::string JoinCounted(const std::vector<Count>& records);

// The most a keepnet text may hold: fish past either limit are dropped as damage (no keepnet
// the game sells holds more, so only a damaged text or reply gets there).
struct KeepnetBound {
  size_t maxFish = SIZE_MAX;
  double maxWeight = 1e300;  // kg, all fish together
};

// "species;weight*species;weight". speciesLimit as idLimit above.
std::vector<Fish> ParseKeepnet(const std::string& text, int speciesLimit, int* skipped = nullptr,
                               const KeepnetBound* bound = nullptr);
std::string JoinKeepnet(const std::vector<Fish>& fish);
// One record as JoinKeepnet writes it, appended to out.
void AppendFish(std::string& out, const Fish& fish);

// "1;0;0": one flag per location; "1" holds the licence, anything else does not.
std::vector<bool> ParseLicences(const std::string& text);
std::string JoinLicences(const std::vector<bool>& flags);

// "0*0*1;0*0*0": one group per location, one flag per target; "1" = reached.
std::vector<std::vector<bool>> ParseQuestProgress(const std::string& text);
std::string JoinQuestProgress(const std::vector<std::vector<bool>>& groups);

// Splits at every separator; an empty text gives one empty piece.
std::vector<std::string> Split(const std::string& text, char separator);

}  // namespace StoredText
