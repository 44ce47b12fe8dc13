/*
 * Teaches the component registry to fill the home's dialog types from prefab data. Each type is
 * registered under a string name, most with a lambda that copies values and binds references
 * through the property reader. Panels that use the common base parts call ReadBasePanel first and
 * then read their own. The quoted keys are the contract with the prefab data: renaming one here
 * cuts off prefabs that still use the old key.
 */
#include "game/ui/panel_prefab_types.h"

#include "engine/core/weak_bind.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/rewards/award_panel.h"
#include "game/rewards/reward_frame.h"
#include "game/startup/return_panels.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/network_error_panel.h"
#include "game/ui/seting_panel.h"
#include "game/ui/spin.h"
#include "game/ui/switch_look.h"

namespace panel_prefab_types {

// Takes the panel by its base type, so one call serves any derived panel whose prefab carries
// these three keys.
void ReadBasePanel(BasePanel& p, eng::PropertyReader& r) {
  r.Bind("panelUi", p.panelUi);
  r.Bind("backButton", p.backButton);
  r.Bind("canvasGroup", p.canvasGroup);
}

void Register(eng::ComponentRegistry& registry) {
  registry.Register<SwitchLook>("SwitchLook", [](SwitchLook& s, eng::PropertyReader& r) {
    r.Bind("toggle", s.toggle);
    r.Bind("track", s.track);
    r.Bind("knob", s.knob);
    r.Bind("label", s.label);
    // A caption is replaced only when the prefab gives one; otherwise the component keeps the text
    // it was constructed with.
    if (auto t = r.GetText("onText")) s.onText = *t;
    if (auto t = r.GetText("offText")) s.offText = *t;
    r.Read("onColor", s.onColor);
    r.Read("offColor", s.offColor);
  });
  registry.Register<Spin>(
      "Spin", [](Spin& s, eng::PropertyReader& r) { r.Read("turnSeconds", s.turnSeconds); });
  registry.Register<SetingPanel>("SetingPanel", [](SetingPanel& p, eng::PropertyReader& r) {
    ReadBasePanel(p, r);
    r.Bind("music_Toggle", p.music_Toggle);
    r.Bind("soundEffect_Toggle", p.soundEffect_Toggle);
    r.BindList("setTexts", p.setTexts);
    r.Bind("skipTutorials_button", p.skipTutorials_button);
  });
  registry.Register<IAAPanel>("IAAPanel", [](IAAPanel& p, eng::PropertyReader& r) {
    ReadBasePanel(p, r);
    r.Bind("title", p.title);
    r.Bind("contentText", p.contentText);
    r.Bind("okButton", p.okButton);
    r.Bind("freeButton", p.freeButton);
    r.Bind("item", p.item);
    r.Bind("itemIcon", p.itemIcon);
    r.Bind("itemCount", p.itemCount);
  });
  registry.Register<RewardFrame>("RewardFrame", [](RewardFrame& f, eng::PropertyReader& r) {
    r.Bind("itemImage", f.itemImage);
    r.Bind("itemText", f.itemText);
  });
  registry.Register<AwardPanel>("AwardPanel", [](AwardPanel& p, eng::PropertyReader& r) {
    ReadBasePanel(p, r);
    r.Bind("countTran", p.countTran);
    r.Bind("particle", p.particle);
    std::string frame;
    // The prefab names the frame by string and the panel keeps the template found for it, not a
    // built frame. Without the property the field stays as constructed.
    if (r.Read("reward_frame", frame)) p.reward_frame = game_prefabs::Template(frame);
    // The take button only closes, as the close button does.
    r.Bind<eng::Button>("takeButton", std::function<void(eng::Button*)>([&p](eng::Button* b) {
                          // The panel itself is the listener's key, and the handler is bound to it
                          // weakly rather than through the captured reference.
                          b->onClick.Add(&p, eng::WeakBind(&p, &AwardPanel::Back));
                        }));
  });
  // The notices find their own parts by name when they wake.
  registry.Register<NetworkErrorPanel>("NetworkErrorPanel");
  registry.Register<ExitPanel>("ExitPanel");
  // Reads the slider alone; ReadBasePanel is not called, so base-part keys on this type would have
  // no effect here.
  registry.Register<LoadingPanel>(
      "LoadingPanel", [](LoadingPanel& p, eng::PropertyReader& r) { r.Bind("Slider", p.Slider); });
}

}  // namespace panel_prefab_types
