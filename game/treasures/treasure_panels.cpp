/*
 * Puts the treasure box and the collect popup on the panel canvas and connects the drop display to
 * the floor chests. Build stores both panels in the panel manager, where the chests look for the
 * popup when they are tapped. RegisterTypes tells the prefab loader how to fill the components'
 * references, so it has to run before prefabs that use these types are instantiated.
 */
#include "game/treasures/treasure_panels.h"

#include "engine/core/game_object.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefabs.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/sprite_renderer.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/startup/panel_manager.h"
#include "game/treasures/box_item.h"
#include "game/treasures/treasure_item.h"
#include "game/treasures/treasure_panel.h"
#include "game/treasures/treasure_popup.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/panel_prefab_types.h"
#include "game/ui/top_canvas_manager.h"

namespace treasure_panels {

void Build(PanelManager* panels, eng::GameObject* homeCanvas) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!panels || !prefabs) return;
  eng::Transform* canvas = panels->transform();
  if (auto* box = prefabs->InstantiateAs<TreasurePanel>(kTreasurePanel, canvas)) {
    panels->treasure_panel = box;
    box->gameObject()->SetActive(true);
  }
  if (auto* popup = prefabs->InstantiateAs<TreasurePopup>(kTreasurePopup, canvas)) {
    // The search takes in inactive objects, since the canvases are still switched off at this
    // point. If no bar or button is found, treasureIcon stays unset and the popup's chest shrinks
    // where it is instead of flying.
    TopCanvasManager* bar =
        homeCanvas ? homeCanvas->GetComponentInChildren<TopCanvasManager>(true) : nullptr;
    if (bar && bar->treasure_button) popup->treasureIcon = bar->treasure_button->transform();
    panels->treasure_popup = popup;
    popup->gameObject()->SetActive(true);
  }
  // The drop display creates the object and this hook starts the chest on it. The handler captures
  // nothing, so it does not depend on anything local to Build; an object that is null or has no
  // TreasureItem is passed over.
  if (DropRewardManager* drops = DropRewardManager::Instance.get())
    drops->treasureCreated.Add(
        drops, [](eng::GameObject* obj, const std::shared_ptr<TreasureItemData>& record,
                  const std::shared_ptr<SaveTreasure>& saved) {
          if (TreasureItem* chest = obj ? obj->GetComponent<TreasureItem>() : nullptr)
            chest->Init(record, saved);
        });
}

void RegisterTypes(eng::ComponentRegistry& registry) {
  // The quoted names are the keys looked up in the prefab, so renaming a field in the code leaves
  // them as they are. The two panel types read their base class's properties first.
  registry.Register<TreasurePanel>("TreasurePanel", [](TreasurePanel& p, eng::PropertyReader& r) {
    panel_prefab_types::ReadBasePanel(p, r);
    r.BindList("boxItems", p.boxItems);
    r.Bind("accelerate_button", p.accelerate_button);
  });
  registry.Register<BoxItem>("BoxItem", [](BoxItem& b, eng::PropertyReader& r) {
    r.Bind("openButton", b.openButton);
    r.Bind("countDown_text", b.countDown_text);
    r.Bind("title_name", b.title_name);
    r.Bind("skinSprite", b.skinSprite);
  });
  registry.Register<TreasurePopup>("TreasurePopup", [](TreasurePopup& p, eng::PropertyReader& r) {
    panel_prefab_types::ReadBasePanel(p, r);
    r.Bind("icon", p.icon);
    r.Bind("item", p.item);
  });
  // The picture is the one reference bound here; Awake finds or adds the timer, the animation
  // player and the click handler.
  registry.Register<TreasureItem>("TreasureItem", [](TreasureItem& t, eng::PropertyReader& r) {
    r.Bind("skinSprite", t.skinSprite);
  });
}

}  // namespace treasure_panels
