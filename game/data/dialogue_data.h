#pragma once
// The story characters' dialogues: each is a key and the lines said in order, a line optionally
// followed by the answers the player may pick.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/base/json_fields.h"
#include "game/data/data_asset.h"

struct DialogueContent {
  // Who says it; kept with the line, not shown by the panel.
  std::string npcName;
  std::string npcContent;
  std::vector<std::string> playerAnswers;
};

struct DialogueInfo {
  std::string dialogueId;
  std::vector<DialogueContent> dialogues;
};

class DialogueData : public DataAsset {
 public:
  std::vector<DialogueInfo> dialogueInfos;

  // The first dialogue keyed `id`; nullptr when there is none.
  const DialogueInfo* Find(std::string_view id) const;

  // Reads the asset's fields ("dialogueInfos"); throws JsonFieldError on a field of the wrong
  // kind.
  static void Read(const Json& in, DialogueData& out);
  // The asset from its JSON text; nullptr, with the reason in `error`, when it cannot be read.
  static std::shared_ptr<DialogueData> FromText(std::string_view text, std::string* error);
};
