#pragma once
// The NPC objects as the scene's templates make them: a walker on the NPC layer with its body in
// a sorting group, a path mover, the animation and emoji player, a speech bubble, the waiting
// ring and a small trigger body the doorways notice.
#include "game/util/object_template.h"

namespace npc_templates {

// Layer of NPC bodies: doorways react to it; taps on the home pass through it.
constexpr int kNpcLayer = 6;
constexpr const char* kNpcLayerName = "NPC";
constexpr float kWalkSpeed = 1.6f;
// Names the layer (the scene calls it once).
void DeclareLayer();

ObjectTemplate Customer();
ObjectTemplate Assistant();
ObjectTemplate Merchant();
ObjectTemplate Cat();
// The café's host, placed by the scene (never pooled).
ObjectTemplate Rabbit();
// The dish a served guest eats, pooled as "TableFood": drawn on the table, under the guests.
ObjectTemplate TableFood();

}  // namespace npc_templates
