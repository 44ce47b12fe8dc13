#pragma once
// Player-facing text by key: the one source prefabs and code take their words from
// ("text": {"key": "settings.title"}). Filled by whoever owns the language data.
//
// File format (the game's language files):
//   {"TextLanguages": [{"Key": "settings.title", "Content": "设置"}, ...]}
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/prefab/prefab_error.h"

namespace eng {

class TextTable {
 public:
  void Set(std::string key, std::string text) { texts_[std::move(key)] = std::move(text); }
  // nullptr when the key is unknown.
  const std::string* Find(std::string_view key) const;
  // The text, or the key itself (so a missing text shows up on screen rather than as a blank).
  std::string Get(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  std::vector<std::string> keys() const;

  // Adds the file's entries. A malformed entry or a key given twice in the file is reported and
  // skipped (the first one stays); returns whether there were no errors.
  bool Load(const PrefabJson& doc, const std::string& file, PrefabErrors* errors);
  void Clear() { texts_.clear(); }
  size_t size() const { return texts_.size(); }

 private:
  std::unordered_map<std::string, std::string> texts_;
};

}  // namespace eng
