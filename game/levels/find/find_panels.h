#pragma once
// The find levels' parts of the main scene, as an editor would have placed them: the level list
// and the results panel on the panel canvas (the list answers the top bar's play button itself).
// Call it while the canvases are still inactive, so every component wakes with its fields set.
class PanelManager;
class FindListEnterManager;
class FinishPanel;

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace find_panels {

void Build(PanelManager* panels);

FindListEnterManager* BuildFindList(eng::Transform* panelCanvas);
FinishPanel* BuildFinishPanel(eng::Transform* panelCanvas);

}  // namespace find_panels
