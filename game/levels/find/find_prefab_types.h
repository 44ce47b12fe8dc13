#pragma once
// The find levels' component types as prefab components: the level list with its rows and
// cells, the results panel, and the level scene's view, target strip, pieces, cells, tap marks
// and loading line.
namespace eng {
class ComponentRegistry;
}

namespace find_prefab_types {

void Register(eng::ComponentRegistry& registry);

}  // namespace find_prefab_types
