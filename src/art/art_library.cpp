/*
 * Turns the game's addressing (category tag and id, fish id, sound name) into art by passing each
 * request to the builder that makes it. Models are asked from the builders on every call, while
 * icons go through ArtCache under a text key and are rendered only when the cache has no picture
 * for it. The tag strings tie the functions together: the list, the icon angles and the model
 * choice each spell them out, so a new category has to be added in all three.
 */
#include "art/art_library.h"

#include <map>

#include "art/art_cache.h"
#include "art/bait_builder.h"
#include "art/boat_builder.h"
#include "art/fish_builder.h"
#include "art/icon_renderer.h"
#include "art/rod_builder.h"
#include "art/tackle_builder.h"

namespace ArtLibrary {
namespace {

// The bait test id % 3 == 2 follows BaitBuilder::KindFor: spinning id 5 gives a wobbler, whose
// body lies along Z and needs the full 90 degree turn to show its side. An unlisted tag keeps the
// default angles of IconView.
IconView ViewFor(const std::string& category, int id, bool spinning) {
  IconView v;
  if (category == "Rod") v.eulerDegrees = {0, 0, 38};
  else if (category == "Reel") v.eulerDegrees = {10, -120, 0};
  else if (category == "Line") v.eulerDegrees = {28, -20, 0};
  else if (category == "Float") v.eulerDegrees = {0, 0, -30};
  else if (category == "Hook") v.eulerDegrees = {0, 0, 0};
  else if (category == "Bait") v.eulerDegrees = spinning ? Vec3{0, (id % 3) == 2 ? -90.0f : -25.0f, 0} : Vec3{30, -30, 0};
  else if (category == "Boat") v.eulerDegrees = {22, -130, 0};
  else if (category == "Net") v.eulerDegrees = {12, -30, 0};
  else if (category == "Sonar") v.eulerDegrees = {10, 155, 0};
  else if (category == "Groundbait") v.eulerDegrees = {15, 150, 0};
  else if (category == "Catapult") v.eulerDegrees = {5, -20, 0};
  return v;
}

}  // namespace

const std::vector<std::string>& CategoryTags() {
  static const std::vector<std::string> tags = {"Rod",   "Reel",  "Line",       "Float", "Hook",    "Bait",
                                                "Boat",  "Sonar", "Groundbait", "Net",   "Catapult"};
  return tags;
}

bool IsCategory(const std::string& tag) {
  for (const std::string& t : CategoryTags())
    if (t == tag) return true;
  return false;
}

Model FishModel(int fishId) { return FishBuilder::FishModel(fishId); }

Model ItemModel(const std::string& category, int id, bool spinning) {
  if (category == "Rod") return RodBuilder::RodModel(id);
  if (category == "Reel") return TackleBuilder::Reel(id);
  if (category == "Line") return TackleBuilder::LineSpool(id);
  if (category == "Float") return TackleBuilder::Float(id);
  if (category == "Hook") return TackleBuilder::Hook(id);
  if (category == "Bait") return BaitBuilder::Bait(BaitBuilder::KindFor(id, spinning), id);
  if (category == "Boat") return BoatBuilder::Boat(BoatBuilder::KindFor(id));
  if (category == "Sonar") return TackleBuilder::Sonar(id);
  if (category == "Groundbait") return TackleBuilder::Groundbait(id);
  if (category == "Net") return TackleBuilder::Keepnet(id);
  if (category == "Catapult") return TackleBuilder::Catapult(id);
  return Model();
}

Vec3 IconAngles(const std::string& category, int id, bool spinning) { return ViewFor(category, id, spinning).eulerDegrees; }
Vec3 FishIconAngles() { return {0, -90, 0}; }

Model LandingNetModel() { return TackleBuilder::LandingNet(); }

TexturePtr FishIcon(int fishId) {
  // The wrapped id goes into both the key and the model, so ids that wrap to the same fish share
  // one picture.
  int id = fishId < 0 ? 0 : fishId % FishKinds::Count();
  return ArtCache::Texture("fish_icon:" + std::to_string(id), [id] {
    IconView v;
    v.eulerDegrees = FishIconAngles();  // side view, head to the left
    return IconRenderer::Render(FishModel(id), v);
  });
}

TexturePtr ItemIcon(const std::string& category, int id, bool spinning) {
  // The key must hold everything the picture depends on. Bait 5 gives "item_icon:Bait#5" as
  // natural bait and "item_icon:Bait#5s" as a lure, which are different models.
  std::string key = "item_icon:" + category + "#" + std::to_string(id) + (spinning ? "s" : "");
  // Captures by reference, so it may only run while this call's arguments are alive.
  return ArtCache::Texture(key, [&] {
    IconView view = ViewFor(category, id, spinning);
    if (category == "Rod") {
      view.margin = RodBuilder::RodIconMargin(id);
      return IconRenderer::Render(RodBuilder::RodIconModel(id), view);
    }
    return IconRenderer::Render(ItemModel(category, id, spinning), view);
  });
}

const SynthSound& Sound(const std::string& name) {
  static std::map<std::string, SynthSound> cache;
  auto it = cache.find(name);
  // Map entries don't move when others are added, so references handed out earlier stay valid. The
  // result for an unknown name is kept too.
  if (it == cache.end()) it = cache.emplace(name, SoundSynth::Make(name)).first;
  return it->second;
}

}  // namespace ArtLibrary
