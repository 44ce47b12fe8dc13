#pragma once
// The daily features' panels as prefab components: the task panel and its rows, the sign-in
// panel and its days, the lucky wheel, and the online-time reward with its stages.
namespace eng {
class ComponentRegistry;
}

namespace daily_prefab_types {

void Register(eng::ComponentRegistry& registry);

}  // namespace daily_prefab_types
