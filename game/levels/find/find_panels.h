#pragma once
// The find levels' parts of the main scene, from their prefabs: the level list and the results
// panel on the panel canvas (the list answers the top bar's play button itself). Call it while
// the canvases are still inactive, so every component wakes with its fields set.
class PanelManager;
class FindListEnterManager;
class FinishPanel;

namespace eng {
class Transform;
}  // namespace eng

namespace find_panels {

inline constexpr const char* kFindListPanel = "Prefabs/Panels/FindListPanel";
inline constexpr const char* kFinishPanel = "Prefabs/Panels/FinishPanel";

void Build(PanelManager* panels);

// Each is switched on before it is returned; nullptr when its prefab cannot be built (logged).
FindListEnterManager* BuildFindList(eng::Transform* panelCanvas);
FinishPanel* BuildFinishPanel(eng::Transform* panelCanvas);

}  // namespace find_panels
