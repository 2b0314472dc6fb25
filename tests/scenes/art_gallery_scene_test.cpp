// The developer gallery builds every exhibit and cycles the weather.
#include <gtest/gtest.h>

#include "art/fish_kinds.h"
#include "platform/render.h"
#include "scenes/art_gallery_scene.h"
#include "scenes/game_scenes.h"

// Both tests load the gallery scene by name into a bare engine and inspect what it built. The
// first looks exhibits up by object path and projects their renderers through the main camera. The
// second steps time and watches the director's weather index, which also drives the sun's
// intensity and the label text.
TEST(ArtGallerySceneTest, ShowsEveryFishAndItemWithIconAndLabel) {
  Engine engine;
  RegisterGameScenes(engine);
  ASSERT_EQ(engine.scenes().BuildIndexOf(kArtGallerySceneName), -1) << "kept out of the game's build list";
  ASSERT_TRUE(engine.LoadSceneNow(kArtGallerySceneName));
  engine.Frame(1.0f / 30);
  for (int id = 0; id < FishKinds::Count(); ++id) {
    GameObject* ex = engine.Find(std::string("Gallery/Fish_") + FishKinds::Look(id).key);
    ASSERT_TRUE(ex) << FishKinds::Look(id).key;
    EXPECT_GE(ex->GetComponentsInChildren<MeshRenderer>().size(), 2u);  // model and icon
    auto* label = ex->GetComponentInChildren<ArtGalleryLabel>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text, FishKinds::Look(id).name);
  }
  for (const char* item : {"Item_Rod", "Item_Reel", "Item_Float 0", "Item_Hook", "Item_Spoon", "Item_Spinner",
                           "Item_Wobbler", "Item_Boat 3", "Item_Keepnet", "Item_Landing net", "Item_Angler"})
    EXPECT_TRUE(engine.Find(std::string("Gallery/") + item)) << item;
  // The camera sees the whole board.
  Camera::SetScreenSize(1280, 720);
  // The screen size is set first because WorldToScreenPoint answers in pixels of that screen, and
  // the limits below are the same 1280 by 720. One point per renderer is tested, its transform
  // position.
  Camera* cam = Camera::main();
  ASSERT_TRUE(cam);
  for (MeshRenderer* r : engine.Find("Gallery")->GetComponentsInChildren<MeshRenderer>()) {
    Vec3 s = cam->WorldToScreenPoint(r->transform().position());
    EXPECT_GT(s.x, 0) << r->name();
    EXPECT_LT(s.x, 1280) << r->name();
    EXPECT_GT(s.y, 0) << r->name();
    EXPECT_LT(s.y, 720) << r->name();
  }
}

TEST(ArtGallerySceneTest, WeatherCyclesThroughAllFiveTypes) {
  Engine engine;
  RegisterGameScenes(engine);
  ASSERT_TRUE(engine.LoadSceneNow(kArtGallerySceneName));
  engine.Frame(0.1f);
  auto* director = engine.FindObjectOfType<ArtGalleryDirector>();
  ASSERT_TRUE(director);
  RenderSettings& rs = engine.System<RenderSettings>();
  ASSERT_TRUE(rs.sun);
  EXPECT_EQ(director->weather, 0);
  EXPECT_FLOAT_EQ(rs.sun->intensity, 1.4f);
  // Starting with the current weather keeps seen.back() valid, and only changes are appended, so a
  // weather held for many frames counts once.
  std::vector<int> seen{director->weather};
  // 155 frames of 0.2 s make 31 s, enough for five changes, the last wrapping from 4 to 0. A sixth
  // change would add an entry and fail the comparison.
  for (int i = 0; i < 5 * 31; ++i) {
    engine.Frame(0.2f);
    if (director->weather != seen.back()) seen.push_back(director->weather);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 0}));
  auto* label = engine.Find("ArtGalleryDirector/WeatherLabel")->GetComponent<ArtGalleryLabel>();
  EXPECT_EQ(label->text, "Weather: clear");
}
