// Moving a find level's picture: the drag range, the pinch limits and centre, the spring-back at
// normal size, the magnifier lock, the desktop pinch; and the camera mover of the world levels.
#include <gtest/gtest.h>

#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/prefab/prefabs.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "game/levels/find/finger_touch.h"
#include "game/levels/find/game_camera_move.h"
#include "game/levels/find/pinch_zoom.h"
#include "game/ui/game_prefabs.h"

namespace {

using eng::Vec2;

struct RangeCase {
  Vec2 frameAnchored, framePivot, frameSize, pictureSize, pictureScale, picturePivot;
  float f;
  DragRange want;
};

TEST(DragRangeFormula, MatchesTheTable) {
  const RangeCase cases[] = {
      // At normal size a picture that fills the frame may not move at all.
      {{0, 0}, {.5f, .5f}, {1000, 1400}, {1000, 1400}, {1, 1}, {.5f, .5f}, 1, {0, 0, 0, 0}},
      // At twice the size it moves by half its overhang each way.
      {{0, 0},
       {.5f, .5f},
       {1000, 1400},
       {1000, 1400},
       {2, 2},
       {.5f, .5f},
       1,
       {-500, 500, -700, 700}},
      // The frame's own place shifts the range.
      {{30, -40},
       {.5f, .5f},
       {800, 600},
       {800, 600},
       {3, 3},
       {.5f, .5f},
       1,
       {30 - 800, 30 + 800, -40 - 600, -40 + 600}},
      // The unit factor scales every size term.
      {{0, 0},
       {.5f, .5f},
       {1000, 1400},
       {1000, 1400},
       {2, 2},
       {.5f, .5f},
       2,
       {-1000, 1000, -1400, 1400}},
      // Pivots off the centre weigh the terms.
      {{0, 0}, {0, 0}, {1000, 1000}, {1000, 1000}, {2, 2}, {0, 1}, 1, {0, 0, -2000, 2000}},
  };
  for (const RangeCase& c : cases) {
    DragRange r = FingerTouch::ComputeDragRange(c.frameAnchored, c.framePivot, c.frameSize,
                                                c.pictureSize, c.pictureScale, c.picturePivot, c.f);
    EXPECT_FLOAT_EQ(r.minX, c.want.minX);
    EXPECT_FLOAT_EQ(r.maxX, c.want.maxX);
    EXPECT_FLOAT_EQ(r.minY, c.want.minY);
    EXPECT_FLOAT_EQ(r.maxY, c.want.maxY);
  }
}

// A canvas on the 1080 x 1920 reference screen (one canvas unit per pixel) with a 1000 x 1400
// frame and a picture of the same size inside it.
class Picture : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::InstallUi(h.app());
    h.app().AddSystem(std::make_unique<eng::Addressables>(MOSSGATE_CONTENT_DIR_DEFAULT));
    eng::Prefabs* prefabs = game_prefabs::Install(h.app());
    prefabs->Define("Test/Picture", eng::PrefabJson::parse(R"({
        "name": "Canvas", "rect": {},
        "components": [{"type": "Canvas", "scaleMode": "ScaleWithScreenSize",
                        "referenceResolution": [1080, 1920], "match": 1},
                       {"type": "GraphicRaycaster"}],
        "children": [{"name": "Frame", "rect": {"anchor": [0.5, 0.5], "size": [1000, 1400]},
          "children": [
            {"name": "Limit", "rect": {"stretch": true}},
            {"name": "Picture", "rect": {"anchor": [0.5, 0.5], "size": [1000, 1400]},
             "components": [{"type": "Image", "color": "#FFFFFF"},
                            {"type": "FingerTouch", "rt": ".", "LimitContainer": "/Frame/Limit",
                             "canvasRec": "/"},
                            {"type": "PinchZoom", "fingerTouch": "."}]}
          ]}]})"));
    eng::GameObject* canvas = prefabs->Instantiate("Test/Picture", nullptr);
    ASSERT_TRUE(canvas);
    eng::GameObject* pic = canvas->transform()->Find("Frame/Picture")->gameObject();
    limit = eng::RectOf(canvas->transform()->Find("Frame/Limit")->gameObject());
    picture = eng::RectOf(pic);
    drag = pic->GetComponent<FingerTouch>();
    pinch = pic->GetComponent<PinchZoom>();
    h.Step(2);
  }
  eng::Input* input() { return eng::Input::Get(); }
  // One finger from `from` moved by `by` over a few frames, held down.
  void DragBy(Vec2 from, Vec2 by) {
    input()->PushScriptPointer(0, eng::TouchPhase::Began, from);
    h.Step();
    for (int i = 1; i <= 4; ++i) {
      input()->PushScriptPointer(0, eng::TouchPhase::Moved, from + by * (i / 4.0f));
      h.Step();
    }
  }
  void Lift(Vec2 at) {
    input()->PushScriptPointer(0, eng::TouchPhase::Ended, at);
    h.Step(2);
  }
  float Scale() const { return picture->localScale().x; }

  eng::Harness h;
  eng::RectTransform* limit = nullptr;
  eng::RectTransform* picture = nullptr;
  FingerTouch* drag = nullptr;
  PinchZoom* pinch = nullptr;
  const Vec2 centre{540, 960};
};

TEST_F(Picture, PinchScaleStaysWithinOneAndSix) {
  picture->SetLocalScale({2, 2, 1});
  pinch->PinchFrame(centre - Vec2{50, 0}, centre + Vec2{50, 0}, false);
  EXPECT_FLOAT_EQ(Scale(), 2);
  pinch->PinchFrame(centre - Vec2{150, 0}, centre + Vec2{150, 0}, true);  // three times apart
  EXPECT_FLOAT_EQ(Scale(), 6);
  pinch->PinchFrame(centre - Vec2{250, 0}, centre + Vec2{250, 0}, true);
  EXPECT_FLOAT_EQ(Scale(), 6);
  pinch->PinchFrame(centre - Vec2{150, 0}, centre + Vec2{150, 0}, false);  // a new pinch at 6
  pinch->PinchFrame(centre - Vec2{10, 0}, centre + Vec2{10, 0}, true);
  EXPECT_FLOAT_EQ(Scale(), 1);
}

TEST_F(Picture, PinchKeepsThePointBetweenTheFingersUnderThem) {
  const Vec2 a{440, 1060}, b{640, 1160};  // centre (540, 1110), off the picture's middle
  Vec2 before;
  ASSERT_TRUE(eng::RectTransform::ScreenPointToLocalPointInRectangle(picture, (a + b) / 2, nullptr,
                                                                     &before));
  pinch->PinchFrame(a, b, false);
  pinch->PinchFrame(a - Vec2{50, 25}, b + Vec2{50, 25}, true);  // spread 1.5 times, same centre
  EXPECT_NEAR(Scale(), 1.5f, 1e-4);
  Vec2 after;
  ASSERT_TRUE(eng::RectTransform::ScreenPointToLocalPointInRectangle(picture, (a + b) / 2, nullptr,
                                                                     &after));
  EXPECT_NEAR(after.x, before.x, 0.01);
  EXPECT_NEAR(after.y, before.y, 0.01);
  // The range follows the scale: half the overhang each way.
  EXPECT_FLOAT_EQ(drag->maxX, 250);
  EXPECT_FLOAT_EQ(drag->minY, -350);
}

TEST_F(Picture, ADragBeforeAnyPinchDoesNotMoveThePicture) {
  DragBy(centre, {200, -150});
  EXPECT_EQ(picture->anchoredPosition(), (Vec2{0, 0}));
  Lift(centre + Vec2{200, -150});
  h.Advance(FingerTouch::kSpringBackSeconds + 0.05);
  EXPECT_EQ(picture->anchoredPosition(), drag->defaultPos);
}

TEST_F(Picture, AtTwiceTheSizeADragStopsAtTheFrameEdgeAndStays) {
  picture->SetLocalScale({2, 2, 1});
  drag->SetDragRange();
  DragBy(centre, {300, 0});
  // The picture follows the finger from where the drag began (after the first 75-pixel step).
  EXPECT_NEAR(picture->anchoredPosition().x, 225, 0.5);
  for (int i = 1; i <= 4; ++i) {  // on, well past the edge
    input()->PushScriptPointer(0, eng::TouchPhase::Moved, centre + Vec2{300.0f + i * 200, 0});
    h.Step();
  }
  EXPECT_FLOAT_EQ(picture->anchoredPosition().x, 500);
  Lift(centre + Vec2{1100, 0});
  h.Advance(0.5);
  EXPECT_FLOAT_EQ(picture->anchoredPosition().x, 500);  // zoomed in: no spring-back
}

TEST_F(Picture, NearNormalSizeAReleasedDragSpringsBack) {
  picture->SetLocalScale({1.05f, 1.05f, 1});
  drag->SetDragRange();  // +-25 across
  DragBy(centre, {200, 0});
  EXPECT_FLOAT_EQ(picture->anchoredPosition().x, 25);
  Lift(centre + Vec2{200, 0});
  EXPECT_EQ(Scale(), 1);
  h.Advance(0.07);
  EXPECT_GT(picture->anchoredPosition().x, 0);
  h.Advance(0.1);
  EXPECT_EQ(picture->anchoredPosition(), drag->defaultPos);
}

TEST_F(Picture, WhileLockedNeitherDragNorPinchMovesIt) {
  picture->SetLocalScale({2, 2, 1});
  drag->SetDragRange();
  drag->Isopen = pinch->Isopen = true;
  DragBy(centre, {300, 0});
  Lift(centre + Vec2{300, 0});
  input()->PushPinch(centre, 1.5f);
  h.Step(3);
  EXPECT_EQ(picture->anchoredPosition(), (Vec2{0, 0}));
  EXPECT_EQ(Scale(), 2);
}

TEST_F(Picture, TheDesktopPinchZoomsThroughTheSameTwoFingers) {
  input()->SetPinchScripted(true);
  input()->PushPinch(centre, 1.0f);
  h.Step(2);
  input()->PushPinch(centre, 1.5f);
  h.Step(2);
  EXPECT_NEAR(Scale(), 1.5f, 1e-3);
  input()->PushPinch(centre, 10.0f);
  h.Step(2);
  EXPECT_FLOAT_EQ(Scale(), 6);
  input()->PushPinchEnd();
  h.Step(2);
  EXPECT_FALSE(drag->isScale);
}

TEST(GameCameraMove, AFingerMovePansAgainstItWithinTheFollower) {
  eng::Harness h;
  eng::InstallUi(h.app());
  eng::GameObject* go = eng::GameObject::Create("Camera");
  go->SetActive(false);
  go->AddComponent<eng::Camera>();
  auto* follower = go->AddComponent<eng::Camera>();  // any component stands for the follower
  follower->SetEnabled(false);
  auto* mover = go->AddComponent<GameCameraMove>();
  std::vector<eng::Vec3> moves;
  mover->follower = follower;
  mover->cameraMove = [&](eng::Vec3 v) { moves.push_back(v); };
  go->SetActive(true);
  h.Step();
  EXPECT_FLOAT_EQ(go->GetComponent<eng::Camera>()->orthographicSize(), 9.6f);  // 1920 / 200
  EXPECT_TRUE(follower->enabled());

  eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Began, {500, 500});
  h.Step();
  eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Moved, {600, 500});
  h.Step();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_NEAR(moves[0].x, 0.672f, 1e-4);  // 0.0007 x 9.6 x 100
  EXPECT_FLOAT_EQ(moves[0].y, 0);
  h.Step();  // a finger that stays still moves nothing
  EXPECT_EQ(moves.size(), 1u);
  EXPECT_EQ(mover->last, -1);
}

}  // namespace
