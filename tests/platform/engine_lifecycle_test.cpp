// The frame loop and component lifecycle that game code relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace {

// Drives an engine by hand, one frame of chosen length at a time, and checks which callbacks ran,
// in what order and on which clock. Recorder components append "id:callback" lines through this
// global pointer, which the fixture aims at its own vector for the length of a test, while Counter
// components just count their steps and updates. Tests build objects, run frames, often clear the
// log to drop the setup noise, then act and compare the log or the counters. Frame lengths are
// mostly 0.02 s, the length of one fixed step, so times turn into frame counts by simple division.
std::vector<std::string>* gLog = nullptr;

// The id is set after AddComponent returns. Outside a build an active object wakes inside that
// call, so its Awake and OnEnable lines carry an empty id. Tests that compare those lines add the
// component during a build or on an inactive object.
struct Recorder : Behaviour {
  std::string id;
  // Off by default, so tests about waking and dying can compare the whole log without a line for
  // every frame.
  bool logFrames = false;
  void Note(const std::string& what) {
    // The pointer is null once TearDown has run, and callbacks fired while the engine is destroyed
    // then write nothing.
    if (gLog) gLog->push_back(id + ":" + what);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (logFrames) Note("FixedUpdate");
  }
  void Update() override {
    if (logFrames) Note("Update");
  }
  void LateUpdate() override {
    if (logFrames) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
};

struct Counter : Behaviour {
  int fixed = 0, updates = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
};

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  // Runs before the fixture's members are destroyed, which cuts the log off before the engine goes
  // away.
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> log;
  Engine engine;
};

TEST_F(EngineTest, LifecycleOrderWithinAFrame) {
  // The build holds back Awake, so both ids are set before the first line is logged.
  engine.BeginBuild();
  for (const char* id : {"a", "b"}) {
    auto* r = engine.CreateGameObject(id)->AddComponent<Recorder>();
    r->id = id;
    r->logFrames = true;
  }
  engine.EndBuild();
  engine.Frame(0.02f);
  std::vector<std::string> expected = {
      "a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable",          // when the build ends
      "a:Start", "b:Start",                                      // before any step or update
      "a:FixedUpdate", "b:FixedUpdate",                          // one 0.02 s step
      "a:Update", "b:Update", "a:LateUpdate", "b:LateUpdate"};  // every Update before any LateUpdate
  EXPECT_EQ(log, expected);
}

TEST_F(EngineTest, AwakeWaitsForTheBuildSoFieldsAreSet) {
  struct Reader : Behaviour {
    // Starting at -1 tells "Awake did not run" apart from "Awake saw the default 0".
    int value = 0, seenInAwake = -1;
    void Awake() override { seenInAwake = value; }
  };
  engine.BeginBuild();
  auto* r = engine.CreateGameObject("x")->AddComponent<Reader>();
  r->value = 7;
  engine.EndBuild();
  EXPECT_EQ(r->seenInAwake, 7);
  // Outside a build, Awake runs at once.
  auto* now = engine.CreateGameObject("y")->AddComponent<Reader>();
  // Awake already ran inside AddComponent, so it could only see the default.
  EXPECT_EQ(now->seenInAwake, 0);
}

TEST_F(EngineTest, FixedStepsFollowScaledTime) {
  struct Case {
    float frame;
    float scale;
    int frames;
    int expectedSteps;
  };
  const Case cases[] = {
      {0.02f, 1.0f, 10, 10},      // one step a frame
      {1.0f / 30, 1.0f, 30, 50},  // 1 s of game time
      {0.01f, 1.0f, 10, 5},       // every other frame
      {0.02f, 0.5f, 10, 5},       // slow motion halves the steps
      {0.04f, 1.0f, 5, 10},       // two steps a frame
      {0.02f, 0.0f, 50, 0},       // paused: no steps at all
      {1.0f, 1.0f, 3, 50},        // a long frame counts as at most a third of a second
  };
  for (const Case& c : cases) {
    // A new engine per case, so leftover step time and objects from the previous case cannot shift
    // the counts.
    Engine e;
    e.time().timeScale = c.scale;
    auto* counter = e.CreateGameObject("c")->AddComponent<Counter>();
    for (int i = 0; i < c.frames; ++i) e.Frame(c.frame);
    // In the last case three frames of 1 s count as 1/3 s each, which makes 1 s of game time, or
    // 50 steps of 0.02 s.
    EXPECT_EQ(counter->fixed, c.expectedSteps) << "frame " << c.frame << " scale " << c.scale;
    // Update follows frames and not steps: the paused case still gets 50 updates with no step at
    // all.
    EXPECT_EQ(counter->updates, c.frames);
  }
}

TEST_F(EngineTest, TimeClocks) {
  engine.time().timeScale = 0.5f;
  // The same call answers differently by phase: the fixed step of 0.02 s inside FixedUpdate, and
  // the scaled frame, 0.1 * 0.5 = 0.05 s, inside Update.
  struct Probe : Behaviour {
    float fixedDt = 0, frameDt = 0;
    void FixedUpdate() override { fixedDt = Time::deltaTime(); }
    void Update() override { frameDt = Time::deltaTime(); }
  };
  auto* p = engine.CreateGameObject("p")->AddComponent<Probe>();
  for (int i = 0; i < 10; ++i) engine.Frame(0.1f);
  EXPECT_FLOAT_EQ(p->fixedDt, 0.02f);
  EXPECT_FLOAT_EQ(p->frameDt, 0.05f);
  // Ten frames of 0.05 s scaled time; the unscaled clock below counts the full 0.1 s each.
  EXPECT_NEAR(engine.time().time, 0.5, 1e-6);
  EXPECT_NEAR(engine.time().unscaledTime, 1.0, 1e-6);
  EXPECT_EQ(engine.time().frameCount, 10);
}

TEST_F(EngineTest, InvokeFiresOnceAtItsTime) {
  auto* r = engine.CreateGameObject("r")->AddComponent<Recorder>();
  int fired = 0;
  double firedAt = -1;
  r->Invoke("Ping", 0.5f, [&] {
    ++fired;
    firedAt = engine.time().time;
  });
  EXPECT_TRUE(r->IsInvoking("Ping"));
  EXPECT_FALSE(r->IsInvoking("Other"));
  // 60 frames are 1.2 s, more than twice the delay, so a call that wrongly repeated would show up
  // in the count.
  for (int i = 0; i < 60; ++i) engine.Frame(0.02f);
  EXPECT_EQ(fired, 1);
  EXPECT_NEAR(firedAt, 0.5, 1e-6);
  EXPECT_FALSE(r->IsInvoking("Ping"));
}

TEST_F(EngineTest, InvokeRunsOnTheGameClock) {
  auto* r = engine.CreateGameObject("r")->AddComponent<Recorder>();
  int fired = 0;
  r->Invoke("Ping", 0.1f, [&] { ++fired; });
  engine.time().timeScale = 0.0f;
  // Two seconds of real frames pass here, but with the scale at 0 the game clock stands still and
  // the 0.1 s delay does not shrink.
  for (int i = 0; i < 100; ++i) engine.Frame(0.02f);
  EXPECT_EQ(fired, 0);
  engine.time().timeScale = 1.0f;
  // 6 * 0.02 = 0.12 s, just past the delay.
  for (int i = 0; i < 6; ++i) engine.Frame(0.02f);
  EXPECT_EQ(fired, 1);
}

TEST_F(EngineTest, CancelInvokeByNameAndAll) {
  auto* r = engine.CreateGameObject("r")->AddComponent<Recorder>();
  int a = 0, b = 0;
  r->Invoke("A", 0.1f, [&] { ++a; });
  r->Invoke("B", 0.1f, [&] { ++b; });
  r->CancelInvoke("A");
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // Reuses the counter of the cancelled call, which is still 0. The first argument after the name
  // is the delay to the first call, the second the gap between calls.
  r->InvokeRepeating("R", 0.1f, 0.1f, [&] { ++a; });
  for (int i = 0; i < 16; ++i) engine.Frame(0.02f);  // 0.32 s: at 0.1, 0.2, 0.3
  EXPECT_EQ(a, 3);
  // Without a name it cancels everything on this component, the repeating call included.
  r->CancelInvoke();
  for (int i = 0; i < 20; ++i) engine.Frame(0.02f);
  EXPECT_EQ(a, 3);
  EXPECT_FALSE(r->IsInvoking());
}

TEST_F(EngineTest, DelayedCallsAndWaitsDieWithTheirOwner) {
  GameObject* go = engine.CreateGameObject("r");
  auto* r = go->AddComponent<Recorder>();
  int fired = 0;
  r->Invoke("Ping", 0.1f, [&] { ++fired; });
  r->WaitSeconds(0.1f, [&] { ++fired; });
  bool ready = false;
  r->WaitUntil([&] { return ready; }, [&] { ++fired; });
  engine.Destroy(go);
  engine.Frame(0.02f);
  // Set only after the owner is gone, so a condition still being polled would now pass and fire.
  ready = true;
  for (int i = 0; i < 20; ++i) engine.Frame(0.02f);
  EXPECT_EQ(fired, 0);
}

TEST_F(EngineTest, WaitsOfEachKind) {
  auto* r = engine.CreateGameObject("r")->AddComponent<Recorder>();
  // -1 means the wait has not fired; otherwise each holds the number of the frame it fired in.
  int64_t secondsAt = -1, realtimeAt = -1, framesAt = -1, untilAt = -1;
  bool flag = false;
  engine.time().timeScale = 0.5f;
  r->WaitSeconds(0.1f, [&] { secondsAt = engine.time().frameCount; });          // 10 frames at half speed
  r->WaitSecondsRealtime(0.1f, [&] { realtimeAt = engine.time().frameCount; });  // 5 frames
  r->WaitFrames(3, [&] { framesAt = engine.time().frameCount; });
  r->WaitUntil([&] { return flag; }, [&] { untilAt = engine.time().frameCount; });
  for (int i = 0; i < 12; ++i) {
    // i == 7 comes before the eighth frame, and the condition is polled within that frame, so the
    // wait ends at frame count 8. The count has already gone up when waits are served.
    if (i == 7) flag = true;
    engine.Frame(0.02f);
  }
  EXPECT_EQ(secondsAt, 10);
  EXPECT_EQ(realtimeAt, 5);
  EXPECT_EQ(framesAt, 3);
  EXPECT_EQ(untilAt, 8);
}

// Deactivating the object stops its waits, while named delayed calls keep counting down on the
// game clock. Ten frames are 0.2 s, twice both delays.
TEST_F(EngineTest, WaitsStopWhenTheObjectIsDeactivatedButInvokesGoOn) {
  GameObject* go = engine.CreateGameObject("r");
  auto* r = go->AddComponent<Recorder>();
  int waited = 0, invoked = 0;
  r->WaitSeconds(0.1f, [&] { ++waited; });
  r->Invoke("Later", 0.1f, [&] { ++invoked; });
  go->SetActive(false);
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  EXPECT_EQ(waited, 0);
  EXPECT_EQ(invoked, 1);
}

TEST_F(EngineTest, DestroyTakesEffectAtTheEndOfTheFrame) {
  struct Killer : Behaviour {
    GameObject* victim = nullptr;
    bool victimStillThere = false, hiddenFromFind = false;
    void Update() override {
      // Does nothing until the test hands over a victim, and clears it afterwards, so the kill
      // happens in one known frame.
      if (!victim) return;
      Ref<GameObject> ref(victim);
      engine().Destroy(victim);
      // Destroy only marks the object. Until the frame ends the reference still holds and the
      // pointer may be read, which lets later code in the same frame finish its work.
      victimStillThere = ref && victim->IsDestroyPending();
      // Lookups by name skip a marked object at once, without waiting for the end of the frame.
      hiddenFromFind = engine().Find("victim") == nullptr;
      victim = nullptr;
    }
  };
  GameObject* victim = engine.CreateGameObject("victim");
  GameObject* child = engine.CreateGameObject("child", &victim->transform);
  auto* rec = child->AddComponent<Recorder>();
  rec->id = "child";
  Ref<GameObject> victimRef(victim);
  Ref<Recorder> recRef(rec);
  auto* k = engine.CreateGameObject("killer")->AddComponent<Killer>();
  engine.Frame(0.02f);
  // Drops the waking lines, which were logged before or during the first frame.
  log.clear();
  k->victim = victim;
  engine.Frame(0.02f);
  EXPECT_TRUE(k->victimStillThere);  // memory and references hold until the frame ends
  EXPECT_TRUE(k->hiddenFromFind);
  EXPECT_FALSE(victimRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(engine.Find("victim"), nullptr);
  EXPECT_EQ(engine.Find("child"), nullptr);
  // Destroying the parent takes the child along, and its component is disabled before it is
  // destroyed.
  EXPECT_EQ(log, (std::vector<std::string>{"child:OnDisable", "child:OnDestroy"}));
}

TEST_F(EngineTest, DestroyAfterADelay) {
  GameObject* go = engine.CreateGameObject("x");
  Ref<GameObject> ref(go);
  engine.Destroy(go, 0.5f);
  // 24 * 0.02 = 0.48 s, just short of the delay. The two frames below reach 0.52 s, so rounding at
  // exactly 0.5 s does not matter.
  for (int i = 0; i < 24; ++i) engine.Frame(0.02f);
  EXPECT_TRUE(ref);
  for (int i = 0; i < 2; ++i) engine.Frame(0.02f);
  EXPECT_FALSE(ref);
}

TEST_F(EngineTest, DestroyingAComponentLeavesTheObject) {
  GameObject* go = engine.CreateGameObject("x");
  auto* r = go->AddComponent<Recorder>();
  auto* c = go->AddComponent<Counter>();
  engine.Destroy(r);
  EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);  // hidden at once
  engine.Frame(0.02f);
  // Lookup hides the component immediately, but the list itself shrinks when the frame ends. The
  // transform is not part of this list.
  EXPECT_EQ(go->components().size(), 1u);
  EXPECT_EQ(go->GetComponent<Counter>(), c);
}

// Many objects and components at once (a list emptied, a scene left): every callback still
// runs in order, the survivors keep their places, and nothing destroyed is found or run again.
TEST_F(EngineTest, DestroyingManyAtOnceKeepsOrderAndSurvivors) {
  // Adds one more object to the dead while the engine is already working through them, which must
  // be handled in the same frame.
  struct Chain : Behaviour {
    GameObject* next = nullptr;  // destroyed from this one's OnDestroy
    void OnDestroy() override {
      if (next) engine().Destroy(next);
    }
  };
  GameObject* list = engine.CreateGameObject("list");
  std::vector<GameObject*> rows;
  std::vector<Ref<Recorder>> doomed;
  std::vector<Counter*> kept;
  for (int i = 0; i < 40; ++i) {
    GameObject* row = engine.CreateGameObject("row" + std::to_string(i), &list->transform);
    auto* r = row->AddComponent<Recorder>();
    r->id = std::to_string(i);
    auto* c = row->AddComponent<Counter>();
    // The call belongs to the Recorder, so it must vanish with that component even when the row
    // itself survives.
    r->Invoke("Late", 0.1f, [this] { log.push_back("fired"); });
    engine.CreateGameObject("cell", &row->transform)->AddComponent<Counter>();
    rows.push_back(row);
    // Even rows will be destroyed and odd ones stay, so kept[n] belongs to row 2n + 1; kept[1] is
    // on row3.
    if (i % 2 == 0) doomed.emplace_back(r);
    else kept.push_back(c);
  }
  GameObject* other = engine.CreateGameObject("other");
  auto* chain = other->AddComponent<Chain>();
  GameObject* last = engine.CreateGameObject("last");
  auto* lastRec = last->AddComponent<Recorder>();
  lastRec->id = "last";
  chain->next = last;
  engine.Frame(0.02f);
  // Each of the 40 rows has one counter of its own and one on its cell.
  EXPECT_EQ(engine.FindObjectsOfType<Counter>().size(), 80u);
  log.clear();

  for (int i = 0; i < 40; i += 2) engine.Destroy(rows[static_cast<size_t>(i)]);
  engine.Destroy(rows[1]->GetComponent<Recorder>());  // a lone component among them
  engine.Destroy(other);
  engine.Frame(0.02f);

  std::vector<std::string> want;
  // Callbacks are expected in the order of the Destroy calls, with both lines of a component
  // together. The counters on rows and cells die too, but log nothing.
  for (int i = 0; i < 40; i += 2) {
    want.push_back(std::to_string(i) + ":OnDisable");
    want.push_back(std::to_string(i) + ":OnDestroy");
  }
  want.push_back("1:OnDisable");
  want.push_back("1:OnDestroy");
  // Comes last because it was only destroyed from the OnDestroy of the final object in the queue.
  want.push_back("last:OnDisable");
  want.push_back("last:OnDestroy");
  EXPECT_EQ(log, want);
  for (auto& r : doomed) EXPECT_FALSE(r);
  ASSERT_EQ(list->transform.childCount(), 20);
  // The gaps close without reordering: child 0 is row1, child 1 is row3, up to child 19, which is
  // row39.
  for (int i = 0; i < 20; ++i) EXPECT_EQ(list->transform.GetChild(i)->gameObject(), rows[static_cast<size_t>(2 * i + 1)]);
  EXPECT_EQ(rows[1]->GetComponent<Recorder>(), nullptr);
  // 20 rows survive with two counters each. Recorders number one less than the rows, since row1
  // lost its own.
  EXPECT_EQ(engine.FindObjectsOfType<Counter>().size(), 40u);
  EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 19u);
  EXPECT_EQ(engine.Find("last"), nullptr);
  EXPECT_EQ(engine.Find("list/row3")->GetComponent<Counter>(), kept[1]);
  // Only the list is left at the top level; the chained object and the one that destroyed it are
  // both gone.
  EXPECT_EQ(engine.roots().size(), 1u);

  log.clear();
  int before = kept[0]->updates;
  // Brings the clock to about 0.24 s, well past the 0.1 s delay. The 20 surviving rows without
  // row1's recorder leave 19 calls.
  for (int i = 0; i < 10; ++i) engine.Frame(0.02f);
  EXPECT_EQ(kept[0]->updates, before + 10);
  // The survivors' delayed calls fire; the destroyed ones' never do.
  EXPECT_EQ(std::count(log.begin(), log.end(), "fired"), 19);
}

TEST_F(EngineTest, ActiveAndEnabledSemantics) {
  GameObject* parent = engine.CreateGameObject("parent");
  GameObject* child = engine.CreateGameObject("child", &parent->transform);
  auto* counter = child->AddComponent<Counter>();
  auto* rec = child->AddComponent<Recorder>();
  rec->id = "c";
  engine.Frame(0.02f);
  log.clear();

  parent->SetActive(false);
  // The child's own flag is untouched; only its effective state follows the parent. This is what
  // lets it come back when the parent does.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(engine.Find("child"), nullptr);
  engine.Frame(0.02f);
  // Still the single update from the first frame.
  EXPECT_EQ(counter->updates, 1);

  parent->SetActive(true);
  engine.Frame(0.02f);
  EXPECT_EQ(counter->updates, 2);

  counter->SetEnabled(false);
  engine.Frame(0.02f);
  EXPECT_EQ(counter->updates, 2);
  // Toggling the parent disables and enables the child's components again, but repeats neither
  // Awake nor Start. Disabling the counter leaves the recorder beside it alone.
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(EngineTest, ComponentsOnInactiveObjectsWakeWhenActivated) {
  GameObject* go = engine.CreateGameObject("x");
  go->SetActive(false);
  auto* r = go->AddComponent<Recorder>();
  r->id = "x";
  // Frames alone do not wake a component on an inactive object, and the id set above is in place
  // by the time it does wake.
  engine.Frame(0.02f);
  EXPECT_TRUE(log.empty());
  go->SetActive(true);
  engine.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable", "x:Start"}));
}

TEST_F(EngineTest, StartWaitsUntilEnabled) {
  GameObject* go = engine.CreateGameObject("x");
  engine.BeginBuild();
  auto* r = go->AddComponent<Recorder>();
  r->id = "x";
  // Awake depends on the object being active and not on the component being enabled, so it still
  // runs when the build ends. OnEnable and Start wait for the switch.
  r->SetEnabled(false);
  engine.EndBuild();
  engine.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"x:Awake"}));
  r->SetEnabled(true);
  engine.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"x:Awake", "x:OnEnable", "x:Start"}));
}

TEST_F(EngineTest, FindByNamePathTagAndType) {
  GameObject* a = engine.CreateGameObject("Canvas");
  GameObject* b = engine.CreateGameObject("Panel", &a->transform);
  b->tag = "Water";
  b->AddComponent<Counter>();
  EXPECT_EQ(engine.Find("Canvas"), a);
  EXPECT_EQ(engine.Find("Canvas/Panel"), b);
  EXPECT_EQ(a->transform.Find("Panel"), &b->transform);
  EXPECT_EQ(engine.FindWithTag("Water"), b);
  EXPECT_EQ(engine.FindObjectOfType<Counter>(), b->GetComponent<Counter>());
  EXPECT_EQ(a->GetComponentInChildren<Counter>(), b->GetComponent<Counter>());
  b->SetActive(false);
  // A search by type ignores inactive objects unless its argument asks for them.
  EXPECT_EQ(engine.FindObjectOfType<Counter>(), nullptr);
  EXPECT_NE(engine.FindObjectOfType<Counter>(true), nullptr);
}

TEST_F(EngineTest, TemplatesInstantiateWithParentAndPose) {
  int made = 0;
  engine.RegisterTemplate("Marker", [&](Engine& e) {
    ++made;
    GameObject* go = e.CreateGameObject("Marker");
    e.CreateGameObject("Tip", &go->transform)->transform.localPosition = {0, 1, 0};
    return go;
  });
  GameObject* parent = engine.CreateGameObject("Parent");
  parent->transform.localPosition = {10, 0, 0};
  GameObject* m = engine.Instantiate("Marker", &parent->transform, {1, 2, 3}, Quat::Euler(0, 90, 0));
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->transform.parent(), &parent->transform);
  // The pose is given in world space: with the parent at x = 10 the marker still stands at x = 1,
  // so its local x is -9.
  EXPECT_EQ(m->transform.position(), Vec3(1, 2, 3));
  // A turn about the vertical axis leaves the tip's offset of one unit up unchanged, so y goes
  // from 2 to 3.
  EXPECT_EQ(m->transform.Find("Tip")->position(), Vec3(1, 3, 3));
  // An unknown name gives null and runs no builder, as the count below confirms.
  EXPECT_EQ(engine.Instantiate("Nope"), nullptr);
  EXPECT_EQ(made, 1);
}

TEST_F(EngineTest, SceneLoadKeepsRunLongObjectsAndDropsTheRest) {
  struct Keeper : Behaviour {
    // The first claim stands. A later copy does not replace it and is removed, so a manager can be
    // placed in several scenes.
    void Awake() override { engine().ClaimRunLong(this); }
  };
  engine.scenes().Register("One", 0, [](Engine& e) {
    e.CreateGameObject("Manager")->AddComponent<Keeper>();
    e.CreateGameObject("Scenery");
  });
  engine.scenes().Register("Two", 1, [](Engine& e) {
    e.CreateGameObject("Manager")->AddComponent<Keeper>();  // a second copy in the next scene
    e.CreateGameObject("Other");
  });
  ASSERT_TRUE(engine.LoadSceneNow("One"));
  Keeper* first = engine.RunLongInstance<Keeper>();
  ASSERT_NE(first, nullptr);
  Ref<Keeper> firstRef(first);

  // Accepts the request by index and returns true, but the switch itself waits for the next frame.
  EXPECT_TRUE(engine.LoadScene(1));
  EXPECT_EQ(engine.activeSceneName(), "One");  // only between frames
  engine.Frame(0.02f);
  EXPECT_EQ(engine.activeSceneName(), "Two");
  engine.Frame(0.02f);  // the duplicate goes at the end of this frame

  EXPECT_TRUE(firstRef);
  EXPECT_EQ(engine.RunLongInstance<Keeper>(), first);
  EXPECT_EQ(engine.FindObjectsOfType<Keeper>().size(), 1u);
  EXPECT_EQ(engine.Find("Scenery"), nullptr);
  EXPECT_NE(engine.Find("Other"), nullptr);
  // An unknown name or index is turned down with false.
  EXPECT_FALSE(engine.LoadScene("Missing"));
  EXPECT_FALSE(engine.LoadScene(7));
}

TEST_F(EngineTest, TransformHierarchy) {
  GameObject* p = engine.CreateGameObject("p");
  GameObject* c = engine.CreateGameObject("c", &p->transform);
  p->transform.localPosition = {1, 0, 0};
  p->transform.localRotation = Quat::Euler(0, 90, 0);
  p->transform.localScale = {2, 2, 2};
  c->transform.localPosition = {0, 0, 1};
  // The offset (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0), then moved by the parent's
  // (1, 0, 0).
  EXPECT_EQ(c->transform.position(), Vec3(3, 0, 0));  // forward of a parent turned right, scaled by 2
  // Passing true keeps the world pose, so the parent's scale of 2 ends up in the object's own
  // local scale.
  c->transform.SetParent(nullptr, true);
  EXPECT_EQ(c->transform.position(), Vec3(3, 0, 0));
  EXPECT_NEAR(c->transform.localScale.x, 2.0f, 1e-5f);
  c->transform.SetParent(&p->transform, false);
  // Passing false keeps the local values instead, so the object moves in the world, to (1, 0, -6).
  EXPECT_EQ(c->transform.localPosition, Vec3(3, 0, 0));

  GameObject* d = engine.CreateGameObject("d", &p->transform);
  GameObject* e = engine.CreateGameObject("e", &p->transform);
  // The children start as c, d, e. This makes them e, c, d, and moving d to index 1 gives e, d, c.
  e->transform.SetAsFirstSibling();
  EXPECT_EQ(p->transform.GetChild(0), &e->transform);
  d->transform.SetSiblingIndex(1);
  EXPECT_EQ(d->transform.GetSiblingIndex(), 1);
  c->transform.SetAsLastSibling();
  EXPECT_EQ(p->transform.GetChild(2), &c->transform);
  // Parenting an object under its own child is refused.
  p->transform.SetParent(&c->transform);
  // Accepting it would close a loop in the parent chain, which would then have no root.
  EXPECT_EQ(p->transform.parent(), nullptr);
}

TEST(MathTest, EulerRoundTripsAndRotatesLikeTheWorldAxes) {
  const Vec3 angles[] = {{0, 0, 0}, {10, 20, 30}, {45, 270, 5}, {300, 10, 350}, {89, 45, 0}};
  for (const Vec3& a : angles) {
    Quat q = Quat::Euler(a);
    // Rotations are compared instead of angles, because different angle triples can describe the
    // same rotation.
    Quat back = Quat::Euler(q.eulerAngles());
    EXPECT_TRUE(q == back) << a.x << " " << a.y << " " << a.z;
  }
  // Fixes the sign conventions: positive yaw turns forward to the right, and negative pitch tilts
  // it up.
  EXPECT_EQ(Quat::Euler(0, 90, 0) * Vec3::forward(), Vec3::right());
  EXPECT_EQ(Quat::Euler(-90, 0, 0) * Vec3::forward(), Vec3::up());
  EXPECT_EQ(Quat::LookRotation({1, 0, 0}) * Vec3::forward(), Vec3(1, 0, 0));
  // Uses a different scale per axis together with a rotation, so an inverse that undid them in the
  // wrong order would miss the point.
  Mat4 m = Mat4::TRS({1, 2, 3}, Quat::Euler(10, 20, 30), {1, 2, 3});
  EXPECT_EQ(m.Inverse().MultiplyPoint(m.MultiplyPoint({4, 5, 6})), Vec3(4, 5, 6));
  // 0.9 + 0.5 would overshoot to 1.4, so the result stops at the target; the next case is short of
  // it and moves the full step.
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.5f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
}

}  // namespace
