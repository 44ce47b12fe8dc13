/*
 * Builds the task panel and the sign-in panel under the panel manager's own transform, then the
 * marker on the task button. Each panel is filled with rewards from the settings and static data,
 * stored in the panel manager and only then activated. A prefab that gives no panel is skipped,
 * and the rest is still built.
 */
#include "game/daily/daily_panels.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/animation_player.h"
#include "game/base/ui_kit.h"
#include "game/daily/days_item.h"
#include "game/daily/days_singin_panel.h"
#include "game/daily/task_manager.h"
#include "game/daily/task_panel.h"
#include "game/data/item_data.h"
#include "game/scenes/scene_content.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/sprite_lookup.h"
#include "game/ui/top_canvas_manager.h"

namespace daily_panels {

namespace {

// The red dot at the task button's corner.
void BuildHit(eng::Prefabs* prefabs, eng::GameObject* homeCanvas) {
  TopCanvasManager* bar =
      homeCanvas ? homeCanvas->GetComponentInChildren<TopCanvasManager>(true) : nullptr;
  TaskManager* tasks = TaskManager::Instance.get();
  eng::Button* button = bar ? bar->task_button.get() : nullptr;
  if (!button || !tasks) return;
  eng::GameObject* dot = prefabs->Instantiate(kTaskHit, button->transform());
  if (!dot) return;
  // The task manager holds the dot before HasFinish is called, so that call already finds it.
  tasks->hit = dot;
  tasks->HasFinish();
}

// What the day gives, on its card: the first line's picture and amount.
void ShowDayReward(DaysItem& day) {
  // A day without lines, or whose first line has no item, leaves the card as the prefab made it.
  if (day.reward.reawardItemDatas.empty()) return;
  const RewardItemData& first = day.reward.reawardItemDatas.front();
  if (!first.reaward) return;
  eng::Transform* card = day.transform();
  if (eng::Transform* icon = card->Find("Icon"))
    ShowSprite(icon->gameObject()->GetComponent<eng::UiImage>(),
               ItemSprite(first.reaward->icon, first.reaward->itemType));
  if (eng::Transform* count = card->Find("Count"))
    if (auto* text = count->gameObject()->GetComponent<eng::Text>())
      text->SetText(first.reaward->itemName + "×" + std::to_string(first.quantity));
}

std::vector<RewardItemData> Lines(const nlohmann::ordered_json& settings, const char* key,
                                  const StaticDataSet* data) {
  // A missing key or missing static data gives no lines. A malformed entry is logged and also
  // gives none, so bad content doesn't stop the scene from being built.
  auto it = settings.find(key);
  if (!data || it == settings.end()) return {};
  try {
    return StaticDataReader::ReadRewards(*it, *data);
  } catch (const std::exception& e) {
    eng::LogError(std::string("dailypanels ") + key + ": " + e.what());
    return {};
  }
}

}  // namespace

void Build(PanelManager* panels, eng::GameObject* homeCanvas) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!panels || !prefabs) return;
  const auto settings = scene_content::Settings(kSettingsName);
  const StaticDataSet* data = scene_content::StaticData();
  eng::Transform* canvas = panels->transform();

  if (auto* tasks = prefabs->InstantiateAs<TaskPanel>(kTaskPanel, canvas)) {
    tasks->itemData = Lines(settings, "taskChest", data);
    panels->taskPanel = tasks;
    tasks->gameObject()->SetActive(true);
  }
  if (auto* days = prefabs->InstantiateAs<DaysSinginPanel>(kDaysSinginPanel, canvas)) {
    // Each day pays the sign-in table's entry of its number.
    for (auto& ref : days->DaysItems)
      if (DaysItem* day = ref.get()) {
        // Days count from 1 and the table from 0, so day 7 reads entry 6. A dayReward of 0 becomes
        // a huge unsigned index, fails the bound check below and keeps the default reward.
        const size_t index = static_cast<size_t>(day->dayReward - 1);
        if (data && data->root && index < data->root->sevenDays.size())
          day->reward = data->root->sevenDays[index];
        ShowDayReward(*day);
        if (eng::UiImage* icon = day->completeIcon.get()) {
          auto* anim = icon->gameObject()->AddComponent<eng::AnimationPlayer>();
          // The clip carries the name that DaysItem::Init plays, so both must go on using
          // kIconAnimation. The new player then replaces whatever iconAnim the prefab bound.
          anim->AddClip(ui_kit::PulseClip(DaysItem::kIconAnimation));
          day->iconAnim = anim;
        }
      }
    panels->daysSingin_panel = days;
    // Activated last, because an earned day pays out whatever `reward` holds once its collecting
    // runs.
    days->gameObject()->SetActive(true);
  }
  BuildHit(prefabs, homeCanvas);
}

}  // namespace daily_panels
