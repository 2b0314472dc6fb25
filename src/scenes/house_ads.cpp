/*
 * Draws the game's own advertisements, each showing one of its lakes, either as a full-screen card
 * or as a small box inside the settings window. InstallHouseAds gives the provider a list of
 * creative names and a presenter; the presenter later receives a showing, turns its creative name
 * back into a lake number and builds the matching objects. The full-screen card is run by a
 * HouseAdPanel, whose fields are filled in here while the build is still open, whereas the small
 * box only forwards taps to the showing's callback.
 */
#include "scenes/house_ads.h"

#include <memory>

#include "art/ui_art.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "rewards/house_ad_panel.h"
#include "scenes/location_picture.h"
#include "scenes/menu_widgets.h"
#include "shell/settings_panel.h"
#include "shell/text_keys.h"

using namespace MenuWidgets;

namespace {

constexpr const char* kCreativePrefix = "location_";
constexpr int kFullScreenSortingOrder = 90;

// The lake an advertisement shows; 1 when the name is not one of ours.
int CreativeLocation(const std::string& creative) {
  const std::string prefix = kCreativePrefix;
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test.
  if (creative.rfind(prefix, 0) != 0) return 1;
  int id = 0;
  for (size_t i = prefix.size(); i < creative.size(); ++i) {
    // The bound is checked before each digit is added, so id never passes 10009 and a long run of
    // digits cannot overflow.
    if (creative[i] < '0' || creative[i] > '9' || id > 1000) return 1;
    id = id * 10 + (creative[i] - '0');
  }
  // A bare prefix leaves id at 0 and also falls back to 1. The count itself is excluded, as the
  // valid numbers run from 1 to one below it.
  return id >= 1 && id < kLocalizedLocationCount ? id : 1;
}

// The yellow "Ad" tag in a corner.
void AdTag(Engine& e, Transform* parent, Vec2 at, float scale) {
  // The scale applies to the box and the lettering alike: 0.85 gives 81.6 by 25.5 with text size
  // 15.3. The offset is not scaled.
  Image* tag = Panel(e, "AdTag", parent, RectPose::At({0, 1}, {0, 1}, at, {96 * scale, 30 * scale}),
                     ButtonStyle({1.0f, 0.84f, 0.36f, 1}, {0.93f, 0.66f, 0.2f, 1}, 6));
  // Lets a tap on the tag reach what lies beneath it.
  tag->raycastTarget = false;
  Label(e, "Label", &tag->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {2, 2}, {2, 2}), "AD_TAG",
        18 * scale, TextAnchor::MiddleCenter, true, true, Color{0.25f, 0.16f, 0.02f, 1});
}

class GamePresenter : public HouseAdPresenter {
 public:
  // Returns whether something was put on screen; without a current engine nothing is built.
  bool ShowFullScreen(const HouseAdShowing& showing) override {
    if (!Engine::HasCurrent()) return false;
    return BuildHouseAdScreen(Engine::Current(), showing) != nullptr;
  }

  bool ShowMRec(const HouseAdShowing& showing) override {
    if (!Engine::HasCurrent()) return false;
    Engine& e = Engine::Current();
    // Drawn in the frame the settings window keeps for it.
    SettingsPanel* panel = e.FindObjectOfType<SettingsPanel>(true);
    if (!panel || !panel->PanelMrec) return false;
    // The earlier box goes first, so the presenter never holds more than one.
    if (mrec_) e.Destroy(mrec_.get());
    e.BeginBuild();
    mrec_ = BuildMRec(e, &panel->PanelMrec->gameObject()->transform, showing);
    e.EndBuild();
    return true;
  }

  // The name is ignored, since there is only one box to hide. The reference is cleared even when
  // no engine is left to destroy the object.
  void HideMRec(const std::string&) override {
    if (mrec_ && Engine::HasCurrent()) Engine::Current().Destroy(mrec_.get());
    mrec_ = nullptr;
  }

 private:
  static GameObject* BuildMRec(Engine& e, Transform* frame, const HouseAdShowing& showing) {
    const int loc = CreativeLocation(showing.creative);
    UiArt::PanelStyle s = ButtonStyle({0.16f, 0.36f, 0.52f, 1}, {0.07f, 0.2f, 0.32f, 1}, 12);
    s.shadow = 0;
    Image* ad = Panel(e, "HouseAd", frame, RectPose::Stretch({0, 0}, {1, 1}, {10, 10}, {10, 10}), s);
    Transform* t = &ad->gameObject()->transform;
    // Copied out so the listener does not depend on showing, which is only a reference and may be
    // gone by the time of a tap.
    auto click = showing.clicked;
    ad->gameObject()->AddComponent<Button>()->onClick.AddListener([click] {
      if (click) click();
    });
    // The picture name is rebuilt from the checked number, so an unknown creative shows location_1
    // with the title that belongs to it. The picture fills the top 64 percent, above the title and
    // the text.
    Image* view = Picture(e, "View", t, RectPose::Stretch({0, 0.36f}, {1, 1}, {8, 0}, {8, 8}),
                          kCreativePrefix + std::to_string(loc), false);
    view->gameObject()->AddComponent<LocationPicture>();
    view->raycastTarget = false;
    Label(e, "Title", t, RectPose::Stretch({0, 0.17f}, {1, 0.36f}, {10, 0}, {10, 0}), LocationNameKey(loc), 24,
          TextAnchor::MiddleCenter, true, true, Palette::gold);
    Text* text = Label(e, "Text", t, RectPose::Stretch({0, 0}, {1, 0.17f}, {10, 6}, {10, 0}), "HOUSE_AD_TEXT", 17,
                       TextAnchor::MiddleCenter, true, false, Palette::text);
    text->horizontalOverflow = HorizontalWrapMode::Wrap;
    AdTag(e, t, {14, -14}, 0.85f);
    return ad->gameObject();
  }

  Ref<GameObject> mrec_;
};

// Declared ahead because BuildHouseAdScreen calls it before its body appears.
GameObject* BuildScreen(Engine& e, const HouseAdShowing& showing);

}  // namespace

std::vector<std::string> HouseAdInventory() {
  std::vector<std::string> v;
  // Yields the same range of numbers that CreativeLocation accepts, so each name here maps back to
  // its own lake.
  for (int id = 1; id < kLocalizedLocationCount; ++id) v.push_back(kCreativePrefix + std::to_string(id));
  return v;
}

void InstallHouseAds(Engine& engine) {
  HouseAdProvider* house = engine.System<AdsSystem>().house();
  if (!house) return;
  // A list that is already set is kept, while the presenter below is replaced on every call.
  if (house->inventory().empty()) house->SetInventory(HouseAdInventory());
  house->SetPresenter(std::make_shared<GamePresenter>());
}

GameObject* BuildHouseAdScreen(Engine& e, const HouseAdShowing& showing) {
  UiArt::RegisterMenuSprites(kLocalizedLocationCount);
  // Components wake once the whole panel is built and its fields are set.
  e.BeginBuild();
  GameObject* screen = BuildScreen(e, showing);
  e.EndBuild();
  return screen;
}

namespace {
GameObject* BuildScreen(Engine& e, const HouseAdShowing& showing) {
  const int loc = CreativeLocation(showing.creative);
  // Any format other than Rewarded gets the still version, without progress bar or reward lines.
  const bool video = showing.format == AdFormat::Rewarded;

  GameObject* canvas = CreateCanvas(e, "HouseAdCanvas", kFullScreenSortingOrder);
  OrientCanvas(canvas);
  // Keeps the screen alive through a scene change.
  e.DontDestroyOnLoad(canvas);
  auto* panel = canvas->AddComponent<HouseAdPanel>();
  panel->showing = showing;
  Transform* root = &canvas->transform;
  // The cover takes every tap meant for the game underneath.
  GameObject* cover = Node(e, "Cover", root, RectPose::Stretch({0, 0}, {1, 1}));
  cover->AddComponent<Image>()->color = Color{0.01f, 0.03f, 0.06f, 0.82f};

  RectPose cardLand = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1160, 480});
  RectPose cardPort = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {680, 880});
  Image* card = OrientedPanel(e, "Card", root, cardLand, cardPort, PopupPanel());
  Transform* c = &card->gameObject()->transform;

  // The lake in its own proportions, left (landscape) or on top (portrait).
  RectPose viewLand = RectPose::At({0, 0.5f}, {0, 0.5f}, {26, 0}, {768 * 0.75f, 432 * 0.75f});
  // Nearly the landscape picture's shape: 576 by 324 is 16:9, and 632 wide at that ratio would be
  // 355.5 high.
  RectPose viewPort = RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -24}, {632, 356});
  Image* view = Picture(e, "View", c, PoseFor(viewLand, viewPort), kCreativePrefix + std::to_string(loc), false);
  view->gameObject()->AddComponent<LocationPicture>();
  Orient(view->gameObject(), viewLand, viewPort);
  view->raycastTarget = false;
  AdTag(e, &view->gameObject()->transform, {10, -10}, 1.0f);

  // The words, right (landscape) or below (portrait).
  RectPose wordsLand = RectPose::Stretch({0, 0}, {1, 1}, {26 + 576 + 30, 26}, {30, 30});
  // The top inset is the picture's offset, its height and a gap, 400 in all, which leaves 454 of
  // the card's 880 for the words. In landscape the left inset of 632 is made up the same way.
  RectPose wordsPort = RectPose::Stretch({0, 0}, {1, 1}, {30, 26}, {30, 24 + 356 + 20});
  GameObject* words = Node(e, "Words", c, PoseFor(wordsLand, wordsPort));
  Orient(words, wordsLand, wordsPort);
  Transform* w = &words->transform;
  // The right inset of 70 plus the words' own 30 clears the close button, which reaches 78 in from
  // the card's edge.
  Label(e, "Headline", w, RectPose::Stretch({0, 0.82f}, {1, 1}, {0, 0}, {70, 0}), "HOUSE_AD_TITLE", 38,
        TextAnchor::MiddleLeft, true, true, Palette::gold);
  Label(e, "Lake", w, RectPose::Stretch({0, 0.68f}, {1, 0.82f}), LocationNameKey(loc), 34, TextAnchor::MiddleLeft, true,
        true, Palette::text);
  Text* desc = Label(e, "Description", w, RectPose::Stretch({0, 0.44f}, {1, 0.68f}), LocationNameKey(loc) + "_DESC", 25,
                     TextAnchor::UpperLeft, true, false, Palette::text);
  desc->horizontalOverflow = HorizontalWrapMode::Wrap;
  Text* line = Label(e, "Licence", w, RectPose::Stretch({0, 0.33f}, {1, 0.44f}), "HOUSE_AD_TEXT", 24,
                     TextAnchor::MiddleLeft, true, false, Palette::dimText);
  line->horizontalOverflow = HorizontalWrapMode::Wrap;

  // A video's progress and what it pays for.
  UiArt::PanelStyle track = ButtonStyle({0.03f, 0.07f, 0.12f, 0.95f}, {0.08f, 0.13f, 0.2f, 0.95f}, 10);
  track.shadow = 0;
  // Both vertical anchors are 0.22, so the height comes from the negative insets alone: 12 above
  // and 12 below make a bar 24 high.
  Image* bar = Panel(e, "Progress", w, RectPose::Stretch({0, 0.22f}, {1, 0.22f}, {0, -12}, {0, -12}), track);
  bar->raycastTarget = false;
  UiArt::PanelStyle fillStyle = ButtonStyle({1.0f, 0.86f, 0.42f, 1}, {0.93f, 0.6f, 0.16f, 1}, 10);
  fillStyle.shadow = 0;
  Image* fill = Panel(e, "Fill", &bar->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}), fillStyle);
  // A filled image is drawn only up to its fillAmount, so progress is shown by changing one
  // number; it starts empty.
  fill->type = ImageType::Filled;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillOrigin = 0;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  panel->progressBar = bar->gameObject();
  panel->progressFill = fill;
  Text* hint = Label(e, "WatchHint", w, RectPose::Stretch({0, 0}, {1, 0.17f}), "AD_WATCH_TO_END", 24,
                     TextAnchor::MiddleLeft, true, false, Palette::dimText);
  hint->horizontalOverflow = HorizontalWrapMode::Wrap;
  panel->rewardHint = hint->gameObject();
  Text* done = Label(e, "RewardEarned", w, RectPose::Stretch({0, 0}, {0.5f, 0.17f}), "AD_REWARD_EARNED", 26,
                     TextAnchor::MiddleLeft, true, true, Palette::gold);
  done->horizontalOverflow = HorizontalWrapMode::Wrap;
  panel->rewardDone = done->gameObject();

  // Only the main menu leads on to the lakes; elsewhere the panel just closes.
  if (!video) {
    panel->actionScene = "QuestScene";
    panel->actionFrom = "MainScene";
  }
  // Both button callbacks hold this reference and test it at the tap, so a tap with no panel
  // behind it does nothing.
  Ref<HouseAdPanel> self(panel);
  Button* cta = MakeButton(e, "SeeLakesButton", w, RectPose::At({1, 0}, {1, 0}, {0, 0}, {300, 76}), GreenButton(),
                           "AD_SEE_LAKES", true, 28, [self] {
                             if (self) self->Click();
                           });
  panel->callToAction = cta->gameObject();

  Button* close = MakeButton(e, "CloseButton", c, RectPose::At({1, 1}, {1, 1}, {-16, -16}, {62, 62}),
                             ButtonStyle({0.95f, 0.4f, 0.35f, 1}, {0.72f, 0.18f, 0.15f, 1}, 14), "X", false, 30,
                             [self] {
                               if (self) self->Close();
                             });
  panel->closeButton = close;
  panel->closeText = ButtonLabel(close);
  // The video parts are built for every format and switched off here, so the panel's fields for
  // them are set either way.
  if (!video) {
    bar->gameObject()->SetActive(false);
    hint->gameObject()->SetActive(false);
    done->gameObject()->SetActive(false);
  }
  return canvas;
}
}  // namespace
