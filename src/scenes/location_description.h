// A fishing location as data: the shape of its ground and water, where the angler starts,
// the shore banks and underwater snags, its fish tables, decorative fish paths, weather
// objects, boat places and decoration. One JSON file per location in content/locations.
#pragma once

#include <string>
#include <vector>

#include "platform/math.h"

// One candidate of a fish table: species and weight range (y = largest starting weight, kg).
struct LocationFishEntry {
  int fishID = 0;
  Vec2 weight{0.1f, 1.0f};
};

// A place where extra species bite while the hook is within radius of its centre.
struct LocationFishZone {
  Vec2 position;  // x, z
  float radius = 5.0f;
  std::vector<LocationFishEntry> fish;
};

// A level bank the angler can stand on: the ground inside radius is blended to height
// (metres above the water) so the shore is walkable.
struct LocationShoreArea {
  Vec2 center;
  float radius = 5.0f;
  float height = 0.5f;
};

// An underwater obstacle (log, rock, weed bed) that catches a dragged float: a box whose
// top lies `top` metres above the water surface (negative = below it).
struct LocationSnagArea {
  Vec2 center;
  Vec2 size{2.0f, 1.0f};  // x and z extent
  float top = -0.05f;
  float yaw = 0.0f;
  std::string kind = "log";
};

// A decorative fish swimming a loop of points below the surface.
struct LocationFishPath {
  std::vector<Vec2> points;
  float depth = 0.4f;
  int species = 0;
  bool reverse = false;
  float seconds = 20.0f;  // one lap at speed 1
};

struct LocationBoatPlace {
  Vec2 position;
  float heading = 0.0f;
};

struct LocationTerrain {
  // "pond", "lake", "river", "reservoir", "fjord" or "delta".
  std::string shape = "pond";
  float size = 120.0f;        // metres per side
  int samples = 65;           // grid samples per side
  float hills = 6.0f;         // height of the surrounding hills
  float depth = 4.0f;         // deepest water
  float bankSlope = 0.3f;     // how fast the bottom falls away from the waterline
  float waterSize = 0.3f;     // lake radius, river or inlet width, as a fraction of size
  float wobble = 0.12f;       // how uneven the shoreline is
  std::vector<Vec3> islands;  // x, z, radius (delta and lakes)
  int noiseSeed = 1;
  // Land ahead of the angler's place stays below this many degrees over his eye, so the far
  // horizon shows above it; behind and beside him the hills rise freely.
  float viewCap = 4.0f;
  float dam = 0.0f;    // reservoir: z (metres) of the dam; the water ends there (0: no dam)
  float cliffs = 0.0f;  // height of stepped rock walls rising from the banks (a canyon)
};

struct LocationWeatherObjects {
  Vec3 sunEuler{50.0f, -30.0f, 0.0f};
  float rainArea = 30.0f;  // side of the rain box around the angler
  bool fog = false;
  float fogDensity = 0.008f;
  bool midnightSun = false;  // summer in the far north: the evening glow lasts through the night
  bool morningMist = false;  // the fog thickens round dawn and lifts by mid-morning
};

// A built place or group on the shore: "jetty", "dam", "mill", "boathouse", "hut",
// "pavilion" (on a jetty), "deadTrees" (drowned trunks within `size` metres) or "boulders"
// (rocks standing out of the water within `size` metres). Jetties and houses find the shore
// near `position` and face the water.
struct LocationLandmark {
  std::string kind;
  Vec2 position;
  float yaw = 0.0f;   // degrees, for the dam
  float size = 8.0f;  // jetty length, dam length, group radius
  int count = 8;      // trunks or rocks in a group
};

struct LocationDecor {
  std::string treeKind = "leafy";  // "leafy", "pine", "birch", "willow" or "mixed"
  int trees = 30;
  int reeds = 20;
  int rocks = 6;
  int bushes = -1;  // -1: half as many as trees
  int lilies = 0;   // clumps of lily pads on still water near the shore
  bool lotus = false;  // the pads bloom pink: lotus
  std::string horizon = "hills";  // "hills", "forest", "mountains", "cliffs" or "town"
  std::string ground = "meadow";  // "meadow", "rocky", "red" or "marsh"
  std::string water = "clear";    // "clear", "green", "dark", "turquoise" or "brown"
  float current = 0.0f;           // metres per second of a river's flow along +X (foam drifts)
  std::vector<LocationLandmark> landmarks;
  int seed = 1;
};

struct LocationDescription {
  int id = -1;
  std::string SceneName;
  std::string name;       // the authors' English name
  std::string character;  // what makes the place itself, for the authors
  LocationTerrain terrain;
  float waterLevel = 0.0f;
  Vec2 anglerPosition;          // x, z; the height comes from the ground
  float anglerHeading = 0.0f;   // degrees about Y, 0 = +Z
  std::vector<LocationShoreArea> shoreAreas;
  std::vector<LocationSnagArea> snagAreas;
  std::vector<LocationFishEntry> normalFish;
  std::vector<LocationFishZone> fishZones;
  std::vector<LocationFishPath> fishPaths;
  std::vector<LocationBoatPlace> boatPlaces;
  LocationWeatherObjects weather;
  LocationDecor decor;
  std::string file;  // where it was read from
};

namespace LocationDescriptions {
// Parses one description; on a fault returns false with the entry named in error.
bool Parse(const std::string& jsonText, LocationDescription& out, std::string& error);
bool LoadFile(const std::string& path, LocationDescription& out, std::string& error);
// Every *.json in the folder, sorted by id; faults are listed ("file: entry: problem").
std::vector<LocationDescription> LoadFolder(const std::string& folder, std::vector<std::string>& faults);
// Where they lie in a content folder, and the folder the game reads them from (that of
// the content folder in use, --content-dir).
inline constexpr const char* kFolder = "locations";
std::string DefaultFolder();
}  // namespace LocationDescriptions
