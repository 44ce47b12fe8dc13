#pragma once
// Places the lucky wheel panel, the online-time reward with its marker on the top bar's online
// button, and the online-time panel in the main scene. Their editor values (stage minutes,
// stage rewards, the chest) live in "Data/scenes/<kSettingsName>".
namespace eng {
class GameObject;
}
class PanelManager;

namespace daily_reward_panels {

constexpr const char* kSettingsName = "dailyrewards";
constexpr const char* kTurnplatePanel = "Prefabs/Panels/TurnplatePanel";
constexpr const char* kOnlineRewardPanel = "Prefabs/Panels/OnlineRewardPanel";

// `homeCanvas` holds the top bar (built first); the panels go under the panel manager.
void Build(eng::GameObject* homeCanvas, PanelManager* panels);

}  // namespace daily_reward_panels
