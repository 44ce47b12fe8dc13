// The tutorial data reader: any text either reads as tutorials (each type and step ID once, every
// dialogue step with its dialogue) or is refused with a reason; what was read, written back,
// reads as the same tutorials again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>

#include "game/guidance/tutorial_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto read = TutorialData::ReadText(text, &error);
  if (!read) {
    if (error.empty()) std::abort();
    return 0;
  }
  std::set<int> ids;
  std::set<TutorialType> types;
  for (const TutorialData& d : *read) {
    if (!types.insert(d.tutorialType).second || d.tutorials.empty()) std::abort();
    for (const Tutorial& t : d.tutorials) {
      if (!ids.insert(t.tutorialId).second) std::abort();
      if ((t.interactionType == InteractionType::Dialogue ||
           t.interactionType == InteractionType::DialogueAndClick) &&
          t.dialog.empty())
        std::abort();
    }
  }
  const std::string again = TutorialData::WriteList(*read).dump();
  auto back = TutorialData::ReadText(again, &error);
  if (!back || TutorialData::WriteList(*back).dump() != again) std::abort();
  return 0;
}
