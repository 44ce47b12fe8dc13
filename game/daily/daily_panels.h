#pragma once
// The daily task panel and the sign-in panel in the main scene, as an editor would have placed
// them: built from their prefabs on the panel canvas, given the rewards from the content, and
// the task button's ready marker. Each panel answers its top bar button itself. Call it after
// the top bar is built and while the canvases are still inactive.
class PanelManager;
namespace eng {
class GameObject;
}

namespace daily_panels {

// The editor values ("Data/scenes/<kSettingsName>"): the task chest's reward lines.
constexpr const char* kSettingsName = "dailypanels";
constexpr const char* kTaskPanel = "Prefabs/Panels/TaskPanel";
constexpr const char* kDaysSinginPanel = "Prefabs/Panels/DaysSinginPanel";
// The task button's ready marker, built inactive under the button.
constexpr const char* kTaskHit = "Prefabs/Daily/TaskHit";

// `homeCanvas` holds the top bar.
void Build(PanelManager* panels, eng::GameObject* homeCanvas);

}  // namespace daily_panels
