// The dialogs of the UI shell and the pool templates of the reward display.
#include <memory>

#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/world/sprite_renderer.h"
#include "game/data/static_data_reader.h"
#include "game/rewards/award_panel.h"
#include "game/rewards/drop_reward_item.h"
#include "game/rewards/drop_reward_item_ui.h"
#include "game/rewards/reward_frame.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/seting_panel.h"
#include "game/ui/sound_component.h"
#include "game/ui/ui_shell_parts.h"
#include "game/util/object_template.h"

namespace ui_shell {

namespace {

using namespace ui_builder;

// Shows a switch as on (green, knob right, "开") or off (grey, knob left, "关").
class SwitchLook : public eng::Component {
 public:
  // Without a toggle nothing is drawn; an empty track, knob or label is skipped on its own.
  eng::Ref<eng::Toggle> toggle;
  eng::Ref<eng::UiImage> track;
  eng::Ref<eng::RectTransform> knob;
  eng::Ref<eng::Text> label;
  std::string onText, offText;

 protected:
  // Reads the toggle each frame instead of listening to it, because a change made through
  // SetIsOnWithoutNotify, as in BuildSwitch, raises no event to listen for.
  void LateUpdate() override {
    eng::Toggle* t = toggle.get();
    if (!t) return;
    const bool on = t->isOn();
    if (eng::UiImage* img = track.get())
      img->SetColor(on ? eng::Color::Rgba8(120, 200, 110) : eng::Color::Rgba8(170, 160, 150));
    // Knob and word take opposite sides: on puts the knob at 52 and the word at -38, off puts them
    // at -52 and 38.
    if (eng::RectTransform* k = knob.get()) k->SetAnchoredPosition({on ? 52.0f : -52.0f, 0});
    if (eng::Text* l = label.get()) {
      l->SetText(on ? onText : offText);
      l->rectTransform()->SetAnchoredPosition({on ? -38.0f : 38.0f, 0});
    }
  }
};

// A slow endless turn (the reward panel's rays).
class Spin : public eng::Component {
 protected:
  // This runs at each showing, so the earlier tween is killed and the angle reset first; otherwise
  // turns would pile up on one transform.
  void OnEnable() override {
    eng::Tweens::Kill(transform());
    transform()->SetLocalRotation(0);
    // One loop is a full turn of -360 degrees in 12 seconds. Linear easing keeps the speed even
    // where one loop meets the next, and -1 repeats without end.
    eng::Tweens::LocalRotate(transform(), -360, 12).SetEase(eng::Ease::Linear).SetLoops(-1);
  }
};

// Builds the track, knob and word under one toggle object and hands them to SwitchLook, which
// draws the state from then on. The word starts empty because SwitchLook writes it in its late
// update. The caller gets the toggle to give to its panel.
eng::Toggle* BuildSwitch(eng::Transform* parent, eng::Vec2 pos, const Json& settings) {
  eng::GameObject* go = Rect("Switch", parent, {0.5f, 0.5f}, {220, 92}, pos);
  eng::UiImage* track = Sprite(go, "button_gray", 48);
  auto* toggle = go->AddComponent<eng::Toggle>();
  // On, as a switch never set is: the panel's first opening then changes nothing and clicks
  // nothing the player did not touch.
  toggle->SetIsOnWithoutNotify(true);
  go->AddComponent<SoundComponent>();
  toggle->SetTargetGraphic(track);
  // The track is the toggle's target graphic, but its colour belongs to SwitchLook; a tint
  // transition would write to the same image.
  toggle->transition = eng::Transition::None;
  eng::GameObject* knob = Rect("Knob", go->transform(), {0.5f, 0.5f}, {96, 80});
  Sprite(knob, "button_yellow", 48);
  auto* label =
      Label(Rect("State", go->transform(), {0.5f, 0.5f}, {100, 80}), "", 36, palette::kWhite);
  auto* look = go->AddComponent<SwitchLook>();
  look->toggle = toggle;
  look->track = track;
  look->knob = RectOf(knob);
  look->label = label;
  look->onText = TextOf(settings, "switchOn", "开");
  look->offText = TextOf(settings, "switchOff", "关");
  return toggle;
}

}  // namespace

// Each row is a label and a switch at the same height: music at y 90, effects at y -90. A further
// row needs its own height within the 420 of the inner panel.
SetingPanel* BuildSetingPanel(eng::Transform* parent, const Json& settings) {
  PanelFrame f =
      BuildPanelFrame("SetingPanel", parent, {860, 760}, TextOf(settings, "settingsTitle", "设置"));
  eng::GameObject* rows = Rect("Rows", f.body, {0.5f, 0.5f}, {700, 420}, {0, -40});
  Sprite(rows, "panel_inner", 32);
  auto* musicLabel =
      Label(Rect("MusicLabel", rows->transform(), {0.5f, 0.5f}, {300, 92}, {-160, 90}),
            TextOf(settings, "music", "音乐"), 48, palette::kInk, eng::TextAnchor::MiddleLeft);
  eng::Toggle* music = BuildSwitch(rows->transform(), {170, 90}, settings);
  auto* soundLabel = Label(
      Rect("SoundLabel", rows->transform(), {0.5f, 0.5f}, {300, 92}, {-160, -90}),
      TextOf(settings, "soundEffect", "音效"), 48, palette::kInk, eng::TextAnchor::MiddleLeft);
  eng::Toggle* sound = BuildSwitch(rows->transform(), {170, -90}, settings);

  auto* panel = f.root->AddComponent<SetingPanel>();
  panel->panelUi = f.body;
  panel->backButton = f.closeButton;
  panel->music_Toggle = music;
  panel->soundEffect_Toggle = sound;
  panel->setTexts = {musicLabel, soundLabel};
  // The root is switched on after the panel's fields are assigned, so they must stay above this
  // line for code that runs on waking.
  f.root->SetActive(true);
  return panel;
}

// Builds two alternative views in one frame. The text and the item view share the same place and
// size, and the OK and free buttons the same spot at the bottom, so showing both of a pair at once
// would overlap them. The panel component receives references to both pairs.
IAAPanel* BuildIAAPanel(eng::Transform* parent, const Json& settings, const StaticDataSet* data) {
  PanelFrame f = BuildPanelFrame("IAAPanel", parent, {860, 800}, "");
  // The frame must hold a "Title/Text" child: the result is used without a check, so renaming it
  // in the frame builder means changing this path too.
  eng::Text* title = f.body->Find("Title/Text")->gameObject()->GetComponent<eng::Text>();
  auto* content =
      Label(Rect("Content", f.body, {0.5f, 0.5f}, {700, 300}, {0, 40}), "", 44, palette::kInk);
  content->SetLineSpacing(1.3f);
  eng::GameObject* item = Rect("Item", f.body, {0.5f, 0.5f}, {700, 300}, {0, 40});
  Sprite(Rect("Back", item->transform(), {0.5f, 0.5f}, {300, 260}), "panel_inner", 32);
  eng::UiImage* icon = Image(Rect("Icon", item->transform(), {0.5f, 0.5f}, {180, 180}, {0, 20}),
                             eng::Color::White());
  icon->SetPreserveAspect(true);
  auto* count = Label(Rect("Count", item->transform(), {0.5f, 0.5f}, {260, 70}, {0, -95}), "", 48,
                      palette::kInk);
  eng::Button* ok = LabelledButton("OkButton", f.body, {0.5f, 0}, {380, 130}, {0, 130},
                                   "button_yellow", TextOf(settings, "promptOk", "确定"), 48);
  eng::Button* free =
      LabelledButton("FreeButton", f.body, {0.5f, 0}, {420, 130}, {0, 130}, "button_green",
                     TextOf(settings, "promptFree", "免费领取"), 46);
  // Moves the words 36 to the right to make room for the badge added next at the button's left
  // edge. It depends on LabelledButton naming its text child "Label".
  free->transform()->Find("Label")->GetComponent<eng::Text>()->rectTransform()->SetAnchoredPosition(
      {36, 0});
  Sprite(Rect("AdBadge", free->transform(), {0, 0.5f}, {84, 64}, {70, 4}), "badge_ad");

  auto* panel = f.root->AddComponent<IAAPanel>();
  panel->panelUi = f.body;
  panel->backButton = f.closeButton;
  panel->title = title;
  panel->contentText = content;
  panel->okButton = ok;
  panel->freeButton = free;
  panel->item = item;
  panel->itemIcon = icon;
  panel->itemCount = count;
  // Without static data, or without an array under this key, PanelDatas stays empty. An entry that
  // is not a string or is not found is skipped, so the list can be shorter than the one in the
  // settings.
  auto names = settings.find("iaaPanelDatas");
  if (data && names != settings.end() && names->is_array())
    for (const auto& n : *names)
      if (n.is_string())
        if (auto config = data->Find<CommonPanelData>(n.get<std::string>()))
          panel->PanelDatas.push_back(config);
  f.root->SetActive(true);
  return panel;
}

namespace {

// Makes one reward's picture and amount, with RewardFrame holding both references. BuildAwardPanel
// passes this function on as a builder. No position is given, since the row's layout group
// arranges its children.
eng::GameObject* BuildRewardFrame(eng::Transform* row) {
  eng::GameObject* go = Rect("RewardFrame", row, {0.5f, 0.5f}, {200, 240});
  Sprite(go, "panel_inner", 32);
  eng::UiImage* icon =
      Image(Rect("Icon", go->transform(), {0.5f, 0.5f}, {140, 140}, {0, 25}), eng::Color::White());
  icon->SetPreserveAspect(true);
  auto* text =
      Label(Rect("Amount", go->transform(), {0.5f, 0}, {190, 60}, {0, 40}), "", 42, palette::kInk);
  auto* frame = go->AddComponent<RewardFrame>();
  frame->itemImage = icon;
  frame->itemText = text;
  return go;
}

}  // namespace

AwardPanel* BuildAwardPanel(eng::Transform* parent, const Json& settings) {
  PanelFrame f =
      BuildPanelFrame("AwardPanel", parent, {900, 720}, TextOf(settings, "awardTitle", "恭喜获得"));
  eng::GameObject* rays = Rect("Particle", f.body, {0.5f, 0.5f}, {760, 760}, {0, 20});
  Sprite(rays, "result_rays");
  // Moved ahead of the children the frame already has, so the rays come behind the title and the
  // contents in sibling order.
  rays->transform()->SetAsFirstSibling();
  rays->AddComponent<Spin>();
  // The rays start hidden; showing them through the panel's `particle` reference triggers Spin's
  // OnEnable, which starts the turn.
  rays->SetActive(false);
  eng::GameObject* row = Rect("Count", f.body, {0.5f, 0.5f}, {820, 260}, {0, 30});
  auto* layout = row->AddComponent<eng::HorizontalLayoutGroup>();
  // At their built width of 200, three frames take 3 * 200 + 2 * 24 = 648 of the row's 820; four
  // would take 872, wider than the row.
  layout->spacing = 24;
  layout->childAlignment = eng::TextAnchor::MiddleCenter;
  eng::Button* take = LabelledButton("Back", f.body, {0.5f, 0}, {380, 130}, {0, 120},
                                     "button_green", TextOf(settings, "awardTake", "领取"), 48);
  auto* panel = f.root->AddComponent<AwardPanel>();
  panel->panelUi = f.body;
  panel->backButton = f.closeButton;
  panel->countTran = row->transform();
  // The panel gets a name and a builder function instead of a finished frame, so it can make as
  // many frames as a reward list needs.
  panel->reward_frame = {"RewardFrame", BuildRewardFrame};
  panel->particle = rays;
  eng::Ref<AwardPanel> ref(panel);
  // The handler is registered under the panel and checks its Ref, so a press that arrives after
  // the panel is destroyed does nothing.
  take->onClick.Add(panel, [ref] {
    if (ref) ref->Back();
  });
  f.root->SetActive(true);
  return panel;
}

// The same pool name serves as the template's key and the object's name, so both change together
// through the constant.
ObjectTemplate DropRewardTemplate() {
  return {DropRewardItem::kPoolName, [](eng::Transform* parent) {
            eng::GameObject* go = eng::GameObject::Create(DropRewardItem::kPoolName, parent);
            auto* renderer = go->AddComponent<eng::SpriteRenderer>();
            // Order 100 against the 50 in TreasureTemplate draws the dropped item over the chest
            // where they overlap.
            renderer->SetSortingOrder(100);
            go->AddComponent<DropRewardItem>()->iconSprite = renderer;
            return go;
          }};
}

// The canvas version of the drop: it is created with a RectTransform because it is sized and
// placed as a UI element, 120 by 120.
ObjectTemplate DropRewardItemUITemplate() {
  return {DropRewardItemUI::kPoolName, [](eng::Transform* parent) {
            eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(
                DropRewardItemUI::kPoolName, parent);
            RectOf(go)->SetSizeDelta({120, 120});
            eng::UiImage* icon = Image(go, eng::Color::White());
            icon->SetPreserveAspect(true);
            // With raycasts off, an icon passing over a button does not take the press meant for
            // it.
            icon->SetRaycastTarget(false);
            go->AddComponent<DropRewardItemUI>()->icon = icon;
            return go;
          }};
}

// Sets only the name and the sorting order; the renderer gets no sprite here, so the code that
// takes the object has to supply the picture.
ObjectTemplate TreasureTemplate() {
  return {"Treasure", [](eng::Transform* parent) {
            eng::GameObject* go = eng::GameObject::Create("Treasure", parent);
            go->AddComponent<eng::SpriteRenderer>()->SetSortingOrder(50);
            return go;
          }};
}

}  // namespace ui_shell
