/*
 * Tells the component registry how to fill each daily component from prefab data, with one reader
 * function per type. The quoted keys are the contract with the prefab files, so renaming one means
 * changing the prefabs too. References to other objects go through Bind or BindList, and plain
 * values such as numbers and colours through Read. Values that come from settings or static data
 * are not read here; the scene builders set them after the prefab is instantiated.
 */
#include "game/daily/daily_prefab_types.h"

#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/animation_player.h"
#include "game/daily/days_item.h"
#include "game/daily/days_singin_panel.h"
#include "game/daily/online_reward_item.h"
#include "game/daily/online_reward_panel.h"
#include "game/daily/task_item.h"
#include "game/daily/task_panel.h"
#include "game/daily/turnplate_panel.h"
#include "game/ui/panel_prefab_types.h"

namespace daily_prefab_types {

void Register(eng::ComponentRegistry& registry) {
  // A row binds only its own widgets; no task data comes from the prefab.
  registry.Register<TaskItem>("TaskItem", [](TaskItem& t, eng::PropertyReader& r) {
    r.Bind("taskName_text", t.taskName_text);
    r.Bind("taskDes_text", t.taskDes_text);
    r.Bind("taskbar_text", t.taskbar_text);
    r.Bind("reward_text", t.reward_text);
    r.Bind("task_bar", t.task_bar);
    r.Bind("reward_icon", t.reward_icon);
    r.Bind("finish", t.finish);
    r.Bind("finish_button", t.finish_button);
    r.Bind("finish_mask", t.finish_mask);
    r.Bind("finish_mask1", t.finish_mask1);
  });
  registry.Register<TaskPanel>("TaskPanel", [](TaskPanel& p, eng::PropertyReader& r) {
    // The fields shared by the panels are read by one common function, so each panel type here
    // calls it and then adds its own.
    panel_prefab_types::ReadBasePanel(p, r);
    r.BindList("taskItems", p.taskItems);
    r.Bind("ADRefresh_button", p.ADRefresh_button);
    r.Bind("taskPremiums_button", p.taskPremiums_button);
    r.Bind("taskPremiums_bar", p.taskPremiums_bar);
    r.Bind("taskPremiums_text", p.taskPremiums_text);
  });
  registry.Register<DaysItem>("DaysItem", [](DaysItem& d, eng::PropertyReader& r) {
    // This number, not the place in the panel's list, decides which sign-in reward the day gets
    // and when it counts as earned.
    r.Read("dayReward", d.dayReward);
    r.Bind("mask", d.mask);
    r.Bind("completeIcon", d.completeIcon);
    // The main scene's builder overwrites this with a player of its own whenever completeIcon is
    // bound.
    r.Bind("iconAnim", d.iconAnim);
    r.Read("completeColor", d.completeColor);
  });
  registry.Register<DaysSinginPanel>("DaysSinginPanel",
                                     [](DaysSinginPanel& p, eng::PropertyReader& r) {
                                       panel_prefab_types::ReadBasePanel(p, r);
                                       // The builder walks this list to hand out rewards, so a day
                                       // left out of it keeps an empty one.
                                       r.BindList("DaysItems", p.DaysItems);
                                     });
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
                                      // The two speeds live in the nested `wheel` member, though
                                      // their keys sit flat beside the panel's other keys.
                                      r.Read("speed", p.wheel.speed);
                                      r.Read("addSpeed", p.wheel.addSpeed);
                                      r.Read("color", p.color);
                                    });
  registry.Register<OnlineRewardItem>("OnlineRewardItem",
                                      [](OnlineRewardItem& item, eng::PropertyReader& r) {
                                        // The item's reward and minutes have no key here; the
                                        // scene builder supplies both.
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
                                         // Order matters: the first item gets the first stage's
                                         // reward and minutes, the second item the second stage's,
                                         // and so on.
                                         r.BindList("onlineRewardItems", p.onlineRewardItems);
                                         r.Bind("bar", p.bar);
                                         r.Bind("premiums_Button", p.premiums_Button);
                                         r.Bind("timeText", p.timeText);
                                       });
}

}  // namespace daily_prefab_types
