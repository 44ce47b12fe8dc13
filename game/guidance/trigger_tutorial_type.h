/*
 * Lists the moments that can trigger a tutorial step and gives each its member name as text.
 */
#pragma once
// The moments that may start a tutorial step.
#include <string>

enum class TriggerTutorialType { EnterMainScene = 0, EnterFindGameScene = 1, FindGameFinish = 2 };

inline std::string EnumName(TriggerTutorialType v) {
  switch (v) {
    case TriggerTutorialType::EnterMainScene:
      return "EnterMainScene";
    case TriggerTutorialType::EnterFindGameScene:
      return "EnterFindGameScene";
    case TriggerTutorialType::FindGameFinish:
      return "FindGameFinish";
  }
  // Reached only by a value cast from outside the enumeration: 7 comes out as "7".
  return std::to_string(static_cast<int>(v));
}
