#pragma once
// The home's dialog types as prefab components: the settings panel and its switches, the common
// prompt, the reward panel and its frames, and the panels of the return path (exit question,
// loading bar, error notice).
class BasePanel;

namespace eng {
class ComponentRegistry;
class PropertyReader;
}  // namespace eng

namespace panel_prefab_types {

void Register(eng::ComponentRegistry& registry);

// The panel base's parts every panel type reads: panelUi, backButton, canvasGroup (paths).
void ReadBasePanel(BasePanel& p, eng::PropertyReader& r);

}  // namespace panel_prefab_types
