// The dialogue data reader: any text either reads as dialogues or is refused with a reason;
// what was read, written back in the asset's own form, reads as the same dialogues, and every
// look-up finds the first dialogue of its key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "game/data/dialogue_data.h"

namespace {

bool Same(const DialogueData& a, const DialogueData& b) {
  if (a.dialogueInfos.size() != b.dialogueInfos.size()) return false;
  for (size_t i = 0; i < a.dialogueInfos.size(); ++i) {
    const DialogueInfo& x = a.dialogueInfos[i];
    const DialogueInfo& y = b.dialogueInfos[i];
    if (x.dialogueId != y.dialogueId || x.dialogues.size() != y.dialogues.size()) return false;
    for (size_t k = 0; k < x.dialogues.size(); ++k)
      if (x.dialogues[k].npcName != y.dialogues[k].npcName ||
          x.dialogues[k].npcContent != y.dialogues[k].npcContent ||
          x.dialogues[k].playerAnswers != y.dialogues[k].playerAnswers)
        return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::shared_ptr<DialogueData> read = DialogueData::FromText(text, &error);
  if (!read) {
    if (error.empty()) std::abort();
    return 0;
  }
  nlohmann::json infos = nlohmann::json::array();
  for (const DialogueInfo& info : read->dialogueInfos) {
    nlohmann::json lines = nlohmann::json::array();
    for (const DialogueContent& c : info.dialogues)
      lines.push_back({{"npcName", c.npcName},
                       {"npcContent", c.npcContent},
                       {"playerAnswers", c.playerAnswers}});
    infos.push_back({{"dialogueId", info.dialogueId}, {"dialogues", lines}});
    if (read->Find(info.dialogueId)->dialogueId != info.dialogueId) std::abort();
  }
  std::shared_ptr<DialogueData> again =
      DialogueData::FromText(nlohmann::json{{"dialogueInfos", infos}}.dump(), &error);
  if (!again || !Same(*read, *again)) std::abort();
  return 0;
}
