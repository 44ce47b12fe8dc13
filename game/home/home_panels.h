#pragma once
// The home's three selling panels on the panel canvas, as an editor would have placed them: the
// area unlock panel, the replacement panel and, over it, the furniture unlock panel, each built
// from its prefab. Call it while the canvases are still inactive.
class PanelManager;
namespace eng {
class ComponentRegistry;
}

namespace home_panels {

constexpr const char* kUnlockRoomPanel = "Prefabs/Panels/UnlockRoomPanel";
constexpr const char* kReplacePanel = "Prefabs/Panels/ReplacePanel";
constexpr const char* kUnlockItemUIPanel = "Prefabs/Panels/UnlockItemUIPanel";
constexpr const char* kReplaceGridItem = "Prefabs/Home/ReplaceGridItem";

// The panels' component types for prefabs, and the counter widget they hold.
void RegisterTypes(eng::ComponentRegistry& registry);
void Build(PanelManager* panels);

}  // namespace home_panels
