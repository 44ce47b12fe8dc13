#pragma once
// The home's dialog types as prefab components: the settings panel and its switches, the common
// prompt, the reward panel and its frames, and the error notice of the return path.
namespace eng {
class ComponentRegistry;
}

namespace panel_prefab_types {

void Register(eng::ComponentRegistry& registry);

}  // namespace panel_prefab_types
