/*
 * Runs the panel wheel from configuration to payment. Update takes the sectors once the
 * configuration is loaded, pays a spin still held in the store, then moves a running spin one
 * frame on. Both buttons lead to Begin, the advert one by way of RewardVideoCompleted; Begin draws
 * an entry, stores it and starts the wheel. Turnplate follows the wheel and, at the stop, pays the
 * entry the store holds, not the slot on screen. ready_ gates every spin, and isStartTurnplate
 * keeps a second one from starting while one runs.
 */
#include "game/daily/turnplate_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/daily/turnplate_odds.h"
#include "game/data/item_data.h"
#include "game/data/load_config_manager.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/ui/sound_controller.h"
#include "game/ui/sprite_lookup.h"
#include "game/ui/top_canvas_manager.h"

namespace {

constexpr eng::Color kWhite{1, 1, 1, 1};
constexpr float kLightStepDegrees = -30;

GameDataManager* Store() {
  return GameDataManager::Instance.get();
}

}  // namespace

void TurnplatePanel::Awake() {
  BasePanel::Awake();
  if (eng::Button* b = turnplate_button.get())
    b->onClick.Add(this, eng::WeakBind(this, &TurnplatePanel::FreeTurnplate));
  if (eng::Button* b = AD_button.get())
    b->onClick.Add(this, eng::WeakBind(this, &TurnplatePanel::GetTurnplateAd));
  wheel.slotCount = static_cast<int>(awardItems.size());
}

void TurnplatePanel::Start() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get())
    bar->turnplatePressed.Add(this, eng::WeakBind(this, [](TurnplatePanel& p) { p.Open(); }));
}

// The top bar may outlive this panel, so the handler added in Start is taken off under the same
// key, this.
void TurnplatePanel::OnDestroy() {
  if (TopCanvasManager* bar = TopCanvasManager::Instance.get()) bar->turnplatePressed.Remove(this);
  BasePanel::OnDestroy();
}

// Replaces the whole table. The slots are shown even when the table is refused; only spinning is
// blocked, through ready_.
void TurnplatePanel::SetEntries(const std::vector<TurnplateData>& sectors) {
  probabilityReward.clear();
  slotNames.clear();
  for (const TurnplateData& sector : sectors) {
    ProbabilityReward entry;
    entry.probability = sector.pre;
    entry.reawardItemDatas = sector.item;
    probabilityReward.push_back(std::move(entry));
    slotNames.push_back(sector.name);
  }
  std::string why = TurnplateOdds::Check(probabilityReward);
  // Slots and entries share one index, so with unequal counts a draw could name a slot that has no
  // image, or some slots could never be drawn.
  if (why.empty() && probabilityReward.size() != awardItems.size())
    why = std::to_string(probabilityReward.size()) + " entries for " +
          std::to_string(awardItems.size()) + " slots";
  ready_ = why.empty();
  if (!ready_) eng::LogError("TurnplatePanel: the wheel cannot spin: " + why);
  wheel.slotCount = static_cast<int>(awardItems.size());
  // The highlight is kept between spins, so a ring that has become shorter could leave it past the
  // end.
  if (wheel.currentAward >= wheel.slotCount) wheel.currentAward = 0;
  ShowSlots();
  CheckTurnplate();
}

void TurnplatePanel::ShowSlots() {
  for (size_t i = 0; i < probabilityReward.size(); ++i) {
    const std::vector<RewardItemData>& lines = probabilityReward[i].reawardItemDatas;
    // Only the first reward line is shown on the slot; Pay hands out all the lines of the entry.
    const RewardItemData* first = lines.empty() ? nullptr : &lines.front();
    if (i < awardIcons.size() && first && first->reaward)
      ShowSprite(awardIcons[i].get(), ItemSprite(first->reaward->icon, first->reaward->itemType));
    if (i < awardTexts.size() && awardTexts[i] && first)
      awardTexts[i]->SetText("x" + std::to_string(first->quantity));
  }
  for (size_t i = 0; i < awardItems.size(); ++i)
    Paint(static_cast<int>(i), static_cast<int>(i) == wheel.currentAward ? color : kWhite);

  eng::Text* odds = oddsText.get();
  if (!odds) return;
  std::string lines;
  for (size_t i = 0; i < probabilityReward.size(); ++i) {
    if (i) lines += "\n";
    // A slot without a name is listed by its number, counted from 1.
    lines += i < slotNames.size() ? slotNames[i] : std::to_string(i + 1);
    lines += "  " + TurnplateOdds::Percent(probabilityReward[i].probability);
  }
  odds->SetText(lines);
}

void TurnplatePanel::Update() {
  // A refused table leaves the list filled, so it is neither read again nor logged again on each
  // frame.
  if (!ready_ && probabilityReward.empty()) {
    LoadConfigManager* config = LoadConfigManager::Instance.get();
    if (config && config->pendingLoads() == 0 && !config->turnplateDatas.empty())
      SetEntries(config->turnplateDatas);
  }
  // Runs after the table has come in, since the stored entry is an index into it, and before the
  // running spin is advanced.
  if (ready_ && !settled_) PaySpinLeftOver();
  if (isStartTurnplate) Turnplate();
}

void TurnplatePanel::PaySpinLeftOver() {
  // Set first so that this happens once. Otherwise the entry Begin stores for a new spin would be
  // paid on the next frame, while the highlight is still running.
  settled_ = true;
  GameDataManager* store = Store();
  const int entry = store ? store->GetTurnplateSpin() : -1;
  if (entry < 0) return;
  // The table may have become shorter since the spin was stored; the entry is cleared so that it
  // does not come back at the next start.
  if (static_cast<size_t>(entry) >= probabilityReward.size()) {
    eng::LogError("TurnplatePanel: a stored spin names entry " + std::to_string(entry) +
                  ", which the wheel does not have; it is dropped");
    store->SetTurnplateSpin(-1, false);
    return;
  }
  eng::LogInfo("TurnplatePanel: paying the spin the last run did not finish");
  // The old slot is cleared before the new one is coloured; if both are the same slot, it ends up
  // highlighted.
  Paint(wheel.currentAward, kWhite);
  wheel.currentAward = entry;
  Paint(entry, color);
  Pay(entry);
}

void TurnplatePanel::Open(CompleteEvent /*completeEvent*/) {
  BasePanel::Open({});
  InitTurnplate();
}

void TurnplatePanel::InitTurnplate() {
  GameDataManager* store = Store();
  if (store && !store->GetFreeTurnplate()) {
    isFree = true;
    store->SetTurnplate(1 - store->GetTurnplate());
    store->SetTurnplateAD(false);
  }
  CheckTurnplate();
}

// The free button needs a spin in the store, the advert button only a usable table. Called again
// whenever the table, the spin count or the running state may have changed.
void TurnplatePanel::CheckTurnplate() {
  GameDataManager* store = Store();
  if (eng::Button* b = turnplate_button.get())
    b->SetInteractable(ready_ && store && store->GetTurnplate() > 0);
  if (eng::Button* b = AD_button.get()) b->SetInteractable(ready_);
}

void TurnplatePanel::FreeTurnplate() {
  GameDataManager* store = Store();
  // Begin makes most of these tests too, but here they must come before the day's free spin is
  // marked, or a refused press would use it up.
  if (isStartTurnplate || !ready_ || !store || store->GetTurnplate() <= 0) return;
  // The day's free spin is marked first: a quit right after it leaves the spin held, not lost.
  store->SetFreeTurnplate();
  Begin(true);
}

// Only asks for the video; the spin starts in RewardVideoCompleted.
void TurnplatePanel::GetTurnplateAd() {
  if (isStartTurnplate || !ready_) return;
  ShowReward(RewardType::Turntable);
}

void TurnplatePanel::RewardVideoCompleted(RewardType rewardType) {
  if (rewardType == RewardType::Turntable) StartTurnplate();
  BasePanel::RewardVideoCompleted(rewardType);
}

void TurnplatePanel::StartTurnplate() {
  Begin(false);
}

// spendSpin is true for the free button and false after a video. It goes to the store together
// with the drawn entry, in one call.
void TurnplatePanel::Begin(bool spendSpin) {
  // Two presses in one frame start one spin.
  if (isStartTurnplate || !ready_) return;
  GameDataManager* store = Store();
  if (!store) return;
  eng::LogInfo("StartTurnplate ------ ");
  if (SoundController* sound = SoundController::Instance.get())
    sound->PlaySoundEffect(SoundEffect::Turntable);
  // Input to the panel stays blocked until Turnplate sees the wheel stop and turns it on again.
  if (eng::CanvasGroup* group = canvasGroup.get()) group->SetInteractable(false);
  Paint(wheel.currentAward, kWhite);

  const float r = std::uniform_real_distribution<float>(0, 1)(random_);
  eng::LogInfo("StartTurnplate----------preRandom===" + std::to_string(r));
  // ready_ guarantees at least one entry, so the result is not -1 here.
  const int drawn = TurnplateOdds::Draw(probabilityReward, r);
  // Decided and stored before anything moves.
  store->SetTurnplateSpin(drawn, spendSpin);
  // Counted from where the last spin stopped. With 8 slots, from slot 6 to a drawn 2, the run is
  // 44 steps: 50 % 8 = 2.
  wheel.Start(TurnplateOdds::StepsToStop(wheel.currentAward, drawn, wheel.slotCount));

  isStartTurnplate = true;
  SetButtonsOn(false);
  CheckTurnplate();
}

void TurnplatePanel::Turnplate() {
  // Idle and Waited leave the picture as it is. Stopped is a step as well, so it is painted like
  // Stepped before the spin is closed.
  switch (wheel.Advance(eng::Time::deltaTime())) {
    case TurnplateSpin::Tick::Idle:
    case TurnplateSpin::Tick::Waited:
      return;
    case TurnplateSpin::Tick::Stepped:
    case TurnplateSpin::Tick::Stopped:
      break;
  }
  // The light turns with the steps, not with time: 12 steps make a full circle.
  if (eng::Transform* light = lightTran.get())
    light->SetLocalRotation(light->localRotation() + kLightStepDegrees);
  // The slot left is cleared first; on a ring of one slot both are the same, and it must stay
  // coloured.
  Paint(wheel.previous, kWhite);
  Paint(wheel.currentAward, color);
  if (wheel.running()) return;

  isStartTurnplate = false;
  SetButtonsOn(true);
  if (eng::CanvasGroup* group = canvasGroup.get()) group->SetInteractable(true);
  GameDataManager* store = Store();
  // Read back from the store, so the payment follows the draw even if the highlight is elsewhere.
  const int decided = store ? store->GetTurnplateSpin() : -1;
  if (decided != wheel.currentAward)
    eng::LogError("TurnplatePanel: the highlight stopped on slot " +
                  std::to_string(wheel.currentAward) + " but entry " + std::to_string(decided) +
                  " was drawn; the drawn entry is paid");
  if (decided >= 0) Pay(decided);
  CheckTurnplate();
}

void TurnplatePanel::Pay(int entry) {
  GameDataManager* store = Store();
  if (!store || entry < 0 || static_cast<size_t>(entry) >= probabilityReward.size()) return;
  // As they stand in the data: no new draw of amounts.
  std::vector<RewardItemData> lines =
      probabilityReward[static_cast<size_t>(entry)].reawardItemDatas;
  // The store is paid before the drop manager is looked up, so a scene without one still pays the
  // reward.
  store->PayTurnplateSpin(lines);
  DropRewardManager* drops = DropRewardManager::Instance.get();
  if (!drops) return;
  // Keeps its default value when the slot has no image to start from.
  eng::Vec3 from{};
  if (static_cast<size_t>(entry) < awardItems.size() && awardItems[static_cast<size_t>(entry)])
    from = awardItems[static_cast<size_t>(entry)]->transform()->position();
  for (const RewardItemData& line : lines) drops->CreateRewardUI(line, from);
}

// Sets only the enabled state; CheckTurnplate sets the interactable one, so Begin and Turnplate
// call both.
void TurnplatePanel::SetButtonsOn(bool on) {
  if (eng::Button* b = turnplate_button.get()) b->SetEnabled(on);
  if (eng::Button* b = AD_button.get()) b->SetEnabled(on);
}

// A slot outside the ring is ignored, which also covers a panel without slot images, where
// currentAward is still 0.
void TurnplatePanel::Paint(int slot, eng::Color c) {
  if (slot < 0 || static_cast<size_t>(slot) >= awardItems.size()) return;
  if (eng::UiImage* image = awardItems[static_cast<size_t>(slot)].get()) image->SetColor(c);
}
