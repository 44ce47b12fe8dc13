#pragma once
// The tutorials as data: each an ordered list of steps, each step what it shows, what starts it
// and which report ends it. Read from the main scene's settings ("tutorialDatas"):
//
//   {"tutorialType": "BeginnerGuidance", "unlockConditions": [...],
//    "tutorials": [{"tutorialId": 100, "tags": "EnterMainScene", "interactionType": "Dialogue",
//                   "breakOff": false, "highlightSelf": false, "isSave": true,
//                   "dialog": "Guide_Welcome"}, ...]}
//
// Enumerations are written by member name. Step IDs are unique over all tutorials.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "game/base/json_fields.h"
#include "game/guidance/trigger_tutorial_type.h"
#include "game/player/item_types.h"
#include "game/player/reward_item_data.h"

namespace eng {
class Transform;
}

enum class InteractionType {
  Click = 0,
  Camera = 1,
  Dialogue = 2,
  DialogueAndClick = 3,
  CameraFollow = 4
};

std::string EnumName(InteractionType v);

struct Tutorial {
  int tutorialId = 0;
  TriggerTutorialType tags = TriggerTutorialType::EnterMainScene;
  InteractionType interactionType = InteractionType::Click;
  bool breakOff = false;
  bool highlightSelf = false;
  bool isFinish = false;
  bool isSave = false;
  std::string dialog;
  // What the step points at; registered by a TutorialButton at run time.
  eng::Ref<eng::Transform> tran;
};

struct TutorialData {
  TutorialType tutorialType = TutorialType::BeginnerGuidance;
  std::vector<Tutorial> tutorials;
  std::vector<UnlockCondition> unlockConditions;
  bool isFinish = false;

  // The tutorials of a "tutorialDatas" list, in priority order; nullopt with the reason in
  // `error` when the list is misshapen (an unknown member name, a repeated step ID or tutorial
  // type, a dialogue step without its dialogue, a tutorial without steps).
  static std::optional<std::vector<TutorialData>> ReadList(const Json& list, std::string* error);
  static std::optional<std::vector<TutorialData>> ReadText(std::string_view text,
                                                           std::string* error);
  // Back to the form ReadList reads.
  static Json WriteList(const std::vector<TutorialData>& datas);
};
