// The camera follower as a player panning a level sees it: the view goes where the finger takes
// it but never past the scene's edges, a view wider than the scene stays on its centre, and the
// zoom eases into its allowed range.
#include "engine/world/camera_follower.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/world/camera.h"

using namespace eng;

namespace {

struct FollowRig {
  Harness h;
  Camera* cam = nullptr;
  CameraFollower* follower = nullptr;

  explicit FollowRig(Rect bounds, int screenW = 900, int screenH = 1600) {
    h.app().AddSystem(std::make_unique<Screen>())->Set(screenW, screenH, 96);
    GameObject* go = GameObject::Create("LevelCamera");
    go->transform()->SetPosition({0, 0, -10});
    cam = go->AddComponent<Camera>();
    follower = go->AddComponent<CameraFollower>();
    follower->SetSceneBounds(bounds);
    h.Step();
  }
  Vec3 At() const { return cam->transform()->position(); }
  // Pans by `by` and gives the smoothing a few seconds to arrive.
  void Pan(Vec3 by) {
    follower->CameraMove(by);
    h.Advance(3);
  }
};

TEST(CameraFollower, PansInsideTheSceneAndComesBackAtOnceFromAnEdge) {
  // A 20 x 16 picture centred on the origin; the view is 10 high and 5.625 wide.
  FollowRig rig({-10, -8, 20, 16});
  EXPECT_FLOAT_EQ(rig.cam->orthographicSize(), 5);
  struct Step {
    const char* what;
    Vec3 pan;  // the finger's movement: the view goes the other way
    float x, y;
  } steps[] = {
      {"left a little", {1, 0, 0}, -1, 0},
      {"far down-right, stopped at the corner", {-40, 40, 0}, 10 - 2.8125f, -3},
      {"back at once from the edge", {1, 0, 0}, 10 - 2.8125f - 1, -3},
      {"far up-left", {40, -40, 0}, -10 + 2.8125f, 3},
  };
  for (const Step& s : steps) {
    rig.Pan(s.pan);
    EXPECT_NEAR(rig.At().x, s.x, 1e-3f) << s.what;
    EXPECT_NEAR(rig.At().y, s.y, 1e-3f) << s.what;
    EXPECT_FLOAT_EQ(rig.At().z, -10) << s.what;
  }
}

TEST(CameraFollower, AViewLargerThanTheSceneStaysOnItsCentreAndNoBoundsClampNothing) {
  {
    FollowRig narrow({2, -20, 4, 40});  // narrower than the view, taller than it
    narrow.Pan({-30, -30, 0});
    EXPECT_NEAR(narrow.At().x, 4, 1e-3f);
    EXPECT_NEAR(narrow.At().y, 15, 1e-3f);
  }
  FollowRig free({0, 0, 0, 0});
  free.Pan({-30, 12, 0});
  EXPECT_NEAR(free.At().x, 30, 1e-3f);
  EXPECT_NEAR(free.At().y, -12, 1e-3f);
}

TEST(CameraFollower, ZoomEasesIntoItsRange) {
  FollowRig rig({-50, -50, 100, 100});
  struct Case {
    float asked, shown;
  } cases[] = {{8, 8}, {2, 5}, {30, 10}};
  for (const Case& c : cases) {
    const float before = rig.cam->orthographicSize();
    rig.follower->MinimumZoom = c.asked;
    rig.h.Step();
    const float first = rig.cam->orthographicSize();
    // Eased: the first frame moves toward the size without reaching it (unless already there).
    if (before != c.shown) {
      EXPECT_NE(first, c.shown) << c.asked;
      EXPECT_LT(std::fabs(first - c.shown), std::fabs(before - c.shown)) << c.asked;
    }
    rig.h.Advance(60);
    EXPECT_NEAR(rig.cam->orthographicSize(), c.shown, 0.01f) << c.asked;
    EXPECT_FLOAT_EQ(rig.follower->MinimumZoom, c.shown) << c.asked;
  }
}

}  // namespace
