#pragma once
// The real-name overlay's types as prefab components: the panel with its windows and buttons,
// the masked input text and the closing-time notice.
namespace eng {
class ComponentRegistry;
}

namespace verification_prefab_types {

void Register(eng::ComponentRegistry& registry);

}  // namespace verification_prefab_types
