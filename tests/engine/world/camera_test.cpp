/*
 * Checks an orthographic camera's conversion between world and screen points, and how cameras are
 * ranked. The first test sends points to the screen and back for several screens, viewports and
 * view sizes. The second changes tags, the enabled state and the lifetime of three cameras and
 * reads the main camera and the camera list after each change.
 */
#include "engine/world/camera.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"

using namespace eng;

namespace {

Camera* MakeCamera(const char* name, Vec3 pos, float size, float depth = 0) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(pos);
  auto* cam = go->AddComponent<Camera>();
  cam->SetOrthographicSize(size);
  cam->SetDepth(depth);
  return cam;
}

TEST(Camera, WorldAndScreenPointsRoundTripForViewportsAndScreens) {
  struct Case {
    int w, h;
    Rect viewport;
    Vec3 camPos;
    float size;
  } cases[] = {
      {1080, 1920, {0, 0, 1, 1}, {0, 0, -10}, 5},
      {540, 960, {0, 0, 1, 1}, {3.5f, -2, -10}, 9.6f},
      {1080, 1920, {0.5f, 0.25f, 0.5f, 0.5f}, {-7, 4, -10}, 2},
  };
  // In the third case the viewport is the pixel rect (540, 480, 540, 960). Its 960 pixels show 4
  // world units, so one unit is 240 pixels.
  for (auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " size " << c.size);
    Harness h;
    h.app().AddSystem(std::make_unique<Screen>())->Set(c.w, c.h, 96);
    Camera* cam = MakeCamera("cam", c.camPos, c.size);
    cam->SetRect(c.viewport);

    // The camera's position lands on the viewport centre; half the view height is `size`.
    Rect px = cam->pixelRect();
    Vec3 centre = cam->WorldToScreenPoint({c.camPos.x, c.camPos.y, 0});
    EXPECT_NEAR(centre.x, px.center().x, 1e-3);
    EXPECT_NEAR(centre.y, px.center().y, 1e-3);
    // Screen z is the distance in front of the camera: 0 - (-10) = 10.
    EXPECT_NEAR(centre.z, -c.camPos.z, 1e-5);
    Vec3 top = cam->WorldToScreenPoint({c.camPos.x, c.camPos.y + c.size, 0});
    EXPECT_NEAR(top.y, px.yMax(), 1e-2);

    // Some of these points lie outside the view, so the conversion must not clamp. The second is
    // at z = 2, which comes back only because screen z carries the depth.
    for (Vec3 w :
         {Vec3{1.25f, -3.5f, 0}, Vec3{-4, 7.75f, 2}, Vec3{c.camPos.x + 0.01f, c.camPos.y, 0}}) {
      Vec3 s = cam->WorldToScreenPoint(w);
      Vec3 back = cam->ScreenToWorldPoint(s);
      EXPECT_NEAR(back.x, w.x, 1e-3);
      EXPECT_NEAR(back.y, w.y, 1e-3);
      EXPECT_NEAR(back.z, w.z, 1e-4);
    }
    // The bottom-left screen pixel of the viewport maps to the view rectangle's corner.
    Vec3 corner = cam->ScreenToWorldPoint({px.x, px.y, 10});
    Rect view = cam->WorldViewRect();
    EXPECT_NEAR(corner.x, view.xMin(), 1e-3);
    EXPECT_NEAR(corner.y, view.yMin(), 1e-3);
    EXPECT_NEAR(corner.z, c.camPos.z + 10, 1e-4);
  }
}

TEST(Camera, MainIsTheLowestEnabledTaggedCameraAndTheListFollowsDepth) {
  Harness h;
  // The cameras are created out of depth order, so the sorted list cannot match by creation order
  // alone.
  Camera* ui = MakeCamera("ui", {}, 5, 10);
  Camera* world = MakeCamera("world", {}, 5, -1);
  Camera* second = MakeCamera("second", {}, 5, 3);
  EXPECT_EQ(Camera::main(), nullptr);
  second->gameObject()->SetTag("MainCamera");
  world->gameObject()->SetTag("MainCamera");
  // Second was tagged first, but world has the lower depth, -1 against 3.
  EXPECT_EQ(Camera::main(), world);

  auto all = Camera::allCameras();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], world);
  EXPECT_EQ(all[1], second);
  EXPECT_EQ(all[2], ui);

  world->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  GameObject::Destroy(second->gameObject());
  // The step lets the destruction take effect. The ui camera is still there but has no tag, so
  // there is no main camera.
  h.Step();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
