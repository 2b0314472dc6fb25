#include "scenes/start_scene.h"

#include "scenes/orientation_layout.h"

#include "art/art_library.h"
#include "art/flag_art.h"
#include "art/ui_art.h"
#include "core/game_manager.h"
#include "fishing/weather_manager.h"
#include "online/fish_records.h"
#include "online/server_manager.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/ui.h"
#include "rewards/ads_controller.h"
#include "scenes/house_ads.h"
#include "scenes/rate_panel.h"
#include "scenes/menu_backdrop.h"
#include "scenes/menu_widgets.h"
#include "shell/language_manager.h"
#include "shell/loading_animation.h"
#include "shell/start_game_scene.h"
#include "shell/text_keys.h"
#include "shell/save_notice.h"
#include "shell/toast.h"


using namespace MenuWidgets;

namespace {

// The notice: its own top-most canvas, so it survives scene changes as one object.
void CreateToast(Engine& e) {
  if (Toast::Instance()) return;
  GameObject* canvas = CreateCanvas(e, "Toast", 100);
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1;
  auto* toast = canvas->AddComponent<Toast>();
  RectPose bgPose = RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
  Image* bg = Panel(e, "BgToast", &canvas->transform, bgPose, DarkPanel(30));
  bg->raycastTarget = false;
  Text* txt = Label(e, "TxtToast", &bg->gameObject()->transform, RectPose::Stretch({0, 0}, {1, 1}, {20, 10}, {20, 10}),
                    "", 30, TextAnchor::MiddleCenter);
  // The notice sizes its background to the text: the text keeps its natural size.
  if (auto* fit = txt->GetComponent<TextFit>()) fit->SetEnabled(false);
  toast->bgToast = GetRect(bg->gameObject());
  toast->txtToast = txt;
}

// The saved game's notice: a band across the top of its own top-most canvas, closed by a tap
// or after a few seconds; long texts wrap.
void CreateSaveNotice(Engine& e) {
  if (SaveNotice::Instance()) return;
  GameObject* canvas = CreateCanvas(e, "SaveNoticeCanvas", 101);
  canvas->GetComponent<Canvas>()->matchWidthOrHeight = 1;
  auto* notice = canvas->AddComponent<SaveNotice>();
  RectPose pose{{0.04f, 1}, {0.96f, 1}, {0.5f, 1}, {0, -16}, {0, 190}};
  UiArt::PanelStyle style = DarkPanel(22);
  style.top.a = style.bottom.a = 0.97f;  // read over any screen
  style.border = {0.98f, 0.78f, 0.3f, 1};
  style.borderWidth = 3;
  Image* bg = Panel(e, "SaveNoticePanel", &canvas->transform, pose, style);
  Text* txt = Label(e, "SaveNoticeText", &bg->gameObject()->transform,
                    RectPose::Stretch({0, 0}, {1, 1}, {24, 12}, {24, 12}), "", 26, TextAnchor::MiddleCenter);
  txt->raycastTarget = false;
  txt->horizontalOverflow = HorizontalWrapMode::Wrap;  // the notice fits by lines, then by size
  auto* close = bg->gameObject()->AddComponent<Button>();
  close->onClick.AddListener([] {
    if (SaveNotice* n = SaveNotice::Instance()) n->Hide();
  });
  notice->panel = bg->gameObject();
  notice->text = txt;
  bg->gameObject()->SetActive(false);
}

}  // namespace

void CreateRunLongComponents(Engine& e) {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    gm = CreateGameManager(e);
    GameObject* go = gm->gameObject();
    // The menu music: the lake's birdsong, looping for the whole run.
    auto* music = go->AddComponent<AudioSource>();
    const SynthSound& s = ArtLibrary::Sound("ambient_birds");
    music->clip = AudioClip::FromFloats(s.name, s.samples, s.sampleRate);
    music->loop = true;
    music->volume = 0.45f;
    go->AddComponent<WeatherManager>();
  }
  LanguageManager::Create(e);
  CreateToast(e);
  CreateSaveNotice(e);
  CreateServerManager(e);
  if (!AdsController::Instance()) {
    InstallHouseAds(e);
    CreateAdsController(e);
  }
  FishRecords::Ensure(e);
  // A scene under construction holds back Awake; the run-long components are woken now,
  // so the scene can read the catalogs and the language tables while it builds.
  if (e.building()) {
    e.EndBuild();
    e.BeginBuild();
  }
}

void PrepareMenuScene(Engine& e) {
  e.System<UiSystem>();
  e.System<EventSystem>();
  CreateRunLongComponents(e);
  UiArt::RegisterMenuSprites(kLocalizedLocationCount);
  FlagArt::RegisterFlagSprites();
}

void BuildStartScene(Engine& e) {
  PrepareMenuScene(e);

  MenuBackdrop backdrop = BuildMenuBackdrop(e, 1, 5.0f);
  backdrop.root->transform.localRotation = Quat::Euler(0, 25, 0);

  GameObject* canvas = CreateCanvas(e, "Canvas", 0);
  OrientCanvas(canvas);
  canvas->AddComponent<StartGameScene>();
  // The rate prompt counts the launches of the game: it lives from the start screen on.
  CreateRatePrompt(e);
  Transform* root = &canvas->transform;

  // A soft band behind the title keeps it readable over the sky.
  // Full width, a fixed height around the title in either orientation.
  GameObject* band = Node(e, "TitleBand", root, RectPose{{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 140}, {0, 170}});
  auto* bandImg = band->AddComponent<Image>();
  bandImg->color = {0.03f, 0.08f, 0.15f, 0.22f};
  bandImg->raycastTarget = false;

  Text* shadow = Label(e, "TitleShadow", root, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {4, 136}, {1100, 130}), kGameTitle,
                       96, TextAnchor::MiddleCenter, false, true, Color{0, 0, 0, 0.55f});
  Text* title = Label(e, "Title", root, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 140}, {1100, 130}), kGameTitle, 96,
                      TextAnchor::MiddleCenter, false, true, Palette::text);
  Orient(shadow->gameObject(), RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {4, 136}, {1100, 130}),
         RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {3, 137}, {660, 110}));
  Orient(title->gameObject(), RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 140}, {1100, 130}),
         RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 140}, {660, 110}));

  // Loading: a turning ring and the word, low on the screen.
  GameObject* loading = Node(e, "Loading", root, RectPose::At({0.5f, 0}, {0.5f, 0}, {0, 90}, {280, 70}));
  GameObject* spinner = Node(e, "Spinner", &loading->transform, RectPose::At({0, 0.5f}, {0.5f, 0.5f}, {30, 0}, {54, 54}));
  auto* ring = spinner->AddComponent<Image>();
  ring->SetSprite("ring");
  ring->color = Palette::gold;
  ring->raycastTarget = false;
  auto* anim = loading->AddComponent<LoadingAnimation>();
  anim->OuterCircle = spinner;
  Label(e, "LoadingText", &loading->transform, RectPose::Stretch({0, 0}, {1, 1}, {72, 0}, {0, 0}), "LOADING", 30,
        TextAnchor::MiddleLeft, true, false, Palette::text);
}
