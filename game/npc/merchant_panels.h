#pragma once
// The merchant's gift panel on the panel canvas, built from its prefab, and its component types
// for prefabs. Call Build while the canvases are still inactive.
class PanelManager;
namespace eng {
class ComponentRegistry;
}

namespace merchant_panels {

constexpr const char* kMerchantGiftsPanel = "Prefabs/Panels/MerchantGiftsPanel";

void RegisterTypes(eng::ComponentRegistry& registry);
void Build(PanelManager* panels);

}  // namespace merchant_panels
