#pragma once
// The puzzle level's component types as prefab components: the level view with its frame, top
// bar, supply and progress, the loading cover and the pieces.
namespace eng {
class ComponentRegistry;
}

namespace puzzle_prefab_types {

void Register(eng::ComponentRegistry& registry);

}  // namespace puzzle_prefab_types
