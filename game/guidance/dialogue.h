#pragma once
// Lets a home character speak: its animation routine calls ShowDialogue, which opens the dialogue
// panel with the character's dialogue or puts a self-talk bubble over it.
#include <string>

#include "engine/core/component.h"
#include "game/util/object_template.h"

enum class ShowDialogueType { PlotDialogue = 0, Soliloquize = 1 };

class Dialogue : public eng::Component {
 public:
  std::string dialogueID;
  ShowDialogueType showDialogueType = ShowDialogueType::PlotDialogue;
  // The self-talk bubble (with a Soliloquize).
  ObjectTemplate pre;

  void ShowDialogue();
};
