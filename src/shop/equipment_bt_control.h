// A button of the fishing scene's side panels: one category of equipment ("Rod" ... "Bait"
// on the left, "Boat", "Sonar", "Groundbait" on the right). It opens the drawer's list of that
// category, is unavailable when the category makes no sense now (float and hook with a
// spinning lure; boats, sonars and groundbait the player does not own) and shows itself
// selected while its category is listed.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

class ActiveEqupment;

class EquipmentBtControl : public Behaviour {
 public:
  std::string nameButton;  // the category tag
  Ref<GameObject> selectedMark;  // shown while its category is listed
  Ref<Image> itemIcon;     // the category's picture
  Ref<Image> image;        // the button's face
  Ref<Button> button;
  // A see-through cover over the greyed button: a tap on it says why the button is out of use.
  Ref<GameObject> unavailableTap;

  // The text key of the notice a tap on the greyed button shows.
  static std::string UnavailableNoticeKey(const std::string& category);
  // Shows that notice (called by the cover).
  void TellUnavailable() const;

  // Float and hook follow the bait: unavailable with a spinning lure.
  void ChangeInteractableButtonWhenChangeBait();
  // Whether the category can be opened now.
  bool Available() const;
  // This category's button selected, every other one normal.
  static void SetSelectedButtonImg(Engine& engine, const std::string& category);
  // One category's button back to normal ("x" for all of them).
  static void SetNormalButtonImg(Engine& engine, const std::string& category);

  void Start() override;
  void Update() override;

 private:
  void ShowSelected(bool on);
  void SetAvailable(bool on);
  ActiveEqupment* Equipment() const;  // looked up once, again if it went
  mutable Ref<ActiveEqupment> equipment_;
  bool selected_ = false;
};
