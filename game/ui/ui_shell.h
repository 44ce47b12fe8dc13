#pragma once
// Builds the UI shell into the main scene, as an editor would have placed it: the top bar over
// the home, the settings panel, the common prompt and the reward panel on the panel canvas, the
// scene object pool with its templates, the drop display and the redraw notice hub. Call it while
// both canvases are still inactive, so every component wakes with its fields set.
class PanelManager;

namespace eng {
class GameObject;
}

namespace ui_shell {

// The editor values of the shell live in "Data/scenes/<kSettingsName>".
constexpr const char* kSettingsName = "uishell";
// The top bar (counters, pops, feature buttons) and the panels' prefabs.
constexpr const char* kTopCanvas = "Prefabs/Home/TopCanvas";
constexpr const char* kSetingPanel = "Prefabs/Panels/SetingPanel";
constexpr const char* kIAAPanel = "Prefabs/Panels/IAAPanel";
constexpr const char* kAwardPanel = "Prefabs/Panels/AwardPanel";
// The scene object pool's templates (each named after its prefab, as the pool looks them up).
constexpr const char* kDropReward = "Prefabs/Rewards/DropReward";
constexpr const char* kDropRewardItemUI = "Prefabs/Rewards/DropRewardItemUI";
constexpr const char* kTreasure = "Prefabs/Rewards/Treasure";

void Build(eng::GameObject* homeCanvas, PanelManager* panels);

}  // namespace ui_shell
