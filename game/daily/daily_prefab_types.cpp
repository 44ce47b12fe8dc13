#include "game/daily/daily_prefab_types.h"

#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/daily/online_reward_item.h"
#include "game/daily/online_reward_panel.h"
#include "game/daily/turnplate_panel.h"
#include "game/ui/panel_prefab_types.h"

namespace daily_prefab_types {

void Register(eng::ComponentRegistry& registry) {
  registry.Register<TurnplatePanel>("TurnplatePanel",
                                    [](TurnplatePanel& p, eng::PropertyReader& r) {
                                      panel_prefab_types::ReadBasePanel(p, r);
                                      r.BindList("awardItems", p.awardItems);
                                      r.BindList("awardIcons", p.awardIcons);
                                      r.BindList("awardTexts", p.awardTexts);
                                      r.Bind("oddsText", p.oddsText);
                                      r.Bind("lightTran", p.lightTran);
                                      r.Bind("turnplate_button", p.turnplate_button);
                                      r.Bind("AD_button", p.AD_button);
                                      r.Bind("tips_text", p.tips_text);
                                      r.Read("speed", p.wheel.speed);
                                      r.Read("addSpeed", p.wheel.addSpeed);
                                      r.Read("color", p.color);
                                    });
  registry.Register<OnlineRewardItem>("OnlineRewardItem",
                                      [](OnlineRewardItem& item, eng::PropertyReader& r) {
                                        r.Bind("unGet", item.unGet);
                                        r.Bind("get", item.get);
                                        r.Bind("alreadyReceived", item.alreadyReceived);
                                        r.Bind("getButton", item.getButton);
                                        r.Bind("icon", item.icon);
                                        r.Bind("amountText", item.amountText);
                                        r.Bind("minutesText", item.minutesText);
                                      });
  registry.Register<OnlineRewardPanel>("OnlineRewardPanel",
                                       [](OnlineRewardPanel& p, eng::PropertyReader& r) {
                                         panel_prefab_types::ReadBasePanel(p, r);
                                         r.BindList("onlineRewardItems", p.onlineRewardItems);
                                         r.Bind("bar", p.bar);
                                         r.Bind("premiums_Button", p.premiums_Button);
                                         r.Bind("timeText", p.timeText);
                                       });
}

}  // namespace daily_prefab_types
