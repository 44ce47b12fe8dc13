#pragma once
// The hatching countdown of a chest in the treasure box, named by the chest's id. It lives on
// the countdown manager's object, as the ones the manager makes for the box at start do, and
// never on the chest's floor object: the pool hands that object to the next chest dropped, which
// would rename the timer and take it over. When it runs out it pauses at zero until a box place
// shows it.
#include <string>

#include "engine/core/datetime.h"

class CountDown;

namespace hatch_timer {

// Starts (or, when one of that name runs already, returns) the countdown of chest `id`.
CountDown* Start(const std::string& id, eng::TimeSpan length);
// Stops it, which deletes its stored record, and removes it.
void Stop(CountDown* timer);

}  // namespace hatch_timer
