#pragma once
#include <nlohmann/json.hpp>

// The cats' panels on the panel canvas: the pet-cat panel, the cattery (a row per nest of the
// static data) and the cat details (a food per food record, the milestones of the main scene's
// "cats" settings), each built from its prefab, and their component types for prefabs.
class PanelManager;
namespace eng {
class ComponentRegistry;
}

namespace cat_panels {

constexpr const char* kPetCatPanel = "Prefabs/Panels/PetCatPanel";
constexpr const char* kCatteryPanel = "Prefabs/Panels/CatteryPanel";
constexpr const char* kCatDescribePanel = "Prefabs/Panels/CatDescribePanel";
constexpr const char* kCatteryItem = "Prefabs/Cats/CatteryItem";
constexpr const char* kCatReward = "Prefabs/Cats/CatReward";
constexpr const char* kCatFood = "Prefabs/Cats/CatFood";

void RegisterTypes(eng::ComponentRegistry& registry);
// Call it while the canvases are still inactive.
void Build(PanelManager* panels, const nlohmann::ordered_json& sceneSettings);

}  // namespace cat_panels
