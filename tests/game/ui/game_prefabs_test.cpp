// The shipped theme, text table and prefabs, read from the built content as the game reads them.
#include "game/ui/game_prefabs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/addressables.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/ui/sound_component.h"

namespace {

namespace fs = std::filesystem;

TEST(GamePrefabs, ContentThemeTextsAndPrefabsLoadCleanly) {
  eng::LogCapture log;
  eng::Harness h;
  eng::InstallUi(h.app());
  auto* assets =
      h.app().AddSystem(std::make_unique<eng::Addressables>(MOSSGATE_CONTENT_DIR_DEFAULT));
  eng::Prefabs* prefabs = game_prefabs::Install(h.app());
  EXPECT_EQ(log.Count(eng::LogLevel::Error), 0u);
  // One ink for every dark text.
  EXPECT_EQ(prefabs->theme().color("ink"), eng::Color::Rgba8(92, 58, 33));
  EXPECT_EQ(prefabs->texts().Get("settings.title"), "设置");

  // Every sprite the theme names is in the content.
  std::ifstream in(fs::path(MOSSGATE_SOURCE_DIR) / "content/data/ui/theme.json");
  std::stringstream text;
  text << in.rdbuf();
  const eng::PrefabJson theme = eng::PrefabJson::parse(text.str());
  for (auto& [name, address] : theme["sprites"].items()) {
    std::string why;
    EXPECT_NE(assets->LoadSpriteNow(address.get<std::string>(), &why), nullptr)
        << name << ": " << why;
  }

  // Every shipped prefab builds without an error.
  const fs::path folder = fs::path(MOSSGATE_CONTENT_DIR_DEFAULT) / "assets/Prefabs";
  int checked = 0;
  for (const auto& f : fs::recursive_directory_iterator(folder)) {
    if (f.path().extension() != ".json") continue;
    std::string address = "Prefabs/" + fs::relative(f.path(), folder).replace_extension().string();
    eng::PrefabErrors errors = prefabs->Check(address);
    EXPECT_TRUE(errors.empty()) << eng::Describe(errors);
    ++checked;
  }
  EXPECT_GT(checked, 0);

  // The shared frame, included with its title from the text table, clicks when closed.
  prefabs->Define("Test/Settings", eng::PrefabJson::parse(R"({"children": [
      {"prefab": "Prefabs/Common/PanelFrame", "active": true,
       "set": [{"path": "PanelUi/Title/Text", "type": "Text", "text": {"key": "settings.title"}}]}
    ]})"));
  eng::GameObject* root = prefabs->Instantiate("Test/Settings", nullptr);
  ASSERT_NE(root, nullptr);
  eng::Transform* frame = root->transform()->GetChild(0);
  EXPECT_EQ(frame->Find("PanelUi/Title/Text")->gameObject()->GetComponent<eng::Text>()->text(),
            "设置");
  eng::GameObject* close = frame->Find("PanelUi/Close")->gameObject();
  EXPECT_NE(close->GetComponent<eng::Button>(), nullptr);
  ASSERT_NE(close->GetComponent<SoundComponent>(), nullptr);
  EXPECT_EQ(close->GetComponent<SoundComponent>()->soundKind, SoundEffect::UIClick);

  // A pool template from a prefab builds a fresh copy under the parent it is given.
  ObjectTemplate button = game_prefabs::Template("Prefabs/Common/LabelledButton");
  EXPECT_EQ(button.name, "LabelledButton");
  eng::GameObject* a = button.build(frame);
  eng::GameObject* b = button.build(frame);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(a->transform()->parent(), frame);
  EXPECT_EQ(game_prefabs::Template("Prefabs/Nope").build(frame), nullptr);
}

}  // namespace
