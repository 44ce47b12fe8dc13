// The home camera with real fingers: panning and pinching inside the café's outline and only
// while no panel is open, focus moves and their completions, the bounds a scene hands over, and
// the spare touch controller.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/ui_system.h"
#include "engine/world/box_collider2d.h"
#include "game/home/camera_control.h"
#include "game/home/camera_move.h"
#include "game/home/camera_move_out.h"
#include "game/home/scene_bounds.h"
#include "game/levels/find/game_camera_move.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/seting_panel.h"
#include "tests/game/home/home_touch.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/main_scene_boot.h"

namespace {

using game_test::GameTestEnv;

// The tests share one booted main scene per case: SetUp resolves `move` and `follower` from the
// live objects, and both stay raw pointers into that scene, so they hold only as long as `env`
// does. Gestures go in through Pinch and Drag, and results are read back from the camera and from
// the follower's requested zoom.
class HomeCamera : public ::testing::Test {
 protected:
  void SetUp() override {
    game_test::LoadMainScene(env.app());
    env.h().Step(3);
    ASSERT_TRUE(GameDataManager::Instance && GameDataManager::Instance->isFinish);
    move = CameraMove::Instance.get();
    ASSERT_TRUE(move && move->follower);
    follower = move->follower.get();
    env.h().Advance(4);  // the start-up cover lets go of the screen
  }
  eng::Camera* camera() { return PanelManager::Instance->mainCamera.get(); }
  eng::Vec3 At() { return camera()->transform()->position(); }
  // Two fingers `from` apart around the screen's middle spread to `to` apart.
  void Pinch(float from, float to) {
    // The fingers sit at the same height on either side of this point, so only the distance
    // between them changes. Ids 5 and 6 keep them apart from the finger with id 1 that Drag uses.
    const eng::Vec2 c{540, 900};
    home_touch::Down(5, {c.x - from / 2, c.y});
    home_touch::Down(6, {c.x + from / 2, c.y});
    // The starting distance gets a frame of its own, so the move in the next frame has something
    // to be measured against.
    env.h().Step();
    home_touch::Move(5, {c.x - to / 2, c.y});
    home_touch::Move(6, {c.x + to / 2, c.y});
    env.h().Step();
    home_touch::Up(5, {c.x - to / 2, c.y});
    home_touch::Up(6, {c.x + to / 2, c.y});
    env.h().Step(2);
  }
  // Moves one finger in ten equal parts, a frame for each, then lifts it at the end point. The two
  // seconds afterwards let the eased camera come close to its target before a test reads it.
  void Drag(eng::Vec2 from, eng::Vec2 to) {
    home_touch::Down(1, from);
    env.h().Step();
    for (int i = 1; i <= 10; ++i) {
      home_touch::Move(1, from + (to - from) * (i / 10.f));
      env.h().Step();
    }
    home_touch::Up(1, to);
    env.h().Advance(2);
  }

  GameTestEnv env{game_test::At(2026, 3, 2, 9)};
  CameraMove* move = nullptr;
  CameraMoveOut* follower = nullptr;
};

// MinimumZoom holds the requested size and changes with the gesture, while the camera's own size
// follows slowly. The first pinch spreads by 100 pixels and lowers the request by 1, so a pixel is
// worth 0.01.
TEST_F(HomeCamera, PinchingMovesTheRequestedZoomWithinItsRange) {
  const float start = follower->MinimumZoom;
  EXPECT_FLOAT_EQ(camera()->orthographicSize(), start) << "the whole café at start";
  Pinch(200, 300);  // apart by 100 pixels
  EXPECT_NEAR(follower->MinimumZoom, start - 1, 1e-4);
  // Spreading by 900 pixels asks for far more than the range allows, and the request stops at the
  // lower limit of 5. The opposite pinch below runs into MaximumZoom in the same way.
  Pinch(100, 1000);
  EXPECT_FLOAT_EQ(follower->MinimumZoom, 5);
  Pinch(1000, 100);
  EXPECT_FLOAT_EQ(follower->MinimumZoom, follower->MaximumZoom);
  env.h().Advance(30);  // the zoom eases slowly, a few per mille a frame
  EXPECT_NEAR(camera()->orthographicSize(), follower->MaximumZoom, 0.01f);
}

TEST_F(HomeCamera, PanningStaysInsideTheCafeAndStopsWhileAPanelIsOpen) {
  Pinch(100, 1000);  // closest zoom, so there is room to pan
  env.h().Advance(30);
  const eng::Rect outline = follower->sceneBounds();
  // Each drag goes right and towards smaller y, which takes the view left and up. Four of them ask
  // for more than the outline gives, so the camera ends in the upper left corner.
  for (int i = 0; i < 4; ++i) Drag({200, 1500}, {900, 300});
  env.h().Advance(3);
  // The orthographic size is half the height of the view, and the aspect turns it into half the
  // width. The camera's centre must stay that far from an edge for the edge of the view to rest on
  // the outline.
  const float halfW = camera()->orthographicSize() * camera()->aspect();
  const float halfH = camera()->orthographicSize();
  EXPECT_NEAR(At().x, outline.xMin() + halfW, 0.05f) << "the view left the café";
  EXPECT_NEAR(At().y, outline.yMax() - halfH, 0.05f);

  const eng::Vec3 before = At();
  PanelManager::Instance->seting_panel->Open();
  EXPECT_FALSE(CameraMove::IsMove);
  // This drag leads away from the corner. One in the earlier direction would be held by the
  // outline anyway and could not show that the open panel blocks panning.
  Drag({900, 300}, {200, 1500});
  EXPECT_NEAR(At().x, before.x, 1e-3);
  EXPECT_NEAR(At().y, before.y, 1e-3);
  PanelManager::Instance->seting_panel->Close();
  // Panning is checked again only after the panel has had time to close; the same drag that had no
  // effect before must now move the camera.
  env.h().Advance(0.6);
  EXPECT_TRUE(CameraMove::IsMove);
  Drag({900, 300}, {200, 1500});
  EXPECT_NE(At(), before);
}

// A completion comes about one second after its move, independent of the camera's arrival: nothing
// at 0.98 seconds, done at 1.02. The position is checked much later because the smoothing takes
// longer than that.
TEST_F(HomeCamera, FocusMovesReportOnceEachAndKeepTheCameraDepth) {
  const float depth = At().z;
  std::vector<std::string> done;
  move->VoluntarilyMove({1, 2, 0}, [&] { done.push_back("first"); });
  env.h().Advance(0.98);
  EXPECT_TRUE(done.empty());
  env.h().Advance(0.04);
  EXPECT_EQ(done, std::vector<std::string>{"first"});
  env.h().Advance(30);  // the smoothing carries the camera there and zooms in
  EXPECT_NEAR(At().x, 1, 0.05f);
  EXPECT_NEAR(At().y, 2, 0.05f);

  // A newer move takes over: the older one's completion waits for it and runs once.
  done.clear();
  move->VoluntarilyMove({-1, 0, 0}, [&] { done.push_back("older"); });
  // The newer move starts at 0.5 seconds, so its second ends at 1.5. At 1.2 the older move's own
  // second is over, yet nothing may have run; at 1.6 both completions have, oldest first.
  env.h().Advance(0.5);
  move->VoluntarilyMove({2, -3, 0}, [&] { done.push_back("newer"); });
  env.h().Advance(0.7);
  EXPECT_TRUE(done.empty());
  env.h().Advance(0.4);
  EXPECT_EQ(done, (std::vector<std::string>{"older", "newer"}));
  // Two more seconds would show a completion that runs a second time.
  env.h().Advance(2);
  EXPECT_EQ(done.size(), 2u);

  // The targets all have z 0 while the camera keeps another depth. Twenty finished moves, with no
  // completion to call, would add up even a small drift in z.
  for (int i = 0; i < 20; ++i) {
    move->VoluntarilyMove({i % 3 - 1.f, i % 4 - 2.f, 0}, {});
    env.h().Advance(1.1);
  }
  EXPECT_FLOAT_EQ(At().z, depth);
  EXPECT_FLOAT_EQ(follower->CameraOffset.z, 0);
}

TEST(HomeCameraRig, BoundsComeFromTheOutlineOrADefaultBoxAndALowMaximumCannotInvertTheZoom) {
  eng::Harness h;
  h.app().AddSystem(std::make_unique<eng::Screen>())->Set(900, 1600, 96);
  struct Case {
    // At size 5 a 900 by 1600 screen shows 2.8125 units on either side of the centre. The default
    // box ends at 5, so the pan stops at 2.1875; a box 40 wide ends at 20 and gives 17.1875. A box
    // 4 wide is narrower than the view's 5.625, so the camera stays centred at 0.
    eng::Vec2 outline;  // zero: no collider
    float wantX;        // where a far pan to the right ends
  } cases[] = {{{0, 0}, 5 - 5 * 900.f / 1600.f}, {{4, 40}, 0}, {{40, 40}, 20 - 5 * 900.f / 1600.f}};
  for (const Case& c : cases) {
    eng::GameObject* go = eng::GameObject::Create("Cam");
    // The rig is put together while inactive and switched on only when the low maximum, the
    // follower and the collider, if the case has one, are in place.
    go->SetActive(false);
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<eng::Camera>();
    auto* out = go->AddComponent<CameraMoveOut>();
    out->MaximumZoom = 3;
    auto* bounds = go->AddComponent<SceneBounds>();
    bounds->cameraMoveOut = out;
    if (c.outline.x > 0) {
      eng::GameObject* shape = eng::GameObject::Create("Outline");
      auto* box = shape->AddComponent<eng::BoxCollider2D>();
      box->SetSize(c.outline);
      bounds->boxCollider2D = box;
    }
    go->SetActive(true);
    h.Step();
    // The displacement has the sign of a finger's, so a negative x sends the camera right, and 100
    // units overshoot each of the boxes.
    out->CameraMove({-100, 0, 0});
    h.Advance(3);
    EXPECT_NEAR(cam->transform()->position().x, c.wantX, 0.01f);
    EXPECT_NEAR(cam->orthographicSize(), 5, 1e-3) << "a maximum below 5 gives way to 5";
    // The camera of this case goes before the next one is created, and the step lets the
    // destruction take effect.
    eng::GameObject::Destroy(go);
    h.Step();
  }
}

TEST(HomeCameraRig, ALevelMoverPansThroughTheFollower) {
  eng::Harness h;
  eng::InstallUi(h.app());
  eng::GameObject* go = eng::GameObject::Create("LevelCamera");
  go->SetActive(false);
  go->transform()->SetPosition({0, 0, -10});
  go->AddComponent<eng::Camera>();
  auto* out = go->AddComponent<CameraMoveOut>();
  out->SetLevelBounds({-20, -20, 40, 40});
  auto* mover = go->AddComponent<GameCameraMove>();
  CameraMoveOut::Follow(*mover, *out);
  go->SetActive(true);
  h.Step();
  eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Began, {500, 500});
  h.Step();
  eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Moved, {600, 500});
  h.Step();
  // The finger went 100 pixels to the right, which at 0.0007 a pixel and a factor of 5 gives an
  // offset of -0.35: the camera goes left as the picture goes right.
  EXPECT_NEAR(out->CameraOffset.x, -0.0007f * 100 * 5, 1e-4) << "the scene follows the finger";
}

TEST(HomeCameraRig, TheSpareControllerTellsTapsFromDragsAndKeepsItsBox) {
  eng::Harness h;
  eng::InstallUi(h.app());
  eng::GameObject* go = eng::GameObject::Create("FreeCamera");
  go->transform()->SetPosition({0, 0, -10});
  auto* cam = go->AddComponent<eng::Camera>();
  cam->SetOrthographicSize(8);
  auto* control = go->AddComponent<CameraControl>();
  control->useBounds = true;
  control->boundMinX = -10, control->boundMaxX = 10, control->boundMinY = -10,
  control->boundMaxY = 10;
  int taps = 0;
  control->onTap.Add([&](eng::Vec2) { ++taps; });
  h.Step();
  auto* in = eng::Input::Get();
  in->PushScriptPointer(0, eng::TouchPhase::Began, {500, 500});
  h.Step();
  // The release is about 11 pixels from the press, a wobble that must still count as a tap.
  in->PushScriptPointer(0, eng::TouchPhase::Ended, {510, 505});
  h.Step();
  EXPECT_EQ(taps, 1);
  in->PushScriptPointer(0, eng::TouchPhase::Began, {500, 500});
  h.Step();
  // A thousand pixels to the left in ten frames push the camera right until the edge of its view
  // meets boundMaxX. The centre then rests half a view width short of 10.
  for (int i = 1; i <= 10; ++i) {
    in->PushScriptPointer(0, eng::TouchPhase::Moved, {500.f - 100 * i, 500});
    h.Step();
  }
  in->PushScriptPointer(0, eng::TouchPhase::Ended, {-500, 500});
  h.Step();
  EXPECT_EQ(taps, 1) << "a drag is no tap";
  const float halfW = cam->orthographicSize() * cam->aspect();
  EXPECT_NEAR(cam->transform()->position().x, 10 - halfW, 1e-3) << "dragged left, seen right";
}

}  // namespace
