#pragma once
// The special-levels panel of the main scene, from its prefab: one puzzle cell per puzzle level
// and one imagination cell per imagination level of the static data ("SpecialItemData"), the
// results panel told the same levels, and the loader of the special puzzle pieces. The panel
// answers the top bar's special-levels button itself. Call it after the results panel is built
// and while the canvases are still inactive.
class PanelManager;
class SpeciaPanel;

namespace special_panels {

inline constexpr const char* kPanel = "Prefabs/Panels/SpecialLevelsPanel";
inline constexpr const char* kStorageCell = "Prefabs/Special/StorageCell";
inline constexpr const char* kImaginationCell = "Prefabs/Special/ImaginationCell";
inline constexpr const char* kDataAsset = "SpecialItemData";

// nullptr when the prefab cannot be built (logged).
SpeciaPanel* Build(PanelManager* panels);

}  // namespace special_panels
