#pragma once
// The speech bubble a story character talks through: one line at a time, typed out, then the
// line's answers popping in one after another. A tap on the bubble finishes a line being typed,
// and on a typed line without answers moves on; an answer moves on too. With the input mask
// removed (CloseMask) the panel stays while the player presses what lies under it, and only a
// Close from outside ends it.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "game/data/dialogue_data.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
class RectTransform;
class Text;
class UiImage;
}  // namespace eng
class Typewriter;

class DialoguePanel : public BasePanel {
 public:
  static constexpr float kPopSeconds = 0.5f;
  // How far (world units) a pointed-at target may be from the panel before the bubble moves up.
  static constexpr float kRaiseDistance = 3;
  // How close (screen pixels) the bubble may come to the target it talks about.
  static constexpr float kTargetMargin = 120;

  // The bubble, its text and the button that is its face.
  eng::Ref<eng::RectTransform> npc;
  eng::Ref<eng::Text> npcText;
  eng::Ref<eng::Button> npcButton;
  // The answer objects, each with a text inside and a button that moves on.
  std::vector<eng::Ref<eng::RectTransform>> dialoguePre;
  std::vector<eng::Ref<eng::Text>> dialoguePreTexts;
  std::vector<eng::Ref<eng::Button>> dialoguePreButtons;
  eng::Ref<eng::RectTransform> dialogueTran;
  // The panel's own full-screen picture: while on, taps stop at the panel.
  eng::Ref<eng::UiImage> inputMask;

  std::optional<DialogueInfo> dialogue;
  int current = 0;
  std::function<void()> com;
  float y = 0;
  bool isOnClick = false;

  // Shows `dialogueData` from its first line; `action` runs once when it ends. `targetY` is the
  // world height of what the dialogue points at, or -1. A dialogue that is missing or has no
  // lines is not shown: its end action runs at once, with a warning.
  void InitDialogue(const DialogueInfo* dialogueData, float targetY, std::function<void()> action);
  void ShowDialogue();
  void OnClickNpcContent();
  void NextDialogue();
  void CloseMask();
  // Ends a shown dialogue: its end action runs once, then the panel closes (unless that action
  // began another dialogue here). A closed panel stays as it is.
  void Close(CompleteEvent completeEvent = {}) override;

  // The line shown now; nullptr when none.
  const DialogueContent* CurrentLine() const;
  bool opened() const { return opened_; }

 protected:
  void Awake() override;

 private:
  void HideAnswers();
  void ShowAnswers(int line);

  eng::Ref<Typewriter> typewriter_;
  bool opened_ = false;
  // Bumped for every line shown, so a pop-in that ends after a newer line began does nothing.
  int lineShown_ = 0;
  // Bumped for every dialogue begun.
  int dialogueSerial_ = 0;
  // Inside the base closing, and a dialogue begun meanwhile that opens after it.
  bool closing_ = false;
  bool reopen_ = false;
};
