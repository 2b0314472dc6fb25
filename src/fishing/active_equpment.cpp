/*
 * Puts the chosen tackle on the player and keeps the models, the stored ids, the button icons and
 * the gauges in step with it. A change method looks its id up in the catalog, swaps the model
 * through EquipModel and then records the id. Changes chain: a rod puts on its reel, the reel its
 * line, and a bait that is not for spinning its hook, so Start asks only for rod, float and bait.
 * Lost tackle and kept fish raise flags, which FixedUpdate turns into notices once fishing is
 * idle. The rest serves the keepnet, the record panel, the pause and the boat.
 */
#include "fishing/active_equpment.h"

#include <cstdio>

#include "fishing/circle_progress.h"
#include "fishing/fish_manager.h"
#include "fishing/fish_record_panel.h"
#include "fishing/fishing_script.h"
#include "fishing/lure.h"
#include "fishing/net_fish_item.h"
#include "fishing/player_equipment.h"
#include "fishing/rod.h"
#include "fishing/real.h"
#include "fishing/sonar_script.h"
#include "platform/character_controller.h"
#include "platform/line_rope.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/physics.h"
#include "platform/render.h"
#include "platform/ui_list_view.h"
#include "shell/language_manager.h"

namespace {

// These strings are the keys of the player's saved choices. If one is renamed, Start finds nothing
// stored under it and falls back to the scene's item.
const char* const kStoreRod = "CurrentROD";
const char* const kStoreReel = "CurrentREEL";
const char* const kStoreLine = "CurrentLINE";
const char* const kStoreFloat = "CurrentFLOAT";
const char* const kStoreHook = "CurrentHOOK";
const char* const kStoreBait = "CurrentBAIT";

GameManager* Game() { return GameManager::Instance(); }

// A catalog id is the index into its list, so an id outside the list gives null and the change
// methods return before they touch anything. The pointer leads into the vector and holds only
// until the list is resized.
template <class T>
const T* Entry(const std::vector<T>& list, int id) {
  if (id < 0 || id >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<size_t>(id)];
}

// Entries are returned as their common base, which is enough for shared fields such as Icon. An
// unknown kind, an id outside its list and an absent GameManager all give null.
const GameItem* Item(const std::string& type, int id) {
  GameManager* gm = Game();
  if (!gm) return nullptr;
  if (type == "Rod") return Entry(gm->game_rods, id);
  if (type == "Reel") return Entry(gm->game_reels, id);
  if (type == "Line") return Entry(gm->game_lines, id);
  if (type == "Float") return Entry(gm->game_floats, id);
  if (type == "Hook") return Entry(gm->game_hooks, id);
  if (type == "Bait") return Entry(gm->game_baits, id);
  if (type == "Sonar") return Entry(gm->game_sonars, id);
  return nullptr;
}

std::string IconOf(const std::string& type, int id) {
  const GameItem* it = Item(type, id);
  return it ? it->Icon : "";
}


// The catalog holds a language key, not the name, so the text is looked up on each call. An
// unknown species gives an empty name.
std::string FishName(int id) {
  GameManager* gm = Game();
  const GameFish* f = gm ? Entry(gm->game_fish, id) : nullptr;
  return f ? LanguageManager::GetText(f->Language_key_name) : "";
}

std::string FishIcon(int id) {
  GameManager* gm = Game();
  const GameFish* f = gm ? Entry(gm->game_fish, id) : nullptr;
  return f ? f->Icon : "";
}

// Accepts null and skips an object already in the wanted state, so callers can pass an empty
// reference or repeat a call freely.
void SetActiveIf(GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

void DisableBox(GameObject* go) {
  if (!go) return;
  if (auto* box = go->GetComponent<BoxCollider>()) box->SetEnabled(false);
}

}  // namespace

// ------------------------------------------------------------------ references and start

void ActiveEqupment::FindReferences() {
  // Only empty references are looked up, so what the scene has set wins and repeated calls do
  // little once all are found. The search tries this object first, then the whole scene.
  if (!fishingScript) {
    fishingScript = GetComponent<FishingScript>();
    if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>(true);
  }
  if (!fishManager) {
    fishManager = GetComponent<FishManager>();
    if (!fishManager) fishManager = engine().FindObjectOfType<FishManager>(true);
  }
  // Hook and bait fall back to the same holder, the lure point, when the scene names none of its
  // own.
  if (fishingScript) {
    if (!joystick) joystick = fishingScript->joystic;
    if (!wheel) wheel = fishingScript->steeringWheel;
    if (!floatContainer) floatContainer = fishingScript->floatContainer;
    if (!hookContainer) hookContainer = fishingScript->lurePointContainer;
    if (!baitContainer) baitContainer = fishingScript->lurePointContainer;
  }
  // The holder is taken from the rod the scene starts with. This must happen before EquipModel
  // destroys that rod, because later rods are placed under the same holder.
  if (!rodContainer && currentRod) rodContainer = currentRod->transform.parent() ? currentRod->transform.parent()->gameObject() : nullptr;
}

// The order matters: ChangeRod and ChangeBait pass on to reel, line and hook, so the ids and keys
// these read must be in place before either is called.
void ActiveEqupment::Start() {
  FindReferences();
  PrefStore& store = engine().prefs();
  if (GameManager* gm = Game()) {
    currentCatapultId = gm->PlayerData_.idcurrentCatapult;
    currentNetId = gm->PlayerData_.idcurrentNet;
  }
  // A key never written leaves the id the scene set (0 unless it says otherwise).
  auto stored = [&store](const char* key, int fallback) { return store.HasKey(key) ? store.GetInt(key, 0) : fallback; };
  // ChangeRod equips currentReelId. Read any later, the stored reel would lose to the scene's one,
  // and ChangeReel would then write that id over the player's choice.
  currentReelId = stored(kStoreReel, currentReelId);
  // The line's key is read by ChangeReel; keep the scene's line when nothing is stored.
  if (!store.HasKey(kStoreLine)) store.SetInt(kStoreLine, currentLineId);
  // ChangeBait reads this key with a default of 0, so without the seed a first run would replace
  // the scene's hook with item 0.
  if (!store.HasKey(kStoreHook)) store.SetInt(kStoreHook, currentHookId);
  ChangeRod(stored(kStoreRod, currentRodId));
  // The float comes before the bait, because ChangeBait hides or shows the float that is on at
  // that moment. A float made afterwards would miss that step.
  ChangeFloat(stored(kStoreFloat, currentFloatId));
  ChangeBait(stored(kStoreBait, currentBaitId));
  Invoke("UpdateNetButtonProgressBar", 0.5f, [this] { UpdateNetButtonProgressBar(); });
  Invoke("UpdateGraphicsSetting", 0.1f, [this] { UpdateGraphicsSetting(); });
}

// Covers only the four kinds that get used up. The -1 for others makes SubCurrentPlayerItem return
// without doing anything.
int ActiveEqupment::CurrentId(const std::string& item_type) const {
  if (item_type == "Line") return currentLineId;
  if (item_type == "Bait") return currentBaitId;
  if (item_type == "Hook") return currentHookId;
  if (item_type == "Float") return currentFloatId;
  return -1;
}

// ------------------------------------------------------------------ equipping

bool ActiveEqupment::EquipModel(const std::string& kind, int id, const std::string& model, Ref<GameObject>& current,
                                GameObject* holder, bool copyPosition, bool zeroRotation, bool disableBox) {
  // The item's own model when the art has it, else the kind's shared one; with neither the
  // location's own model stands for the item, dressed as the item where the location can.
  std::string name = !model.empty() && engine().HasTemplate(model) ? model : "";
  if (name.empty()) {
    auto it = defaultModels.find(kind);
    if (it != defaultModels.end() && engine().HasTemplate(it->second)) name = it->second;
  }
  // No model is swapped here, yet true is returned when something already stands in the slot, so
  // the caller still records the new id. An empty slot gives false.
  if (name.empty()) {
    if (current && dressModel) dressModel(kind, id, *current);
    return static_cast<bool>(current);
  }
  // The old model goes before the holder is checked, so without a holder the slot ends up empty
  // and false tells the caller not to store the id.
  if (current) engine().Destroy(current.get());
  current = nullptr;
  if (!holder) return false;
  GameObject* go = engine().Instantiate(name, &holder->transform, holder->transform.position(), Quat::identity());
  if (!go) return false;
  // The template's own pose relative to its holder.
  Vec3 templatePos = go->transform.localPosition;
  Quat templateRot = go->transform.localRotation;
  go->transform.SetParent(&holder->transform, false);
  // The flags choose per kind what is kept of the template's pose. Rod, hook and bait keep their
  // position; reel, float and sonar sit at the holder's origin; the sonar alone drops its
  // rotation.
  go->transform.localRotation = zeroRotation ? Quat::identity() : templateRot;
  go->transform.localPosition = copyPosition ? templatePos : Vec3();
  if (disableBox) DisableBox(go);
  current = go;
  // A kind's shared model is dressed as the item too.
  if (name != model && dressModel) dressModel(kind, id, *go);
  return true;
}

// An item without an icon leaves the previous picture on the button instead of blanking it.
void ActiveEqupment::ButtonsChanged(const std::string& name, const std::string& icon) {
  auto it = buttonIcons.find(name);
  if (it != buttonIcons.end() && it->second && !icon.empty()) it->second->SetSprite(icon);
}

// The amount owned when the item goes on becomes the gauge's full mark. If it is 0 the gauge is
// left alone, and SubCurrentPlayerItem skips it later too, since 0 cannot serve as the divisor.
void ActiveEqupment::StartGauge(const std::string& category, int id, int& startAmount, CircleProgress* gauge) {
  startAmount = GetAmountPlayerItem(category, id);
  if (startAmount != 0 && gauge) gauge->SetValue(1);
}

// The reel's holder belongs to the rod model, so a new rod must stand before ChangeReel runs. An
// id outside the catalog returns before anything changes, and a failed EquipModel returns before
// the id is stored.
void ActiveEqupment::ChangeRod(int rod_id) {
  FindReferences();
  GameManager* gm = Game();
  const GameItemRod* rod = gm ? Entry(gm->game_rods, rod_id) : nullptr;
  if (!rod) return;
  GameObject* holder = rodContainer ? rodContainer.get() : nullptr;
  if (!EquipModel("Rod", rod_id, rod->Model, currentRod, holder, true, false, true)) return;
  FishingScript* fs = fishingScript.get();
  if (fs && currentRod) {
    // The tagged points may sit at any depth, so the whole model is walked with an explicit stack.
    // FishingScript must get the new model's points, as the old ones belonged to the rod just
    // replaced. If several objects carry a tag, the last one visited wins.
    std::vector<Transform*> stack{&currentRod->transform};
    while (!stack.empty()) {
      Transform* t = stack.back();
      stack.pop_back();
      GameObject* go = t->gameObject();
      if (go->CompareTag(FishingTags::LinePoint)) fs->linePoint = go;
      if (go->CompareTag(FishingTags::AttachLinePoint)) fs->lineRodAttach = go;
      for (Transform* c : t->children()) stack.push_back(c);
    }
    // Only a rod model knows its rest line; a bare stand-in keeps the location's.
    if (Rod* r = currentRod->GetComponent<Rod>()) {
      fs->startLineLenght = r->rod_line_lenght;
      fs->throwMaxRange = rod->range_cast;
      if (fs->lineRope) fs->lineRope->section1Length = r->rod_line_lenght;
    }
  }
  currentRodTenson = rod->Tenson;
  // Runs after the walk above, because it starts the rope at the linePoint found there.
  attachLineStartPoint();
  currentRodId = rod_id;
  engine().prefs().SetInt(kStoreRod, rod_id);
  // A reel hangs in its rod's reelContainer, so the same reel id has to be put on again under the
  // new rod.
  ChangeReel(currentReelId);
  ButtonsChanged("Rod", rod->Icon);
}

void ActiveEqupment::ChangeReel(int reel_id) {
  if (!currentRod) return;
  GameManager* gm = Game();
  const GameItemReel* reel = gm ? Entry(gm->game_reels, reel_id) : nullptr;
  if (!reel) return;
  Rod* rod = currentRod->GetComponent<Rod>();
  // A rod without a Rod component gives no holder. EquipModel can still succeed then, when no reel
  // template exists and the reel already in place stands for the item.
  GameObject* holder = rod && rod->reelContainer ? rod->reelContainer.get() : nullptr;
  if (EquipModel("Reel", reel_id, reel->Model, currentReel, holder, false, false, true)) {
    currentReelId = reel_id;
    engine().prefs().SetInt(kStoreReel, reel_id);
    ButtonsChanged("Reel", reel->Icon);
  }
  // The line goes on the rod even when the reel slot stays empty.
  ChangeLine(engine().prefs().GetInt(kStoreLine, 0));
}

// A line has no model of its own: it is a material name given to the rope and to the reel's spool.
// That is why ChangeReel ends here, as a new reel brings a spool that does not wear the line yet.
void ActiveEqupment::ChangeLine(int line_id) {
  GameManager* gm = Game();
  const GameItemLines* line = gm ? Entry(gm->game_lines, line_id) : nullptr;
  if (!line) return;
  currentLineId = line_id;
  engine().prefs().SetInt(kStoreLine, line_id);
  currentLine = line->Material_line;
  currentLineTenson = line->Tenson;
  if (fishingScript && fishingScript->lineRope && !currentLine.empty()) {
    LineRope* rope = fishingScript->lineRope.get();
    rope->bodyMaterial.name = rope->sectionMaterial.name = currentLine;
    // A rope that has not been generated yet only takes the names; the rebuild is for one that
    // already exists.
    if (rope->generated()) rope->Regenerate();
  }
  // The reel may be a shared model or the location's own, so Real, spool, renderer and material
  // are each checked. If one is absent the spool keeps its look.
  if (currentReel)
    if (Real* r = currentReel->GetComponent<Real>(); r && r->LineSzpula)
      if (auto* mr = r->LineSzpula->GetComponent<MeshRenderer>(); mr && !currentLine.empty() && mr->material)
        mr->material->name = currentLine;  // the spool wears the line
  ButtonsChanged("Line", line->Icon);
  StartGauge("Line", line_id, currentLineStartAmount, lineBtnProgress.get());
}

void ActiveEqupment::ChangeFloat(int float_id) {
  GameManager* gm = Game();
  const GameItemFloat* f = gm ? Entry(gm->game_floats, float_id) : nullptr;
  if (!f) return;
  // On failure the id, the stored key, the icon and the gauge keep naming the previous float.
  if (!EquipModel("Float", float_id, f->Model, currentFloat, floatContainer.get(), false, false, true)) return;
  currentFloatId = float_id;
  engine().prefs().SetInt(kStoreFloat, float_id);
  ButtonsChanged("Float", f->Icon);
  StartGauge("Float", float_id, currentFloatStartAmount, floatBtnProgress.get());
}

void ActiveEqupment::ChangeHook(int hook_id) {
  GameManager* gm = Game();
  const GameItemHook* h = gm ? Entry(gm->game_hooks, hook_id) : nullptr;
  if (!h) return;
  if (!EquipModel("Hook", hook_id, h->Model, currentHook, hookContainer.get(), true, false, true)) return;
  currentHookId = hook_id;
  engine().prefs().SetInt(kStoreHook, hook_id);
  ButtonsChanged("Hook", h->Icon);
  StartGauge("Hook", hook_id, currentHookStartAmount, hookBtnProgress.get());
}

// The bait decides the fishing method. A spinning bait takes the hook off and hides the float,
// while any other bait shows the float and puts the stored hook on.
void ActiveEqupment::ChangeBait(int bait_id) {
  FindReferences();
  GameManager* gm = Game();
  const GameItemBaits* b = gm ? Entry(gm->game_baits, bait_id) : nullptr;
  if (!b) return;
  if (!EquipModel("Bait", bait_id, b->Model, currentBait, baitContainer.get(), true, false, true)) return;
  currentBaitId = bait_id;
  engine().prefs().SetInt(kStoreBait, bait_id);
  // The lure's depth control (and with it the take band of spinning bites) runs only with a
  // spinning bait on; the bait's own model is what the player sees.
  FishManager* fm = engine().FindObjectOfType<FishManager>(true);
  Lure* lure = fm ? fm->lure.get() : nullptr;
  if (lure) {
    lure->lureTakeRegion = b->lureTakeRegion;
    SetActiveIf(lure->gameObject(), b->isSpinningMethod);
    // Only the renderers are switched off while a bait model is worn, so two lures are not drawn
    // at once. The lure object has to stay active for its depth control.
    if (GameObject* body = lure->lureChild.get())
      for (MeshRenderer* r : body->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(!currentBait);
  }
  if (b->isSpinningMethod) {
    if (currentHook) engine().Destroy(currentHook.get());
    currentHook = nullptr;
    // The float is only hidden, so a later bait can show it again without making a new model. The
    // hook is destroyed and must be rebuilt.
    SetActiveIf(currentFloat.get(), false);
    if (fishingScript) fishingScript->Method = FishingMethod::Spinning;
  } else {
    SetActiveIf(currentFloat.get(), true);
    if (fishingScript) fishingScript->Method = FishingMethod::Float;
    // Taking the hook off for spinning does not touch its key, so the hook worn before comes back
    // here.
    ChangeHook(engine().prefs().GetInt(kStoreHook, 0));
  }
  ButtonsChanged("Bait", b->Icon);
  StartGauge("Bait", bait_id, currentBaitStartAmount, baitBtnProgress.get());
  Debug::Log("change bait il: " + std::to_string(currentBaitStartAmount));
}

// The hand is shown before the model is made and stays shown if that fails. Unlike the tackle, the
// sonar is not written to the prefs here, changes no button icon and keeps its box collider.
void ActiveEqupment::ChangeSonar(int sonar_id) {
  GameManager* gm = Game();
  const GameItemSonars* s = gm ? Entry(gm->game_sonars, sonar_id) : nullptr;
  if (!s) return;
  SetActiveIf(sonarHand.get(), true);
  if (!EquipModel("Sonar", sonar_id, s->Model, currentSonar, sonarContainer.get(), false, true, false)) return;
  currentSonarId = sonar_id;
  sonarRange = s->Range;  // the sonar's search reaches this far
  if (auto* sonar = sonarHand ? sonarHand->GetComponent<SonarScript>() : nullptr) sonar->findMaxRange = s->Range;
}

// Steps through the whole catalog and wraps: with 5 floats, 3 goes to 4 and 4 goes to 0. An empty
// catalog asks for 0, which ChangeFloat turns down.
void ActiveEqupment::NextFloat() {
  GameManager* gm = Game();
  int n = gm ? static_cast<int>(gm->game_floats.size()) : 0;
  ChangeFloat(currentFloatId + 1 < n ? currentFloatId + 1 : 0);
}

// Wraps as NextFloat does. A step from a spinning bait to another kind, or back, also switches the
// fishing method through ChangeBait.
void ActiveEqupment::NextBait() {
  GameManager* gm = Game();
  int n = gm ? static_cast<int>(gm->game_baits.size()) : 0;
  ChangeBait(currentBaitId + 1 < n ? currentBaitId + 1 : 0);
}

// For a kind outside these four, 0 means that it is not counted here, not that the player has run
// out.
int ActiveEqupment::GetAmountPlayerItem(const std::string& item_type, int item_id) const {
  if (item_type != "Bait" && item_type != "Line" && item_type != "Hook" && item_type != "Float") return 0;
  GameManager* gm = Game();
  return gm ? gm->PlayerData_.OwnedCount(item_type, item_id) : 0;
}

// Item 0 is the basic one that SubCurrentPlayerItem does not use up, so it can replace whatever
// has run out.
void ActiveEqupment::EquipBasic(const std::string& item_type) {
  if (item_type == "Bait") ChangeBait(0);
  else if (item_type == "Line") ChangeLine(0);
  else if (item_type == "Hook") ChangeHook(0);
  else if (item_type == "Float") ChangeFloat(0);
}

void ActiveEqupment::SubCurrentPlayerItem(const std::string& item_type, int amount) {
  int id = CurrentId(item_type);
  if (id <= 0) return;  // another category, or the basic item that is never used up
  // Counted after the check above, so the basic items do not enter the total.
  usedUp[item_type] += amount;
  std::string icon = IconOf(item_type, id);
  // Only the line's notice shows the amount taken: 12 gives "-12". The other kinds read "-1".
  std::string text = item_type == "Line" ? "-" + std::to_string(amount) : "-1";
  CircleProgress* gauge = nullptr;
  int start = 0;
  // There is one waiting notice per kind, so a second loss before it is shown overwrites the icon
  // and text of the first.
  if (item_type == "Bait") {
    isLostBaitShow = true, lostBaitLastIcon = icon, lostBaitLastText = text;
    gauge = baitBtnProgress.get(), start = currentBaitStartAmount;
  } else if (item_type == "Line") {
    isLostLineShow = true, lostLineLastIcon = icon, lostLineLastText = text;
    gauge = lineBtnProgress.get(), start = currentLineStartAmount;
  } else if (item_type == "Hook") {
    isLostHookShow = true, lostHookLastIcon = icon, lostHookLastText = text;
    gauge = hookBtnProgress.get(), start = currentHookStartAmount;
  } else {
    isLostFloatShow = true, lostFloatLastIcon = icon, lostFloatLastText = text;
    gauge = floatBtnProgress.get(), start = currentFloatStartAmount;
  }
  int before = GetAmountPlayerItem(item_type, id);
  if (GameManager* gm = Game()) gm->PlayerData_.AddSubItem(id, item_type, -amount);
  // A count of 1 before the subtraction means the last unit has just gone. The basic item goes on,
  // and the return keeps the old start amount from being applied to a gauge that now belongs to
  // another item.
  if (before == 1 || (item_type == "Line" && before <= 1)) {
    EquipBasic(item_type);
    return;
  }
  int now = GetAmountPlayerItem(item_type, id);
  // With 20 owned when the item went on and 15 now, the gauge shows 0.75. A count of 0 or below
  // shows it full, which suits -1 for unlimited.
  if (start != 0 && gauge) gauge->SetValue(now <= 0 ? 1.0f : static_cast<float>(now) / static_cast<float>(start));
}

// A max_value of 0 is turned away because it is the divisor. A value below 1 shows a full gauge,
// not an empty one: 3 of 4 gives 0.75, 0 of 4 gives 1.
void ActiveEqupment::SetupProgressDownValueBtn(CircleProgress* current_btn_bind, int value, int max_value) {
  if (max_value == 0 || !current_btn_bind) return;
  current_btn_bind->SetValue(value < 1 ? 1.0f : static_cast<float>(value) / static_cast<float>(max_value));
}

// Switches renderers and not objects, so the tackle's scripts stay active while it is invisible.
// Inactive children are included, so that a float hidden for spinning has the right state when it
// is shown again.
void ActiveEqupment::HideShowRod(bool visable) {
  std::vector<GameObject*> parts;
  if (currentRod) parts.push_back(currentRod.get());
  // Going through the holders covers whatever hangs there now. Bait and hook may share a holder;
  // its renderers are then set twice to the same value, which changes nothing.
  for (auto* h : {floatContainer.get(), baitContainer.get(), hookContainer.get()})
    if (h) parts.push_back(h);
  if (fishingScript && fishingScript->lineRope) parts.push_back(fishingScript->lineRope->gameObject());
  for (GameObject* go : parts) {
    for (MeshRenderer* r : go->GetComponentsInChildren<MeshRenderer>(true)) r->SetEnabled(visable);
    // The line is drawn through its points, not as a mesh.
    for (LineRenderer* r : go->GetComponentsInChildren<LineRenderer>(true)) r->SetEnabled(visable);
  }
}

void ActiveEqupment::attachLineStartPoint() {
  if (!fishingScript || !fishingScript->lineRope) return;
  LineRope* rope = fishingScript->lineRope.get();
  // When the rod model has no tagged point, one found by tag in the scene serves instead. With
  // neither, the rope keeps its present start.
  GameObject* point = fishingScript->linePoint ? fishingScript->linePoint.get() : engine().FindWithTag(FishingTags::LinePoint);
  if (!point) return;
  rope->startObject = point;
  rope->Regenerate();
}

void ActiveEqupment::UpdateGraphicsSetting() {
  GameManager* gm = Game();
  if (!gm) return;
  gm->PlayerData_.SetGraphicsQuality();
  FindReferences();
  int side = gm->PlayerData_.joystick_side;
  // Any other stored side leaves both controls where they are.
  if (side != 0 && side != 1) return;
  // The left-handed layout mirrors the whole set of controls, these two with it.
  const bool right = (side == 1) != (gm->PlayerData_.left_handed == 1);
  // The wheel goes opposite the joystick. Side 1 puts the joystick right, side 1 with the
  // left-handed layout puts it left, and side 0 with that layout puts it right.
  if (joystick) joystick->SetObjectPosition(right ? "Right" : "Left");
  if (wheel) wheel->SetObjectPosition(right ? "Left" : "Right");
}

// ------------------------------------------------------------------ notices

GameObject* ActiveEqupment::CreateBlinkButtonPanel(const std::string& panelTemplate, const std::string& itemIcon,
                                                   const std::string& itemtext, GameObject* buttonParent) {
  // Without a parent or a template there is no panel and the result is null. A panel that lacks
  // one of the named children still appears, just without that part.
  if (!buttonParent || !engine().HasTemplate(panelTemplate)) return nullptr;
  GameObject* go = engine().Instantiate(panelTemplate, &buttonParent->transform);
  if (!go) return nullptr;
  // Children named "ItemImage" and "ItemCountText" carry the picture and the count.
  if (Transform* img = go->transform.Find("ItemImage"))
    if (auto* im = img->gameObject()->GetComponent<Image>()) im->SetSprite(itemIcon);
  if (Transform* txt = go->transform.Find("ItemCountText"))
    if (auto* t = txt->gameObject()->GetComponent<Text>()) t->text = itemtext;
  return go;
}

// Losses and catches only raise flags; the panels wait here until rod and fish are both idle and
// no fish is in hand. A flag is cleared even when no panel could be made, otherwise the same
// notice would be tried again on each FixedUpdate.
void ActiveEqupment::ShowPendingNotices() {
  if (!fishingScript || !fishManager) return;
  if (fishingScript->Mode != FishingMode::Idle || fishManager->fishState != FishState::OnIdle) return;
  if (FishManager::isCatch) return;  // a fish still in hand is in play
  auto parent = [this](const std::string& k) -> GameObject* {
    auto it = noticeParents.find(k);
    return it == noticeParents.end() ? nullptr : it->second.get();
  };
  if (isAddFishNetShow) {
    GameObject* p = fishNetButton ? fishNetButton.get() : parent("Keepnet");
    CreateBlinkButtonPanel(addFishNetPanelTemplate, addFishNetShowIcon, "", p);
    isAddFishNetShow = false;
  }
  // The table points at the members themselves, so the one loop below can clear each kind's own
  // flag.
  struct Pending {
    const char* kind;
    bool* flag;
    std::string* icon;
    std::string* text;
  } pending[] = {{"Bait", &isLostBaitShow, &lostBaitLastIcon, &lostBaitLastText},
                 {"Line", &isLostLineShow, &lostLineLastIcon, &lostLineLastText},
                 {"Hook", &isLostHookShow, &lostHookLastIcon, &lostHookLastText},
                 {"Float", &isLostFloatShow, &lostFloatLastIcon, &lostFloatLastText}};
  for (Pending& p : pending) {
    if (!*p.flag) continue;
    CreateBlinkButtonPanel(lostItemPanelTemplate, *p.icon, *p.text, parent(p.kind));
    *p.flag = false;
  }
}

void ActiveEqupment::FixedUpdate() {
  // Comes first because the notices need fishingScript and fishManager, and either may turn up
  // only after Start.
  FindReferences();
  if (isSetingBoatPosition) ShowPlacesBoatOnWater();
  ShowPendingNotices();
}

void ActiveEqupment::Update() {
  // One key both opens and closes the pause. Panel and time scale change together, so that time
  // does not stay stopped behind a closed panel.
  if (engine().device().BackKeyDown()) {
    if (paused()) {
      pausePanel->SetActive(false);
      GamePauseUnSet();
    } else if (pausePanel) {
      pausePanel->SetActive(true);
      GamePauseSet();
    }
  }
}

// ------------------------------------------------------------------ keep, release, keepnet

void ActiveEqupment::KeepFishBtn() {
  FindReferences();
  GameManager* gm = Game();
  if (!gm || !fishManager || !FishManager::isCatch) return;
  // Copied first, so that the keepnet, the record check and the listeners all get the same fish,
  // whatever they change on the way to ResetFish.
  int id = fishManager->random_fish_id;
  float w = fishManager->fish_weight;
  // Keepnet, totals and whatever the record and quest checks store: one write.
  PrefBatch batch(engine().prefs());
  bool kept = gm->PlayerData_.KeepFish(id, w);
  Debug::Log(std::string("rybe dodano: ") + (kept ? "True" : "False"));
  // A refused fish stays caught: the keepnet opens and the method returns before the notice, the
  // record check, the listeners and ResetFish, so the button can be pressed again.
  if (!kept) {
    ShowFishNet();
    return;
  }
  UpdateNetButtonProgressBar();
  HideFishNet();
  isAddFishNetShow = true;
  addFishNetShowIcon = FishIcon(id);
  CheckPlayerFishRecord(id, w);
  for (auto& f : fishTargetListeners)
    if (f) f(id, w);
  fishManager->ResetFish();
}

// A released fish still counts for the target listeners, but it enters neither the keepnet nor the
// record check.
void ActiveEqupment::ReleaseFishBtn() {
  FindReferences();
  if (!fishManager || !FishManager::isCatch) return;
  int id = fishManager->random_fish_id;
  float w = fishManager->fish_weight;
  for (auto& f : fishTargetListeners)
    if (f) f(id, w);
  fishManager->ResetFish();
}

void ActiveEqupment::CheckPlayerFishRecord(int fish_id, float fish_weight) {
  if (recordCheck) recordCheck(fish_id, fish_weight);
}

// A panel that is already open returns at once and is not refilled. A change to the keepnet while
// it is open needs its own call to UpdateFishNet.
void ActiveEqupment::ShowFishNet() {
  if (!fishNetPanel || fishNetPanel->activeSelf()) return;
  fishNetPanel->SetActive(true);
  UpdateFishNet();
}

void ActiveEqupment::HideFishNet() { SetActiveIf(fishNetPanel.get(), false); }

namespace {
// Fills one keepnet row for the kept fish at index i.
void FillNetRow(ActiveEqupment* eq, GameManager& gm, GameObject& row, size_t i) {
  const auto& fishes = gm.PlayerData_.PlayerNets.Fishes;
  auto* item = row.GetComponent<NetFishItem>();
  // Rows are bound as the list scrolls, so the index is checked against the keepnet as it is now.
  // A negative index became a huge size_t in the cast and fails the same test.
  if (!item || i >= fishes.size()) return;
  // The row remembers a position in the keepnet, not a particular fish. Once an earlier fish is
  // removed the later positions shift and the rows must be filled again.
  item->fishIndex = static_cast<int>(i);
  item->activeEqupment = eq;
  if (item->fishImage) item->fishImage->SetSprite(FishIcon(fishes[i].ID));
  if (item->fishName) item->fishName->text = FishName(fishes[i].ID);
  if (item->fishWeight) item->fishWeight->text = gm.ConvertWeight(fishes[i].weight);
}
}  // namespace

void ActiveEqupment::UpdateFishNet() {
  GameObject* list = fishNetItemsContainer.get();
  if (!list) return;
  GameManager* gm = Game();
  // A list view makes rows only for the fish in view and reuses them as the list scrolls.
  if (auto* rows = list->GetComponent<ListView>()) {
    // The callback outlives this call, so it holds a Ref that it tests on each bind and asks for
    // the GameManager anew instead of keeping a pointer.
    Ref<ActiveEqupment> self(this);
    rows->bindRow = [self](GameObject& row, int i) {
      GameManager* g = GameManager::Instance();
      if (self && g) FillNetRow(self.get(), *g, row, static_cast<size_t>(i));
    };
    // Comes after bindRow is set, so that rows made for the new count can be filled.
    rows->SetCount(gm ? static_cast<int>(gm->PlayerData_.PlayerNets.Fishes.size()) : 0);
    return;
  }
  // Without a list view all rows are made anew. The old ones go first, or each call would add
  // another set below them.
  for (Transform* child : list->transform.children()) engine().Destroy(child->gameObject());
  if (!gm || !engine().HasTemplate(fishNetItemTemplate)) return;
  const auto& fishes = gm->PlayerData_.PlayerNets.Fishes;
  for (size_t i = 0; i < fishes.size(); ++i)
    if (GameObject* row = engine().Instantiate(fishNetItemTemplate, &list->transform)) FillNetRow(this, *gm, *row, i);
}

void ActiveEqupment::UpdateNetButtonProgressBar() {
  GameManager* gm = Game();
  if (!gm || !fishNetButtonProgress) return;
  const GameItemNets* net = Entry(gm->game_nets, gm->PlayerData_.PlayerNets.ID);
  // Volume is the divisor, so a net without one leaves the gauge as it was.
  if (!net || net->Volume <= 0) return;
  fishNetButtonProgress->SetValue(gm->PlayerData_.GetTotalFishVolumeNet() / net->Volume);
}

// type_reach picks the text and the prize: 0 pays 50 coins, 1 pays 500, and any other value shows
// the panel with its coin part hidden. The coins are added only after the panel has been found, so
// a false result means that nothing was paid.
bool ActiveEqupment::ShowReachFishRecord(int fish_id, float fish_weight, int type_reach) {
  GameObject* canvas = engine().Find("Canvas");
  if (!canvas || !engine().HasTemplate(fishRecordPanelTemplate)) return false;
  GameObject* go = engine().Instantiate(fishRecordPanelTemplate, &canvas->transform);
  if (!go) return false;
  // The last sibling is drawn over the canvas's other children.
  go->transform.SetAsLastSibling();
  if (auto* rt = go->GetComponent<RectTransform>()) rt->SetAnchoredPosition({0, 0});
  auto* panel = go->GetComponent<FishRecordPanel>();
  GameManager* gm = Game();
  if (!panel || !gm) return false;
  if (panel->fishImage) panel->fishImage->SetSprite(FishIcon(fish_id));
  if (panel->fishText) panel->fishText->text = FishName(fish_id) + " " + gm->ConvertWeight(fish_weight);
  const char* key = type_reach == 0 ? "REACH_FISH_OWN_RECORD" : type_reach == 1 ? "REACH_FISH_RECORD" : "SET_FISH_RECORD";
  if (panel->mainText) panel->mainText->text = LanguageManager::GetText(key);
  if (type_reach == 0 || type_reach == 1) {
    int prize = type_reach == 0 ? 50 : 500;
    if (panel->prizeText) panel->prizeText->text = "+ " + std::to_string(prize);
    gm->PlayerData_.AddSubCoins(prize);
  } else if (panel->coinsPrize) {
    panel->coinsPrize->SetActive(false);
  }
  return true;
}

// ------------------------------------------------------------------ pause and end of fishing

void ActiveEqupment::GamePauseSet() {
  // The drawer is reset while time still runs, since an animation on game time would stand still
  // at scale 0.
  if (auto* drawer = engine().FindObjectOfType<PlayerEquipment>(true)) drawer->RestartAnimPanel();
  Time::SetTimeScale(0);
}

void ActiveEqupment::GamePauseUnSet() { Time::SetTimeScale(1); }

// A quest returns to the quest scene. Any other location, or an absent GameManager, leads to the
// main scene, and only on that way is an interstitial requested.
void ActiveEqupment::GamePauseEndFishingBtn() {
  GameManager* gm = Game();
  LocationType type = gm ? gm->PlayerData_.CurrentLocationType : LocationType::FreeFishing;
  engine().LoadScene(type == LocationType::Quest ? "QuestScene" : "MainScene");
  if (type != LocationType::Quest && requestInterstitial) requestInterstitial();
}

// ------------------------------------------------------------------ the boat

void ActiveEqupment::ShowPlacesBoatOnWater() {
  // Runs on each FixedUpdate while a boat is being placed. The cursor lives only as long as the
  // drawer's lower panel is open.
  auto* drawer = engine().FindObjectOfType<PlayerEquipment>(true);
  if (!drawer || !drawer->downPanelView) {
    if (current_boat_cursor) engine().Destroy(current_boat_cursor.get());
    current_boat_cursor = nullptr;
    return;
  }
  Camera* cam = Camera::main();
  PointerState pointer;
  if (!cam || !engine().System<EventSystem>().GetScenePointer(pointer)) return;
  RaycastHit hit;
  if (!engine().System<PhysicsWorld>().Raycast(cam->ScreenPointToRay(pointer.position), hit, 10)) return;
  // Pointing at anything but water removes the cursor, and SetBoatOnWater needs one, so a boat
  // cannot be set on land. A ray that hits nothing leaves the cursor alone.
  if (!hit.gameObject()->CompareTag(FishingTags::Water)) {
    if (current_boat_cursor) engine().Destroy(current_boat_cursor.get());
    // Only a held pointer makes or moves the cursor. Letting go over water leaves it at the last
    // spot, ready for SetBoatOnWater.
    current_boat_cursor = nullptr;
  } else if (pointer.held) {
    if (current_boat_cursor) current_boat_cursor->transform.SetPosition(hit.point);
    else if (engine().HasTemplate(boatCursorTemplate))
      current_boat_cursor = engine().Instantiate(boatCursorTemplate, nullptr, hit.point, Quat::identity());
  }
}

void ActiveEqupment::SetBoatOnWater() {
  auto* drawer = engine().FindObjectOfType<PlayerEquipment>(true);
  GameManager* gm = Game();
  // The drawer must be showing a boat, since its item id is read as an index into the boat list,
  // and the cursor must mark the spot.
  if (!drawer || !gm || drawer->currentItemTypeInInfoPanel != "Boat" || !current_boat_cursor) return;
  const GameItemBoats* boat = Entry(gm->game_boats, drawer->currentItemIdInInfoPanel);
  if (!boat) return;
  if (currentBoat) engine().Destroy(currentBoat.get());
  currentBoat = nullptr;
  if (!boat->Model.empty() && engine().HasTemplate(boat->Model)) {
    currentBoat = engine().Instantiate(boat->Model, nullptr, transform().position(), Quat::identity());
    if (currentBoat) currentBoat->transform.SetPosition(current_boat_cursor->transform.position());
    currentBoatId = drawer->currentItemIdInInfoPanel;
  }
  // The marker has done its work once the boat has taken its position, so it is removed only after
  // that copy.
  engine().Destroy(current_boat_cursor.get());
  current_boat_cursor = nullptr;
  drawer->DownPanelClose();
}

// Returns the player from boat to shore: movement and rotation are freed, and the hand and the
// tackle are shown again. The steps do not depend on a boat being out, so a call without one still
// moves the player to the point held by FishingScript.
void ActiveEqupment::ExitBoat() {
  if (currentBoat) engine().Destroy(currentBoat.get());
  currentBoat = nullptr;
  if (auto* mover = GetComponent<CharacterController>()) mover->SetEnabled(true);
  FindReferences();
  if (fishingScript) {
    transform().SetPosition(fishingScript->colideBoatPointTerrain);
    fishingScript->isBlockRotation = false;
    fishingScript->HideShowRightHand(true);
  }
  HideShowRod(true);
  SetActiveIf(ExitFromBoatPanel.get(), false);
}
