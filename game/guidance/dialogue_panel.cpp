#include "game/guidance/dialogue_panel.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/guidance/typewriter.h"
#include "game/ui/sa_util.h"

void DialoguePanel::Awake() {
  BasePanel::Awake();
  if (eng::Text* text = npcText.get()) {
    typewriter_ = text->gameObject()->GetComponent<Typewriter>();
    if (!typewriter_) typewriter_ = text->gameObject()->AddComponent<Typewriter>();
  }
  if (eng::Button* b = npcButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &DialoguePanel::OnClickNpcContent));
  for (eng::Ref<eng::Button>& answer : dialoguePreButtons)
    if (eng::Button* b = answer.get())
      b->onClick.Add(this, eng::WeakBind(this, &DialoguePanel::NextDialogue));
  HideAnswers();
}

void DialoguePanel::InitDialogue(const DialogueInfo* dialogueData, float targetY,
                                 std::function<void()> action) {
  if (!dialogueData || dialogueData->dialogues.empty()) {
    eng::LogWarning(std::string("DialoguePanel: ") +
                    (dialogueData ? "dialogue \"" + dialogueData->dialogueId + "\" has no lines"
                                  : std::string("no such dialogue")) +
                    "; nothing shown");
    if (action) action();
    return;
  }
  ++dialogueSerial_;
  y = transform()->position().y;
  com = std::move(action);
  current = 0;
  dialogue = *dialogueData;
  isOnClick = false;
  if (eng::RectTransform* root = panelUi.get()) {
    const bool raise = targetY != -1 && std::fabs(targetY - y) >= kRaiseDistance;
    root->SetPivot({0.5f, raise ? -1.0f : 0.0f});
    // The bubble must never hide what it talks about: where it would lie over the target, it
    // takes the other place.
    if (eng::RectTransform* bubble = npc.get(); bubble && targetY != -1) {
      // Where it rests once slid and popped in (ShowDialogue pops it in from nothing next).
      root->SetAnchoredPosition({root->anchoredPosition().x, 0});
      bubble->SetLocalScale({1, 1, 1});
      const eng::Rect at = bubble->ScreenRect(nullptr);
      if (targetY >= at.yMin() - kTargetMargin && targetY <= at.yMax() + kTargetMargin)
        root->SetPivot({0.5f, raise ? 0.0f : -1.0f});
    }
  }
  ShowDialogue();
  if (!opened_) {
    opened_ = true;
    // Begun by what this panel's own closing set off (the next tutorial step, as the count of
    // open panels dropped): it opens once that closing is through, or the closing would hide it.
    if (closing_)
      reopen_ = true;
    else
      Open();
  }
}

const DialogueContent* DialoguePanel::CurrentLine() const {
  if (!dialogue || current < 0 || current >= static_cast<int>(dialogue->dialogues.size()))
    return nullptr;
  return &dialogue->dialogues[current];
}

void DialoguePanel::ShowDialogue() {
  const DialogueContent* line = CurrentLine();
  if (!line) return;
  if (eng::UiImage* mask = inputMask.get(); mask && !isOnClick) mask->SetEnabled(true);
  HideAnswers();
  const int shown = ++lineShown_;
  if (Typewriter* t = typewriter_.get())
    t->StartEffect(line->npcContent);
  else if (eng::Text* text = npcText.get())
    text->SetText(line->npcContent);
  eng::Ref<DialoguePanel> self(this);
  const int index = current;
  SAUtil::WindowScaleShow(npc.get(), kPopSeconds, [self, shown, index] {
    DialoguePanel* panel = self.get();
    if (panel && panel->lineShown_ == shown) panel->ShowAnswers(index);
  });
}

void DialoguePanel::ShowAnswers(int line) {
  if (!dialogue || line >= static_cast<int>(dialogue->dialogues.size())) return;
  const std::vector<std::string>& answers = dialogue->dialogues[line].playerAnswers;
  if (answers.size() > dialoguePre.size())
    eng::LogWarning("DialoguePanel: \"" + dialogue->dialogueId + "\" line " + std::to_string(line) +
                    " has " + std::to_string(answers.size()) + " answers and the panel room for " +
                    std::to_string(dialoguePre.size()));
  for (size_t i = 0; i < answers.size() && i < dialoguePre.size(); ++i) {
    eng::RectTransform* answer = dialoguePre[i].get();
    if (!answer) continue;
    answer->gameObject()->SetActive(true);
    SAUtil::WindowScaleShow(answer, static_cast<float>(i) + kPopSeconds, {});
    if (i < dialoguePreTexts.size())
      if (eng::Text* text = dialoguePreTexts[i].get()) text->SetText(answers[i]);
  }
}

void DialoguePanel::HideAnswers() {
  for (eng::Ref<eng::RectTransform>& answer : dialoguePre)
    if (eng::RectTransform* a = answer.get()) a->gameObject()->SetActive(false);
}

void DialoguePanel::OnClickNpcContent() {
  const DialogueContent* line = CurrentLine();
  if (!line) return;
  // The first tap on a line being typed shows all of it; the next one may move on.
  if (Typewriter* t = typewriter_.get(); t && t->isActive) {
    t->Finish();
    return;
  }
  if (line->playerAnswers.empty() && !isOnClick) NextDialogue();
}

void DialoguePanel::NextDialogue() {
  if (!opened_) return;
  HideAnswers();
  ++current;
  if (CurrentLine())
    ShowDialogue();
  else
    Close();
}

void DialoguePanel::CloseMask() {
  if (eng::UiImage* mask = inputMask.get()) mask->SetEnabled(false);
  isOnClick = true;
}

void DialoguePanel::Close(CompleteEvent completeEvent) {
  if (!opened_) {
    if (completeEvent) completeEvent();
    return;
  }
  // Taken before it runs, so it runs once. It runs while the panel is still counted open: what
  // it starts (the next tutorial step) is in place when the count drops, and when it is the next
  // dialogue, on this panel, the panel stays.
  std::function<void()> end = std::move(com);
  com = nullptr;
  const int serial = dialogueSerial_;
  if (end) end();
  if (dialogueSerial_ != serial) {
    if (completeEvent) completeEvent();
    return;
  }
  opened_ = false;
  isOnClick = false;
  ++lineShown_;
  closing_ = true;
  BasePanel::Close(std::move(completeEvent));
  closing_ = false;
  if (reopen_) {
    reopen_ = false;
    Open();
  }
}
