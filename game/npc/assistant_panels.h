#pragma once
// The waiters' panel on the panel canvas, built from its prefab as the editor would have placed
// it, and its component types for prefabs. Call Build while the canvases are still inactive.
class PanelManager;
namespace eng {
class ComponentRegistry;
}

namespace assistant_panels {

constexpr const char* kAssistantPanel = "Prefabs/Panels/AssistantPanel";
constexpr const char* kAssistantItem = "Prefabs/Panels/AssistantItem";

void RegisterTypes(eng::ComponentRegistry& registry);
void Build(PanelManager* panels);

}  // namespace assistant_panels
