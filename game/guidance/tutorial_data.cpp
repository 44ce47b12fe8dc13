/*
 * Converts the tutorial list between JSON and structs, checking it on the way in. ReadText parses
 * the text and passes it to ReadList, which reads each tutorial with ReadTutorial and its steps
 * with ReadStep. These throw JsonFieldError on a bad field; ReadList catches it, puts the position
 * in front and returns nullopt, so one bad tutorial rejects the whole list. WriteList goes the
 * other way with the same name tables.
 */
#include "game/guidance/tutorial_data.h"

#include <set>

namespace {

using json_fields::Read;

// One row of a member-name table. Reading and writing share the tables, so a new enumeration
// member needs a row: without it ReadName refuses the name and NameOf returns an empty string.
template <class E>
struct Names {
  E value;
  const char* name;
};

constexpr Names<TriggerTutorialType> kTriggers[] = {
    {TriggerTutorialType::EnterMainScene, "EnterMainScene"},
    {TriggerTutorialType::EnterFindGameScene, "EnterFindGameScene"},
    {TriggerTutorialType::FindGameFinish, "FindGameFinish"}};
constexpr Names<InteractionType> kInteractions[] = {
    {InteractionType::Click, "Click"},
    {InteractionType::Camera, "Camera"},
    {InteractionType::Dialogue, "Dialogue"},
    {InteractionType::DialogueAndClick, "DialogueAndClick"},
    {InteractionType::CameraFollow, "CameraFollow"}};
constexpr Names<UnlockConditionType> kConditions[] = {
    {UnlockConditionType::ItemNum, "ItemNum"},
    {UnlockConditionType::NumberChairs, "NumberChairs"},
    {UnlockConditionType::AttractCat, "AttractCat"}};

// Only an absent key gives the fallback. A value that is present but wrong throws, so a misspelt
// name is reported and not silently replaced: "tags": "Foo" ends in the message tags: no member
// "Foo". N is deduced from the table, so adding a row needs no change here.
template <class E, size_t N>
E ReadName(const Json& in, const char* key, const Names<E> (&names)[N], E fallback) {
  const Json* v = json_fields::Find(in, key);
  if (!v) return fallback;
  if (!v->is_string()) throw JsonFieldError(std::string(key) + ": expected a member name");
  for (const Names<E>& n : names)
    if (*v == n.name) return n.value;
  throw JsonFieldError(std::string(key) + ": no member \"" + v->get<std::string>() + "\"");
}

template <class E, size_t N>
const char* NameOf(E v, const Names<E> (&names)[N]) {
  for (const Names<E>& n : names)
    if (n.value == v) return n.name;
  return "";
}

Tutorial ReadStep(const Json& in) {
  Tutorial t;
  Read(in, "tutorialId", t.tutorialId);
  // The struct's own defaults act as fallbacks: a step without "tags" gets EnterMainScene, and one
  // without "interactionType" is a Click.
  t.tags = ReadName(in, "tags", kTriggers, t.tags);
  t.interactionType = ReadName(in, "interactionType", kInteractions, t.interactionType);
  Read(in, "breakOff", t.breakOff);
  Read(in, "highlightSelf", t.highlightSelf);
  Read(in, "isSave", t.isSave);
  Read(in, "dialog", t.dialog);
  // Tested once both the interaction type and the dialogue are read, since the rule joins the two.
  const bool talks = t.interactionType == InteractionType::Dialogue ||
                     t.interactionType == InteractionType::DialogueAndClick;
  if (talks && t.dialog.empty())
    throw JsonFieldError("step " + std::to_string(t.tutorialId) +
                         ": a dialogue step needs \"dialog\"");
  return t;
}

TutorialData ReadTutorial(const Json& in) {
  TutorialData d;
  // Unlike the names read through ReadName, this one has no fallback; a tutorial that does not
  // state its type is refused.
  const Json* type = json_fields::Find(in, "tutorialType");
  if (!type || !type->is_string()) throw JsonFieldError("tutorialType: expected a member name");
  std::optional<TutorialType> parsed = ParseTutorialType(type->get<std::string>());
  if (!parsed) throw JsonFieldError("tutorialType: no member \"" + type->get<std::string>() + "\"");
  d.tutorialType = *parsed;
  json_fields::ReadList(in, "tutorials", d.tutorials, ReadStep);
  // The type is read before the steps so that this message can name the tutorial.
  if (d.tutorials.empty()) throw JsonFieldError(EnumName(d.tutorialType) + ": no steps");
  json_fields::ReadList(in, "unlockConditions", d.unlockConditions, [](const Json& c) {
    UnlockCondition u;
    u.unlockConditionType = ReadName(c, "unlockConditionType", kConditions, u.unlockConditionType);
    Read(c, "Item", u.Item);
    Read(c, "id", u.id);
    Read(c, "num", u.num);
    return u;
  });
  return d;
}

}  // namespace

std::string EnumName(InteractionType v) {
  const char* name = NameOf(v, kInteractions);
  // An empty name means the table has no row for the value, and its number is used instead.
  return *name ? name : std::to_string(static_cast<int>(v));
}

std::optional<std::vector<TutorialData>> TutorialData::ReadList(const Json& list,
                                                                std::string* error) {
  auto fail = [&](std::string why) -> std::optional<std::vector<TutorialData>> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!list.is_array()) return fail("tutorialDatas: expected a list");
  std::vector<TutorialData> out;
  // Both sets outlive the loop's turns because uniqueness spans the whole list. If step 100 is in
  // the first tutorial and again in the third, the third fails with "tutorialDatas/2: step ID 100
  // given twice".
  std::set<int> ids;
  std::set<TutorialType> types;
  for (size_t i = 0; i < list.size(); ++i) {
    try {
      if (!list[i].is_object()) throw JsonFieldError("expected an object");
      TutorialData d = ReadTutorial(list[i]);
      if (!types.insert(d.tutorialType).second)
        throw JsonFieldError(EnumName(d.tutorialType) + " given twice");
      for (const Tutorial& t : d.tutorials)
        if (!ids.insert(t.tutorialId).second)
          throw JsonFieldError("step ID " + std::to_string(t.tutorialId) + " given twice");
      out.push_back(std::move(d));
    } catch (const JsonFieldError& e) {
      // Positions count from zero. Only JsonFieldError is turned into a reason; another kind of
      // exception would pass through to the caller.
      return fail("tutorialDatas/" + std::to_string(i) + ": " + e.what());
    }
  }
  return out;
}

std::optional<std::vector<TutorialData>> TutorialData::ReadText(std::string_view text,
                                                                std::string* error) {
  // The final false turns parse exceptions off, so malformed text comes back as a discarded value
  // to test for.
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    if (error) *error = "not valid JSON";
    return std::nullopt;
  }
  return ReadList(doc, error);
}

Json TutorialData::WriteList(const std::vector<TutorialData>& datas) {
  Json list = Json::array();
  for (const TutorialData& d : datas) {
    Json steps = Json::array();
    // isFinish and tran are progress and run-time links, not part of the data, so they are neither
    // written here nor read by ReadStep.
    for (const Tutorial& t : d.tutorials)
      steps.push_back({{"tutorialId", t.tutorialId},
                       {"tags", NameOf(t.tags, kTriggers)},
                       {"interactionType", NameOf(t.interactionType, kInteractions)},
                       {"breakOff", t.breakOff},
                       {"highlightSelf", t.highlightSelf},
                       {"isSave", t.isSave},
                       {"dialog", t.dialog}});
    Json conditions = Json::array();
    // Item goes out as an integer, while unlockConditionType goes out by name.
    for (const UnlockCondition& u : d.unlockConditions)
      conditions.push_back({{"unlockConditionType", NameOf(u.unlockConditionType, kConditions)},
                            {"Item", static_cast<int>(u.Item)},
                            {"id", u.id},
                            {"num", u.num}});
    list.push_back({{"tutorialType", EnumName(d.tutorialType)},
                    {"tutorials", steps},
                    {"unlockConditions", conditions}});
  }
  return list;
}
