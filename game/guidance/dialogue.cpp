/*
 * Fetches the character's dialogue by dialogueID from the player data and hands it to the shared
 * dialogue panel or to a bubble built over the character, depending on showDialogueType.
 */
#include "game/guidance/dialogue.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/guidance/dialogue_panel.h"
#include "game/guidance/soliloquize.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"

void Dialogue::ShowDialogue() {
  GameDataManager* store = GameDataManager::Instance.get();
  const DialogueInfo* info = store ? store->GetDiagueInfo(dialogueID) : nullptr;
  // The dialogue may be null here; InitDialogue then warns and shows nothing. The -1 says there is
  // no target to keep clear of.
  if (showDialogueType == ShowDialogueType::PlotDialogue) {
    PanelManager* panels = PanelManager::Instance.get();
    if (DialoguePanel* panel = panels ? panels->dialogue_panel.get() : nullptr)
      panel->InitDialogue(info, -1, {});
    return;
  }
  if (!pre) return;
  eng::GameObject* bubble = pre.build(transform());
  Soliloquize* talk = bubble ? bubble->GetComponent<Soliloquize>() : nullptr;
  // The bubble says the first line of the character's dialogue.
  if (talk && info && !info->dialogues.empty())
    talk->Init(info->dialogues.front().npcContent, {});
  else if (talk)
    eng::LogWarning("Dialogue: no line \"" + dialogueID + "\" for the bubble");
}
