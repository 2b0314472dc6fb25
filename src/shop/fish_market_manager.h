// The fish market screen: the keepnet's fish in a list along the bottom, the chosen fish
// turning in a two-slot preview that slides the old fish out and the new one in, and the
// info panel that sells it. Arrows, swipes and the list's buttons step through the fish;
// the whole keepnet can be sold at once after a confirmation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/animator.h"
#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class BtFishConfig;
class InfoPanelMarket;
class ListView;

class MarketManagerScript : public Behaviour {
 public:
  Ref<GameObject> viewFishContainerOne, viewFishContainerTwo;  // the two preview slots
  int currentFishContainer = 1;                                // the slot holding the current fish
  Ref<GameObject> currentFishInContainerOne, currentFishInContainerTwo;
  std::string selectFish;  // model of the fish shown
  bool moveContainerOne = false, moveContainerTwo = false;
  bool leftToward = false, leftTowardOne = false, leftTowardTwo = false;
  int playerFishsCount = 0;  // fish in the keepnet when the list was last built
  std::string fishButtonTemplate = "BtFishConfig";
  Ref<GameObject> downPanel;         // the list panel, animated by "View"
  Ref<GameObject> downScrollpanel;   // the list's content (with a ListView, rows for what is in view)
  Ref<InfoPanelMarket> infoPanelMarket;  // animated by "View"
  Ref<GameObject> infoText;          // shown while the keepnet is empty
  static int currentIndex;           // keepnet position of the fish shown

  // ---- selling everything
  Ref<GameObject> sellAllPanel;  // the confirmation
  Ref<Text> sellAllPanelText;    // "sell N fish for X?"
  Ref<Button> sellAllButton;
  Ref<Text> totalCountText, totalWeightText, totalValueText;  // the keepnet's totals
  Ref<GameObject> stepControls;  // the arrows, shown while there is more than one fish

  // ---- settings
  // Preview models are templates named by this prefix and the species' ShopModel.
  std::string modelTemplatePrefix = "Market_";
  float turnSpeed = 40;     // degrees per second
  float slideSpeed = 4.5f;  // units per second
  float slotOffset = 2.5f;  // where a slot waits, left or right of the middle
  float slotDepth = 0.8f;
  float infoDelay = 0.4f;   // from choosing a fish to filling the info panel

  void Start() override;
  void Update() override;
  void LateUpdate() override { RefreshTotals(); }

  // ---- bound to the screen's controls
  void BackButton();
  void ClickInButtonOnScroll(int position);
  void LeftFishLoad();
  void RightFishLoad();
  void InfoPanelLoad(int position);
  static float Map(float a, float b, float c, float d, float v);
  // Opens the confirmation with the keepnet's value (nothing with an empty keepnet).
  void SellAllButton();
  // Sells every fish in one credit; returns the coins paid (0 when nothing was sold).
  int32_t ConfirmSellAll();
  void CancelSellAll();

  // Rebuilds the list from the keepnet.
  void LoadDownPanel();
  // Rebuilds the list unless the keepnet is empty.
  void ResetDownPanel();
  // What selling the whole keepnet pays now.
  int64_t KeepnetValue() const;
  // The fish buttons of the list now (with a list view on the content: those in view).
  std::vector<BtFishConfig*> FishButtons() const;
  // The model copy in the current slot (nullptr when none).
  GameObject* CurrentModel() const;

 private:
  static void SetView(GameObject* panel, bool view);
  void PreviewFish(int position);
  void ShowEmpty();
  void RefreshTotals();
  void ClearButtons();
  ListView* Rows() const;
  void BindButton(BtFishConfig& bt, int i) const;
  void MoveSlot(int slot, float dt);
  std::vector<Ref<BtFishConfig>> buttons_;
};
