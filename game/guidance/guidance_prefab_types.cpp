/*
 * Teaches the prefab loader to fill the guidance components and places the two guidance panels on
 * the panel manager's canvas. Register ties each type name to a function that copies prefab
 * properties into the component's fields; Build then instantiates the panels and stores them in
 * PanelManager, where code such as Dialogue looks them up. Types have to be registered before
 * Build for those fields to be bound.
 */
#include "game/guidance/guidance_prefab_types.h"

#include "engine/core/game_object.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefabs.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/guidance/dialogue_panel.h"
#include "game/guidance/localized_text.h"
#include "game/guidance/tutorial_mask.h"
#include "game/guidance/tutorial_panel.h"
#include "game/guidance/typewriter.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/panel_prefab_types.h"
#include "game/ui/prefab_place.h"

namespace guidance_prefab_types {

void Register(eng::ComponentRegistry& registry) {
  registry.Register<DialoguePanel>("DialoguePanel", [](DialoguePanel& p, eng::PropertyReader& r) {
    panel_prefab_types::ReadBasePanel(p, r);
    // Set after the base fields are read, so the popup layer holds whatever they contained.
    p.layer = PanelLayer::Popup;
    r.Bind("npc", p.npc);
    r.Bind("npcText", p.npcText);
    r.Bind("npcButton", p.npcButton);
    // These lists are matched by index: answer i shows dialoguePre[i] with the text in
    // dialoguePreTexts[i], so the prefab must list them in the same order. With two answer
    // objects, a line's third answer is logged and not shown.
    r.BindList("dialoguePre", p.dialoguePre);
    r.BindList("dialoguePreTexts", p.dialoguePreTexts);
    r.BindList("dialoguePreButtons", p.dialoguePreButtons);
    r.Bind("dialogueTran", p.dialogueTran);
    r.Bind("inputMask", p.inputMask);
  });
  registry.Register<TutorialPanel>("TutorialPanel", [](TutorialPanel& p, eng::PropertyReader& r) {
    panel_prefab_types::ReadBasePanel(p, r);
    p.layer = PanelLayer::Popup;
    r.Bind("finger", p.finger);
    r.Bind("aperture", p.aperture);
    if (auto s = r.GetSprite("sprite")) p.sprite = *s;
    r.Bind("canvasTran", p.canvasTran);
    r.Bind("mask", p.mask);
    r.Bind("skipButton", p.skipButton);
  });
  registry.Register<TutorialMask>("TutorialMask", [](TutorialMask& m, eng::PropertyReader& r) {
    if (auto c = r.GetColor("color")) m.SetColor(*c);
  });
  // The dialogue prefab may do without one: DialoguePanel::Awake adds a Typewriter to its text
  // when none is there.
  registry.Register<Typewriter>("Typewriter", [](Typewriter& t, eng::PropertyReader& r) {
    r.Read("charsPerSecond", t.charsPerSecond);
    r.Read("isActive", t.isActive);
  });
  registry.Register<LocalizedText>(
      "LocalizedText", [](LocalizedText& t, eng::PropertyReader& r) { r.Read("key", t.key); });
}

void Build(PanelManager* panels) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!panels || !prefabs) return;
  eng::Transform* canvas = panels->transform();
  using game_prefabs::Place;
  // A panel that cannot be placed leaves its PanelManager field as it was, and the other is still
  // tried.
  if (auto* dialogue = Place<DialoguePanel>(*prefabs, kDialoguePanel, canvas))
    panels->dialogue_panel = dialogue;
  // Over the dialogue, so the finger points past the bubble.
  if (auto* overlay = Place<TutorialPanel>(*prefabs, kTutorialPanel, canvas))
    panels->tutorial_panel = overlay;
}

}  // namespace guidance_prefab_types
