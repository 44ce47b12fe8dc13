// The top bar of the home screen: counters, amount pops, the stamina marker and the buttons.
#include <memory>

#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/animation_clip.h"
#include "engine/world/animation_player.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/add_nums_text.h"
#include "game/ui/top_canvas_manager.h"
#include "game/ui/ui_shell_parts.h"

namespace ui_shell {

namespace {

using namespace ui_builder;

constexpr float kCounterY = 0;
// Measured from the bar's centre, like kCounterY. A pop 64 high spans -128 to -64, which leaves 25
// units below a counter, whose lower edge is at -39.
constexpr float kPopY = -96;
// Canvas units; the bar is 1080 wide. Every tappable target is at least kTapSize square, and
// nothing comes nearer than kMargin to the screen's edge or kGap to its neighbour.
constexpr float kTapSize = 88;
constexpr float kMargin = 16;
constexpr float kGap = 16;
constexpr float kIconSize = 96;
constexpr float kIconOverhang = 8;  // how far an icon stands out of its counter's left end
// The stamina counter holds "12/30" and the time to the next point, then its "+"; the other
// three share the rest alike.
constexpr float kHalfBar = 540;
// -540 + 16 + 8 = -516. The icon stands out to -524, so it is the icon's edge that keeps the
// margin.
constexpr float kPowerLeft = -kHalfBar + kMargin + kIconOverhang;
constexpr float kPowerWidth = 340;
// The centre of the "+": -516 + 340 + 16 + 44 = -116, so the button spans -160 to -72.
constexpr float kPlusX = kPowerLeft + kPowerWidth + kGap + kTapSize / 2;
// -116 + 44 + 16 + 8 = -48. The overhang is added to the gap because the next icon begins at -56,
// 16 units after the button.
constexpr float kOthersLeft = kPlusX + kTapSize / 2 + kGap + kIconOverhang;
// Whole units: a sliced background of a fractional width shows a seam.
constexpr float kOtherWidth =
    static_cast<int>((kHalfBar - kMargin - kOthersLeft - 2 * (kGap + kIconOverhang)) / 3);
// Centre of counter `k`, from 0 to 2. The width is (540 - 16 + 48 - 48) / 3 = 174.67, cut to 174,
// which puts the centres at 39, 237 and 435. The last counter ends at 522, within the margin at
// 524.
constexpr float OtherX(int k) {
  return kOthersLeft + kOtherWidth / 2 + k * (kOtherWidth + kGap + kIconOverhang);
}

// Grows from 0.4 to 1.2 of full size in 0.15 seconds and settles at 1 by 0.3. One curve drives
// both axes, so the proportions hold. At its peak a pop is 180 wide, still less than the 198
// between neighbouring counters.
std::shared_ptr<eng::AnimationClip> PopClip() {
  auto clip = std::make_shared<eng::AnimationClip>(AddNumsText::kAnimation);
  auto grow = eng::AnimationCurve({{0, 0.4f}, {0.15f, 1.2f}, {0.3f, 1.0f}},
                                  eng::CurveInterpolation::Smooth);
  clip->AddCurve(eng::AnimatedProperty::ScaleX, grow);
  clip->AddCurve(eng::AnimatedProperty::ScaleY, grow);
  return clip;
}

// The parts of a counter that BuildTopBar wires into the manager; `anchor` is the rect of the
// icon, not of the background.
struct Counter {
  eng::Text* text = nullptr;
  eng::RectTransform* anchor = nullptr;
  eng::GameObject* root = nullptr;
};

// A counter `width` wide centred at `x`: the icon over its left end, the number beside it.
Counter BuildCounter(const std::string& name, eng::Transform* bar, float x, float width,
                     const std::string& icon) {
  Counter c;
  c.root = Rect(name, bar, {0.5f, 0.5f}, {width, 78}, {x, kCounterY});
  Sprite(c.root, "bar_bg", 16);
  // Relative to the counter's centre. For a width of 340 this is -170 + 48 - 8 = -130, so the
  // icon's left edge is at -178, 8 units outside.
  const float iconX = -width / 2 + kIconSize / 2 - kIconOverhang;
  eng::GameObject* iconObject =
      Rect("Icon", c.root->transform(), {0.5f, 0.5f}, {kIconSize, kIconSize}, {iconX, 2});
  Sprite(iconObject, icon);
  c.anchor = RectOf(iconObject);
  // The number fills the space from the icon's right edge to the counter's right end. At width 340
  // that is -82 to 170: 252 wide, centred at 44.
  const float textLeft = iconX + kIconSize / 2;
  c.text = Label(Rect("Num", c.root->transform(), {0.5f, 0.5f}, {width / 2 - textLeft, 64},
                      {(textLeft + width / 2) / 2, 0}),
                 "0", 38, palette::kWhite);
  c.text->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
  return c;
}

// An amount pop under the counter at `x`, tagged with the item type it stands for. It starts
// hidden and without text.
AddNumsText* BuildPop(eng::Transform* bar, float x, ItemType kind) {
  eng::GameObject* go = Rect("AddNum", bar, {0.5f, 0.5f}, {150, 64}, {x, kPopY});
  go->SetActive(false);
  Sprite(go, "bar_fill_yellow", 16);
  auto* text = Label(Rect("Text", go->transform(), {0.5f, 0.5f}, {150, 64}), "", 40, palette::kInk);
  text->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
  go->AddComponent<eng::AnimationPlayer>()->AddClip(PopClip());
  auto* pop = go->AddComponent<AddNumsText>();
  pop->num_text = text;
  pop->itemType = kind;
  return pop;
}

// The "-5" that drops out from under the stamina counter. Built before the counter so the
// counter hides it while it rests.
eng::UiImage* BuildMarker(eng::Transform* bar, float x, const Json& settings) {
  // The holder sits 100 units below the counter's centre line and the marker 100 above the holder,
  // so the two cancel out: the marker rests behind the counter, and its local zero is the low end
  // of the drop.
  eng::GameObject* holder = Rect("SubPower", bar, {0.5f, 0.5f}, {120, 70}, {x - 40, -100});
  eng::GameObject* marker = Rect("Marker", holder->transform(), {0.5f, 0.5f}, {120, 70}, {0, 100});
  eng::UiImage* image = Sprite(marker, "bar_fill_pink", 16);
  image->SetRaycastTarget(false);
  Label(Rect("Text", marker->transform(), {0.5f, 0.5f}, {120, 70}),
        TextOf(settings, "staminaSpent", "-5"), 42, palette::kWhite);
  return image;
}

}  // namespace

// Builds the whole top canvas under `homeCanvas` and wires each part into the TopCanvasManager it
// returns: first the bar with its counters and pops, then the left and right columns, then the
// play buttons at the bottom.
TopCanvasManager* BuildTopBar(eng::Transform* homeCanvas, const Json& settings) {
  eng::GameObject* root = Fill("TopCanvas", homeCanvas);
  // Inactive until the end, so that nothing below it becomes active while the manager's fields are
  // still being filled.
  root->SetActive(false);
  auto* top = root->AddComponent<TopCanvasManager>();

  eng::GameObject* bar = Rect("TopBar", root->transform(), {0.5f, 1}, {1080, 150}, {0, -40});
  eng::Transform* barT = bar->transform();
  // Counter centres in the order power, star, diamond, satisfaction. The marker and the pops take
  // their places from the same array, so the indexes must stay in step.
  const float xs[4] = {kPowerLeft + kPowerWidth / 2, OtherX(0), OtherX(1), OtherX(2)};
  top->subPower_trans = BuildMarker(barT, xs[0], settings);
  Counter power = BuildCounter("Power", barT, xs[0], kPowerWidth, "icon_stamina");
  Counter star = BuildCounter("Star", barT, xs[1], kOtherWidth, "icon_star");
  Counter diamond = BuildCounter("Diamond", barT, xs[2], kOtherWidth, "icon_diamond");
  Counter heart = BuildCounter("Satisfaction", barT, xs[3], kOtherWidth, "icon_heart");
  // The stamina's number on the left of its counter, the time to the next point on the right.
  eng::RectTransform* powerNum = RectOf(power.text);
  // Read before the size changes, since the left edge is worked out from the old width: 44 - 252 /
  // 2 = -82. The narrower number, 120 wide and centred at -22, then keeps that edge and ends at
  // 38.
  const float numLeft = powerNum->anchoredPosition().x - powerNum->sizeDelta().x / 2;
  powerNum->SetSizeDelta({120, 64});
  powerNum->SetAnchoredPosition({numLeft + 60, 0});
  // Centred at 170 - 58 = 112, the time spans 62 to 162: clear of the number and 8 units short of
  // the counter's end.
  top->physicalPowerTime_text = Label(Rect("NextPoint", power.root->transform(), {0.5f, 0.5f},
                                           {100, 64}, {kPowerWidth / 2 - 58, 0}),
                                      "", 28, palette::kWhite);
  top->physicalPower_text = power.text;
  top->star_text = star.text;
  // The diamond counter's number goes to `seal_text`, while its icon goes to `m_Diamond`.
  top->seal_text = diamond.text;
  top->satisfaction_text = heart.text;
  top->m_power = power.anchor;
  top->m_star = star.anchor;
  top->m_Diamond = diamond.anchor;
  top->m_satisfaction = heart.anchor;
  top->physicalPowerPlus_button = LabelledButton("Plus", barT, {0.5f, 0.5f}, {kTapSize, kTapSize},
                                                 {kPlusX, kCounterY}, "button_green", "+", 56);
  // Each pop pairs a counter's position with its item type; a swapped pair would show an amount
  // under the wrong counter.
  top->addNumsTexts = {
      BuildPop(barT, xs[0], ItemType::PhysicalPower), BuildPop(barT, xs[1], ItemType::Star),
      BuildPop(barT, xs[2], ItemType::Diamond), BuildPop(barT, xs[3], ItemType::Satisfaction)};

  eng::GameObject* left = Rect("LeftColumn", root->transform(), {0, 1}, {220, 1000}, {0, -200});
  top->treasure_button = IconButton("Treasure", left->transform(), {0.5f, 1}, {0, -20}, "chest_1",
                                    TextOf(settings, "treasure", "宝箱"));
  top->waiter_button = IconButton("Waiter", left->transform(), {0.5f, 1}, {0, -220}, "icon_shop",
                                  TextOf(settings, "waiter", "店员"));
  top->cattery_button = IconButton("Cattery", left->transform(), {0.5f, 1}, {0, -420}, "icon_cat",
                                   TextOf(settings, "cattery", "猫舍"));

  eng::GameObject* right = Rect("RightColumn", root->transform(), {1, 1}, {220, 1300}, {0, -200});
  eng::Transform* rightT = right->transform();
  top->seting_button = IconButton("Seting", rightT, {0.5f, 1}, {0, -20}, "icon_settings",
                                  TextOf(settings, "settings", "设置"));
  top->pullOpen = LabelledButton("PullOpen", rightT, {0.5f, 1}, {150, 88}, {0, -220}, "button_blue",
                                 TextOf(settings, "pullOpen", "展开"), 36);
  // Takes the same place as PullOpen and starts hidden, so just one of the two shows at first.
  top->pullClose = LabelledButton("PullClose", rightT, {0.5f, 1}, {150, 88}, {0, -220},
                                  "button_blue", TextOf(settings, "pullClose", "收起"), 36);
  top->pullOpenBg = top->pullOpen->gameObject();
  top->pullCloseBg = top->pullClose->gameObject();
  top->pullClose->gameObject()->SetActive(false);
  top->task_button = IconButton("Task", rightT, {0.5f, 1}, {0, -330}, "icon_task",
                                TextOf(settings, "task", "任务"));
  top->daysSingin_button = IconButton("DaysSingin", rightT, {0.5f, 1}, {0, -530}, "icon_signin",
                                      TextOf(settings, "signIn", "签到"));
  top->turnplate_button = IconButton("Turnplate", rightT, {0.5f, 1}, {0, -730}, "icon_wheel",
                                     TextOf(settings, "wheel", "转盘"));
  top->onlineReward_button = IconButton("OnlineReward", rightT, {0.5f, 1}, {0, -930}, "icon_timer",
                                        TextOf(settings, "online", "在线奖励"));
  // These four start hidden, matching the folded state in which PullOpen is the one showing. They
  // also go into `otherObjects`, so the manager can reach them as a group.
  for (eng::Button* b : {top->task_button.get(), top->daysSingin_button.get(),
                         top->turnplate_button.get(), top->onlineReward_button.get()}) {
    top->otherObjects.push_back(b->gameObject());
    b->gameObject()->SetActive(false);
  }

  eng::GameObject* bottom = Rect("BottomBar", root->transform(), {0.5f, 0}, {1080, 360}, {0, 60});
  eng::Transform* bottomT = bottom->transform();
  top->mainPlay_button = IconButton("MainPlay", bottomT, {0.5f, 0.5f}, {0, 20}, "button_play",
                                    TextOf(settings, "play", "闯关"));
  // IconButton makes a square of 140; the play button is enlarged afterwards. Its caption is
  // anchored to the bottom edge and moves down with it, keeping its own size.
  RectOf(top->mainPlay_button->gameObject())->SetSizeDelta({220, 220});
  top->speciaPlay_button = IconButton("SpeciaPlay", bottomT, {0.5f, 0.5f}, {300, 0}, "icon_puzzle",
                                      TextOf(settings, "special", "特殊关卡"));

  // The four groups are listed instead of the root, so each can be scaled by itself.
  top->scaleTrans = {bar->transform(), left->transform(), right->transform(), bottomT};
  top->PosTrans = {RectOf(top->speciaPlay_button->gameObject())};
  // Comes last, once every field above is set.
  root->SetActive(true);
  return top;
}

}  // namespace ui_shell
