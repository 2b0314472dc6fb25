/*
 * Runs the fishing scene's equipment panels as a small state machine held in the view flags and
 * the two current-item fields. A category press goes through OpenOrSwitch to ChangeDownPanel,
 * which rebuilds the list and arms the matching drop volume; an item press goes through
 * SetItemDrag to ChangeItemDrag, which builds the icon to drag. The icon calls back into
 * EquipDropped or PlaceBoatCursor. Content is swapped while a panel is out of view, by delayed
 * calls that read the current fields when they fire, so those fields must be set before the delay
 * starts. ClosePanels undoes what an open list changed in the scene.
 */
#include "shop/equipment_drawer.h"

#include "core/game_manager.h"
#include "fishing/active_equpment.h"
#include "fishing/fish_manager.h"
#include "fishing/fishing_script.h"
#include "fishing/fishing_world_calls.h"
#include "fishing/groundbaits_controller.h"
#include "fishing/sonar_script.h"
#include "platform/log.h"
#include "shell/language_manager.h"
#include "shop/bt_config.h"
#include "shop/drag_handeler.h"
#include "shop/equipment_bt_control.h"
#include "shop/view_slide.h"

namespace {

// After SidePanels shows or hides a side, it leaves that side alone for this long, so quick
// changes of state cannot reverse a slide halfway.
constexpr float kSideBlockSeconds = 0.8f;
// The time a panel is given to slide out before its content is replaced and it slides in again.
constexpr float kSwitchSeconds = 0.5f;
constexpr float kBoatReach = 10;  // the boat is put on water this near the camera
// "Line" is missing on purpose of the scheme: lines are dropped on the "Reel" volume, so switching
// that one off covers both.
const char* const kDropCategories[] = {"Rod", "Reel", "Float", "Hook", "Bait"};

void SetKinematic(GameObject* go, bool on) {
  if (Rigidbody* b = go ? go->GetComponent<Rigidbody>() : nullptr) b->isKinematic = on;
}

}  // namespace

std::string EquipmentDrawer::CategoryTitleKey(const std::string& c) {
  if (c == "Rod") return "CATEGORY_RODS";
  if (c == "Reel") return "CATEGORY_REELS";
  if (c == "Line") return "CATEGORY_LINES";
  if (c == "Float") return "CATEGORY_FLOATS";
  if (c == "Hook") return "CATEGORY_HOOKS";
  if (c == "Bait") return "CATEGORY_BAITS";
  if (c == "Boat") return "CATEGORY_BOATS";
  if (c == "Sonar") return "CATEGORY_SONARS";
  if (c == "Groundbait") return "CATEGORY_GROUNDBAITS";
  return "CATEGORY_OTHER";
}

bool EquipmentDrawer::IsLeftCategory(const std::string& c) {
  return c == "Rod" || c == "Reel" || c == "Line" || c == "Float" || c == "Hook" || c == "Bait";
}

// Fills only the references that are still empty, so it is cheap to repeat and keeps any that were
// set from outside. The public entry points call it themselves because they may run before Start
// or after a scene object has been replaced. The rope ends come from the fishing script and stay
// empty until that is found.
void EquipmentDrawer::FindReferences() {
  if (!fishingScript) fishingScript = engine().FindObjectOfType<FishingScript>(true);
  if (!activeEqupment) activeEqupment = engine().FindObjectOfType<ActiveEqupment>(true);
  if (!fishManager) fishManager = engine().FindObjectOfType<FishManager>(true);
  if (!groundbaits) groundbaits = engine().FindObjectOfType<GroundbaitsController>(true);
  if (fishingScript) {
    if (!floatPointRope) floatPointRope = fishingScript->floatPointRope;
    if (!lurePointRope) lurePointRope = fishingScript->lurePointContainer;
  }
}

void EquipmentDrawer::Start() {
  FindReferences();
  // The hook list moves this point nearer, so its first position is saved here for OpenOrSwitch
  // and ClosePanels to restore.
  if (ChangePoint) startChoosePointPosition = ChangePoint->transform.localPosition;
  DropTargetsOff();
}

void EquipmentDrawer::SetPanel(GameObject* p, bool view) const { ViewPanel::SetView(p, view); }

// ------------------------------------------------------------------ every frame

void EquipmentDrawer::Update() {
  FindReferences();
  SidePanels();
  if (downPanelView) LookAtTackle();
}

// Decides for each side whether it should be in view. Anything busy hides it: no fishing script, a
// mode other than idle, a catch, an active fish or a groundbait being thrown. Showing it again
// asks for more, namely a joystick at rest and no open list. When neither rule applies the side
// keeps its state, so moving the joystick does not hide a panel already in view.
void EquipmentDrawer::SidePanels() {
  FishingScript* fs = fishingScript.get();
  bool busy = !fs || fs->Mode != FishingMode::Idle || FishManager::isCatch ||
              (fishManager && fishManager->fishState != FishState::OnIdle) || (groundbaits && groundbaits->throwing());
  bool still = fs && fs->joystic && fs->joystic->virtualAxes.sqrMagnitude() == 0;
  struct Side {
    GameObject* panel;
    bool& view;
    bool& blocked;
    const char* unblock;
  } sides[] = {{leftPanel.get(), leftPanelView, blockLeftPanel, "UnblockLeftPanel"},
               {rightPanel.get(), rightPanelView, blockRightPanel, "UnblockRightPanel"}};
  for (Side& s : sides) {
    // A blocked side is skipped, not queued; its wanted state is worked out again on the first
    // update after the block ends.
    if (s.blocked) continue;
    bool want = s.view;
    if (busy) want = false;
    else if (!s.view && still && !downPanelView) want = true;
    // An open list never brings a side back. This is what keeps the right panel hidden after
    // ViewItems has put it away.
    if (want == s.view) continue;
    s.view = want;
    SetPanel(s.panel, want);
    s.blocked = true;
    // `blocked` is a reference to the drawer's own member, so this address stays good after the
    // local `sides` array is gone. Capturing `s` by reference instead would leave the delayed call
    // with a dangling one.
    bool* flag = &s.blocked;
    Invoke(s.unblock, kSideBlockSeconds, [flag] { *flag = false; });
  }
}

// Moves both rope ends toward the look point, one step per frame, while floats, baits or hooks are
// listed. The listed part goes to the point itself and the other end stays half a metre away: with
// "Float" the lure hangs 0.5 below, otherwise the float sits 0.5 above.
void EquipmentDrawer::LookAtTackle() {
  const std::string& c = currentItemTypeInDownPanel;
  if (!ChangePoint || !floatPointRope || !lurePointRope) return;
  if (c != "Float" && c != "Bait" && c != "Hook") return;
  // The local position has to be set before the world position is read below, or the first frame
  // would aim at the old place.
  if (c == "Hook") ChangePoint->transform.localPosition = hookChoosePointPosition;
  // Kinematic bodies are not moved by forces, so physics does not pull the ends away from the
  // positions set here. FreeRopeEnds must follow when the look is over.
  SetKinematic(floatPointRope.get(), true);
  SetKinematic(lurePointRope.get(), true);
  const Vec3 look = ChangePoint->transform.position();
  const Vec3 floatTarget = c == "Float" ? look : look + Vec3(0, 0.5f, 0);
  const Vec3 lureTarget = c == "Float" ? look - Vec3(0, 0.5f, 0) : look;
  // The step is speed times frame time: at 5 metres per second a frame of 0.02 s moves each end by
  // at most 0.1.
  const float step = viewSpeed * Time::deltaTime();
  for (auto [end, target] : {std::pair{floatPointRope.get(), floatTarget}, std::pair{lurePointRope.get(), lureTarget}}) {
    end->transform.SetPosition(Vec3::MoveTowards(end->transform.position(), target, step));
    end->transform.SetRotation(Quat::identity());
  }
  // The reference is the end whose target is `look` without an offset, which is why comparing it
  // with `look` can succeed. The flag makes the line thickness change once on arrival instead of
  // every frame; FreeRopeEnds clears it for the next approach.
  GameObject* reference = c == "Float" ? floatPointRope.get() : lurePointRope.get();
  if (!isViewItemPosition && reference->transform.position() == look) {
    isViewItemPosition = true;
    if (fishingScript) fishingScript->SetRopeDiameter(viewLineDiameter);
  }
}

void EquipmentDrawer::FreeRopeEnds() {
  SetKinematic(floatPointRope.get(), false);
  SetKinematic(lurePointRope.get(), false);
  isViewItemPosition = false;
}

// ------------------------------------------------------------------ opening the list

void EquipmentDrawer::PutSonarAway() {
  // Acts only on a sonar that is really showing. Besides hiding it, this lifts the block on
  // casting that SetItemDrag sets when a sonar is taken in hand.
  if (!activeEqupment || !activeEqupment->sonarHand || !activeEqupment->sonarHand->activeInHierarchy()) return;
  if (auto* sonar = engine().FindObjectOfType<SonarScript>()) sonar->HideSonar();
  else activeEqupment->sonarHand->SetActive(false);
  if (fishingScript) fishingScript->isBlockThrow = false;
}

void EquipmentDrawer::PlaceInfoPanel(bool rightEdge) {
  if (panelsPlacer) {
    panelsPlacer(rightEdge);
    return;
  }
  RectTransform* rt = infoPanel ? infoPanel->GetComponent<RectTransform>() : nullptr;
  if (!rt) return;
  // The panel keeps its size and stands in from the chosen edge, level with the middle.
  Vec2 size = rt->sizeDelta;
  const float inset = 16;
  // Both anchors meet in one point, so sizeDelta is the panel's full size and not a margin against
  // its parent. The size saved above is written back for that reason.
  rt->anchorMin = rt->anchorMax = rightEdge ? Vec2(1, 0.5f) : Vec2(0, 0.5f);
  rt->pivot = rightEdge ? Vec2(1, 0.5f) : Vec2(0, 0.5f);
  rt->sizeDelta = size;
  if (ViewSlide* slide = infoPanel->GetComponent<ViewSlide>()) {
    // Shown at the edge, hidden a little farther out.
    slide->followsOrientation = true;
    // With anchor and pivot both on the chosen edge, the offset is the gap to that edge: -16 on
    // the right and 16 on the left both leave 16 units.
    slide->shownLandscape = slide->shownPortrait = {rightEdge ? -inset : inset, 0};
    slide->hiddenOffsetLandscape = slide->hiddenOffsetPortrait = {rightEdge ? 90.0f : -90.0f, 0};
    slide->Pose(slide->shown());
  } else {
    rt->SetAnchoredPosition({rightEdge ? -inset : inset, 0});
  }
}

// Hides only the opposite side panel; the left one stays, so another left category can be pressed
// while the list is open.
void EquipmentDrawer::ViewItems(const std::string& category) {
  FindReferences();
  PutSonarAway();
  rightPanelView = false;
  SetPanel(rightPanel.get(), false);
  OpenOrSwitch(category, true);
}

void EquipmentDrawer::ViewItemsRight(const std::string& category) {
  FindReferences();
  PutSonarAway();
  leftPanelView = false;
  SetPanel(leftPanel.get(), false);
  OpenOrSwitch(category, false);
}

// Opens the list at once when it is closed. When it is already open, slides it out, changes the
// category and lets a delayed call refill it and bring it back.
void EquipmentDrawer::OpenOrSwitch(const std::string& category, bool leftSide) {
  // The info panel is placed only while neither it nor the list is showing, so it does not jump
  // across the screen in view. Sonar never opens it and needs no place.
  if (!infoPanelView && category != "Sonar" && !downPanelView) PlaceInfoPanel(leftSide);
  if (!downPanelView) {
    downPanelView = true;
    currentItemTypeInDownPanel = category;
    ChangeDownPanel(category);
    SetPanel(downPanel.get(), true);
    if (fishingScript) fishingScript->ShowHideJoystick(false);
    EquipmentBtControl::SetSelectedButtonImg(engine(), category);
    return;
  }
  if (category == currentItemTypeInDownPanel) return;
  // A copy is needed because the field is overwritten below.
  const std::string old = currentItemTypeInDownPanel;
  SetPanel(downPanel.get(), false);
  if (leftSide) {
    // Reel and Line share the look at the reel, so going from one to the other keeps it. Going
    // from Reel to Hook ends it, and the next reel or line list turns it on again in
    // ChangeDownPanel.
    if ((old == "Reel" || old == "Line") && category != "Reel" && category != "Line") SetLookOnReel(false);
    if (old == "Float" || old == "Bait" || old == "Hook") FreeRopeEnds();
    if (category != "Hook" && ChangePoint) ChangePoint->transform.localPosition = startChoosePointPosition;
    if (baitObject) baitObject->SetActive(category != "Hook");
  }
  currentItemTypeInDownPanel = category;
  // Cancelling the waiting call means that several quick presses lead to one refill. The call
  // reads the current field and not the captured category, so the last press wins: Rod, then Reel,
  // then Float within half a second fills the list with floats.
  CancelInvoke("SlideInList");
  Invoke("SlideInList", kSwitchSeconds, [this] {
    // The drawer may have been closed during the delay; without this test the list would slide
    // back in.
    if (!downPanelView) return;
    ChangeDownPanel(currentItemTypeInDownPanel);
    SetPanel(downPanel.get(), true);
  });
  HideInfoPanel();
  EquipmentBtControl::SetSelectedButtonImg(engine(), category);
}

void EquipmentDrawer::SetLookOnReel(bool on) {
  if (fishingScript) FishingWorld::SetAnglerBool(fishingScript->gameObject(), "isLookOnReel", on);
}

void EquipmentDrawer::DropTargetsOff() {
  for (const char* c : kDropCategories) SetDropTarget(c, false);
}

// A category without a volume is ignored, so callers may pass "Boat" or "Groundbait" without
// checking.
void EquipmentDrawer::SetDropTarget(const std::string& category, bool on) {
  auto it = dropTargets.find(category);
  if (it == dropTargets.end() || !it->second) return;
  if (it->second->activeSelf() != on) it->second->SetActive(on);
}

void EquipmentDrawer::ChangeDownPanel(const std::string& category) {
  FindReferences();
  if (panel)
    for (Transform* child : panel->transform.children()) engine().Destroy(child->gameObject());
  // A new list ends boat placement. PlaceBoatCursor does nothing until a boat item is pressed
  // again.
  if (activeEqupment) activeEqupment->isSetingBoatPosition = false;
  if (groundbaits) groundbaits->DestroyGroundbaitCurrsor();
  // Only the listed category's part takes a drop: a volume left on from the last list would
  // catch the rays meant for this one.
  DropTargetsOff();
  if (baitObject) baitObject->SetActive(true);
  if (listTitle) listTitle->text = LanguageManager::GetText(CategoryTitleKey(category));
  if (infoPanelName) infoPanelName->text = "Item name";
  if (infoPanelDescription) infoPanelDescription->text = "Item Description";

  if (category == "Hook") {
    if (baitObject) baitObject->SetActive(false);
    SetDropTarget("Hook", true);
  } else if (category == "Float" || category == "Rod" || category == "Bait") {
    SetDropTarget(category, true);
  } else if (category == "Reel" || category == "Line") {
    // Lines go on the reel, so both categories turn the angler's look to it and open the same drop
    // volume.
    SetLookOnReel(true);
    SetDropTarget("Reel", true);
  }
  FillList(category);
}

// Makes one button for each owned record that has a catalog entry. The count covers only buttons
// really made, so skipped records neither widen the content nor hide the text for an empty list.
void EquipmentDrawer::FillList(const std::string& category) {
  GameManager* gm = GameManager::Instance();
  const auto* owned = gm ? gm->PlayerData_.OwnedItems(category) : nullptr;
  int count = 0;
  if (owned && panel && engine().HasTemplate(itemButtonTemplate)) {
    // The buttons' callbacks hold this reference and test it, so a press that comes after the
    // drawer has gone does nothing.
    Ref<EquipmentDrawer> self(this);
    for (const auto& rec : *owned) {
      const GameItem* item = gm->FindItem(category, rec.ID);
      if (!item) continue;  // a damaged record names no catalog entry
      GameObject* go = engine().Instantiate(itemButtonTemplate, &panel->transform);
      auto* bt = go ? go->GetComponent<BTconfig>() : nullptr;
      if (!bt) continue;
      bt->shopButton = false;
      // A stored amount of -1 stands for an unlimited supply and is shown as a sign instead of a
      // number.
      bool unlimited = rec.Ilosc == -1;
      bt->Setup(item->Icon, category, rec.ID, unlimited ? "\xE2\x88\x9E" : std::to_string(rec.Ilosc), unlimited ? 20 : 0);
      bt->onPressOutsideShop = [self](const std::string& tag, int id) {
        if (self) self->SetItemDrag(tag, id);
      };
      ++count;
    }
  }
  if (emptyListText) emptyListText->SetActive(count == 0);
  if (RectTransform* rt = panel ? panel->GetComponent<RectTransform>() : nullptr) {
    // The width follows the number of buttons: with the default sizes three of them give (112 +
    // 12) * 3 + 8 = 380.
    rt->sizeDelta = {(cellWidth + cellSpacing) * static_cast<float>(count) + 8, 15};
    // From the ninth item on, the list is also moved back to its start, keeping the vertical
    // position, so it does not open where the last one was scrolled to.
    if (count > 8 && scrollRect) scrollRect->SetNormalizedPosition({0, scrollRect->normalizedPosition().y});
  }
  RefreshItemButtons();
}

// Boats have no equipped state in IsEquipped, so a boat button counts as selected while its boat
// is the info panel's current item. The sprite is replaced only when its name differs, and an
// empty name leaves the button as it is.
void EquipmentDrawer::RefreshItemButtons() {
  if (!panel) return;
  for (Transform* child : panel->transform.children()) {
    auto* bt = child->gameObject()->GetComponent<BTconfig>();
    if (!bt || !bt->image) continue;
    bool selected = bt->itemType == "Boat" ? bt->itemId == currentItemIdInInfoPanel && currentItemTypeInInfoPanel == "Boat"
                                          : IsEquipped(bt->itemType, bt->itemId);
    const std::string& want = selected ? bt->imageBtSelected : bt->imageBtNormal;
    if (!want.empty() && (!bt->image->sprite || bt->image->sprite->name != want)) bt->image->SetSprite(want);
  }
}

// Boat, Sonar and Groundbait always give false. DragHandeler relies on this answer to hold
// equipped items still, so those categories can always be dragged.
bool EquipmentDrawer::IsEquipped(const std::string& c, int id) const {
  const ActiveEqupment* eq = activeEqupment.get();
  if (!eq) return false;
  if (c == "Rod") return eq->currentRodId == id;
  if (c == "Reel") return eq->currentReelId == id;
  if (c == "Line") return eq->currentLineId == id;
  if (c == "Float") return eq->currentFloatId == id;
  if (c == "Hook") return eq->currentHookId == id;
  if (c == "Bait") return eq->currentBaitId == id;
  return false;
}

// ------------------------------------------------------------------ the info panel and the drag

void EquipmentDrawer::SetItemDrag(const std::string& category, int id) {
  FindReferences();
  // A sonar has no icon to drag: it is taken in hand and the whole drawer closes. The block on
  // casting set here outlasts the drawer and is lifted by PutSonarAway when a list is next opened.
  if (category == "Sonar") {
    if (activeEqupment) {
      activeEqupment->ChangeSonar(id);
      // Casting waits until the sonar is put away, which needs a hand that holds it.
      if (fishingScript && activeEqupment->sonarHand) fishingScript->isBlockThrow = true;
    }
    DownPanelClose();
    return;
  }
  if (!infoPanelView) {
    infoPanelView = true;
    currentItemIdInInfoPanel = id;
    currentItemTypeInInfoPanel = category;
    ChangeItemDrag(category, id);
    SetPanel(infoPanel.get(), true);
  } else if (category != currentItemTypeInInfoPanel || id != currentItemIdInInfoPanel) {
    // The new item is recorded at once but shown only after the panel has slid out. The delayed
    // call reads these fields, so after two quick presses the panel shows the second item.
    currentItemIdInInfoPanel = id;
    currentItemTypeInInfoPanel = category;
    SetPanel(infoPanel.get(), false);
    CancelInvoke("SlideInInfo");
    Invoke("SlideInInfo", kSwitchSeconds, [this] {
      if (!infoPanelView) return;
      ChangeItemDrag(currentItemTypeInInfoPanel, currentItemIdInInfoPanel);
      SetPanel(infoPanel.get(), true);
    });
  } else {
    // Pressing the item already shown changes nothing and keeps its icon.
    return;
  }
  // From here on PlaceBoatCursor accepts the drag's hits; a later ChangeDownPanel switches it off
  // again.
  if (category == "Boat" && activeEqupment) activeEqupment->isSetingBoatPosition = true;
  RefreshItemButtons();
}

GameObject* EquipmentDrawer::DragIcon() const {
  if (!itemPanel) return nullptr;
  for (Transform* child : itemPanel->transform.children())
    if (!child->gameObject()->IsDestroyPending() && child->gameObject()->GetComponent<DragHandeler>()) return child->gameObject();
  return nullptr;
}

void EquipmentDrawer::ChangeItemDrag(const std::string& category, int id) {
  if (!itemPanel) return;
  // The old icon goes before the item is looked up, so an unknown id leaves no icon that would
  // equip the previous item.
  for (Transform* child : itemPanel->transform.children()) engine().Destroy(child->gameObject());
  GameManager* gm = GameManager::Instance();
  const GameItem* item = gm ? gm->FindItem(category, id) : nullptr;
  if (!item) return;
  if (engine().HasTemplate(dragIconTemplate))
    if (GameObject* go = engine().Instantiate(dragIconTemplate, &itemPanel->transform))
      if (auto* drag = go->GetComponent<DragHandeler>()) {
        drag->itemType = category;
        drag->itemId = id;
        drag->drawer = this;
        if (drag->iconImage) drag->iconImage->SetSprite(item->Icon);
        // A bait's id doubles as its index in the bait list, so it is checked against the bounds
        // before use.
        if (category == "Bait" && id >= 0 && id < static_cast<int>(gm->game_baits.size()))
          drag->isLure = gm->game_baits[static_cast<size_t>(id)].isSpinningMethod;
      }
  if (infoPanelName) infoPanelName->text = LanguageManager::GetText(item->Language_key_name);
  if (infoPanelDescription) infoPanelDescription->text = LanguageManager::GetText(item->Language_key_desc);
  if (infoPanelHint) {
    const char* key = category == "Boat" || category == "Groundbait" ? "DRAWER_HINT_WATER"
                      : IsEquipped(category, id)                     ? "DRAWER_HINT_EQUIPPED"
                                                                     : "DRAWER_HINT_TACKLE";
    infoPanelHint->text = LanguageManager::GetText(key);
  }
  if (category == "Line") SetDropTarget("Reel", true);
  else SetDropTarget(category, true);
}

// Returns true only when the item was put on, and DragHandeler then destroys the icon; on false
// the icon goes back. An amount of exactly 0, no equipment or no game manager is refused before
// anything changes.
bool EquipmentDrawer::EquipDropped(const std::string& category, int id) {
  FindReferences();
  ActiveEqupment* eq = activeEqupment.get();
  GameManager* gm = GameManager::Instance();
  // Only what the player owns goes on the rod.
  if (!eq || !gm || gm->PlayerData_.OwnedCount(category, id) == 0) return false;
  if (category == "Rod") {
    eq->ChangeRod(id);
    SetDropTarget("Rod", true);
  } else if (category == "Reel") {
    eq->ChangeReel(id);
  } else if (category == "Line") {
    eq->ChangeLine(id);
  } else if (category == "Float") {
    eq->ChangeFloat(id);
  } else if (category == "Hook") {
    eq->ChangeHook(id);
  } else if (category == "Bait") {
    eq->ChangeBait(id);
  } else {
    // Boats, sonars and groundbait end here, before the buttons are refreshed.
    return false;
  }
  RefreshItemButtons();
  return true;
}

// Called on each drag step of a boat, and leaves `current_boat_cursor` as the result: set means
// the boat can go there. A hit 10.5 away is beyond the reach of 10 and leaves the cursor where it
// was, while water at 9 moves it or creates it.
void EquipmentDrawer::PlaceBoatCursor(bool haveHit, const RaycastHit& hit) {
  ActiveEqupment* eq = activeEqupment.get();
  Camera* cam = Camera::main();
  if (!eq || !eq->isSetingBoatPosition || !haveHit || !cam) return;
  // As the boat placement itself: out of reach nothing changes, over land the cursor goes.
  if (Vec3::Distance(cam->transform().position(), hit.point) > kBoatReach) return;
  GameObject* target = hit.gameObject();
  Vec3 at = hit.point;
  if (target->CompareTag("BoatPlace")) {
    at = target->transform.position();  // a marked place takes the boat whole
  } else if (!target->CompareTag(FishingTags::Water)) {
    if (eq->current_boat_cursor) engine().Destroy(eq->current_boat_cursor.get());
    // The reference is emptied at once because DragHandeler reads it right after this call to
    // choose the colour of the glow.
    eq->current_boat_cursor = nullptr;
    return;
  }
  if (eq->current_boat_cursor) eq->current_boat_cursor->transform.SetPosition(at);
  else if (engine().HasTemplate(eq->boatCursorTemplate))
    eq->current_boat_cursor = engine().Instantiate(eq->boatCursorTemplate, nullptr, at, Quat::identity());
}

// ------------------------------------------------------------------ closing

void EquipmentDrawer::ClosePanels(bool ropeAndColliders) {
  FindReferences();
  // The listed category is copied because the field is reset at the end, while the reel look below
  // still depends on it.
  const std::string listed = currentItemTypeInDownPanel;
  // Both delayed calls are dropped first, so neither can refill or reopen a panel after the drawer
  // has closed.
  CancelInvoke("SlideInList");
  CancelInvoke("SlideInInfo");
  downPanelView = infoPanelView = false;
  SetPanel(downPanel.get(), false);
  SetPanel(infoPanel.get(), false);
  // Both sides return at once without the usual block, so the next SidePanels pass may hide them
  // again if the angler is busy.
  leftPanelView = rightPanelView = true;
  SetPanel(leftPanel.get(), true);
  SetPanel(rightPanel.get(), true);
  if (ropeAndColliders) {
    if (groundbaits) groundbaits->DestroyGroundbaitCurrsor();
    DropTargetsOff();
    // Puts the line back from the thickness that LookAtTackle gave it for the close view.
    if (fishingScript) fishingScript->RestartRopeDiameter();
  }
  // The float and lure fall back in both cases: left frozen in front of the camera they
  // would hang there until the drawer opened again.
  FreeRopeEnds();
  if (listed == "Reel" || listed == "Line") SetLookOnReel(false);
  if (baitObject) baitObject->SetActive(true);
  if (fishingScript) fishingScript->ShowHideJoystick(true);
  EquipmentBtControl::SetNormalButtonImg(engine(), "x");
  if (ChangePoint) ChangePoint->transform.localPosition = startChoosePointPosition;
  // "x" matches no category, so nothing counts as listed until the next opening.
  currentItemTypeInDownPanel = "x";
}

void EquipmentDrawer::DownPanelClose() { ClosePanels(true); }

void EquipmentDrawer::RestartAnimPanel() {
  ++restartAnimCount;
  // Passing false leaves the groundbait cursor, the drop volumes and the line thickness as they
  // are; the panels and the rest of the scene are reset as in a normal close.
  ClosePanels(false);
}

void EquipmentDrawer::HideInfoPanel() {
  // Clearing the flag also disarms a waiting "SlideInInfo", which returns when it finds it false.
  // It also lets a press on the same item open the panel again with a fresh icon.
  infoPanelView = false;
  SetPanel(infoPanel.get(), false);
}

void EquipmentDrawer::HideAllPanels() {
  infoPanelView = false;
  leftPanelView = rightPanelView = false;
  for (GameObject* p : {downPanel.get(), infoPanel.get(), leftPanel.get(), rightPanel.get()}) SetPanel(p, false);
}

void EquipmentDrawer::ShowSidePanels() {
  // Nothing is blocked here, so SidePanels can take the panels away on its next pass if the angler
  // is not idle.
  leftPanelView = rightPanelView = true;
  SetPanel(leftPanel.get(), true);
  SetPanel(rightPanel.get(), true);
}
