// The find levels' screens as the player sees them: the loading line of a level scene while its
// package comes and when it does not, and a special (large-picture) row opened by an advert.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/prefab/prefabs.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/text.h"
#include "game/levels/find/find_special_cell_item.h"
#include "game/ui/game_prefabs.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

using find_test::FindGame;
using find_test::FourItems;
using find_test::Package;

// A part of the level view's loading line ("", the line itself).
eng::GameObject* Loading(const std::string& part = "") {
  GameViewController* view = GameViewController::Instance.get();
  eng::Transform* t =
      view ? view->transform()->Find(part.empty() ? "Loading" : "Loading/" + part) : nullptr;
  return t ? t->gameObject() : nullptr;
}

eng::Text* LoadingLine() {
  eng::GameObject* label = Loading("Label");
  return label ? label->GetComponent<eng::Text>() : nullptr;
}

bool LoadingShown() {
  eng::GameObject* line = Loading();
  return line && line->activeInHierarchy();
}

TEST(FindLoadingLine, SaysWhatTheDownloadIsDoingInTheTablesWords) {
  FindGame game;
  game.packages.Put(1, Package(1, FourItems()));
  game.Boot();
  const std::string loading = game_prefabs::Text("find.loading", "?");
  const std::string failed = game_prefabs::Text("find.loadFailed", "?");
  ASSERT_NE(loading, "?");
  ASSERT_NE(failed, "?");

  // Level 1 arrives: the line counts up, then goes away.
  game.Open(1);
  ASSERT_TRUE(game.h().StepUntil([] { return LoadingLine() != nullptr; }, 60));
  game.h().Step(2);
  EXPECT_EQ(LoadingLine()->text().rfind(loading + " ", 0), 0u) << LoadingLine()->text();
  EXPECT_EQ(LoadingLine()->text().back(), '%');
  ASSERT_TRUE(game.WaitPlayable());
  EXPECT_FALSE(LoadingShown());
  game.panels().UnloadSceneAdditive({}, true);
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));

  // Level 2 has no package: the line says so and the spinner stops.
  game.Open(2);
  ASSERT_TRUE(game.WaitFailed());
  game.h().Step(2);
  ASSERT_TRUE(LoadingShown());
  EXPECT_EQ(LoadingLine()->text(), failed);
  EXPECT_FALSE(Loading("Spinner")->activeSelf());
}

// A special row as a list would hold it: its picture, the advert button and the play button.
constexpr const char* kSpecialRow = R"({
  "name": "SpecialRow", "rect": {"anchor": [0.5, 0.5], "size": [900, 640]},
  "components": [{"type": "FindSpeciaCellItem", "contentSprite": "Picture",
                  "ad_button": "Ad", "play_button": "Play", "loadingTrans": "Loading"}],
  "children": [
    {"name": "Picture", "rect": {"stretch": true}, "components": [{"type": "RawImage"}]},
    {"name": "Loading", "rect": {"anchor": [0.5, 0.5], "size": [100, 100]}},
    {"name": "Ad", "rect": {"anchor": [0.5, 0], "size": [300, 120], "position": [-200, 40]},
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Play", "rect": {"anchor": [0.5, 0], "size": [300, 120], "position": [200, 40]},
     "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]}
  ]})";

TEST(FindSpecialRow, AWatchedAdvertOpensTheBigLevelWithoutSpendingStamina) {
  FindGame game;
  game.Boot();
  eng::Prefabs* prefabs = game_prefabs::Current();
  prefabs->Define("Test/SpecialRow", eng::PrefabJson::parse(kSpecialRow));
  auto* row =
      prefabs->InstantiateAs<FindSpeciaCellItem>("Test/SpecialRow", game.panels().transform());
  ASSERT_TRUE(row);
  game.h().Step();
  const int stamina = game.store().GetPhysicalPower();

  game.Press(row->ad_button);
  EXPECT_FALSE(row->ad_button->interactable());  // one advert at a time
  ASSERT_TRUE(game.h().StepUntil(
      [&] { return game.env.app().scenes().GetSceneByName(scene_names::kFindBigScene) != nullptr; },
      600));
  game.h().Advance(1);

  EXPECT_FALSE(row->ad_button->gameObject()->activeSelf());
  EXPECT_TRUE(row->play_button->interactable());
  EXPECT_TRUE(MainManager::Instance->isGame);
  EXPECT_EQ(game.store().GetPhysicalPower(), stamina);
  nlohmann::json saved = nlohmann::json::parse(std::ifstream(game.env.File("mossgateData")));
  EXPECT_EQ(saved["strength"], stamina);
  EXPECT_EQ(game.Road({"ad_finish", "Spend_Item"}),
            (std::vector<std::string>{R"(ad_finish {"ad_type":"Prop_Find"})"}));
}

// The café stays loaded under an open level; the level's camera covers it whole, so a frame
// draws the level's pictures and nothing of the café beneath them, and the café again once the
// level is closed.
TEST(FindLevelScreen, DrawsTheLevelAloneOverTheCafe) {
  FindGame game;
  game.packages.Put(1, Package(1, FourItems()));
  game.Boot();
  eng::FrameRenderer* frames = eng::FrameRenderer::Get();
  auto drawn = [&] {
    frames->Render();
    return frames->lastFrame();
  };
  ASSERT_GT(drawn().worldQuads, 0) << "the home shows no café to hide";

  ASSERT_TRUE(game.OpenAndPlay(1));
  EXPECT_EQ(drawn().worldQuads, 0);
  EXPECT_GE(drawn().uiGraphics, 5) << "the backdrop and the four items";

  game.panels().UnloadSceneAdditive({}, true);
  ASSERT_TRUE(game.h().StepUntil([] { return !LoadLevelData::instance; }, 600));
  EXPECT_GT(drawn().worldQuads, 0);
}

}  // namespace
