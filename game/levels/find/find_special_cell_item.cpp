/*
 * Drives the cell of a large-picture level. Init may run repeatedly as the list reuses the cell,
 * each time starting a picture load, while the ad button leads through the reward callback to the
 * same EnterLevel that the play button calls directly.
 */
#include "game/levels/find/find_special_cell_item.h"

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "game/levels/find/find_level_entry.h"
#include "game/services/tga_event.h"

void FindSpeciaCellItem::Awake() {
  if (eng::Button* b = ad_button.get())
    b->onClick.Add(this, eng::WeakBind(this, &FindSpeciaCellItem::OnClickAd));
  if (eng::Button* b = play_button.get())
    b->onClick.Add(this, eng::WeakBind(this, &FindSpeciaCellItem::EnterLevel));
}

void FindSpeciaCellItem::Start() {
  UIAdaptation();
  if (eng::RawImage* img = contentSprite.get()) img->gameObject()->SetActive(false);
  if (eng::GameObject* loading = loadingTrans.get()) loading->SetActive(true);
}

void FindSpeciaCellItem::UIAdaptation() {
  float h = static_cast<float>(eng::Screen::height());
  // The factor is the screen's aspect relative to 0.5625, or 9:16. A 1080 by 2400 screen gives
  // 0.45 / 0.5625 = 0.8, and a zero height falls back to 1.
  float s = h > 0 ? (static_cast<float>(eng::Screen::width()) / h) / 0.5625f : 1;
  for (auto& t : scaleTrans)
    if (t) t->SetLocalScale({s, s, 1});
}

void FindSpeciaCellItem::Init(const SpeciaCellItemData& data, int _index) {
  speciaCellData = data;
  index = _index;
  // OnClickAd switches the button off, so a reused cell has to switch it on again.
  if (eng::Button* b = ad_button.get()) b->SetInteractable(true);
  auto* assets = eng::App::Current()->GetSystem<eng::Addressables>();
  if (!assets) return;
  const std::string name = data.name;
  assets->LoadSprite(aaPath + name + ".png",
                     eng::WeakBind(this, [name](FindSpeciaCellItem& c, const auto& handle) {
                       FindSpeciaCellItem* cell = &c;
                       // The cell may have been given another level while the picture loaded;
                       // comparing names drops the late answer. A failed load also stops here,
                       // leaving the loading mark as it was.
                       if (cell->speciaCellData.name != name || !handle.ok()) return;
                       if (eng::RawImage* img = cell->contentSprite.get()) {
                         img->SetTexture(handle.result()->texture);
                         img->gameObject()->SetActive(true);
                       }
                       if (eng::GameObject* loading = cell->loadingTrans.get())
                         loading->SetActive(false);
                     }));
}

void FindSpeciaCellItem::OnClickAd() {
  // Disabled before the ad is requested, so a second tap cannot request another.
  if (eng::Button* b = ad_button.get()) b->SetInteractable(false);
  ShowReward(RewardType::Prop_Find);
}

void FindSpeciaCellItem::RewardVideoCompleted(RewardType rewardType) {
  BaseReward::RewardVideoCompleted(rewardType);
  // Rewards of other types must not open the level.
  if (rewardType != RewardType::Prop_Find) return;
  if (eng::Button* b = ad_button.get()) b->gameObject()->SetActive(false);
  if (eng::Button* b = play_button.get()) b->SetInteractable(true);
  EnterLevel();
  TGAEvent::TrackEvent("ad_finish", AnalyticsDict{{"ad_type", "Prop_Find"}});
}

void FindSpeciaCellItem::EnterLevel() {
  find_level_entry::EnterBigLevel();
}
