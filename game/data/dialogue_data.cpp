/*
 * Turns JSON text into a DialogueData and finds dialogues in it by key. FromText parses the text
 * and lets Read fill a new object; a JsonFieldError thrown on the way is caught in FromText, so
 * the caller gets a complete asset or nullptr, not a half-filled one.
 */
#include "game/data/dialogue_data.h"

using json_fields::Read;

const DialogueInfo* DialogueData::Find(std::string_view id) const {
  // Searches in list order. The pointer returned points into dialogueInfos and is no longer valid
  // once that list is changed.
  for (const DialogueInfo& info : dialogueInfos)
    if (info.dialogueId == id) return &info;
  return nullptr;
}

void DialogueData::Read(const Json& in, DialogueData& out) {
  json_fields::ReadList(in, "dialogueInfos", out.dialogueInfos, [](const Json& e) {
    DialogueInfo info;
    json_fields::Read(e, "dialogueId", info.dialogueId);
    json_fields::ReadList(e, "dialogues", info.dialogues, [](const Json& line) {
      DialogueContent c;
      json_fields::Read(line, "npcName", c.npcName);
      json_fields::Read(line, "npcContent", c.npcContent);
      if (const Json* answers = json_fields::Find(line, "playerAnswers")) {
        if (!answers->is_array()) throw JsonFieldError("playerAnswers: not a list");
        for (const Json& a : *answers) {
          // Tested before get, whose own exception type is not the one FromText catches.
          if (!a.is_string()) throw JsonFieldError("playerAnswers: expected texts");
          c.playerAnswers.push_back(a.get<std::string>());
        }
      }
      return c;
    });
    return info;
  });
}

std::shared_ptr<DialogueData> DialogueData::FromText(std::string_view text, std::string* error) {
  // The last argument turns parse exceptions off; broken text gives a discarded value instead.
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "not valid JSON";
    return nullptr;
  }
  auto out = std::make_shared<DialogueData>();
  try {
    Read(doc, *out);
  } catch (const JsonFieldError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  return out;
}
