#pragma once
// The home as the automation driver's "livestate" shows it: the area level, each area with its
// lock state and sign, each slot with the piece it shows and what it carries.
#include <nlohmann/json.hpp>

class CreateHomeScence;

namespace home_state {

nlohmann::ordered_json Describe(const CreateHomeScence& home);
// Adds (or replaces) the driver's "home" section; a no-op without a driver.
void Register(CreateHomeScence& home);
void Unregister();

}  // namespace home_state
