/*
 * Loads the special-piece configuration text through Addressables and turns it into
 * specialLevelList. Start and Init both request the load; its callback passes the text to
 * ParsingContent, which replaces the list with what Parse returns. Until then the list is empty
 * after Start, or keeps its earlier entries after Init.
 */
#include "game/levels/special/special_level_data.h"

#include <nlohmann/json.hpp>

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "game/base/ya_single_mono.h"

namespace {

using Json = nlohmann::json;

int IntMember(const Json& o, const char* key) {
  auto it = o.find(key);
  // Only JSON integers pass: 2.0 is a floating-point value and reads as 0.
  if (it == o.end() || !it->is_number_integer()) return 0;
  // Read as 64 bits first, so a value outside int's range can be noticed: 3000000000 becomes 0
  // instead of a wrapped number.
  const auto n = it->get<int64_t>();
  if (n < INT32_MIN || n > INT32_MAX) return 0;
  return static_cast<int>(n);
}

std::string TextMember(const Json& o, const char* key) {
  auto it = o.find(key);
  return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void SpecialLevelData::Awake() {
  ClaimFirst(instance, this);
}

void SpecialLevelData::Start() {
  specialLevelList.clear();
  StartLoadLocalConfig();
}

void SpecialLevelData::Init() {
  StartLoadLocalConfig();
}

void SpecialLevelData::StartLoadLocalConfig() {
  eng::LogInfo("-------------------当前为本地测试状态-------------------");
  eng::LogInfo("local Path:   " + localLevelUrl);
  auto* assets = eng::App::Current()->GetSystem<eng::Addressables>();
  if (!assets) {
    eng::LogError("SpecialLevelData: no addressable assets; " + localLevelUrl + " not loaded");
    return;
  }
  // Copied into the callback, so the error names the address that was requested even if
  // localLevelUrl changes meanwhile.
  const std::string address = localLevelUrl;
  assets->LoadText(address, eng::WeakBind(this, [address](SpecialLevelData& self,
                                                          const eng::AssetHandle<std::string>& h) {
                     if (!h.ok()) {
                       eng::LogError("配置加载失败: " + address + " (" + h.error() + ")");
                       self.specialLevelList.clear();
                       return;
                     }
                     self.ParsingContent(h.result());
                   }));
}

std::vector<SpecialLevelItem> SpecialLevelData::Parse(const std::string& data, std::string* error) {
  std::vector<SpecialLevelItem> out;
  // With exceptions turned off, broken JSON gives a discarded value, which the object check below
  // rejects.
  const Json root = Json::parse(data, nullptr, false);
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::vector<SpecialLevelItem>{};
  };
  if (!root.is_object()) return fail("not a JSON object");
  auto list = root.find("SpecialLevels");
  if (list == root.end() || !list->is_array()) return fail("\"SpecialLevels\" is not an array");
  for (const Json& e : *list) {
    // One bad entry rejects the whole text: entries already collected are dropped, since fail
    // returns a new empty vector.
    if (!e.is_object()) return fail("an entry of \"SpecialLevels\" is not an object");
    out.push_back({IntMember(e, "specialLevelID"), TextMember(e, "specialName"),
                   TextMember(e, "specialTargetName"), TextMember(e, "specialTargetNameParent"),
                   IntMember(e, "effectID")});
  }
  return out;
}

void SpecialLevelData::ParsingContent(const std::string& data) {
  std::string error;
  // On an error this assignment also clears the old entries. A valid but empty array gives an
  // empty list with no error.
  specialLevelList = Parse(data, &error);
  if (!error.empty()) eng::LogError("SpecialLevelConfig: " + error);
}
