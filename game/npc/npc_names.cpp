/*
 * Turns `NPCType` and `PlaceholderType` values into text by looking them up in two constant
 * tables, with one function in front of each, so a value added to either enum needs a pair here to
 * get a name of its own.
 */
#include "game/npc/npc_names.h"

#include "engine/core/enum_names.h"

namespace npc_names {

namespace {

// The size in the type matches the number of pairs and has to change with them when a kind is
// added.
constexpr eng::EnumNames<NPCType, 7> kKinds{{{{NPCType::None, "None"},
                                              {NPCType::Customer, "Customer"},
                                              {NPCType::Passerby, "Passerby"},
                                              {NPCType::Assistant, "Assistant"},
                                              {NPCType::Merchant, "Merchant"},
                                              {NPCType::Cat, "Cat"},
                                              {NPCType::Rabbit, "Rabbit"}}}};
constexpr eng::EnumNames<PlaceholderType, 6> kSpots{{{{PlaceholderType::None, "None"},
                                                      {PlaceholderType::Chair, "Chair"},
                                                      {PlaceholderType::Waiter, "Waiter"},
                                                      {PlaceholderType::Table, "Table"},
                                                      {PlaceholderType::Cooking, "Cooking"},
                                                      {PlaceholderType::Merchant, "Merchant"}}}};

}  // namespace

// `npc_state` writes this text as an NPC's "kind", so renaming an entry changes what readers of
// the live state see.
std::string Kind(NPCType type) {
  return kKinds.Name(type);
}
std::string Spot(PlaceholderType type) {
  return kSpots.Name(type);
}

}  // namespace npc_names
