#pragma once
// The home's dialog types as prefab components: the settings panel and its switches, the common
// prompt, the reward panel and its frames, and the panels of the return path (exit question,
// loading bar, error notice).
namespace eng {
class ComponentRegistry;
}

namespace panel_prefab_types {

void Register(eng::ComponentRegistry& registry);

}  // namespace panel_prefab_types
