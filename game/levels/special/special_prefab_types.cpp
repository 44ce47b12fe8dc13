/*
 * Registers the special-levels panel and its two cell types by name, each with a reader that ties
 * property names to the component's references. The names are shared with the prefab data, so
 * renaming one here means changing the prefabs too. Level data and the cell lists are not bound
 * here: special_panels::Build sets them.
 */
#include "game/levels/special/special_prefab_types.h"

#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/levels/special/imagination_cell_item.h"
#include "game/levels/special/special_levels_panel.h"
#include "game/levels/special/storage_cell_item.h"

namespace special_prefab_types {

namespace {

// Takes the base type so both cell kinds can use it; a new reference in SpecialBaseItem needs a
// line only here.
void ReadCell(SpecialBaseItem& c, eng::PropertyReader& r) {
  r.Bind("level_name", c.level_name);
  r.Bind("level_sprite", c.level_sprite);
  r.Bind("self_button", c.self_button);
  r.Bind("level_mask", c.level_mask);
  r.Bind("ADunlock_button", c.ADunlock_button);
}

}  // namespace

void Register(eng::ComponentRegistry& registry) {
  registry.Register<SpeciaPanel>("SpeciaPanel", [](SpeciaPanel& p, eng::PropertyReader& r) {
    r.Bind("canvasGroup", p.canvasGroup);
    r.Bind("closeButton", p.closeButton);
    r.Bind("storageToggle", p.storageToggle);
    r.Bind("imaginationToggle", p.imaginationToggle);
    r.Bind("storageCanvas", p.storageCanvas);
    r.Bind("imaginationCanvas", p.imaginationCanvas);
    r.Bind("storageTitleObj", p.storageTitleObj);
    r.Bind("imaginationTitleObj", p.imaginationTitleObj);
    r.Bind("bottomAdButton", p.bottomAdButton);
  });
  registry.Register<StorageCellItem>("StorageCellItem", ReadCell);
  registry.Register<ImaginationCellItem>("ImaginationCellItem",
                                         [](ImaginationCellItem& c, eng::PropertyReader& r) {
                                           // The number label exists only on this cell kind, hence
                                           // a reader of its own around ReadCell.
                                           ReadCell(c, r);
                                           r.Bind("level_num", c.level_num);
                                         });
}

}  // namespace special_prefab_types
