#pragma once
// The game's side of prefabs: its component types in the registry, the click sound every prefab
// button makes, and the theme and text table loaded from the content.
//
// A game component becomes available to prefabs with one line in RegisterComponents:
//   registry.Register<MyPanel>("MyPanel", [](MyPanel& p, eng::PropertyReader& r) {
//     r.Bind("closeButton", p.closeButton);  // a child's Button, by path
//   });
#include <string>
#include <string_view>

#include "game/util/object_template.h"

namespace eng {
class App;
class ComponentRegistry;
class Prefabs;
}  // namespace eng

namespace game_prefabs {

// Named colours, font sizes and sprites ("@ink").
inline constexpr const char* kThemeAddress = "Data/ui/theme";
// The player-facing texts by key, in the language file format (the Chinese ones).
inline constexpr const char* kTextsAddress = "Config/languageChineseSimplified";

// The game's component types, and the add-on that gives every prefab button (and every kind of
// button) a SoundComponent playing UIClick; "sound": false leaves it silent, "sound": "<name>"
// plays another effect.
void RegisterComponents(eng::ComponentRegistry& registry);

// The App's prefab system on the global registry, made on first call: game components
// registered, theme and text table loaded (their errors logged). Later calls return the same.
eng::Prefabs* Install(eng::App& app);
// The language file the App's `language` setting names (the Chinese one without settings).
std::string TextsAddress(eng::App& app);
// Install(current App); nullptr without one.
eng::Prefabs* Current();

// The text table's text for `key` when the prefab system is installed and has it, else
// `fallback` (the game's own wording, for a run without the table).
std::string Text(std::string_view key, std::string_view fallback);

// A pool or list template that builds the prefab at `address` (named after it) through the
// current App's prefabs; a build that fails gives nullptr, its errors logged.
ObjectTemplate Template(std::string address);

}  // namespace game_prefabs
