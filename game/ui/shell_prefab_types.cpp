/*
 * Registers the shell's component types in four groups: the top bar, the dropped reward items, the
 * start scene and the covers. Each type gets a lambda that fills a component from its prefab's
 * properties, mostly by binding references under keys named like the fields. A few do more: they
 * parse an item type, add an animation clip, look up a template or attach a click. The public
 * Register runs the four groups in turn.
 */
#include "game/ui/shell_prefab_types.h"

#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/animation_player.h"
#include "engine/world/sprite_renderer.h"
#include "game/base/click_binding.h"
#include "game/base/ui_kit.h"
#include "game/player/item_types.h"
#include "game/rewards/drop_reward_item.h"
#include "game/rewards/drop_reward_item_ui.h"
#include "game/startup/age_tips.h"
#include "game/startup/game_load_panel.h"
#include "game/startup/main_loading_panel.h"
#include "game/startup/scene_load_panel.h"
#include "game/startup/startup_notice_panel.h"
#include "game/ui/add_nums_text.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/top_canvas_manager.h"

namespace shell_prefab_types {

namespace {

void RegisterTopBar(eng::ComponentRegistry& registry) {
  registry.Register<AddNumsText>("AddNumsText", [](AddNumsText& p, eng::PropertyReader& r) {
    r.Bind("num_text", p.num_text);
    // Leaving the property out is no error and keeps the constructed item type. A name that does
    // not parse is reported through the reader, which ties the message to this property, and the
    // constructed value stays then too.
    if (auto kind = r.GetString("itemType")) {
      if (auto parsed = ParseItemType(*kind))
        p.itemType = *parsed;
      else
        r.Error("itemType", "unknown item type \"" + *kind + "\"");
    }
    // The pop's animation travels with it, as the editor's animator would.
    auto* player = p.gameObject()->GetOrAddComponent<eng::AnimationPlayer>();
    // A player already on the object is reused, and a clip it already has under this name wins
    // over the one built here, so a prefab can bring its own pop.
    if (!player->GetClip(AddNumsText::kAnimation))
      player->AddClip(ui_kit::PopClip(AddNumsText::kAnimation));
  });
  registry.Register<TopCanvasManager>(
      "TopCanvasManager", [](TopCanvasManager& t, eng::PropertyReader& r) {
        // Keys repeat the field names letter for letter, odd spellings and mixed case included, so
        // a corrected spelling here has to be made in the prefab data too.
        r.Bind("physicalPower_text", t.physicalPower_text);
        r.Bind("physicalPowerTime_text", t.physicalPowerTime_text);
        r.Bind("star_text", t.star_text);
        r.Bind("seal_text", t.seal_text);
        r.Bind("satisfaction_text", t.satisfaction_text);
        r.Bind("m_power", t.m_power);
        r.Bind("m_star", t.m_star);
        r.Bind("m_Diamond", t.m_Diamond);
        r.Bind("m_satisfaction", t.m_satisfaction);
        // These fields differ only in key and target, so a table of pairs drives one Bind for
        // each. The first entry spells out std::pair because the list's element type is deduced
        // from it; the plain braces after it are then converted. Fields are held by pointer, so
        // Bind fills the manager's own members and not copies. A new button needs one more pair
        // here.
        for (auto [key, field] : {std::pair{"task_button", &t.task_button},
                                  {"physicalPowerPlus_button", &t.physicalPowerPlus_button},
                                  {"seting_button", &t.seting_button},
                                  {"onlineReward_button", &t.onlineReward_button},
                                  {"daysSingin_button", &t.daysSingin_button},
                                  {"turnplate_button", &t.turnplate_button},
                                  {"treasure_button", &t.treasure_button},
                                  {"mainPlay_button", &t.mainPlay_button},
                                  {"speciaPlay_button", &t.speciaPlay_button},
                                  {"waiter_button", &t.waiter_button},
                                  {"cattery_button", &t.cattery_button},
                                  {"pullOpen", &t.pullOpen},
                                  {"pullClose", &t.pullClose}})
          r.Bind(key, *field);
        r.Bind("subPower_trans", t.subPower_trans);
        r.BindList("addNumsTexts", t.addNumsTexts);
        r.Bind("pullOpenBg", t.pullOpenBg);
        r.Bind("pullCloseBg", t.pullCloseBg);
        r.BindList("otherObjects", t.otherObjects);
        r.BindList("scaleTrans", t.scaleTrans);
        r.BindList("PosTrans", t.PosTrans);
      });
}

// The two item types read their picture under different keys, `iconSprite` and `icon`, so a prefab
// changed from one type to the other needs its key renamed as well.
void RegisterPooled(eng::ComponentRegistry& registry) {
  registry.Register<DropRewardItem>(
      "DropRewardItem",
      [](DropRewardItem& d, eng::PropertyReader& r) { r.Bind("iconSprite", d.iconSprite); });
  registry.Register<DropRewardItemUI>(
      "DropRewardItemUI",
      [](DropRewardItemUI& d, eng::PropertyReader& r) { r.Bind("icon", d.icon); });
}

// Both types here use Bind's callback form for the part that is clicked: the object is needed just
// long enough to attach the handler, so no field keeps it.
void RegisterStartScene(eng::ComponentRegistry& registry) {
  registry.Register<MainLoadingPanel>(
      "MainLoadingPanel", [](MainLoadingPanel& p, eng::PropertyReader& r) {
        std::string notice;
        // The prefab names the notice by string, and only the `build` member of the template found
        // is kept. Without the property the field stays as constructed.
        if (r.Read("Agetips_pre", notice)) p.Agetips_pre = game_prefabs::Template(notice).build;
        // The badge in the corner opens the age notice.
        r.Bind<eng::GameObject>("ageBadge",
                                std::function<void(eng::GameObject*)>([&p](eng::GameObject* badge) {
                                  // The handler sits on the badge, not on the panel, so it holds a
                                  // Ref and asks it at click time. Capturing `p` in it would leave
                                  // a dangling reference if the panel went first; as written, such
                                  // a click finds nothing and is ignored.
                                  eng::Ref<MainLoadingPanel> self(&p);
                                  BindClick(badge, [self] {
                                    if (auto* panel = self.get()) panel->AgeTips();
                                  });
                                }));
      });
  registry.Register<AgeTips>("AgeTips", [](AgeTips& t, eng::PropertyReader& r) {
    r.Bind<eng::GameObject>("closeButton",
                            std::function<void(eng::GameObject*)>([&t](eng::GameObject* close) {
                              // The same guard as for the badge: `t` is used only while binding,
                              // and the click handler keeps its own copy of the Ref.
                              eng::Ref<AgeTips> self(&t);
                              BindClick(close, [self] {
                                if (auto* tips = self.get()) tips->Back();
                              });
                            }));
  });
}

// No clicks are attached in this group. The buttons are handed over as plain references, unlike
// those of the start scene.
void RegisterCovers(eng::ComponentRegistry& registry) {
  registry.Register<GameLoadPanel>("GameLoadPanel", [](GameLoadPanel& p, eng::PropertyReader& r) {
    // The tips are replaced as a whole list or not at all; a prefab without them leaves the
    // panel's own in place. The list is moved because the local copy is not needed again.
    if (auto tips = r.GetTexts("loadTip")) p.loadTip = std::move(*tips);
    r.Bind("tipText", p.tipText);
    r.Bind("progressImage", p.progressImage);
    r.Bind("ageButton", p.ageButton);
    r.Bind("ageCloseButton", p.ageCloseButton);
    r.Bind("agePanel", p.agePanel);
    r.Bind("canvasGroup", p.canvasGroup);
  });
  registry.Register<SceneLoadPanel>("SceneLoadPanel",
                                    [](SceneLoadPanel& p, eng::PropertyReader& r) {
                                      r.Bind("tipText", p.tipText);
                                      r.Bind("canvasGroup", p.canvasGroup);
                                    });
  registry.Register<StartupNoticePanel>("StartupNoticePanel",
                                        [](StartupNoticePanel& p, eng::PropertyReader& r) {
                                          r.Bind("contentText", p.contentText);
                                          r.Bind("closeButton", p.closeButton);
                                        });
}

}  // namespace

// No group uses what another registers, so their order is free. A new group has to be called from
// here, or the registry will not know its types.
void Register(eng::ComponentRegistry& registry) {
  RegisterTopBar(registry);
  RegisterPooled(registry);
  RegisterStartScene(registry);
  RegisterCovers(registry);
}

}  // namespace shell_prefab_types
