/*
 * Feeds raw input events to the Input system and reads back touches, buttons, keys, wheel and text
 * as a game would. The Push calls only hand events over; the next Step turns them into the state
 * that the static getters report for that frame. The left mouse button, a ctrl-wheel pinch and
 * real fingers all show up in one touch list, so the tests follow phases, ids and positions there.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include "engine/testing/harness.h"

namespace eng {
namespace {

class InputTest : public ::testing::Test {
 protected:
  InputTest() : in(*h.app().AddSystem(std::make_unique<Input>())) {}
  // Must stay declared before the reference: members are initialised in declaration order, and the
  // constructor needs the harness to add the system.
  Harness h;
  Input& in;
};

TEST_F(InputTest, MouseIsOneFingerThroughItsPhases) {
  in.PushMouseButton(0, true, {100, 200});
  h.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));

  in.PushMouseMove({130, 160});
  h.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{30, -40}));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));

  // A frame without events turns a held touch Stationary and resets its delta to zero.
  h.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vec2{}));

  in.PushMouseButton(0, false, {130, 160});
  h.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // An ended touch stays listed for one frame, so that its Ended phase can be read, and is then
  // dropped.
  h.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  // The right button is not a finger.
  in.PushMouseButton(1, true, {10, 10});
  h.Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenOnTwoFrames) {
  in.PushMouseButton(0, true, {5, 5});
  in.PushMouseButton(0, false, {5, 5});
  in.PushKey(Key::F1, true);
  in.PushKey(Key::F1, false);
  // The release is held back a frame. Otherwise code that polls once per frame would miss a quick
  // tap or key press.
  h.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(Input::GetKeyDown(Key::F1));
  EXPECT_FALSE(Input::GetKeyUp(Key::F1));
  h.Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::GetKeyUp(Key::F1));
  EXPECT_FALSE(Input::GetKey(Key::F1));
  h.Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, CtrlWheelIsATwoFingerPinchAroundThePointer) {
  in.PushMouseMove({300, 400});
  in.PushMouseWheel({0, 1}, true);
  h.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  Touch a = Input::GetTouch(0), b = Input::GetTouch(1);
  EXPECT_EQ(a.phase, TouchPhase::Began);
  EXPECT_EQ((a.position + b.position) / 2, (Vec2{300, 400}));
  float d0 = Vec2::Distance(a.position, b.position);
  // The first notch only puts the fingers down at the starting spread; its amount does not zoom.
  EXPECT_FLOAT_EQ(d0, in.pinchStartSpread);
  EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{}));  // a pinch, not a scroll

  // Each notch scales the spread by 1.1, so two give 1.21, and the one notch back below returns it
  // to 1.1.
  in.PushMouseWheel({0, 2}, true);
  h.Step();
  a = Input::GetTouch(0);
  b = Input::GetTouch(1);
  EXPECT_EQ(a.phase, TouchPhase::Moved);
  EXPECT_NEAR(Vec2::Distance(a.position, b.position), d0 * 1.21f, 0.01);
  in.PushMouseWheel({0, -1}, true);
  h.Step();
  EXPECT_NEAR(Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position), d0 * 1.1f,
              0.01);

  h.Advance(0.4);  // the fingers lift once the wheel goes quiet
  EXPECT_EQ(Input::touchCount(), 0);
  // A plain wheel scrolls.
  in.PushMouseWheel({0, -3}, false);
  h.Step();
  EXPECT_EQ(Input::mouseScrollDelta(), (Vec2{0, -3}));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, RealFingersAndTheMouseAreSeparateTouches) {
  in.PushFinger(777, TouchPhase::Began, {10, 10});
  in.PushMouseButton(0, true, {50, 50});
  h.Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_NE(Input::GetTouch(0).fingerId, Input::GetTouch(1).fingerId);
  in.PushFinger(777, TouchPhase::Ended, {12, 10});
  h.Step();
  // The finger was pushed first and so holds index 0, with the mouse at index 1.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  h.Step();
  ASSERT_EQ(Input::touchCount(), 1);
  // A finger that lifted frees its id for the next one.
  in.PushFinger(778, TouchPhase::Began, {20, 20});
  h.Step();
  // With 777 gone the mouse has moved to index 0, and the new finger is at index 1 with id 0.
  // Follow a touch by its fingerId, not by its index.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(InputTest, ScriptedPinchEndsWhenTold) {
  in.SetPinchScripted(true);
  in.PushPinch({500, 500}, 1);
  h.Step();
  // Well past the 0.4 s of quiet after which a wheel pinch has lifted.
  h.Advance(1.0);
  EXPECT_EQ(Input::touchCount(), 2);  // no idle end for a scripted pinch
  // The amount of a scripted pinch is a factor on the starting spread, not on the last one. Pushed
  // together with the end, it still shows in the frame that reports Ended.
  in.PushPinch({500, 500}, 2);
  in.PushPinchEnd();
  h.Step();
  EXPECT_NEAR(Vec2::Distance(Input::GetTouch(0).position, Input::GetTouch(1).position),
              2 * in.pinchStartSpread, 0.01);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  h.Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TypedTextLastsOneFrame) {
  // Typed text and composition are kept apart, so pushing both in one frame overwrites neither.
  in.PushText("你好");
  in.PushComposition("ni");
  h.Step();
  EXPECT_EQ(Input::inputString(), "你好");
  EXPECT_EQ(Input::compositionString(), "ni");
  h.Step();
  EXPECT_EQ(Input::inputString(), "");
  EXPECT_EQ(Input::compositionString(), "ni");  // the composition stays until replaced
}

}  // namespace
}  // namespace eng
