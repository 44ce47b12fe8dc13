#pragma once
// The special-levels panel's component types as prefab components: the panel and its two kinds
// of level cell.
namespace eng {
class ComponentRegistry;
}

namespace special_prefab_types {

void Register(eng::ComponentRegistry& registry);

}  // namespace special_prefab_types
