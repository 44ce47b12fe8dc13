#pragma once
// The treasures in the main scene, as an editor would have placed them: the treasure box panel
// and the collect popup on the panel canvas (the popup's chest flies to the top bar's treasure
// button), and the drop display's hook that sets up every chest it places on the floor. Call it
// after the UI shell is built and while the canvases are still inactive.
class PanelManager;
namespace eng {
class ComponentRegistry;
class GameObject;
}  // namespace eng

namespace treasure_panels {

constexpr const char* kTreasurePanel = "Prefabs/Panels/TreasurePanel";
constexpr const char* kTreasurePopup = "Prefabs/Panels/TreasurePopup";

// `homeCanvas` holds the top bar.
void Build(PanelManager* panels, eng::GameObject* homeCanvas);
// The prefab component types: TreasurePanel, BoxItem, TreasurePopup, TreasureItem.
void RegisterTypes(eng::ComponentRegistry& registry);

}  // namespace treasure_panels
