// Pointer events: the topmost raycast target receives them, drags stay with the widget
// they began on, several pointers act at once, and untaken pointers belong to the 3D view.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/device.h"
#include "platform/ui.h"
#include "platform/ui_widgets.h"

namespace {

// Writes down every event it receives.
class Recorder : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
 public:
  std::vector<std::string> log;
  std::vector<Vec2> dragPositions;
  std::vector<int> ids;
  bool useDown = false;
  void Note(const char* what, PointerEventData& e) {
    log.push_back(what);
    ids.push_back(e.pointerId);
  }
  void OnPointerDown(PointerEventData& e) override {
    Note("down", e);
    if (useDown) e.Use();
  }
  void OnPointerUp(PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
  void OnDrag(PointerEventData& e) override {
    Note("drag", e);
    dragPositions.push_back(e.position);
  }
  void OnEndDrag(PointerEventData& e) override { Note("end", e); }
  void OnDrop(PointerEventData& e) override { Note("drop", e); }
};

struct EventsFixture : ::testing::Test {
  Engine engine;
  GameObject* canvasGo = nullptr;
  EventSystem* events = nullptr;

  void SetUp() override {
    Camera::SetScreenSize(1280, 720);
    canvasGo = CreateCanvas(engine);
    events = &engine.System<EventSystem>();
  }

  // A widget with an image at the given screen rectangle (canvas scale is 1).
  GameObject* Box(const std::string& name, Rect r, Transform* parent = nullptr) {
    GameObject* go = CreateUiObject(engine, name, parent ? parent : &canvasGo->transform);
    auto* rt = go->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->sizeDelta = {r.width, r.height};
    Vec2 parentOrigin;
    if (parent) {
      Rect pr = parent->gameObject()->GetComponent<RectTransform>()->screenRect();
      parentOrigin = {pr.x, pr.y};
    }
    rt->SetAnchoredPosition({r.x - parentOrigin.x, r.y - parentOrigin.y});
    go->AddComponent<Image>();
    return go;
  }
  void Step() { engine.Frame(1.0f / 30.0f); }
};

std::string Join(const std::vector<std::string>& v) {
  std::string s;
  for (auto& x : v) s += (s.empty() ? "" : " ") + x;
  return s;
}

}  // namespace

TEST_F(EventsFixture, DragStaysWithItsWidgetToTheEnd) {
  auto* a = Box("A", {100, 100, 100, 100})->AddComponent<Recorder>();
  auto* b = Box("B", {400, 100, 100, 100})->AddComponent<Recorder>();
  events->PointerDown(0, {150, 150});
  Step();
  EXPECT_EQ(Join(a->log), "down");
  // Below the threshold: no drag yet.
  events->PointerMove(0, {155, 150});
  Step();
  EXPECT_EQ(Join(a->log), "down");
  events->PointerMove(0, {300, 150});  // off A
  Step();
  events->PointerMove(0, {450, 150});  // over B
  Step();
  events->PointerUp(0, {460, 160});
  Step();
  EXPECT_EQ(Join(a->log), "down begin drag drag drag up end");
  ASSERT_EQ(a->dragPositions.size(), 3u);
  EXPECT_EQ(a->dragPositions.back(), Vec2(460, 160));
  // B saw only the drop: released over it, the drag was A's.
  EXPECT_EQ(Join(b->log), "drop");
  // Released away from where it went down: no click.
  EXPECT_EQ(std::count(a->log.begin(), a->log.end(), "click"), 0);

  // A tap is down, up, click; a handler may mark the event used.
  a->log.clear();
  a->useDown = true;
  events->PointerDown(0, {120, 120});
  events->PointerUp(0, {121, 121});
  Step();
  EXPECT_EQ(Join(a->log), "down up click");
}

TEST_F(EventsFixture, TwoPointersHeldOnTwoWidgets) {
  auto* stick = Box("Joystick", {0, 0, 200, 200})->AddComponent<Recorder>();
  auto* wheel = Box("Wheel", {1000, 0, 200, 200})->AddComponent<Recorder>();
  events->PointerDown(0, {100, 100});
  events->PointerDown(1, {1100, 100});
  Step();
  events->PointerMove(0, {150, 100});
  events->PointerMove(1, {1100, 160});
  Step();
  EXPECT_TRUE(events->GetPointer(0)->held);
  EXPECT_TRUE(events->GetPointer(1)->held);
  events->PointerUp(1, {1100, 160});
  events->PointerMove(0, {180, 100});
  Step();
  events->PointerUp(0, {180, 100});
  Step();
  // Each released over itself: its own click and drop close the drag.
  EXPECT_EQ(Join(stick->log), "down begin drag drag up click drop end");
  EXPECT_EQ(Join(wheel->log), "down begin drag up click drop end");
  for (int id : stick->ids) EXPECT_EQ(id, 0);
  for (int id : wheel->ids) EXPECT_EQ(id, 1);
  EXPECT_EQ(stick->dragPositions.back(), Vec2(180, 100));
  EXPECT_EQ(wheel->dragPositions.back(), Vec2(1100, 160));
}

TEST_F(EventsFixture, TopmostTargetTakesTheEvent) {
  GameObject* back = Box("Back", {0, 0, 400, 400});
  auto* backRec = back->AddComponent<Recorder>();
  GameObject* front = Box("Front", {100, 100, 100, 100});
  auto* frontRec = front->AddComponent<Recorder>();
  // Events bubble to the nearest parent with a handler.
  GameObject* label = Box("Label", {100, 100, 50, 50}, &front->transform);
  ASSERT_EQ(label->GetComponent<RectTransform>()->screenRect().x, 100);
  auto tap = [&](Vec2 p) {
    events->PointerDown(0, p);
    events->PointerUp(0, p);
    Step();
  };
  tap({120, 120});
  EXPECT_EQ(Join(frontRec->log), "down up click");
  EXPECT_TRUE(backRec->log.empty());

  // Drawn first now: the back panel covers it.
  frontRec->log.clear();
  front->transform.SetAsFirstSibling();
  tap({120, 120});
  EXPECT_TRUE(frontRec->log.empty());
  EXPECT_EQ(Join(backRec->log), "down up click");

  // A graphic that is no raycast target lets the pointer through; a group can too.
  backRec->log.clear();
  back->GetComponent<Image>()->raycastTarget = false;
  tap({120, 120});
  EXPECT_EQ(Join(frontRec->log), "down up click");
  frontRec->log.clear();
  front->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  tap({120, 120});
  EXPECT_TRUE(frontRec->log.empty());
  EXPECT_TRUE(backRec->log.empty());

  // A canvas sorted higher wins over everything in a lower one.
  GameObject* top = CreateCanvas(engine, "Overlay", 10);
  GameObject* cover = CreateUiObject(engine, "Cover", &top->transform);
  cover->GetComponent<RectTransform>()->StretchToParent();
  cover->AddComponent<Image>();
  auto* coverRec = cover->AddComponent<Recorder>();
  back->GetComponent<Image>()->raycastTarget = true;
  tap({50, 50});
  EXPECT_EQ(Join(coverRec->log), "down up click");
  EXPECT_TRUE(backRec->log.empty());
}

TEST_F(EventsFixture, ButtonClicksOnlyWhenInteractable) {
  GameObject* go = Box("Button", {100, 100, 200, 80});
  auto* button = go->AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  auto tap = [&] {
    events->PointerDown(0, {150, 130});
    Step();
    events->PointerUp(0, {150, 130});
    Step();
  };
  tap();
  EXPECT_EQ(clicks, 1);

  button->interactable = false;
  tap();
  EXPECT_EQ(clicks, 1);
  Step();
  EXPECT_EQ(go->GetComponent<Image>()->stateTint, button->colors.disabledColor);
  // Even switched off, it still covers what lies behind it.
  EXPECT_TRUE(events->IsPointerOverGameObject(0));

  button->interactable = true;
  auto* group = go->AddComponent<CanvasGroup>();
  group->interactable = false;
  tap();
  EXPECT_EQ(clicks, 1);
  group->interactable = true;

  // Pressed look while held; pressing and sliding off then releasing is no click.
  events->PointerDown(0, {150, 130});
  Step();
  EXPECT_EQ(go->GetComponent<Image>()->stateTint, button->colors.pressedColor);
  events->PointerMove(0, {600, 600});
  events->PointerUp(0, {600, 600});
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(go->GetComponent<Image>()->stateTint, button->colors.normalColor);
  tap();
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventsFixture, UntakenPointersGoToTheSceneView) {
  Box("Panel", {0, 0, 300, 720});
  PointerState p;
  EXPECT_FALSE(events->GetScenePointer(p));

  // A finger on the panel and one on the 3D view at once.
  events->PointerDown(0, {100, 100});
  events->PointerDown(1, {800, 400});
  Step();
  EXPECT_TRUE(events->IsPointerOverGameObject(0));
  EXPECT_FALSE(events->IsPointerOverGameObject(1));
  ASSERT_TRUE(events->GetScenePointer(p));
  EXPECT_EQ(p.id, 1);
  EXPECT_TRUE(p.held && p.pressedThisFrame);
  EXPECT_EQ(p.position, Vec2(800, 400));

  // A finger that went down on the 3D view stays the view's even over the panel.
  events->PointerMove(1, {200, 300});
  Step();
  ASSERT_TRUE(events->GetScenePointer(p));
  EXPECT_EQ(p.position, Vec2(200, 300));
  EXPECT_FALSE(p.pressedThisFrame);

  events->PointerUp(1, {200, 300});
  Step();
  ASSERT_TRUE(events->GetScenePointer(p));
  EXPECT_TRUE(p.releasedThisFrame);
  EXPECT_FALSE(p.held);
  Step();
  EXPECT_EQ(events->ScenePointers().size(), 0u);

  // The mouse hovering over the view: position known, not held.
  events->PointerUp(0, {100, 100});
  Step();
  events->PointerMove(0, {900, 500});
  Step();
  ASSERT_TRUE(events->GetScenePointer(p));
  EXPECT_FALSE(p.held);
  EXPECT_EQ(p.position, Vec2(900, 500));
  EXPECT_FALSE(events->IsPointerOverGameObject(0));
}

TEST_F(EventsFixture, SliderFollowsThePointer) {
  GameObject* go = Box("Slider", {100, 100, 200, 20});
  auto* slider = go->AddComponent<Slider>();
  GameObject* fill = CreateUiObject(engine, "Fill", &go->transform);
  slider->fillRect = fill->GetComponent<RectTransform>();
  fill->GetComponent<RectTransform>()->sizeDelta = {0, 0};
  std::vector<float> seen;
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  events->PointerDown(0, {160, 110});
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 3);  // 0.3 of 10
  events->PointerMove(0, {1000, 110});  // beyond the end
  events->PointerUp(0, {1000, 110});
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 10);
  EXPECT_EQ(seen, (std::vector<float>{3, 10}));
  EXPECT_NEAR(fill->GetComponent<RectTransform>()->screenRect().width, 200, 1e-3);
  slider->SetValueWithoutNotify(-4);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(seen.size(), 2u);
  Step();
  EXPECT_NEAR(fill->GetComponent<RectTransform>()->screenRect().width, 0, 1e-3);
}

TEST_F(EventsFixture, InputFieldTakesTypedText) {
  GameObject* go = Box("Name", {100, 100, 300, 40});
  auto* field = go->AddComponent<InputField>();
  GameObject* textGo = CreateUiObject(engine, "Text", &go->transform);
  field->textComponent = textGo->AddComponent<Text>();
  field->characterLimit = 6;
  std::string ended;
  field->onEndEdit.AddListener([&](const std::string& s) { ended = s; });

  events->TypeText("ignored");  // nothing focused yet
  events->PointerDown(0, {150, 120});
  events->PointerUp(0, {150, 120});
  Step();
  EXPECT_TRUE(field->isFocused());
  events->TypeText("Łukasz");
  events->TypeText("Kowalski");
  events->KeyPress(UiKey::Backspace);
  Step();
  EXPECT_EQ(field->text(), "Łukas");
  EXPECT_EQ(field->textComponent->text, "Łukas");
  // A tap elsewhere ends the edit.
  events->PointerDown(0, {900, 600});
  events->PointerUp(0, {900, 600});
  Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, "Łukas");

  field->contentType = InputContentType::IntegerNumber;
  field->SetText("-12a3.5");
  EXPECT_EQ(field->text(), "-1235");
}

namespace {

// A device that writes down what its keyboard is asked to do.
class KeyboardDevice : public Device {
 public:
  std::vector<std::string> log;

 protected:
  void ShowTextKeyboard(const std::string& text, int limit) override {
    log.push_back("show " + text + " " + std::to_string(limit));
  }
  void ReplaceTextKeyboardText(const std::string& text) override { log.push_back("set " + text); }
  void HideTextKeyboard() override { log.push_back("hide"); }
};

struct KeyboardFixture : EventsFixture {
  KeyboardDevice* device = nullptr;
  void SetUp() override {
    EventsFixture::SetUp();
    auto d = std::make_unique<KeyboardDevice>();
    device = d.get();
    engine.SetDevice(std::move(d));
  }
  // Ends the edit while the listeners' log still exists.
  void TearDown() override { events->SetSelectedGameObject(nullptr); }
  InputField* Field(const std::string& name, Rect r, Transform* parent = nullptr) {
    auto* f = Box(name, r, parent)->AddComponent<InputField>();
    f->onEndEdit.AddListener([this, name](const std::string& s) { ended.push_back(name + ":" + s); });
    return f;
  }
  void Tap(Vec2 p) {
    events->PointerDown(0, p);
    events->PointerUp(0, p);
    Step();
  }
  std::vector<std::string> ended;
};

}  // namespace

TEST_F(KeyboardFixture, KeyboardOpensWithTheFocusAndClosesWhenTheEditEnds) {
  GameObject* window = Box("Window", {0, 0, 1280, 720});
  window->GetComponent<Image>()->raycastTarget = false;
  InputField* a = Field("A", {100, 100, 300, 40}, &window->transform);
  a->characterLimit = 12;
  a->SetText("Jan");
  InputField* b = Field("B", {100, 300, 300, 40}, &window->transform);
  b->SetText("Ola");

  Tap({150, 120});
  EXPECT_EQ(Join(device->log), "show Jan 12");
  EXPECT_TRUE(device->textKeyboardOpen());
  // Tapping the field it is editing keeps the one keyboard.
  Tap({160, 120});
  EXPECT_EQ(device->textKeyboardOpenCount(), 1);

  // Straight to another field: the first closes before the second opens.
  Tap({150, 320});
  EXPECT_EQ(Join(device->log), "show Jan 12 hide show Ola 0");
  EXPECT_EQ(Join(ended), "A:Jan");

  // Each way of ending an edit closes the keyboard and ends the edit once.
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  const Case cases[] = {
      {"Enter", [&] { events->KeyPress(UiKey::Enter); }},
      {"keyboard put away", [&] { events->KeyboardClosed(); }},
      {"tap elsewhere", [&] { Tap({900, 600}); }},
      {"window closed", [&] { window->SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window->SetActive(true);
    b->ActivateInputField();  // as a window that opens on its field does
    ASSERT_TRUE(device->textKeyboardOpen());
    device->log.clear();
    ended.clear();
    c.end();
    Step();
    Step();
    EXPECT_FALSE(b->isFocused());
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(device->textKeyboardOpen());
    EXPECT_EQ(Join(device->log), "hide");
    EXPECT_EQ(Join(ended), "B:Ola");
  }

  // The field destroyed mid-edit (the scene changes) takes its keyboard with it.
  window->SetActive(true);
  a->ActivateInputField();
  ASSERT_TRUE(device->textKeyboardOpen());
  Destroy(window);
  Step();
  EXPECT_FALSE(device->textKeyboardOpen());

  // A read-only field takes the focus but asks for no keyboard.
  InputField* shown = Field("Shown", {100, 500, 300, 40});
  shown->readOnly = true;
  device->log.clear();
  Tap({150, 520});
  EXPECT_TRUE(shown->isFocused());
  EXPECT_TRUE(device->log.empty());
}

TEST_F(KeyboardFixture, KeyboardTextReplacesTheFieldsTextThroughItsFilter) {
  InputField* field = Field("Name", {100, 100, 300, 40});
  field->characterLimit = 6;
  field->contentType = InputContentType::Name;
  std::vector<std::string> changes;
  field->onValueChanged.AddListener([&](const std::string& s) { changes.push_back(s); });

  events->KeyboardText("lost");  // nothing is being edited
  Step();
  EXPECT_EQ(field->text(), "");
  Tap({150, 120});

  // What the keyboard holds, what the field keeps, and whether the keyboard is told.
  struct Case {
    const char* typed;
    const char* kept;
    bool writtenBack;
  };
  const Case cases[] = {
      {"J", "J", false},
      {"Jó", "Jó", false},             // composed letters arrive as a new whole text
      {"Józef", "Józef", false},
      {"Jzef", "Jzef", false},         // a deletion inside the word
      {"Jzef7", "Jzef", true},         // refused by the name filter
      {"Łukasz Nowak", "Łukasz", true},  // pasted past the limit
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    device->log.clear();
    events->KeyboardText(c.typed);
    Step();
    EXPECT_EQ(field->text(), c.kept);
    EXPECT_EQ(device->log.empty() ? "" : device->log.back(), c.writtenBack ? std::string("set ") + c.kept : "");
  }

  // Several edits before a frame: only the newest text counts, heard once.
  changes.clear();
  events->KeyboardText("A");
  events->KeyboardText("An");
  events->KeyboardText("Ann");
  Step();
  EXPECT_EQ(Join(changes), "Ann");

  // Desk keys still type into the same field, and Enter ends the edit with that text.
  events->TypeText("a");
  events->KeyPress(UiKey::Enter);
  Step();
  EXPECT_EQ(Join(ended), "Name:Anna");
  EXPECT_FALSE(device->textKeyboardOpen());
}

TEST_F(KeyboardFixture, TapOnAFieldIsKnownBeforeTheFrameTakesIt) {
  InputField* field = Field("Name", {100, 100, 300, 40});
  Box("Label", {200, 100, 100, 40}, &field->transform());  // lies over the field, takes its taps
  Box("Other", {100, 300, 300, 40})->AddComponent<Button>();
  InputField* locked = Field("Locked", {500, 100, 300, 40});
  locked->interactable = false;
  InputField* shown = Field("Shown", {500, 300, 300, 40});
  shown->readOnly = true;
  Step();  // lay out

  struct Case {
    const char* name;
    Vec2 press, release;
    InputField* found;
  };
  const Case cases[] = {
      {"tap on the field", {150, 120}, {155, 118}, field},
      {"tap on the field's label", {250, 120}, {250, 120}, field},
      {"slid onto the field", {150, 320}, {150, 120}, nullptr},
      {"slid off the field", {150, 120}, {150, 320}, nullptr},
      {"tap on a button", {150, 320}, {150, 320}, nullptr},
      {"tap on nothing", {1000, 600}, {1000, 600}, nullptr},
      {"not interactable", {550, 120}, {550, 120}, nullptr},
      {"read only", {550, 320}, {550, 320}, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(InputField::TappedAt(engine, c.press, c.release), c.found) << c.name;
}
