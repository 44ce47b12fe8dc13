/*
 * Checks how presses, moves and releases turn into pointer events, clicks and drags. The tests
 * play gestures at screen points and compare either the event log of a recording component or a
 * button's click count. The event system picks the object under the press, passes events up to a
 * parent that handles them, and decides between tap and drag by distance moved. Each test body
 * starts with a canvas already made by the fixture.
 */
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "ui_fixture.h"

namespace eng::testing {
namespace {

// Records every pointer event it gets, in order.
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
 public:
  std::vector<std::string> log;
  void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
  void OnBeginDrag(PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(PointerEventData&) override {
    // Runs of drag events are logged once, so the expected logs don't depend on how many steps a
    // gesture takes.
    if (log.empty() || log.back() != "drag") log.push_back("drag");
  }
  void OnEndDrag(PointerEventData&) override { log.push_back("end"); }
};

class PointerTest : public UiTest {
 protected:
  // Runs in the constructor, so the UiTest base must be able to make a canvas before gtest calls
  // SetUp.
  PointerTest() { canvas = MakeCanvas(); }
  Canvas* canvas;
};

TEST_F(PointerTest, TapClicksAndDragIsNotAClick) {
  auto* rec = Img(canvas->transform(), "Target", {0, 0}, {300, 300})
                  ->gameObject()
                  ->AddComponent<Recorder>();
  Tap(S({0, 0}));
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));

  rec->log.clear();
  Drag(S({0, 0}), S({0, 100}));
  // The release comes before the end of the drag, and the click is left out even though the finger
  // is still on the target.
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "begin", "drag", "up", "end"}));

  // A wobble under the drag threshold is still a tap.
  rec->log.clear();
  // The move is 5 long (4 across, 3 up), below the threshold of 10.
  Drag(S({0, 0}), S({4, 3}), 2);
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));

  // Released somewhere else: no click.
  rec->log.clear();
  Img(canvas->transform(), "Elsewhere", {0, 400}, {100, 100});
  // The release is still sent to the object that was pressed, not to the one under the finger,
  // which is why the log has an "up" without a click.
  Down(S({0, 0}));
  Up(S({0, 400}));
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up"}));
}

TEST_F(PointerTest, ButtonsClickOnlyWhenInteractableAndNotDragged) {
  UiImage* bg = Img(canvas->transform(), "Button", {0, 0}, {300, 120});
  auto* button = bg->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  Img(bg->transform(), "Label", {0, 0}, {200, 60});  // a child graphic passes the tap up

  Tap(S({0, 0}));
  EXPECT_EQ(clicks, 1);
  // Starts at y -40, below the label (which ends at -30) but on the button (which ends at -60),
  // and stops at x 120, short of its edge at 150. The finger never leaves the button, so only the
  // drag can have cancelled the click.
  Drag(S({0, -40}), S({120, -40}));  // no drag handler, but a drag all the same
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(false);
  Tap(S({0, 0}));
  EXPECT_EQ(clicks, 1);
  button->SetInteractable(true);
  // The group sits on the canvas, above the button. The button's own flag is true again by now, so
  // this tap shows that a parent group alone can switch it off.
  auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
  group->SetInteractable(false);
  Tap(S({0, 0}));
  EXPECT_EQ(clicks, 1);
  group->SetInteractable(true);
  Tap(S({0, 0}));
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerTest, DragOverAButtonGoesToTheScrollViewAroundIt) {
  UiImage* view = Img(canvas->transform(), "View", {0, 0}, {400, 400});
  UiImage* content = Img(view->transform(), "Content", {0, 0}, {400, 1200});
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content->rectTransform());
  // No limits and no glide after release, so the content's final position depends on the finger's
  // movement alone.
  scroll->movementType = MovementType::Unrestricted;
  scroll->inertia = false;
  auto* button =
      Img(content->transform(), "Row", {0, 0}, {300, 100})->gameObject()->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });

  // The press lands on the button, which doesn't handle drags, so the drag goes to the scroll view
  // further up.
  Drag(S({0, 0}), S({0, 150}));
  EXPECT_EQ(clicks, 0);
  // The content follows the finger from where the drag began (the first 25-pixel step made it
  // a drag).
  EXPECT_NEAR(content->rectTransform()->anchoredPosition().y, 125, 0.01);
  EXPECT_FALSE(button->isPointerDown());  // the press was handed back when the drag began
  // The row has moved up by 125 and now covers y 75 to 175, so this tap hits it and shows that the
  // button still works after losing its press.
  Tap(S({0, 150}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, PointerOverAndTwoFingers) {
  auto* a =
      Img(canvas->transform(), "A", {-200, 0}, {200, 200})->gameObject()->AddComponent<Recorder>();
  auto* b =
      Img(canvas->transform(), "B", {200, 0}, {200, 200})->gameObject()->AddComponent<Recorder>();
  Down(S({-200, 0}), 0);
  EXPECT_TRUE(EventSystem::current()->IsPointerOverGameObject(0));
  // The second finger goes down before the first is lifted. Both targets still get a full click,
  // so press state is kept per pointer id.
  Down(S({200, 0}), 1);
  Up(S({-200, 0}), 0);
  Up(S({200, 0}), 1);
  EXPECT_EQ(a->log, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(b->log, (std::vector<std::string>{"down", "up", "click"}));
  // Both images end at y 100, so this point is over empty canvas and the same pointer id no longer
  // counts as over an object.
  Down(S({0, 500}), 0);
  EXPECT_FALSE(EventSystem::current()->IsPointerOverGameObject(0));
  Up(S({0, 500}), 0);
}

TEST_F(PointerTest, DragThresholdScalesWithDensity) {
  auto* es = EventSystem::current();
  EXPECT_FLOAT_EQ(es->dragThresholdPixels(), 10);
  h.app().GetSystem<Screen>()->Set(1080, 1920, 192);
  // Doubles as soon as the screen's density changes, with no frame in between.
  EXPECT_FLOAT_EQ(es->dragThresholdPixels(), 20);
  auto* rec = Img(canvas->transform(), "Target", {0, 0}, {300, 300})
                  ->gameObject()
                  ->AddComponent<Recorder>();
  Drag(S({0, 0}), S({15, 0}), 3);  // beyond 10 but within 20 pixels: a tap on a dense screen
  EXPECT_EQ(rec->log, (std::vector<std::string>{"down", "up", "click"}));
}

}  // namespace
}  // namespace eng::testing
