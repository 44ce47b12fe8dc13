#pragma once
// The player's state as one JSON document, for the automation driver's "dumpstate" command:
//   {"mossgateData": {...}|null, "dailyRefreshData": {...}|null,
//    "preferences": {key: value, ...}, "gameData": {"ints": {...}, "strings": {...}}}
// The records are the live ones of the running store (null before it exists).
#include <nlohmann/json.hpp>

nlohmann::ordered_json PlayerStateJson();

// Adds "dumpstate <file.json>|-" to the running application's automation driver, if it has one.
void RegisterPlayerStateCommand();
