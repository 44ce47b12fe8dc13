/*
 * Times an NPC's small idle actions. While in Start, aiTimer runs up to the delay rolled on entry,
 * then Act draws what happens and the count begins again with the same delay. Pause keeps the time
 * already counted and Stop clears it.
 */
#include "game/npc/npc_ai_action.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace {

constexpr eng::EnumNames<NPCAIAction::States, 3> kAiStateNames{
    {{{NPCAIAction::States::Start, "Start"},
      {NPCAIAction::States::Pause, "Pause"},
      {NPCAIAction::States::Stop, "Stop"}}}};

constexpr NPCAIAction::Fsm::Row kAiTable[] = {
    {NPCAIAction::States::Start, &NPCAIAction::Start_Enter, &NPCAIAction::Start_Update},
    {NPCAIAction::States::Pause},
    {NPCAIAction::States::Stop, &NPCAIAction::Stop_Enter}};

}  // namespace

NPCAIAction::NPCAIAction() : fsm(*this, kAiTable, eng::NamesFrom(kAiStateNames), "NPCAIAction") {}

void NPCAIAction::Awake() {
  if (!baseItem) baseItem = gameObject()->GetComponent<NPCBaseItem>();
  if (!nPCAnimControl) nPCAnimControl = gameObject()->GetComponent<NPCAnimController>();
}

void NPCAIAction::Start_Enter() {
  // Rolled anew on each entry to Start, while aiTimer carries on: paused at 8 s and resumed with a
  // roll of 10, it acts after about 2 s more.
  cdTimer = static_cast<float>(eng::Random::RangeInclusive(10, 14));
}

void NPCAIAction::Start_Update() {
  aiTimer += eng::Time::deltaTime();
  if (aiTimer <= cdTimer) return;
  aiTimer = 0;
  Act();
}

void NPCAIAction::Stop_Enter() {
  aiTimer = 0;
}

void NPCAIAction::Act() {
  if (eng::Random::Range(0, 10) <= 5) return;  // six times in ten, nothing
  // Reached four times in ten; 6 to 9 then gives speech, so each turn has a 16% chance of a line
  // and 24% of a mood.
  if (eng::Random::Range(0, 10) > 5) {
    if (baseItem) baseItem->ShowPop();
  } else if (nPCAnimControl) {
    static constexpr EmojiType kMoods[] = {EmojiType::Anger, EmojiType::Calmness, EmojiType::Happy};
    nPCAnimControl->PlayEmoji(kMoods[eng::Random::Range(0, 3)]);
  }
  ++actions_;
}
