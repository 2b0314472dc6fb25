// Animation state machines: transitions on each parameter kind and on exit time, any-state
// transitions, triggers kept until consumed, speed, clip callbacks and restarting when shown.
#include <gtest/gtest.h>

#include "platform/animator.h"

namespace {

AnimationClipPtr Clip(const std::string& name, float length, bool loop, std::vector<float>* seen = nullptr) {
  auto c = std::make_shared<AnimationClip>();
  c->name = name;
  c->length = length;
  c->loop = loop;
  if (seen) c->sample = [seen](GameObject&, float t, float) { seen->push_back(t); };
  return c;
}

struct AnimatorFixture : ::testing::Test {
  Engine engine;
  GameObject* go = nullptr;
  Animator* anim = nullptr;
  void SetUp() override {
    go = engine.CreateGameObject("Thing");
    anim = go->AddComponent<Animator>();
  }
  void Step(float dt = 0.1f) { engine.Frame(dt); }
};

}  // namespace

TEST_F(AnimatorFixture, TransitionsOnEachParameterKind) {
  struct Case {
    const char* name;
    AnimatorParameterType type;
    std::function<void(AnimatorTransition&)> condition;
    std::function<void(Animator&)> fire;
    std::function<void(Animator&)> unfire;
  };
  const Case cases[] = {
      {"View", AnimatorParameterType::Bool, [](AnimatorTransition& t) { t.If("View"); },
       [](Animator& a) { a.SetBool("View", true); }, [](Animator& a) { a.SetBool("View", false); }},
      {"FloatBehaviour", AnimatorParameterType::Int, [](AnimatorTransition& t) { t.Equals("FloatBehaviour", 4); },
       [](Animator& a) { a.SetInteger("FloatBehaviour", 4); }, [](Animator& a) { a.SetInteger("FloatBehaviour", 5); }},
      {"Speed", AnimatorParameterType::Float, [](AnimatorTransition& t) { t.Greater("Speed", 0.5f); },
       [](Animator& a) { a.SetFloat("Speed", 0.75f); }, [](Animator& a) { a.SetFloat("Speed", 0.25f); }},
      {"RemoveFromWater", AnimatorParameterType::Trigger, [](AnimatorTransition& t) { t.If("RemoveFromWater"); },
       [](Animator& a) { a.SetTrigger("RemoveFromWater"); }, [](Animator& a) { a.ResetTrigger("RemoveFromWater"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ctl = std::make_shared<AnimatorController>();
    ctl->AddParameter(c.name, c.type);
    ctl->AddState("Idle", Clip("idle", 1, true));
    ctl->AddState("Shown", Clip("shown", 1, true));
    c.condition(ctl->AddTransition("Idle", "Shown"));
    ASSERT_EQ(ctl->Validate(), "");
    anim->SetController(ctl);
    EXPECT_TRUE(anim->IsInState("Idle"));
    Step();
    EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
    c.fire(*anim);
    c.unfire(*anim);  // undone before the machine ran: nothing happens
    Step();
    EXPECT_TRUE(anim->IsInState("Idle"));
    c.fire(*anim);
    Step();
    EXPECT_TRUE(anim->IsInState("Shown"));
  }
}

TEST_F(AnimatorFixture, TriggersStaySetUntilConsumed) {
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddParameter("Idle", AnimatorParameterType::Trigger);
  ctl->AddParameter("Ready", AnimatorParameterType::Bool);
  ctl->AddState("Wait");
  ctl->AddState("Play");
  ctl->AddTransition("Wait", "Play").If("Idle").If("Ready");
  anim->SetController(ctl);
  anim->SetTrigger("Idle");
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(anim->IsInState("Wait"));
  EXPECT_TRUE(anim->IsTriggerSet("Idle"));  // "fire it unless already set" can read it
  anim->SetBool("Ready", true);
  Step();
  EXPECT_TRUE(anim->IsInState("Play"));
  EXPECT_FALSE(anim->IsTriggerSet("Idle"));  // used up by the transition
  // Unknown names and wrong kinds change nothing.
  anim->SetInteger("Ready", 3);
  anim->SetBool("Missing", true);
  EXPECT_TRUE(anim->GetBool("Ready"));
  EXPECT_FALSE(anim->HasParameter("Missing"));
}

TEST_F(AnimatorFixture, ExitTimeAndSpeed) {
  std::vector<float> seen;
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddState("Enter", Clip("enter", 1.0f, false, &seen));
  ctl->AddState("InWater", Clip("water", 2.0f, true));
  ctl->AddTransition("Enter", "InWater").ExitTime(1.0f);
  anim->SetController(ctl);
  for (int i = 0; i < 9; ++i) Step();
  EXPECT_TRUE(anim->IsInState("Enter"));
  EXPECT_NEAR(anim->normalizedTime(), 0.9f, 1e-4);
  ASSERT_FALSE(seen.empty());
  EXPECT_NEAR(seen.back(), 0.9f, 1e-4);  // the clip is posed at its normalized time
  Step();
  EXPECT_TRUE(anim->IsInState("InWater"));

  // Twice the speed: half the time. Speed 0 freezes the machine.
  anim->Rebind();
  anim->speed = 2;
  for (int i = 0; i < 4; ++i) Step();
  EXPECT_TRUE(anim->IsInState("Enter"));
  Step();
  EXPECT_TRUE(anim->IsInState("InWater"));
  anim->Rebind();
  anim->speed = 0;
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_TRUE(anim->IsInState("Enter"));
  EXPECT_EQ(anim->normalizedTime(), 0.0f);

  // An exit time below 1 on a looping state fires at that point of the loop it is met in.
  auto loop = std::make_shared<AnimatorController>();
  loop->AddParameter("Go", AnimatorParameterType::Bool);
  loop->AddState("Swim", Clip("swim", 1.0f, true));
  loop->AddState("Turn");
  loop->AddTransition("Swim", "Turn").ExitTime(0.5f).If("Go");
  anim->speed = 1;
  anim->SetController(loop);
  for (int i = 0; i < 7; ++i) Step();  // 0.7 s: past 0.5 without "Go"
  anim->SetBool("Go", true);
  for (int i = 0; i < 7; ++i) Step();  // 1.4 s: not yet 1.5
  EXPECT_TRUE(anim->IsInState("Swim"));
  Step();
  EXPECT_TRUE(anim->IsInState("Turn"));
}

TEST_F(AnimatorFixture, AnyStateAndCrossFade) {
  std::vector<float> weights;
  auto hit = std::make_shared<AnimationClip>();
  hit->name = "hit";
  hit->length = 1;
  hit->sample = [&](GameObject&, float, float w) { weights.push_back(w); };
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddParameter("Jumping", AnimatorParameterType::Trigger);
  ctl->AddState("Idle");
  ctl->AddState("Swim");
  ctl->AddState("Jump", hit);
  ctl->AddTransition("Idle", "Swim").ExitTime(0.2f);
  ctl->AddAnyStateTransition("Jump").If("Jumping").Duration(0.25f);
  ctl->AddTransition("Jump", "Idle").ExitTime(1.0f);
  anim->SetController(ctl);
  Step();
  Step();
  EXPECT_TRUE(anim->IsInState("Swim"));
  anim->SetTrigger("Jumping");
  Step();
  // The cross-fade runs for 0.25 s: still Swim, Jump coming in.
  EXPECT_TRUE(anim->IsInState("Swim"));
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_EQ(anim->GetNextStateName(), "Jump");
  Step();
  Step();
  EXPECT_TRUE(anim->IsInTransition());
  Step();
  EXPECT_TRUE(anim->IsInState("Jump"));
  ASSERT_GE(weights.size(), 2u);
  EXPECT_LT(weights.front(), 1.0f);
  EXPECT_FLOAT_EQ(weights.back(), 1.0f);
  // A set trigger while in the target state does not restart it by itself.
  anim->SetTrigger("Jumping");
  Step();
  EXPECT_TRUE(anim->IsInState("Jump"));
  EXPECT_TRUE(anim->IsTriggerSet("Jumping"));
}

TEST_F(AnimatorFixture, ShowingAHiddenObjectStartsOver) {
  // The landing net: showing it lowers it into the water; a trigger lifts it.
  auto ctl = std::make_shared<AnimatorController>();
  ctl->AddParameter("RemoveFromWater", AnimatorParameterType::Trigger);
  ctl->AddState("Lower", Clip("lower", 0.5f, false));
  ctl->AddState("InWater", Clip("in", 1.0f, true));
  ctl->AddState("Lift", Clip("lift", 0.5f, false));
  ctl->AddTransition("Lower", "InWater").ExitTime(1.0f);
  ctl->AddTransition("InWater", "Lift").If("RemoveFromWater");
  anim->SetController(ctl);
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_TRUE(anim->IsInState("InWater"));
  anim->SetTrigger("RemoveFromWater");
  Step();
  EXPECT_TRUE(anim->IsInState("Lift"));
  go->SetActive(false);
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(anim->IsInState("Lift"));  // nothing runs while hidden
  go->SetActive(true);
  EXPECT_TRUE(anim->IsInState("Lower"));
  for (int i = 0; i < 6; ++i) Step();
  EXPECT_TRUE(anim->IsInState("InWater"));

  // Unless told to keep its state; and a paused game can still animate the interface.
  anim->keepStateOnDisable = true;
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_TRUE(anim->IsInState("InWater"));
  anim->SetTrigger("RemoveFromWater");
  engine.time().timeScale = 0;
  Step();
  EXPECT_TRUE(anim->IsInState("Lift"));  // conditions need no time
  anim->Play("Lower");
  for (int i = 0; i < 10; ++i) Step();
  EXPECT_TRUE(anim->IsInState("Lower"));
  anim->updateMode = AnimatorUpdateMode::UnscaledTime;
  for (int i = 0; i < 5; ++i) Step();
  EXPECT_TRUE(anim->IsInState("InWater"));
}

TEST(AnimatorControllerTest, ValidateNamesMistakes) {
  AnimatorController c;
  c.AddParameter("View", AnimatorParameterType::Bool);
  c.AddState("Hidden");
  c.AddTransition("Hidden", "Shown").If("View");
  EXPECT_NE(c.Validate().find("Shown"), std::string::npos);
  c.AddState("Shown");
  EXPECT_EQ(c.Validate(), "");
  c.AddTransition("Shown", "Hidden").IfNot("Veiw");
  EXPECT_NE(c.Validate().find("Veiw"), std::string::npos);
}
