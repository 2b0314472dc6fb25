/*
 * Builds the name-change window and its opener on the player card, then hands the window, its
 * field and its error line to PlayerPanel. From there the panel is in charge: the tap handlers
 * only call its OpenChangeName, CloseChangeName and ChangeName, and nothing here checks or sends
 * the name. FocusFrame is the one part with logic of its own, turning the gold frame on while the
 * field has focus.
 */
#include "scenes/change_name_panel.h"

#include "platform/engine.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"
#include "scenes/menu_widgets.h"
#include "shell/player_panel.h"

using namespace MenuWidgets;

namespace {

// Shows a frame round the field while it takes the keyboard.
class FocusFrame : public Behaviour {
 public:
  Ref<InputField> field;
  Ref<GameObject> frame;
  // Asks the field each frame and calls SetActive only when the answer differs from the frame's
  // state. A missing field counts as not focused, so the frame then hides.
  void Update() override {
    bool on = field && field->isFocused();
    if (frame && frame->activeSelf() != on) frame->SetActive(on);
  }
};

}  // namespace

void BuildChangeNamePanel(Engine& e, PlayerPanel* panel, Transform* card) {
  // The whole name row opens the window; the pencil says so.
  GameObject* row = Node(e, "NameButton", card, RectPose::Stretch({0, 1}, {1, 1}, {140, -64}, {8, 6}));
  auto* hit = row->AddComponent<Image>();
  hit->color = Color{1, 1, 1, 0};  // takes the tap, draws nothing
  auto* open = row->AddComponent<Button>();
  open->targetGraphic = hit;
  // The handlers capture panel as a plain pointer, so the panel has to outlive these buttons.
  open->onClick.AddListener([panel] { panel->OpenChangeName(); });
  Picture(e, "Pencil", &row->transform, RectPose::At({1, 0.5f}, {1, 0.5f}, {-6, 0}, {40, 40}), "pencil");

  GameObject* canvas = CreateCanvas(e, "ChangeNameCanvas", 30);
  OrientCanvas(canvas);
  GameObject* cover = Node(e, "ChangeName", &canvas->transform, RectPose::Stretch({0, 0}, {1, 1}));
  cover->AddComponent<Image>()->color = Color{0.02f, 0.03f, 0.06f, 0.7f};  // blocks the menu underneath
  Image* box = Panel(e, "Box", &cover->transform, RectPose::At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {600, 340}),
                     DarkPanel(24));
  Transform* b = &box->gameObject()->transform;
  Label(e, "Title", b, RectPose::Stretch({0, 1}, {1, 1}, {30, -76}, {30, 20}), "CHANGE_NAME", 34,
        TextAnchor::MiddleCenter, true, true, Palette::gold);

  Image* fieldBg = Panel(e, "NameField", b, RectPose::At({0.5f, 1}, {0.5f, 1}, {0, -96}, {520, 76}),
                         ButtonStyle({0.93f, 0.96f, 1, 1}, {0.82f, 0.88f, 0.95f, 1}, 14));
  Transform* f = &fieldBg->gameObject()->transform;
  auto* field = fieldBg->gameObject()->AddComponent<InputField>();
  field->targetGraphic = fieldBg;
  field->characterLimit = kPlayerNameMaxChars;
  const Color ink{0.08f, 0.16f, 0.28f, 1};
  Text* typed = Label(e, "Text", f, RectPose::Stretch({0, 0}, {1, 1}, {22, 6}, {22, 6}), "", 32, TextAnchor::MiddleLeft,
                      false, true, ink);
  // Without this the text would take the tap meant for the field under it.
  typed->raycastTarget = false;
  field->textComponent = typed;
  Text* hint = Label(e, "Placeholder", f, RectPose::Stretch({0, 0}, {1, 1}, {22, 6}, {22, 6}), "CHANGE_NAME_HINT", 28,
                     TextAnchor::MiddleLeft, true, false, Color{0.35f, 0.42f, 0.52f, 1});
  hint->raycastTarget = false;
  field->placeholder = hint;
  // The negative insets push the frame 4 units out past the field on each side.
  Image* frame = Panel(e, "Focus", f, RectPose::Stretch({0, 0}, {1, 1}, {-4, -4}, {-4, -4}),
                       UiArt::PanelStyle{{0, 0, 0, 0}, {0, 0, 0, 0}, Palette::gold, 17, 3, 0});
  frame->raycastTarget = false;
  auto* focus = fieldBg->gameObject()->AddComponent<FocusFrame>();
  focus->field = field;
  focus->frame = frame->gameObject();

  Text* error = Label(e, "Error", b, RectPose::Stretch({0, 1}, {1, 1}, {30, -222}, {30, 180}), "", 24,
                      TextAnchor::MiddleCenter, false, false, Color{1.0f, 0.55f, 0.45f, 1});
  error->gameObject()->SetActive(false);

  MakeButton(e, "Cancel", b, RectPose::At({0.5f, 0}, {0.5f, 0}, {-135, 20}, {240, 80}), GreyButton(), "CANCEL", true, 28,
             [panel] { panel->CloseChangeName(); });
  MakeButton(e, "OK", b, RectPose::At({0.5f, 0}, {0.5f, 0}, {135, 20}, {240, 80}), GreenButton(), "OK", true, 28,
             [panel] { panel->ChangeName(); });
  // Hides the cover with all it holds; the canvas itself stays active.
  cover->SetActive(false);

  panel->changeNamePanel = cover;
  panel->changeNameField = field;
  panel->changeNameErrorText = error;
}
