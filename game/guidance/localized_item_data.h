#pragma once
// The language file's records and its reader. A language file is
//   {"TextLanguages": [{"Key": "settings.title", "Content": "设置"}, ...]}
// and every text of one language is in it, each key once.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LocalizedItemData {
  std::string Key;
  std::string Content;
};

struct LocalizedItemDatas {
  std::vector<LocalizedItemData> TextLanguages;

  // The entries in file order. A key given again is dropped (the first one stays) and named in
  // `warnings`, as is an entry without a text key or a text; one bad entry never costs the
  // others. Text that is not a language file at all gives nullopt, the reason in `error`.
  static std::optional<LocalizedItemDatas> Parse(std::string_view text, std::string* error,
                                                 std::vector<std::string>* warnings);
};

// Hands each good entry of a language file to `add` in file order (it may move the texts away
// when it takes them); `add` answers false, leaving them, for a key it already has (named in
// `warnings`, like every skipped entry). False, with the reason in `error`, for text that is not a
// language file; entries handed over before that was found out stay handed over.
using LanguageEntrySink = std::function<bool(std::string& key, std::string& content)>;
bool ReadLanguageFile(std::string_view text, const LanguageEntrySink& add, std::string* error,
                      std::vector<std::string>* warnings);
