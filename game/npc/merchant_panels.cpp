/*
 * Connects the gift panel to the prefab system and to the scene. RegisterTypes tells the registry
 * how to fill the row and panel components from prefab properties, and Build places the panel
 * under the panel manager and stores it in merchantGifts_panel, where MerchantGiftsPanel::OpenFor
 * looks for it.
 */
#include "game/npc/merchant_panels.h"

#include "engine/core/game_object.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefabs.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/npc/merchant_gifts_item.h"
#include "game/npc/merchant_gifts_panel.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/panel_prefab_types.h"
#include "game/ui/prefab_place.h"

namespace merchant_panels {

void RegisterTypes(eng::ComponentRegistry& registry) {
  registry.Register<MerchantGiftsItem>("MerchantGiftsItem",
                                       [](MerchantGiftsItem& g, eng::PropertyReader& r) {
                                         r.Bind("item_icon", g.item_icon);
                                         r.Bind("item_name", g.item_name);
                                         r.Bind("item_count", g.item_count);
                                       });
  registry.Register<MerchantGiftsPanel>("MerchantGiftsPanel",
                                        [](MerchantGiftsPanel& p, eng::PropertyReader& r) {
                                          panel_prefab_types::ReadBasePanel(p, r);
                                          // The list's order matters: the panel uses index 0 for
                                          // the fixed gift and 1 and 2 for the random ones.
                                          r.BindList("merchantGiftsList", p.merchantGiftsList);
                                          r.Bind("roleName", p.roleName);
                                          r.Bind("roleSkinRenderer", p.roleSkinRenderer);
                                          r.Bind("roleSprite", p.roleSprite);
                                          r.Bind("getButton", p.getButton);
                                        });
}

void Build(PanelManager* panels) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!panels || !prefabs) return;
  // The manager's reference is set only when the prefab could be placed. If it stays empty,
  // OpenFor logs an error and ends the visit at once.
  if (auto* panel = game_prefabs::Place<MerchantGiftsPanel>(*prefabs, kMerchantGiftsPanel,
                                                            panels->transform()))
    panels->merchantGifts_panel = panel;
}

}  // namespace merchant_panels
