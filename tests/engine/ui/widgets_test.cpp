/*
 * Drives toggles, an input field and UI tweens the way a user or game script would, and checks
 * both their state and the notifications they send. The fixture supplies one canvas, and each test
 * adds its elements to it, pushes taps, text or keys through the input system and steps the app so
 * that they take effect. Listeners record into local variables, which lets the tests tell a silent
 * change from an announced one.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_tweens.h"
#include "ui_fixture.h"

namespace eng::testing {
namespace {

class WidgetTest : public UiTest {
 protected:
  WidgetTest() { canvas = MakeCanvas(); }
  // The toggle shares its object with a 100 x 100 image, which gives taps something to hit. The
  // centre passed in is relative to the canvas centre, so S() of the same point taps it.
  Toggle* MakeToggle(const std::string& name, Vec2 at, ToggleGroup* group = nullptr) {
    auto* t = Img(canvas->transform(), name, at, {100, 100})->gameObject()->AddComponent<Toggle>();
    if (group) t->SetGroup(group);
    return t;
  }
  Canvas* canvas;
};

TEST_F(WidgetTest, TogglesNotifyAndGroupsKeepOneOn) {
  Toggle* solo = MakeToggle("Solo", {0, 0});
  std::vector<bool> seen;
  solo->onValueChanged.Add([&](bool v) { seen.push_back(v); });
  Tap(S({0, 0}));
  Tap(S({0, 0}));
  // This changes the state without calling the listener, so the record below still holds just the
  // two taps.
  solo->SetIsOnWithoutNotify(true);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(solo->isOn());

  auto* group = canvas->gameObject()->AddComponent<ToggleGroup>();
  Toggle* a = MakeToggle("A", {-300, 300}, group);
  Toggle* b = MakeToggle("B", {0, 300}, group);
  // A is on before b is tapped, so the tap must also switch a off through the group.
  a->SetIsOn(true);
  int bChanges = 0;
  b->onValueChanged.Add([&](bool) { ++bChanges; });
  Tap(S({0, 300}));
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  Tap(S({0, 300}));  // the last one on stays on
  EXPECT_TRUE(b->isOn());
  // The refused switch-off sends no notification: the count is 1 from b going on, not 2.
  EXPECT_EQ(bChanges, 1);
  group->allowSwitchOff = true;
  Tap(S({0, 300}));
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(WidgetTest, InputFieldTypesComposesPastesAndLimits) {
  UiImage* bg = Img(canvas->transform(), "Field", {0, 0}, {600, 100});
  auto* text = Node(bg->transform(), "Text", {0, 0}, {580, 90})->gameObject()->AddComponent<Text>();
  auto* ph =
      Node(bg->transform(), "Placeholder", {0, 0}, {580, 90})->gameObject()->AddComponent<Text>();
  ph->SetText("请输入");
  auto* field = bg->gameObject()->AddComponent<InputField>();
  field->SetTextComponent(text);
  field->SetPlaceholder(ph);
  // The limit counts code points, not bytes; each Chinese character here takes three bytes in
  // UTF-8.
  field->characterLimit = 6;
  std::vector<std::string> changes, ends;
  field->onValueChanged.Add([&](const std::string& s) { changes.push_back(s); });
  field->onEndEdit.Add([&](const std::string& s) { ends.push_back(s); });

  in().PushText("ignored");  // not focused yet
  h.Step();
  Tap(S({0, 0}));
  ASSERT_TRUE(field->isFocused());
  in().PushText("你好");
  h.Step();
  EXPECT_EQ(field->text(), "你好");
  EXPECT_FALSE(ph->enabled());
  // An IME composition shows at the caret until it is committed.
  in().PushComposition("ma");
  h.Step();
  // The label shows the unfinished composition, while the field's own text leaves it out until it
  // is committed.
  EXPECT_EQ(text->text(), "你好ma");
  EXPECT_EQ(field->text(), "你好");
  in().PushComposition("");
  in().PushText("吗");
  h.Step();
  EXPECT_EQ(field->text(), "你好吗");
  in().textInput().SetClipboardText("世界和平万岁");
  // Ctrl goes down before V, so it is already held when V arrives and the pair reads as paste.
  in().PushKey(Key::LeftCtrl, true);
  in().PushKey(Key::V, true);
  h.Step();
  in().PushKey(Key::V, false);
  in().PushKey(Key::LeftCtrl, false);
  h.Step();
  // Three characters were present, so only the first three of the six pasted ones fit.
  EXPECT_EQ(field->text(), "你好吗世界和");  // cut at six code points
  in().PushKey(Key::Backspace, true);
  h.Step();
  in().PushKey(Key::Backspace, false);
  h.Step();
  EXPECT_EQ(field->text(), "你好吗世界");
  in().PushKey(Key::Return, true);
  h.Step();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"你好吗世界"}));
  EXPECT_EQ(changes.back(), "你好吗世界");

  // Tapping elsewhere ends an edit too.
  Tap(S({0, 0}));
  EXPECT_TRUE(field->isFocused());
  Tap(S({0, 600}));
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends.size(), 2u);
  // The limit applies to text set from code too: eight characters are cut to six.
  field->SetTextWithoutNotify("新的内容很长很长");
  EXPECT_EQ(field->text(), "新的内容很长");
}

TEST_F(WidgetTest, UiTweensMoveFadeAndFill) {
  UiImage* img = Img(canvas->transform(), "Img", {0, 0}, {100, 100});
  auto* group = img->gameObject()->AddComponent<CanvasGroup>();
  img->SetType(ImageType::Filled);
  img->SetFillAmount(0);
  bool done = false;
  UiTweens::AnchorPosY(img->rectTransform(), 300, 0.5f).OnComplete([&] { done = true; });
  UiTweens::Fade(group, 0, 0.5f);
  // This tween and ColorTo both drive the image's alpha, but they end at the same 0.25, so the
  // final colour does not depend on which one writes last.
  UiTweens::Fade(img, 0.25f, 0.5f);
  UiTweens::FillAmount(img, 1, 0.5f);
  UiTweens::ColorTo(img, Color{1, 0, 0, 0.25f}, 0.5f);
  h.Advance(0.25);
  EXPECT_GT(img->rectTransform()->anchoredPosition().y, 0);
  EXPECT_LT(img->rectTransform()->anchoredPosition().y, 300);
  // 0.25 + 0.3 = 0.55 s, just past the 0.5 s duration, so the tweens have landed on their end
  // values.
  h.Advance(0.3);
  EXPECT_TRUE(done);
  EXPECT_FLOAT_EQ(img->rectTransform()->anchoredPosition().y, 300);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  EXPECT_EQ(img->color(), (Color{1, 0, 0, 0.25f}));
  // Killing by the element stops its tweens without completing them.
  bool second = false;
  UiTweens::AnchorPosX(img->rectTransform(), 300, 0.5f).OnComplete([&] { second = true; });
  // The kill comes before any step, so x must still be 0 after the tween's whole duration has
  // passed.
  Tweens::Kill(img->rectTransform());
  h.Advance(0.6);
  EXPECT_FALSE(second);
  EXPECT_FLOAT_EQ(img->rectTransform()->anchoredPosition().x, 0);
}

}  // namespace
}  // namespace eng::testing
