/*
 * Runs the home screen's top bar. Awake claims the shared instance and wires the buttons; Start
 * subscribes to the redraw notice, schedules a first redraw, fits the layout to the screen and
 * hands the stamina time label to the countdown. After that UpdataText copies the numbers from
 * GameDataManager at each notice. SubtractPower keeps state between calls: the marker's resting
 * place and whether a drop is under way.
 */
#include "game/ui/top_canvas_manager.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/ease.h"
#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/mes_call_back.h"
#include "game/base/ya_single_mono.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"
#include "game/timers/count_down.h"
#include "game/timers/physical_power_manager.h"
#include "game/ui/add_nums_text.h"
#include "game/ui/base_panel.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/seting_panel.h"

namespace {

void SetNumber(const eng::Ref<eng::Text>& text, int value) {
  if (eng::Text* t = text.get()) t->SetText(std::to_string(value));
}

// An unset button is skipped, so a bar laid out without one of them still wires the rest.
void OnClick(const eng::Ref<eng::Button>& button, const void* owner, std::function<void()> fn) {
  if (eng::Button* b = button.get()) b->onClick.Add(owner, std::move(fn));
}

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

void TopCanvasManager::Awake() {
  ClaimFirst(Instance, this);
  BindButtons();
}

void TopCanvasManager::BindButtons() {
  OnClick(physicalPowerPlus_button, this, [] {
    if (PanelManager* panels = PanelManager::Instance.get())
      if (IAAPanel* prompt = panels->iaa_panel.get())
        prompt->ShowIAACommon(ItemType::PhysicalPower, std::nullopt, {});
  });
  OnClick(seting_button, this, [] {
    if (PanelManager* panels = PanelManager::Instance.get())
      if (SetingPanel* settings = panels->seting_panel.get()) settings->Open({});
  });
  OnClick(pullOpen, this, [this] { PullOpen(); });
  OnClick(pullClose, this, [this] { PullClose(); });
  // The table holds pointers to the bar's own callback members, not copies, because features
  // subscribe to those members. Each lambda keeps the member's pointer, so it stays good after
  // this local table is gone.
  const std::pair<eng::Ref<eng::Button>*, eng::Callbacks<>*> raised[] = {
      {&mainPlay_button, &mainPlayPressed},
      {&speciaPlay_button, &speciaPlayPressed},
      {&task_button, &taskPressed},
      {&onlineReward_button, &onlineRewardPressed},
      {&daysSingin_button, &daysSinginPressed},
      {&turnplate_button, &turnplatePressed},
      {&treasure_button, &treasurePressed},
      {&waiter_button, &waiterPressed},
      {&cattery_button, &catteryPressed}};
  for (const auto& entry : raised) {
    eng::Callbacks<>* pressed = entry.second;
    OnClick(*entry.first, this, [pressed] { pressed->Invoke(); });
  }
}

void TopCanvasManager::Start() {
  if (MesCallBack* notices = MesCallBack::Instance.get())
    notices->refreshText.Add(this, [this] { UpdataText(); });
  // This redraw fills the counters 0.2 seconds after the start even if no notice has been raised
  // by then.
  Invoke("UpdataText", kFirstRedrawSeconds, [this] { UpdataText(); });
  FitScreen();
  // The stamina tick writes its time left on the label itself, each second.
  if (PhysicalPowerManager* power = PhysicalPowerManager::Instance.get())
    if (CountDown* tick = power->countDown.get())
      if (eng::Text* t = physicalPowerTime_text.get()) {
        // The callback keeps a Ref and checks it at each call, so a power manager destroyed in the
        // meantime is skipped.
        eng::Ref<PhysicalPowerManager> owner(power);
        tick->AddText(t, [owner] {
          if (PhysicalPowerManager* p = owner.get()) p->TimePhasingFinish();
        });
      }
}

void TopCanvasManager::OnDestroy() {
  // The subscription captured a bare `this`, so it must be gone before the bar is.
  if (MesCallBack* notices = MesCallBack::Instance.get()) notices->refreshText.Remove(this);
}

void TopCanvasManager::FitScreen() {
  const float s = BasePanel::ScreenFitScale();
  for (auto& ref : scaleTrans)
    if (eng::Transform* t = ref.get()) t->SetLocalScale({s, s, 1});
  for (auto& ref : PosTrans)
    if (eng::RectTransform* rt = ref.get()) {
      // This multiplies the current x, so a repeated call scales again: at a factor of 0.8, x 100
      // becomes 80, then 64. The scales above are set outright and do not add up that way. Start
      // makes the one call in this class.
      eng::Vec2 p = rt->anchoredPosition();
      rt->SetAnchoredPosition({p.x * s, p.y});
    }
}

void TopCanvasManager::UpdataText() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return;
  const int stamina = store->GetPhysicalPower();
  if (eng::Text* t = physicalPower_text.get())
    t->SetText(std::to_string(stamina) + "/" + std::to_string(GameDataManager::kRefillLevel));
  // With a refill level of 30, the time label shows at 12 and hides at 30 or above.
  if (eng::Text* t = physicalPowerTime_text.get())
    t->gameObject()->SetActive(stamina < GameDataManager::kRefillLevel);
  SetNumber(star_text, store->GetStar());
  SetNumber(seal_text, store->GetGemstone());
  SetNumber(satisfaction_text, store->GetHeart());
}

void TopCanvasManager::ShowGetReward(ItemType itemType, int num) {
  for (auto& ref : addNumsTexts)
    if (AddNumsText* pop = ref.get(); pop && pop->itemType == itemType) {
      // The search ends at the first pop of the kind, so a second one listed for the same kind
      // would not play.
      pop->AddNum(std::to_string(num));
      return;
    }
}

eng::Vec3 TopCanvasManager::GetEndPos(ItemType itemType) const {
  // The heart counter is the starting choice, so Satisfaction and the kinds without a case below
  // share it as their target.
  const eng::Ref<eng::RectTransform>* anchor = &m_satisfaction;
  switch (itemType) {
    case ItemType::Star:
      anchor = &m_star;
      break;
    case ItemType::PhysicalPower:
      anchor = &m_power;
      break;
    case ItemType::Diamond:
      anchor = &m_Diamond;
      break;
    default:
      break;
  }
  eng::RectTransform* rt = anchor->get();
  // An unset anchor gives a zero vector, so an icon sent there heads for the world origin.
  return rt ? rt->position() : eng::Vec3{};
}

void TopCanvasManager::SubtractPower(std::function<void()> complete) {
  eng::UiImage* marker = subPower_trans.get();
  eng::RectTransform* rt = marker ? marker->rectTransform() : nullptr;
  if (!rt) {
    // Without a marker to animate, the callback still runs, at once, so the caller's next step
    // does not depend on the art.
    if (complete) complete();
    return;
  }
  // A second spend while the marker is still falling must not take its mid-air place as home.
  if (!subtracting_) markerRest_ = rt->anchoredPosition();
  subtracting_ = true;
  const eng::Vec2 rest = markerRest_;
  // One timeline eased as a whole: the drop (itself eased) and the quicker fade run inside it.
  eng::Ref<eng::UiImage> ref(marker);
  // The outer OutBack curve can push p past 1, hence the clamp. At p = 0.25, `at` is 0.175
  // seconds, the drop is OutBack of 0.25, and the fade is the default ease of 0.175 / 0.25 = 0.7.
  auto apply = [ref, rest](float p) {
    eng::UiImage* img = ref.get();
    if (!img) return;
    const float at = std::clamp(p, 0.0f, 1.0f) * kMarkerDropSeconds;
    const float drop = eng::Evaluate(eng::Ease::OutBack, at / kMarkerDropSeconds);
    // The marker moves from rest.y towards 0. From rest.y 100, a drop of 0.5 gives 50, and an
    // overshoot of 1.1 gives -10.
    img->rectTransform()->SetAnchoredPosition({rest.x, rest.y + (0 - rest.y) * drop});
    const float fade = eng::Evaluate(eng::kDefaultEase, std::min(at / kMarkerFadeSeconds, 1.0f));
    // Alpha goes from 1 down to 0.5; a fade of 0.5 gives 0.75.
    img->SetAlpha(1 + (kMarkerFadeAlpha - 1) * fade);
  };
  eng::Ref<TopCanvasManager> self(this);
  eng::Tweens::Float(0, 1, kMarkerDropSeconds, apply, marker)
      .SetEase(eng::Ease::OutBack)
      .OnComplete([self, ref, rest, complete = std::move(complete)] {
        if (eng::UiImage* img = ref.get()) {
          img->rectTransform()->SetAnchoredPosition(rest);
          img->SetAlpha(1);
        }
        // The position is restored and the flag cleared before `complete` runs, so a callback that
        // spends again records the true resting place.
        if (TopCanvasManager* bar = self.get()) bar->subtracting_ = false;
        if (complete) complete();
      });
}

// The two backgrounds swap: pullCloseBg is shown together with the extra buttons, pullOpenBg while
// they are hidden.
void TopCanvasManager::PullOpen() {
  Show(pullOpenBg, false);
  Show(pullCloseBg, true);
  for (auto& go : otherObjects) Show(go, true);
}

void TopCanvasManager::PullClose() {
  Show(pullOpenBg, true);
  Show(pullCloseBg, false);
  for (auto& go : otherObjects) Show(go, false);
}
