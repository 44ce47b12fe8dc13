#include "game/ui/iaa_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "game/levels/find/find_level_entry.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sa_util.h"
#include "game/ui/sprite_lookup.h"

namespace {

void Show(eng::Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}

}  // namespace

void IAAPanel::Awake() {
  BasePanel::Awake();
  for (eng::Button* b : {okButton.get(), freeButton.get()})
    if (b) b->onClick.Add(this, [this] { OKButtonClick(); });
}

ItemType IAAPanel::shownType() const {
  return commonPanelData ? commonPanelData->panelType : ItemType::None;
}

void IAAPanel::ShowIAACommon(ItemType _panelType,
                             std::optional<std::vector<RewardItemData>> awardItems,
                             std::function<void()> action) {
  for (const auto& data : PanelDatas)
    if (data && data->panelType == _panelType) commonPanelData = data;
  if (awardItems)
    rewardItemDatas = std::move(*awardItems);
  else if (commonPanelData)
    rewardItemDatas = commonPanelData->rewardItemDatas;
  else
    rewardItemDatas.clear();
  complete = std::move(action);
  InitPanelInfo();
}

void IAAPanel::InitPanelInfo() {
  const CommonPanelData empty;
  const CommonPanelData& data = commonPanelData ? *commonPanelData : empty;
  if (eng::Text* t = title.get()) t->SetText(data.titleText);
  Show(okButton.get(), !data.adToggle);
  Show(freeButton.get(), data.adToggle);
  if (eng::Text* t = contentText.get()) {
    t->SetText(data.contentText);
    Show(t, !data.itemToggle);
  }
  if (eng::GameObject* line = item.get()) line->SetActive(data.itemToggle);
  if (data.itemToggle) {
    ShowSprite(itemIcon.get(), ItemSprite(data.itemIcon, data.panelType));
    if (eng::Text* count = itemCount.get()) count->SetText(data.itemString);
  }
  // A prompt that replaces one already on screen takes its place: counting it open a second
  // time would leave the home camera frozen after the one close the player makes.
  if (IsShown()) {
    UIAdaptation();
    SAUtil::ShowPanelMove(panelUi.get(), {}, kSlideSeconds);
    return;
  }
  Open({});
}

void IAAPanel::OKButtonClick() {
  switch (shownType()) {
    case ItemType::Star:
      Close(eng::WeakBind(this, &IAAPanel::EnterFindLevel));
      break;
    case ItemType::PhysicalPower:
      ShowReward(RewardType::Reward_Physical);
      break;
    case ItemType::Treasure:
      ShowReward(RewardType::Treasure_Open);
      break;
    case ItemType::None:
      // Back to the home; the prompt stays where it is.
      if (PanelManager* panels = PanelManager::Instance.get())
        panels->UnloadSceneAdditive({}, true);
      break;
    default:
      Close({});
      break;
  }
}

void IAAPanel::EnterFindLevel() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return;
  eng::Ref<IAAPanel> self(this);
  find_level_entry::EnterFromHome(
      store->GetLookLevel(),
      [self] {
        // Reached from a prompt that has already closed: closing it again would count it out
        // twice.
        if (IAAPanel* prompt = self.get(); prompt && prompt->IsShown()) prompt->Close({});
      },
      [self] {
        if (IAAPanel* prompt = self.get())
          prompt->ShowIAACommon(ItemType::PhysicalPower, std::nullopt, {});
      });
}

void IAAPanel::RewardVideoCompleted(RewardType type) {
  BasePanel::RewardVideoCompleted(type);
  if (type != RewardType::Treasure_Open && type != RewardType::Reward_Physical) return;
  Close({});
  if (complete) complete();
  if (rewardItemDatas.empty()) return;
  if (GameDataManager* store = GameDataManager::Instance.get())
    store->SetRewardItemDatas(rewardItemDatas, DataSource::IAAPanel);
  if (DropRewardManager* drops = DropRewardManager::Instance.get()) {
    const eng::Vec3 at = HomePointUnderPrompt();
    for (const RewardItemData& line : rewardItemDatas) drops->CreateReward(line, at);
  }
}

eng::Vec3 IAAPanel::HomePointUnderPrompt() const {
  // The panel lies on a screen overlay; its drops belong to the home world, where the home
  // camera shows them under the prompt (a box stays lying there).
  // The panel's own rect: its moving body may still be sliding in or already sliding out.
  eng::RectTransform* box = eng::RectOf(this);
  PanelManager* panels = PanelManager::Instance.get();
  eng::Camera* home = panels ? panels->mainCamera.get() : nullptr;
  if (!box || !home) return {};
  eng::Vec2 centre = box->ScreenRect(nullptr).center();
  eng::Vec3 world = home->ScreenToWorldPoint({centre.x, centre.y, 0});
  return {world.x, world.y, 0};
}
