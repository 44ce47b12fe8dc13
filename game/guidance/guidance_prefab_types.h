#pragma once
// The guidance's screens on the panel canvas: the dialogue panel (and the tutorial's overlay),
// built from their prefabs, with their component types for prefabs.
class PanelManager;
namespace eng {
class ComponentRegistry;
}

namespace guidance_prefab_types {

constexpr const char* kDialoguePanel = "Prefabs/Panels/DialoguePanel";
constexpr const char* kTutorialPanel = "Prefabs/Panels/TutorialPanel";

void Register(eng::ComponentRegistry& registry);
// Places the panels and hands them to the panel manager. Call it while the canvas is inactive.
void Build(PanelManager* panels);

}  // namespace guidance_prefab_types
