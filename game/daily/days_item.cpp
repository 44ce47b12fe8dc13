/*
 * Shows one sign-in day as collected, earned or still to come, and for an earned day runs the
 * routine that stamps the card, pays the reward and shows the drops. The flag collecting_ links
 * the two, as Init may be called again while the routine waits.
 */
#include "game/daily/days_item.h"

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "engine/world/animation_player.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/ui/sound_controller.h"

void DaysItem::Init(int singinDay, int checkdays) {
  eng::AnimationPlayer* anim = iconAnim.get();
  eng::UiImage* icon = completeIcon.get();
  eng::GameObject* cover = mask.get();
  // Collected is tested before earned. With checkdays 2 and singinDay 3, day 2 is collected, day 3
  // starts collecting and day 4 stays covered.
  if (checkdays >= dayReward) {
    if (anim) anim->Stop();
    if (cover) cover->SetActive(false);
    Tint(completeColor);
    if (icon) icon->SetFillAmount(1);
  } else if (dayReward <= singinDay) {
    if (anim) anim->Play(kIconAnimation);
    if (cover) cover->SetActive(false);
    Tint(completeColor);
    // A day already being collected keeps its one routine: a second would pay it again.
    if (collecting_) return;
    if (icon) icon->SetFillAmount(0);
    collecting_ = true;
    StartCoroutine(ShowRewardTween());
  } else {
    if (cover) cover->SetActive(true);
    Tint({1, 1, 1, 1});
    if (icon) icon->SetFillAmount(0);
  }
}

void DaysItem::Tint(eng::Color color) {
  if (eng::UiImage* back = GetComponent<eng::UiImage>()) back->SetColor(color);
}

eng::Routine DaysItem::ShowRewardTween() {
  co_await eng::WaitForSeconds(kWaitBeforeSeconds);
  if (eng::UiImage* icon = completeIcon.get()) eng::UiTweens::FillAmount(icon, 1, kFillSeconds);
  co_await eng::WaitForSeconds(kFillSeconds + kWaitAfterSeconds);
  if (SoundController* sound = SoundController::Instance.get())
    sound->PlaySoundEffect(SoundEffect::GetReward);
  // Looked up after the waits, 2.85 seconds in all, because the manager may have gone or changed
  // meanwhile.
  GameDataManager* store = GameDataManager::Instance.get();
  if (store) {
    // Counted before it is paid: a quit in between must not let the day pay again.
    store->CheckIn();
    std::vector<RewardItemData> lines = reward.reawardItemDatas;
    store->SetRewardItemDatas(lines, DataSource::Days_CheckIn);
    if (DropRewardManager* drops = DropRewardManager::Instance.get())
      for (const RewardItemData& line : lines) drops->CreateRewardUI(line, transform()->position());
  }
  if (eng::AnimationPlayer* anim = iconAnim.get()) anim->Stop();
  // Also reached when there was no store and nothing was paid, so a later Init can start the
  // collecting again.
  collecting_ = false;
}
