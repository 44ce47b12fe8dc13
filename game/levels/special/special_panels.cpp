/*
 * Builds the special-levels panel under PanelManager's transform. Build creates the
 * SpecialLevelData loader, instantiates the panel prefab, attaches the level data, places the
 * cells in the two page grids and gives the results panel the same data; activating and
 * registering the panel come last. Cells are only created here: SpeciaPanel::InitData fills them.
 */
#include "game/levels/special/special_panels.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "game/data/static_data_reader.h"
#include "game/levels/find/finish_panel.h"
#include "game/levels/special/imagination_cell_item.h"
#include "game/levels/special/special_level_data.h"
#include "game/levels/special/special_levels_panel.h"
#include "game/levels/special/storage_cell_item.h"
#include "game/scenes/scene_content.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/prefab_place.h"

namespace special_panels {

namespace {

// Only cells that were really placed are added, so out gets no null entries but can end up shorter
// than count.
template <class Cell>
void AddCells(eng::Prefabs& prefabs, const char* address, eng::Transform* grid, size_t count,
              std::vector<eng::Ref<Cell>>& out) {
  if (!grid) return;
  for (size_t i = 0; i < count; ++i)
    if (Cell* cell = game_prefabs::Place<Cell>(prefabs, address, grid))
      out.push_back(eng::Ref<Cell>(cell));
}

}  // namespace

SpeciaPanel* Build(PanelManager* panels) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!panels || !prefabs) return nullptr;
  // Created before the panel prefab, so the loader exists even when the panel cannot be built.
  eng::GameObject::Create("SpecialLevelData")->AddComponent<SpecialLevelData>();
  auto* panel = prefabs->InstantiateAs<SpeciaPanel>(kPanel, panels->transform());
  if (!panel) return nullptr;
  const StaticDataSet* data = scene_content::StaticData();
  panel->specialItemData = data ? data->Find<SpecialItemData>(kDataAsset) : nullptr;
  if (!panel->specialItemData) {
    eng::LogError("special levels: no \"" + std::string(kDataAsset) + "\" in the static data");
    // An empty set stands in, so the size calls below still work and the panel simply has no
    // cells.
    panel->specialItemData = std::make_shared<SpecialItemData>();
  }
  eng::Transform* body = panel->transform()->Find("Body");
  auto grid = [&](const char* page) -> eng::Transform* {
    // Walks Body, page, Grid one step at a time; a missing step gives nullptr, which AddCells
    // treats as nothing to fill.
    eng::Transform* p = body ? body->Find(page) : nullptr;
    return p ? p->Find("Grid") : nullptr;
  };
  AddCells(*prefabs, kStorageCell, grid("StoragePage"),
           panel->specialItemData->StorageLevels.size(), panel->storageCellItems);
  AddCells(*prefabs, kImaginationCell, grid("ImaginationPage"),
           panel->specialItemData->ImaginationLevels.size(), panel->imaginationCellItems);
  if (FinishPanel* results = panels->finish_panel.get())
    results->specialLevels = panel->specialItemData;
  // Data and cells are in place by now, so code that wakes with the panel can use them.
  panel->gameObject()->SetActive(true);
  // Over the home, like the level list.
  panels->AddPanel(panel->gameObject(), PanelLayer::Home);
  return panel;
}

}  // namespace special_panels
