// The landing and tackle controls of a location: keep and release on the fish info panel, the
// keepnet button with its arc and the keepnet list, the tackle buttons with stock gauges, the
// pause panel, the fish-in-hands view, and the templates of notices, rows and the record notice.
#include "scenes/location_landing.h"

#include "fishing/active_equpment.h"
#include "fishing/circle_progress.h"
#include "fishing/fish_info_panel.h"
#include "fishing/fish_manager.h"
#include "fishing/fish_record_panel.h"
#include "fishing/hands_of_fish.h"
#include "fishing/net_fish_item.h"
#include "platform/ui.h"
#include "platform/ui_layout.h"
#include "platform/ui_widgets.h"
#include "scenes/location_meshes.h"
#include "shell/language_manager.h"

namespace LocationLanding {
namespace {

GameObject* Widget(Engine& e, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* go = e.CreateGameObject(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->anchorMin = rt->anchorMax = anchor;
  rt->sizeDelta = size;
  rt->SetAnchoredPosition(pos);
  return go;
}

Image* Picture(GameObject* go, Color c) {
  auto* img = go->AddComponent<Image>();
  img->color = c;
  return img;
}

Text* Label(Engine& e, const std::string& name, Transform* parent, Vec2 pos, Vec2 box, float size,
            const std::string& s = "") {
  GameObject* go = Widget(e, name, parent, {0.5f, 0.5f}, pos, box);
  auto* t = go->AddComponent<Text>();
  t->text = s;
  t->fontSize = size;
  t->alignment = TextAnchor::MiddleCenter;
  t->raycastTarget = false;
  return t;
}

Button* TextButton(Engine& e, const std::string& name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color c,
                   const std::string& textKey) {
  GameObject* go = Widget(e, name, parent, anchor, pos, size);
  Picture(go, c);
  Label(e, "Text", &go->transform, {0, 0}, size, 24, LanguageManager::GetText(textKey));
  return go->AddComponent<Button>();
}

CircleProgress* Gauge(Engine& e, Transform* parent, Vec2 size) {
  GameObject* go = Widget(e, "Progress", parent, {0.5f, 0.5f}, {0, 0}, size);
  Image* img = Picture(go, Color(0.3f, 0.9f, 0.4f, 0.8f));
  img->raycastTarget = false;
  auto* g = go->AddComponent<CircleProgress>();
  g->fill = img;
  return g;
}

// A pop-up over a button: the item's picture and a count, gone after 1.5 s.
Engine::TemplateFactory NoticeTemplate(const char* name, bool withCount) {
  return [name, withCount](Engine& e) {
    GameObject* go = e.CreateGameObject(name);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {70, 70};
    rt->SetAnchoredPosition({0, 70});
    GameObject* img = e.CreateGameObject("ItemImage", &go->transform);
    img->AddComponent<RectTransform>()->sizeDelta = {56, 56};
    img->AddComponent<Image>()->raycastTarget = false;
    if (withCount) {
      Text* t = Label(e, "ItemCountText", &go->transform, {30, -24}, {60, 30}, 24);
      t->color = Color(1, 0.3f, 0.2f, 1);
    }
    e.Destroy(go, 1.5f);
    return go;
  };
}

}  // namespace

void Build(Engine& e, const Parts& p) {
  ActiveEqupment* eq = p.equipment;
  if (!eq || !p.canvas) return;
  Transform* root = &p.canvas->transform;
  Ref<ActiveEqupment> ref(eq);

  // ---- keep and release on the fish info panel
  if (GameObject* info = p.fishInfo) {
    if (auto* rt = info->GetComponent<RectTransform>()) rt->sizeDelta = {460, 200};
    auto* panel = info->AddComponent<FishInfoPanel>();
    panel->fishManager = p.fishManager;
    panel->fishName = Label(e, "FishName", &info->transform, {0, 65}, {440, 40}, 30);
    panel->fishWeight = Label(e, "FishWeight", &info->transform, {0, 25}, {440, 36}, 26);
    panel->infoText = Label(e, "InfoText", &info->transform, {0, -10}, {440, 30}, 20);
    panel->infoText->color = Color(1, 0.5f, 0.4f, 1);
    TextButton(e, "KeepFishBtn", &info->transform, {0.5f, 0.5f}, {-105, -65}, {180, 56}, Color(0.2f, 0.65f, 0.3f, 0.95f), "KEEP")
        ->onClick.AddListener([ref] {
          if (ref) ref->KeepFishBtn();
        });
    TextButton(e, "ReleaseFishBtn", &info->transform, {0.5f, 0.5f}, {105, -65}, {180, 56}, Color(0.3f, 0.45f, 0.8f, 0.95f), "RELEASE")
        ->onClick.AddListener([ref] {
          if (ref) ref->ReleaseFishBtn();
        });
  }

  // ---- the keepnet button and panel
  Button* netBtn = TextButton(e, "FishNetButton", root, {1, 1}, {-70, -70}, {100, 100}, Color(0.15f, 0.3f, 0.45f, 0.9f), "KEEPNET");
  eq->fishNetButton = netBtn->gameObject();
  eq->fishNetButtonProgress = Gauge(e, &netBtn->gameObject()->transform, {110, 110});
  netBtn->onClick.AddListener([ref] {
    if (ref) ref->ShowFishNet();
  });
  GameObject* netPanel = Widget(e, "FishNetPanel", root, {0.5f, 0.5f}, {0, 0}, {560, 520});
  Picture(netPanel, Color(0.05f, 0.1f, 0.15f, 0.92f));
  Label(e, "Title", &netPanel->transform, {0, 230}, {500, 44}, 30, LanguageManager::GetText("KEEPNET"));
  GameObject* list = Widget(e, "FishNetItems", &netPanel->transform, {0.5f, 0.5f}, {0, -20}, {520, 400});
  auto* layout = list->AddComponent<VerticalLayoutGroup>();
  layout->spacing = 4;
  layout->childForceExpandHeight = false;
  layout->childAlignment = TextAnchor::UpperCenter;
  TextButton(e, "CloseFishNetBtn", &netPanel->transform, {0.5f, 0.5f}, {230, 230}, {70, 44}, Color(0.6f, 0.2f, 0.2f, 0.95f), "CLOSE")
      ->onClick.AddListener([ref] {
        if (ref) ref->HideFishNet();
      });
  netPanel->SetActive(false);
  eq->fishNetPanel = netPanel;
  eq->fishNetItemsContainer = list;
  if (!e.HasTemplate(eq->fishNetItemTemplate))
    e.RegisterTemplate(eq->fishNetItemTemplate, [](Engine& en) {
      GameObject* row = en.CreateGameObject("NetFishItem");
      auto* rt = row->AddComponent<RectTransform>();
      rt->sizeDelta = {500, 48};
      Picture(row, Color(1, 1, 1, 0.12f));
      auto* item = row->AddComponent<NetFishItem>();
      GameObject* icon = Widget(en, "FishImage", &row->transform, {0, 0.5f}, {30, 0}, {40, 40});
      item->fishImage = Picture(icon, Color::white());
      item->fishName = Label(en, "FishName", &row->transform, {-40, 0}, {220, 40}, 22);
      item->fishWeight = Label(en, "FishWeight", &row->transform, {110, 0}, {120, 40}, 22);
      Ref<NetFishItem> r(item);
      TextButton(en, "RemoveFishBtn", &row->transform, {1, 0.5f}, {-45, 0}, {80, 40}, Color(0.6f, 0.3f, 0.2f, 0.95f), "RELEASE")
          ->onClick.AddListener([r] {
            if (r) r->RemoveFishBtn();
          });
      return row;
    });

  // ---- tackle buttons with their stock gauges (float and bait step to the next one)
  struct Tackle {
    const char* name;
    Ref<CircleProgress>* gauge;
  } tackle[] = {{"Line", &eq->lineBtnProgress},
                {"Hook", &eq->hookBtnProgress},
                {"Float", &eq->floatBtnProgress},
                {"Bait", &eq->baitBtnProgress}};
  float y = -200;
  for (const Tackle& t : tackle) {
    GameObject* btn = Widget(e, std::string(t.name) + "Btn", root, {0, 1}, {60, y}, {80, 80});
    Picture(btn, Color(0.1f, 0.1f, 0.12f, 0.7f));
    *t.gauge = Gauge(e, &btn->transform, {88, 88});
    GameObject* icon = Widget(e, "Icon", &btn->transform, {0.5f, 0.5f}, {0, 0}, {60, 60});
    Image* iconImg = Picture(icon, Color::white());
    iconImg->raycastTarget = false;
    eq->buttonIcons[t.name] = iconImg;
    eq->noticeParents[t.name] = btn;
    auto* b = btn->AddComponent<Button>();
    std::string name = t.name;
    if (name == "Float") b->onClick.AddListener([ref] {
        if (ref) ref->NextFloat();
      });
    if (name == "Bait") b->onClick.AddListener([ref] {
        if (ref) ref->NextBait();
      });
    y -= 95;
  }
  eq->noticeParents["Keepnet"] = eq->fishNetButton;
  if (!e.HasTemplate(eq->lostItemPanelTemplate)) e.RegisterTemplate(eq->lostItemPanelTemplate, NoticeTemplate("LostItemPanel", true));
  if (!e.HasTemplate(eq->addFishNetPanelTemplate)) e.RegisterTemplate(eq->addFishNetPanelTemplate, NoticeTemplate("AddFishNetPanel", false));

  // ---- the record notice
  if (!e.HasTemplate(eq->fishRecordPanelTemplate))
    e.RegisterTemplate(eq->fishRecordPanelTemplate, [](Engine& en) {
      GameObject* go = en.CreateGameObject("FishRecordPanel");
      auto* rt = go->AddComponent<RectTransform>();
      rt->sizeDelta = {520, 240};
      Picture(go, Color(0.1f, 0.1f, 0.05f, 0.9f));
      auto* panel = go->AddComponent<FishRecordPanel>();
      panel->mainText = Label(en, "MainText", &go->transform, {0, 80}, {500, 40}, 28);
      GameObject* img = Widget(en, "FishImage", &go->transform, {0.5f, 0.5f}, {-180, 10}, {80, 80});
      panel->fishImage = Picture(img, Color::white());
      panel->fishText = Label(en, "FishText", &go->transform, {40, 10}, {380, 40}, 24);
      GameObject* prize = Widget(en, "CoinsPrize", &go->transform, {0.5f, 0.5f}, {0, -70}, {300, 50});
      panel->coinsPrize = prize;
      panel->prizeText = Label(en, "PrizeText", &prize->transform, {0, 0}, {300, 50}, 28);
      return go;
    });

  // ---- the pause panel
  GameObject* pause = Widget(e, "PausePanel", root, {0.5f, 0.5f}, {0, 0}, {420, 300});
  Picture(pause, Color(0, 0, 0, 0.8f));
  Label(e, "Title", &pause->transform, {0, 100}, {400, 50}, 34, LanguageManager::GetText("PAUSE"));
  Ref<GameObject> pauseRef(pause);
  TextButton(e, "GamePauseUnSet", &pause->transform, {0.5f, 0.5f}, {0, 10}, {260, 60}, Color(0.2f, 0.6f, 0.3f, 0.95f), "RESUME")
      ->onClick.AddListener([ref, pauseRef] {
        if (pauseRef) pauseRef->SetActive(false);
        if (ref) ref->GamePauseUnSet();
      });
  TextButton(e, "GamePauseEndFishingBtn", &pause->transform, {0.5f, 0.5f}, {0, -80}, {260, 60}, Color(0.7f, 0.25f, 0.2f, 0.95f), "END_FISHING")
      ->onClick.AddListener([ref] {
        if (ref) ref->GamePauseEndFishingBtn();
      });
  pause->SetActive(false);
  eq->pausePanel = pause;

  // ---- the fish in both hands
  if (GameObject* view = p.handsFishView) {
    Color skin(0.93f, 0.76f, 0.62f);
    auto hand = [&](const char* name, float x) {
      GameObject* h = e.CreateGameObject(name, &view->transform);
      h->transform.localPosition = {x, 0, 0};
      LocationMeshes::Draw(h, LocationMeshes::Box({0.09f, 0.05f, 0.1f}, skin), LocationMeshes::Material(ShaderKind::Lit));
      return h;
    };
    auto* hands = view->AddComponent<HandsOfFish>();
    hands->LeftHand = hand("LeftHand", -0.12f);
    hands->RightHand = hand("RightHand", 0.12f);
    hands->FishCube = e.CreateGameObject("FishCube", &view->transform);
    hands->fishManager = p.fishManager;
  }

  // ---- a hook model for rigs that come back from spinning
  if (!e.HasTemplate("TackleHook"))
    e.RegisterTemplate("TackleHook", [](Engine& en) {
      GameObject* go = en.CreateGameObject("Hook");
      LocationMeshes::Draw(go, LocationMeshes::Box({0.004f, 0.015f, 0.004f}, Color(0.7f, 0.7f, 0.72f)),
                           LocationMeshes::Material(ShaderKind::Lit));
      return go;
    });
  eq->defaultModels["Hook"] = "TackleHook";
}

}  // namespace LocationLanding
