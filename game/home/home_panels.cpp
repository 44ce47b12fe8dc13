/*
 * Connects the home's selling panels to their prefabs. RegisterTypes tells the component registry
 * how to fill each panel, counter and grid row from prefab properties. Build then places the three
 * panels under the panel canvas and stores them in PanelManager, where furniture slots look up
 * theirs on a long press. The types have to be registered before Build runs, since the prefabs are
 * made of them.
 */
#include "game/home/home_panels.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefabs.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/home/replace_grid_item.h"
#include "game/home/replace_panel.h"
#include "game/home/unlock_count.h"
#include "game/home/unlock_item_ui_panel.h"
#include "game/home/unlock_room_panel.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/panel_prefab_types.h"
#include "game/ui/prefab_place.h"

namespace home_panels {

// Each lambda ties property names to the fields of one component. The strings are the keys looked
// up in the prefab data, so renaming a C++ field is harmless, while changing a string needs the
// same change in the prefabs. Read is used where the property is a value in itself, such as
// unlockColor or the rowTemplate string.
void RegisterTypes(eng::ComponentRegistry& registry) {
  registry.Register<UnlockCount>("UnlockCount", [](UnlockCount& c, eng::PropertyReader& r) {
    r.Bind("icon", c.icon);
    r.Bind("unlockCount", c.unlockCount);
    r.Read("countent", c.countent);
  });
  registry.Register<UnlockRoomPanel>("UnlockRoomPanel",
                                     [](UnlockRoomPanel& p, eng::PropertyReader& r) {
                                       // The base reader handles what the panels have in common,
                                       // so each of the three panel types calls it before its own
                                       // fields; UnlockCount and ReplaceGridItem do without it.
                                       panel_prefab_types::ReadBasePanel(p, r);
                                       r.Bind("unlockRoom_Image", p.unlockRoom_Image);
                                       r.Bind("unlockCount", p.unlockCount);
                                       r.Bind("unlockCount1", p.unlockCount1);
                                       r.Bind("unlockButton", p.unlockButton);
                                     });
  registry.Register<UnlockItemUIPanel>("UnlockItemUIPanel",
                                       [](UnlockItemUIPanel& p, eng::PropertyReader& r) {
                                         panel_prefab_types::ReadBasePanel(p, r);
                                         r.Bind("des_text", p.des_text);
                                         r.Bind("costCount_text", p.costCount_text);
                                         r.Bind("unlockItem_Image", p.unlockItem_Image);
                                         r.Bind("costIcon_image", p.costIcon_image);
                                         r.Bind("unlock_button", p.unlock_button);
                                         r.Bind("ad_button", p.ad_button);
                                         r.Bind("buy_button", p.buy_button);
                                         r.Bind("unlock", p.unlock);
                                         r.Bind("unlock_text", p.unlock_text);
                                         r.BindList("propertyInfo", p.propertyInfo);
                                       });
  registry.Register<ReplacePanel>("ReplacePanel", [](ReplacePanel& p, eng::PropertyReader& r) {
    panel_prefab_types::ReadBasePanel(p, r);
    r.Bind("parentTrans", p.parentTrans);
    r.Bind("addIndex", p.addIndex);
    r.Bind("subtractIndex", p.subtractIndex);
    r.Bind("index", p.index);
    r.Read("offset", p.offset);
    std::string row;
    // The prefab stores the row as a string, which is turned into a template here. When the
    // property is absent, rowTemplate keeps the value it had.
    if (r.Read("rowTemplate", row)) p.rowTemplate = game_prefabs::Template(row);
  });
  registry.Register<ReplaceGridItem>("ReplaceGridItem",
                                     [](ReplaceGridItem& g, eng::PropertyReader& r) {
                                       r.Bind("useObj", g.useObj);
                                       r.Bind("info", g.info);
                                       r.Bind("equipBG", g.equipBG);
                                       r.Read("unlockColor", g.unlockColor);
                                       r.Bind("diamondCost_object", g.diamondCost_object);
                                       r.Bind("AD_object", g.AD_object);
                                       r.Bind("itemName", g.itemName);
                                       r.Bind("itemImage", g.itemImage);
                                       r.Bind("clickToggle", g.clickToggle);
                                     });
}

void Build(PanelManager* panels) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  // Without a panel manager or current prefabs nothing is placed and the panel references stay as
  // they were. FurnitureData::OpenPanel checks for a null panel, so a press then simply has no
  // effect.
  if (!panels || !prefabs) return;
  using game_prefabs::Place;
  eng::Transform* canvas = panels->transform();
  // The results go into the fields that the slots read later. Build is meant to run once: another
  // call would place the panels again and overwrite these references.
  panels->unlockRoom_panel = Place<UnlockRoomPanel>(*prefabs, kUnlockRoomPanel, canvas);
  // The unlock panel opens over the replacement panel, so it is placed after it.
  panels->replace_panel = Place<ReplacePanel>(*prefabs, kReplacePanel, canvas);
  panels->unlockItemUI_panel = Place<UnlockItemUIPanel>(*prefabs, kUnlockItemUIPanel, canvas);
}

}  // namespace home_panels
