#pragma once
// The lucky wheel's and the online-time reward's panels as prefab components.
namespace eng {
class ComponentRegistry;
}

namespace daily_prefab_types {

void Register(eng::ComponentRegistry& registry);

}  // namespace daily_prefab_types
