// The text table and its users agree: every key a prefab names is in the table, and every text
// in the table is shown by a prefab or by code that names its key.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/platform/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Every {"key": "..."} anywhere in a prefab (texts, overrides, lists of texts).
void CollectKeys(const Json& v, std::set<std::string>& keys) {
  if (v.is_object()) {
    if (v.size() == 1 && v.contains("key") && v["key"].is_string())
      keys.insert(v["key"].get<std::string>());
    for (const auto& [name, child] : v.items()) CollectKeys(child, keys);
  } else if (v.is_array()) {
    for (const auto& child : v) CollectKeys(child, keys);
  }
}

struct Report {
  std::vector<std::string> missing;  // "<prefab file>: <key>"
  std::vector<std::string> unused;   // keys of the table nobody names
};

Report Check(const fs::path& table, const fs::path& prefabs, const std::vector<fs::path>& code) {
  std::set<std::string> known;
  const Json doc = Json::parse(ReadAll(table));
  for (const auto& e : doc["TextLanguages"]) known.insert(e["Key"].get<std::string>());

  Report report;
  std::set<std::string> used;
  for (const auto& f : fs::recursive_directory_iterator(prefabs)) {
    if (f.path().extension() != ".json") continue;
    std::set<std::string> keys;
    CollectKeys(Json::parse(ReadAll(f.path())), keys);
    for (const std::string& k : keys) {
      used.insert(k);
      if (!known.count(k))
        report.missing.push_back(fs::relative(f.path(), prefabs).string() + ": " + k);
    }
  }
  // Code names a key as a string literal ("notice.saveFailed").
  const std::regex literal(R"re("([A-Za-z][A-Za-z0-9_]*\.[A-Za-z0-9_.]+)")re");
  for (const fs::path& dir : code)
    for (const auto& f : fs::recursive_directory_iterator(dir)) {
      const auto ext = f.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      const std::string text = ReadAll(f.path());
      for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
        used.insert((*it)[1].str());
    }
  for (const std::string& k : known)
    if (!used.count(k)) report.unused.push_back(k);
  return report;
}

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

TEST(TextKeys, AMissingKeyAndAnUnusedTextAreBothReported) {
  eng::testutil::TempDir dir;
  const fs::path root = dir.path();
  Write(root / "table.json", R"({"TextLanguages": [
      {"Key": "panel.title", "Content": "设置"}, {"Key": "panel.tip", "Content": "提示"},
      {"Key": "notice.byCode", "Content": "代码"}, {"Key": "panel.orphan", "Content": "无人用"}]})");
  // Keys in a text, in an override of an included prefab and in a list of texts.
  Write(root / "prefabs/Panels/P.json", R"({"components": [{"type": "Text",
      "text": {"key": "panel.title"}}], "children": [{"prefab": "Prefabs/X",
      "set": [{"path": "Label", "type": "Text", "text": {"key": "panel.tpi"}}]}]})");
  Write(root / "prefabs/Main/Q.json",
        R"({"components": [{"type": "Cover", "tips": [{"key": "panel.tip"}, "literal"]}]})");
  Write(root / "code/notice.h", "constexpr const char* kKey = \"notice.byCode\";\n");

  Report r = Check(root / "table.json", root / "prefabs", {root / "code"});
  EXPECT_EQ(r.missing, std::vector<std::string>{"Panels/P.json: panel.tpi"});
  EXPECT_EQ(r.unused, std::vector<std::string>{"panel.orphan"});
}

TEST(TextKeys, TheShippedTableAndItsUsersAgree) {
  const fs::path src = MOSSGATE_SOURCE_DIR;
  Report r = Check(src / "content/Config/languageChineseSimplified.json", src / "content/prefabs",
                   {src / "game", src / "sdk"});
  std::string missing, unused;
  for (const auto& m : r.missing) missing += "\n  " + m;
  for (const auto& u : r.unused) unused += "\n  " + u;
  EXPECT_TRUE(r.missing.empty()) << "keys no table text has:" << missing;
  EXPECT_TRUE(r.unused.empty()) << "table texts nothing shows:" << unused;
}

}  // namespace
