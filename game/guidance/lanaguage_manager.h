#pragma once
// The game's texts by key, read from the language file of the player's language (the
// `language` setting: "zh-Hans", the default, or "en"). It is the one source of text at run
// time: it fills the prefab system's text table, which every prefab text and GameText() read.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Addressables;
class TextTable;
}  // namespace eng

class LanaguageManager : public eng::Component {
 public:
  static inline eng::Ref<LanaguageManager> Instance;

  static constexpr const char* kChineseAddress = "Config/languageChineseSimplified";
  static constexpr const char* kEnglishAddress = "Config/languageEnglish";
  // Where a file server keeps a copy of the Chinese file, below its base address.
  static constexpr const char* kRemotePath =
      "/resource/file/seekwell/lookfresh_language_chinese.json";

  // The language file for a `language` setting; an unknown language gets the Chinese file.
  static std::string LanguageAddress(std::string_view language);
  // Reads the file at `address` into `table` at once (for building the first screens before
  // any scene runs). Problems are logged; returns whether the file could be read at all.
  static bool LoadInto(eng::Addressables* assets, const std::string& address,
                       eng::TextTable& table);

  std::unordered_map<std::string, std::string> localizedText;
  bool isReady = false;
  // The file could not be loaded or read: texts waiting for it keep their own words.
  bool failed = false;
  std::string missingTextString;
  // file_server_base_url + kRemotePath; kept for a download that nothing starts yet.
  std::string defaultConfigURL;
  // How many entries the file is expected to hold; a shorter file is reported when read.
  int _listCount = 0;
  // The file InitLanaguage loads.
  std::string address = kChineseAddress;

  // Loads `address`; when the load completes, ParsingContent.
  void InitLanaguage();
  // Reads a language file's text into `localizedText` (a repeated key keeps its first text,
  // with a warning), publishes it to the prefab text table and sets `isReady`; text that is
  // not a language file sets `failed`.
  void ParsingContent(const std::string& data);
  bool GetIsReady() const { return isReady; }
  // The text for `key`; `missingTextString` when there is none.
  std::string GetLocalizedValue(std::string_view key) const;
  // nullptr when the key is not there; the first miss of each key is logged.
  const std::string* Find(std::string_view key);

 protected:
  void Awake() override;

 private:
  std::unordered_set<std::string> reportedMissing_;
};
