// Rods bend on their bones, the angler's clips move the right bones, weathers and sounds.
#include <gtest/gtest.h>

#include <cmath>

#include "art/angler_builder.h"
#include "art/art_library.h"
#include "art/rod_builder.h"
#include "art/weather_look.h"
#include "core/game_manager.h"
#include "mesh_check.h"

TEST(RodArtTest, SkinnedToAChainThatBendsTowardTheWater) {
  Engine engine;
  RodRig rod = RodBuilder::Build(engine, RodBuilder::LookFor(2));
  ASSERT_EQ(rod.bones.size(), static_cast<size_t>(RodBuilder::kBones));
  ASSERT_EQ(rod.renderer->bones.size(), rod.bones.size());
  ASSERT_EQ(rod.renderer->bindPoses.size(), rod.bones.size());
  const Mesh& m = *rod.renderer->mesh;
  ExpectValidMesh(m, "rod");
  for (const Vertex& v : m.vertices) {
    ASSERT_LT(v.bone[0], RodBuilder::kBones);
    ASSERT_LT(v.bone[1], RodBuilder::kBones);
  }
  // Bind poses undo each bone's rest placement: the bone's origin maps to zero.
  for (size_t i = 0; i < rod.bones.size(); ++i) {
    Vec3 local = rod.root->transform.InverseTransformPoint(rod.bones[i]->transform.position());
    EXPECT_NEAR(rod.renderer->bindPoses[i].MultiplyPoint(local).magnitude(), 0.0f, 1e-4f);
  }
  EXPECT_EQ(rod.attach->tag, "AttachLinePoint");
  EXPECT_EQ(rod.linePoint->tag, "LinePoint");
  EXPECT_NEAR(rod.attach->transform.position().x, RodBuilder::LookFor(2).length, 1e-3f);

  // Held by the angler, a fish's pull (negative vertical bowing) lowers the tip.
  AnglerRig angler = AnglerBuilder::Build(engine);
  AnglerBuilder::HoldRod(angler, rod);
  Vec3 rest = rod.attach->transform.position();
  EXPECT_GT(rest.z, angler.root->transform.position().z + 1.0f) << "the rod points ahead";
  EXPECT_GT(rest.y, 2.0f) << "and up";
  RodBuilder::Bend(rod, 0, -10);
  Vec3 bent = rod.attach->transform.position();
  EXPECT_LT(bent.y, rest.y - 0.3f);
  // The butt and the tip bones keep their rest turn; the inner ones take the bend.
  EXPECT_EQ(rod.bones.front()->transform.localRotation, Quat::identity());
  EXPECT_EQ(rod.bones.back()->transform.localRotation, Quat::identity());
  RodBuilder::Bend(rod, 0, 0);
  EXPECT_LT(Vec3::Distance(rod.attach->transform.position(), rest), 1e-4f);
}

TEST(AnglerArtTest, ClipsMoveTheFigureAsNamed) {
  Engine engine;
  AnglerRig rig = AnglerBuilder::Build(engine);
  for (const std::string& name : AnglerBuilder::BoneNames()) ASSERT_TRUE(rig.bones.count(name)) << name;
  ASSERT_EQ(rig.upperArm->name, "UpperArm_R");
  // The rod arm is one skinned mesh on its three bones, so the game can hide it alone.
  ASSERT_EQ(rig.rightHandRenderers.size(), 1u);
  auto* arm = static_cast<SkinnedMeshRenderer*>(rig.rightHandRenderers[0]);
  ASSERT_TRUE(arm->Is(ComponentKind::SkinnedMeshRenderer));
  ASSERT_EQ(arm->bones.size(), 3u);
  EXPECT_EQ(arm->bones[2].get(), rig.bones.at("Hand_R"));
  auto handY = [&] { return rig.bones["Hand_R"]->transform.position().y; };
  auto headY = [&] { return rig.bones["Head"]->transform.position().y; };

  // The long cast lifts the rod hand over the head at its wind-up.
  AnglerBuilder::Apply(rig, AnglerBuilder::Pose(AnglerClip::LongCast, 0.4f));
  EXPECT_GT(handY(), headY());
  AnglerBuilder::Apply(rig, AnglerBuilder::Pose(AnglerClip::Idle, 0.0f));
  EXPECT_LT(handY(), headY());

  // Short casts swing to their own side.
  AnglerBuilder::Apply(rig, AnglerBuilder::Pose(AnglerClip::ShortCastRight, 0.35f));
  float right = rig.bones["Hand_R"]->transform.position().x;
  AnglerBuilder::Apply(rig, AnglerBuilder::Pose(AnglerClip::ShortCastLeft, 0.35f));
  float left = rig.bones["Hand_R"]->transform.position().x;
  EXPECT_GT(right, left + 0.1f);

  // Walking alternates the legs; looping clips join up.
  AnglerPose a = AnglerBuilder::Pose(AnglerClip::Walk, 0.25f), b = AnglerBuilder::Pose(AnglerClip::Walk, 0.75f);
  EXPECT_LT(a["UpperLeg_L"].x * b["UpperLeg_L"].x, 0.0f);
  for (AnglerClip c : {AnglerClip::Idle, AnglerClip::Walk, AnglerClip::LookAtFish}) {
    ASSERT_TRUE(AnglerBuilder::Loops(c));
    AnglerPose p0 = AnglerBuilder::Pose(c, 0.0f), p1 = AnglerBuilder::Pose(c, 0.9999f);
    for (auto& [bone, e] : p0) EXPECT_LT((e - p1[bone]).magnitude(), 0.2f) << bone;
  }
  // Looking at the fish bows the head.
  AnglerBuilder::Apply(rig, AnglerBuilder::Pose(AnglerClip::LookAtFish, 0.0f));
  EXPECT_GT(rig.bones["Head"]->transform.forward().y, -1.0f);
  EXPECT_LT(rig.bones["Head"]->transform.forward().y, -0.3f);
}

TEST(WeatherArtTest, FiveTypesDarkenTowardTheStorm) {
  const float sun[] = {1.4f, 1.2f, 0.8f, 0.6f, 0.4f};
  float lastCover = -1, lastTop = 10;
  for (int t = 0; t < WeatherLooks::kTypes; ++t) {
    const WeatherLook& w = WeatherLooks::For(t);
    EXPECT_FLOAT_EQ(w.sunIntensity, sun[t]);
    EXPECT_EQ(w.rain, t >= 3);
    EXPECT_GE(w.sky.cloudCover, lastCover);
    float top = w.sky.top.r + w.sky.top.g + w.sky.top.b;
    if (t >= 3) {
      EXPECT_LT(top, lastTop);  // rain darker than overcast, storm darker still
    }
    lastCover = w.sky.cloudCover;
    lastTop = top;
    EXPECT_FALSE(ArtLibrary::Sound(w.ambientSound).samples.empty());
    EXPECT_EQ(w.ambientSound, SoundSynth::AmbientFor(t));
  }
  EXPECT_FLOAT_EQ(WeatherLooks::For(9).sunIntensity, 1.4f);

  Engine engine;
  GameObject* go = engine.CreateGameObject("Sun");
  auto* light = go->AddComponent<Light>();
  RenderSettings& rs = engine.System<RenderSettings>();
  WeatherLooks::Apply(4, rs, light);
  EXPECT_FLOAT_EQ(light->intensity, 0.4f);
  EXPECT_FLOAT_EQ(rs.sky.cloudCover, 1.0f);
  EXPECT_TRUE(rs.fog);
  EXPECT_LT(go->transform.forward().y, 0) << "the sun shines down";
  WeatherLooks::Apply(0, rs, nullptr);  // no sun: only the scene-wide settings change
  EXPECT_LT(rs.sky.cloudCover, 0.2f);
}

TEST(SoundArtTest, EverySoundIsAudibleUnclippedAndSensiblyLong) {
  for (const std::string& name : SoundSynth::Names()) {
    SCOPED_TRACE(name);
    const SynthSound& s = ArtLibrary::Sound(name);
    ASSERT_EQ(s.name, name);
    ASSERT_EQ(s.sampleRate, SoundSynth::kRate);
    EXPECT_GT(s.seconds(), 0.2f);
    EXPECT_LT(s.seconds(), 10.0f);
    float peak = 0;
    double energy = 0;
    for (float v : s.samples) {
      ASSERT_TRUE(std::isfinite(v));
      peak = std::max(peak, std::fabs(v));
      energy += v * v;
    }
    EXPECT_LE(peak, 0.95f);
    EXPECT_GT(peak, 0.3f);
    EXPECT_GT(std::sqrt(energy / s.samples.size()), 0.01);
    if (s.loop) {
      // A loop wraps with no jump bigger than neighbouring samples make.
      float maxStep = 0;
      for (size_t i = 1; i < s.samples.size(); ++i) maxStep = std::max(maxStep, std::fabs(s.samples[i] - s.samples[i - 1]));
      EXPECT_LE(std::fabs(s.samples.front() - s.samples.back()), maxStep + 1e-6f);
    } else {
      // One-shots start and end silent, so they never click.
      EXPECT_LT(std::fabs(s.samples.front()), 0.02f);
      EXPECT_LT(std::fabs(s.samples.back()), 0.02f);
    }
  }
  for (const char* loop : {"ambient_birds", "ambient_wind", "ambient_rain", "reel_click", "footsteps"})
    EXPECT_TRUE(ArtLibrary::Sound(loop).loop) << loop;
  EXPECT_TRUE(ArtLibrary::Sound("no_such_sound").samples.empty());
  // Fixed generators: the same sound every time.
  EXPECT_EQ(SoundSynth::Thunder().samples, SoundSynth::Thunder().samples);
  // The shared sounds (coins up, boat against the shore, coins down) are all ones the library makes.
  const GameManager gm;
  ASSERT_EQ(gm.gameSounds.size(), 3u);
  for (const std::string& name : gm.gameSounds) EXPECT_FALSE(ArtLibrary::Sound(name).samples.empty()) << name;
}
