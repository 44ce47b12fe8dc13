/*
 * Teaches the component registry to fill the level's display controller and its exit buttons from
 * prefab data. Each registered callback receives a component and a property reader, and ties the
 * prefab's property names to the component's fields or handlers.
 */
#include "game/levels/imagination/imagination_prefab_types.h"

#include <string>

#include "engine/core/weak_bind.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/levels/find/game_tips_panel.h"
#include "game/levels/imagination/bottom_ui_controller.h"
#include "game/levels/imagination/game_imagination_controller.h"
#include "game/timers/count_down.h"
#include "game/ui/game_prefabs.h"

namespace imagination_prefab_types {

void Register(eng::ComponentRegistry& registry) {
  registry.Register<GameImaginationController>(
      "GameImaginationController", [](GameImaginationController& c, eng::PropertyReader& r) {
        // The quoted names are the keys looked up in the prefab, so renaming one here without
        // changing the prefab breaks the link.
        r.Bind("countDown", c.countDown);
        r.Bind("target_text", c.target_text);
        r.Bind("mask", c.mask);
        r.Bind("viewContent", c.viewContent);
        r.Bind("topScrollRect", c.topScrollRect);
        r.Bind("flySpace", c.flySpace);
        std::string address;
        // This property is an address string, not a reference inside the prefab, so it is turned
        // into a template. When it can't be read, the field keeps its value.
        if (r.Read("taskItem", address)) c.taskItem = game_prefabs::Template(address);
        r.Bind("tipsPanel", c.tipsPanel);
        r.Bind("hintAd", c.hintAd);
        r.Bind("PropButton", c.PropButton);
        r.Bind("TipsUseProp", c.TipsUseProp);
        r.Bind("transferStation", c.transferStation);
      });
  registry.Register<BottomUIController>(
      "BottomUIController", [](BottomUIController& b, eng::PropertyReader& r) {
        BottomUIController* self = &b;
        // One property may name several buttons, and each gets the same handler, bound weakly to
        // the controller.
        r.BindEach<eng::Button>("OnClickExit", [self](eng::Button* button) {
          button->onClick.Add(self, eng::WeakBind(self, &BottomUIController::OnClickExit));
        });
      });
}

}  // namespace imagination_prefab_types
