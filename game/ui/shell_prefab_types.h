#pragma once
// The home shell's and the start-up screens' types as prefab components: the top bar and its
// amount pops, the start bar and the age notice, the home's covers and start-up notice, and the
// real-name overlay with its closing-time notice.
namespace eng {
class ComponentRegistry;
}

namespace shell_prefab_types {

void Register(eng::ComponentRegistry& registry);

}  // namespace shell_prefab_types
