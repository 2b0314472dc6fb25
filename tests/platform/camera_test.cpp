// Camera projection: world to screen and screen to ray agree.
#include <gtest/gtest.h>

#include "platform/render.h"

TEST(CameraTest, WorldToScreenAndRaysAgree) {
  Engine engine;
  Camera::SetScreenSize(1280, 720);
  GameObject* go = engine.CreateGameObject("Main Camera");
  go->tag = "MainCamera";
  auto* cam = go->AddComponent<Camera>();
  go->transform.SetPosition({0, 2, -5});
  go->transform.SetRotation(Quat::Euler(10, 30, 0));
  ASSERT_EQ(Camera::main(), cam);

  Vec3 ahead = go->transform.position() + go->transform.forward() * 10.0f;
  Vec3 s = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 640, 1e-3);
  EXPECT_NEAR(s.y, 360, 1e-3);
  EXPECT_NEAR(s.z, 10, 1e-4);

  // A point on the right of the view lands right of the centre and its ray passes through it.
  Vec3 p = go->transform.position() + go->transform.rotation() * Vec3(3, -1, 12);
  Vec3 sp = cam->WorldToScreenPoint(p);
  EXPECT_GT(sp.x, 640);
  EXPECT_LT(sp.y, 360);
  Ray r = cam->ScreenPointToRay({sp.x, sp.y});
  Vec3 toP = (p - r.origin).normalized();
  EXPECT_NEAR(Vec3::Dot(toP, r.direction), 1.0f, 1e-5);

  // A half-width viewport maps into its own rectangle.
  cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};
  Vec3 inset = cam->WorldToScreenPoint(ahead);
  EXPECT_NEAR(inset.x, 960, 1e-3);

  go->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}
