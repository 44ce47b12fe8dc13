#pragma once
// The imagination level's component types as prefab components: the head-up display with its
// countdown, hint, caption and target strip, and the exit button.
namespace eng {
class ComponentRegistry;
}

namespace imagination_prefab_types {

void Register(eng::ComponentRegistry& registry);

}  // namespace imagination_prefab_types
