#pragma once
// The kind of a level. Member names go to analytics and into the completion keys of the
// preference store ("Look7").
#include <string>

enum class LevelType {
  Look = 0,         // find level
  Storage = 1,      // puzzle level
  Imagination = 2,  // imagination level
};

// The member name; a value outside the enumeration gives its number.
inline std::string LevelTypeName(LevelType type) {
  switch (type) {
    case LevelType::Look:
      return "Look";
    case LevelType::Storage:
      return "Storage";
    case LevelType::Imagination:
      return "Imagination";
  }
  return std::to_string(static_cast<int>(type));
}
