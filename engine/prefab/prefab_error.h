#pragma once
// One problem found while reading a prefab, theme or text table: the file (its address), where in
// it (a JSON pointer such as "/children/2/components/0/sprite") and what is wrong.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace eng {

// Authored files keep their key order, so errors come out in the order of the file.
using PrefabJson = nlohmann::ordered_json;

struct PrefabError {
  std::string file;
  std::string path;
  std::string message;
  // "Prefabs/Settings.json:/children/0/rect/anchorMin: anchor (1.5, 0) outside 0..1"
  std::string ToString() const { return file + ":" + (path.empty() ? "/" : path) + ": " + message; }
};

using PrefabErrors = std::vector<PrefabError>;

// Every error on its own line, for logs and test failures.
inline std::string Describe(const PrefabErrors& errors) {
  std::string out;
  for (const PrefabError& e : errors) out += e.ToString() + "\n";
  return out;
}

}  // namespace eng
