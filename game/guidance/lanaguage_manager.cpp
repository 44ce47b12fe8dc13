/*
 * Turns a language setting into a file address and fills text tables from that file, by two
 * routes. LoadInto reads at once into a table the caller passes and touches no component state.
 * InitLanaguage starts a load whose callback hands the text to ParsingContent, which replaces
 * localizedText, copies it into the prefab text table and only then sets isReady.
 * GetLocalizedValue and Find read localizedText alone, so until that load completes they find
 * nothing from the file.
 */
#include "game/guidance/lanaguage_manager.h"

#include <vector>

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "engine/prefab/text_table.h"
#include "game/base/ya_single_mono.h"
#include "game/guidance/localized_item_data.h"

namespace {

void LogProblems(const std::string& address, const std::vector<std::string>& warnings) {
  for (const std::string& w : warnings) eng::LogWarning(address + ": " + w);
}

}  // namespace

std::string LanaguageManager::LanguageAddress(std::string_view language) {
  if (language == "en") return kEnglishAddress;
  // An empty setting takes the default silently; "fr", say, logs the warning and still gets the
  // Chinese address.
  if (language != "zh-Hans" && !language.empty())
    eng::LogWarning("language \"" + std::string(language) + "\" has no texts; using zh-Hans");
  return kChineseAddress;
}

bool LanaguageManager::LoadInto(eng::Addressables* assets, const std::string& address,
                                eng::TextTable& table) {
  std::string why;
  std::optional<std::string> text = assets ? assets->LoadTextNow(address, &why) : std::nullopt;
  if (!text) {
    // Without `assets` nothing was tried and `why` is empty, so that case returns false with no
    // log.
    if (assets) eng::LogError("Cannot read " + address + ": " + why);
    return false;
  }
  std::vector<std::string> warnings;
  std::optional<LocalizedItemDatas> file = LocalizedItemDatas::Parse(*text, &why, &warnings);
  LogProblems(address, warnings);
  if (!file) {
    eng::LogError(address + ": " + why);
    return false;
  }
  // Cleared only after the parse succeeded, so a failed read leaves the table's earlier texts in
  // place.
  table.Clear();
  for (LocalizedItemData& e : file->TextLanguages)
    table.Set(std::move(e.Key), std::move(e.Content));
  return true;
}

void LanaguageManager::Awake() {
  ClaimFirst(Instance, this);
}

void LanaguageManager::InitLanaguage() {
  eng::App* app = eng::App::Current();
  eng::Addressables* assets = app ? app->GetSystem<eng::Addressables>() : nullptr;
  if (!assets) {
    eng::LogError("LanaguageManager: no assets to load " + address + " from");
    failed = true;
    return;
  }
  // The component may be gone by the time the load completes, so the callback holds a Ref and
  // tests it instead of capturing `this`.
  eng::Ref<LanaguageManager> self(this);
  assets->LoadText(address, [self](const eng::AssetHandle<std::string>& handle) {
    LanaguageManager* me = self.get();
    if (!me) return;
    if (!handle.ok()) {
      eng::LogError("Cannot read " + me->address + ": " + handle.error());
      me->failed = true;
      return;
    }
    me->ParsingContent(handle.result());
  });
}

void LanaguageManager::ParsingContent(const std::string& data) {
  std::string why;
  std::vector<std::string> warnings;
  // Entries collect here and not in localizedText because ReadLanguageFile can hand some over
  // before it finds the text malformed. On failure they are dropped with this map and the earlier
  // texts stay.
  std::unordered_map<std::string, std::string> read;
  read.reserve(localizedText.size());
  auto add = [&read](std::string& key, std::string& content) {
    // try_emplace leaves both alone when the key is there already.
    return read.try_emplace(std::move(key), std::move(content)).second;
  };
  const bool ok = ReadLanguageFile(data, add, &why, &warnings);
  LogProblems(address, warnings);
  if (!ok) {
    eng::LogError(address + ": " + why);
    failed = true;
    return;
  }
  localizedText.swap(read);
  if (eng::App* app = eng::App::Current())
    if (eng::Prefabs* prefabs = app->GetSystem<eng::Prefabs>()) {
      // Emptied first so that keys only an earlier file had do not linger.
      prefabs->texts().Clear();
      for (const auto& [key, text] : localizedText) prefabs->texts().Set(key, text);
    }
  // Repeated and skipped entries are not in this count: ten entries with one repeated key count as
  // nine. A shortfall is only logged, and the texts are used all the same.
  if (static_cast<int>(localizedText.size()) < _listCount)
    eng::LogWarning(address + ": " + std::to_string(localizedText.size()) + " texts, " +
                    std::to_string(_listCount) + " expected");
  // A good read wipes out an earlier failure. The flags change last because LocalizedText polls
  // them and calls Find as soon as they allow it.
  failed = false;
  isReady = true;
  eng::LogInfo("LanaguageManager :  localizedText load finished !");
}

std::string LanaguageManager::GetLocalizedValue(std::string_view key) const {
  auto it = localizedText.find(std::string(key));
  return it == localizedText.end() ? missingTextString : it->second;
}

// The pointer leads into localizedText itself, so it holds only until ParsingContent next replaces
// the map; copy the text to keep it longer.
const std::string* LanaguageManager::Find(std::string_view key) {
  auto it = localizedText.find(std::string(key));
  if (it != localizedText.end()) return &it->second;
  // insert reports true only for a key not yet in the set, which keeps a text looked up repeatedly
  // from flooding the log.
  if (reportedMissing_.insert(std::string(key)).second)
    eng::LogWarning("LanaguageManager: no text for \"" + std::string(key) + "\"");
  return nullptr;
}
