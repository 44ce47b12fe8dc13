/*
 * Keeps texts in a hash map by key and fills it from parsed language data. Load goes through the
 * entries one at a time and stores the good ones through Set even when others fail, so a false
 * result can still leave new texts in the table.
 */
#include "engine/prefab/text_table.h"

#include <algorithm>
#include <unordered_set>

namespace eng {

const std::string* TextTable::Find(std::string_view key) const {
  auto it = texts_.find(std::string(key));
  return it == texts_.end() ? nullptr : &it->second;
}

std::string TextTable::Get(std::string_view key) const {
  const std::string* t = Find(key);
  return t ? *t : std::string(key);
}

std::vector<std::string> TextTable::keys() const {
  std::vector<std::string> out;
  out.reserve(texts_.size());
  for (auto& [k, v] : texts_) out.push_back(k);
  // The map has no stable order, so the keys are sorted to give the same list for the same
  // contents.
  std::sort(out.begin(), out.end());
  return out;
}

bool TextTable::Load(const PrefabJson& doc, const std::string& file, PrefabErrors* errors) {
  PrefabErrors local;
  PrefabErrors& out = errors ? *errors : local;
  // `errors` may already hold problems from earlier calls; success is judged by whether this call
  // added more.
  const size_t before = out.size();
  auto list = doc.is_object() ? doc.find("TextLanguages") : doc.end();
  if (!doc.is_object() || list == doc.end() || !list->is_array()) {
    out.push_back({file, "/TextLanguages", "expected an array of {\"Key\", \"Content\"}"});
    return false;
  }
  std::unordered_set<std::string> seen;
  for (size_t i = 0; i < list->size(); ++i) {
    const PrefabJson& entry = (*list)[i];
    const std::string at = "/TextLanguages/" + std::to_string(i);
    auto key = entry.is_object() ? entry.find("Key") : entry.end();
    auto content = entry.is_object() ? entry.find("Content") : entry.end();
    if (key == entry.end() || !key->is_string() || key->get<std::string>().empty()) {
      out.push_back({file, at + "/Key", "expected a non-empty text key"});
      continue;
    }
    if (content == entry.end() || !content->is_string()) {
      out.push_back(
          {file, at + "/Content", "expected the text of \"" + key->get<std::string>() + "\""});
      continue;
    }
    // `seen` covers this call alone, so a key loaded from an earlier file is overwritten. An entry
    // with bad content never reaches this insert, so a later valid entry with the same key is
    // still accepted.
    if (!seen.insert(key->get<std::string>()).second) {
      out.push_back({file, at + "/Key", "key \"" + key->get<std::string>() + "\" given twice"});
      continue;
    }
    Set(key->get<std::string>(), content->get<std::string>());
  }
  return out.size() == before;
}

}  // namespace eng
