// The puzzle level's own results card and error notice as the level scene holds them: closed
// and out of the way while the player plays, and, once something opens them, buttons that do
// what they say when a finger taps them.
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/levels/puzzle/finish_panel_ui.h"
#include "game/levels/puzzle/puzzle_network_error_panel.h"
#include "game/startup/main_manager.h"
#include "tests/game/levels_puzzle/puzzle_fixture.h"

namespace {

using puzzle_test::PuzzleGame;

// The object at `path` below the puzzle screen's root, or nullptr.
eng::GameObject* OnPuzzleScreen(const std::string& path) {
  eng::GameObject* root = eng::GameObject::Find("PuzzleUI");
  eng::Transform* t = root ? root->transform()->Find(path) : nullptr;
  return t ? t->gameObject() : nullptr;
}

float ScreenWidthOf(const std::string& path) {
  eng::GameObject* go = OnPuzzleScreen(path);
  return go ? eng::RectOf(go)->ScreenRect(nullptr).width : -1;
}

// A finger on the middle of the object at `path`.
void TapOnPuzzleScreen(PuzzleGame& g, const std::string& path) {
  eng::GameObject* go = OnPuzzleScreen(path);
  ASSERT_TRUE(go && go->activeInHierarchy()) << path;
  g.game.Tap(PuzzleGame::ScreenOf(eng::RectOf(go)));
}

// Home again: the level scene gone and the home's canvas back, taking taps.
bool BackHome() {
  MainManager* main = MainManager::Instance.get();
  return !LoadPuzzleLevelData::instance && !eng::GameObject::Find("PuzzleUI") && main &&
         main->gameObject()->activeSelf() && !main->isGame;
}

TEST(PuzzleResultsCard, WaitsClosedInTheLevelAndItsButtonsWorkOnceOpened) {
  PuzzleGame g;
  g.Put(1, puzzle_test::Package(1, puzzle_test::ThreePieces()));
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(1));
  FinishPanelUI* card = FinishPanelUI::Instance.get();
  ASSERT_TRUE(card);
  EXPECT_EQ(card->gameObject(), OnPuzzleScreen("FinishPanelUI"));
  EXPECT_EQ(card->starArray.size(), 3u);
  // While the level plays nothing of it is on the screen.
  EXPECT_FALSE(OnPuzzleScreen("FinishPanelUI/MaskImage")->activeSelf());
  EXPECT_EQ(ScreenWidthOf("FinishPanelUI/TransCenter"), 0);

  card->InitFinishUI(3, 2);  // as a binding of the scene would open it
  g.h().Advance(2);
  EXPECT_TRUE(OnPuzzleScreen("FinishPanelUI/MaskImage")->activeInHierarchy());
  EXPECT_GT(ScreenWidthOf("FinishPanelUI/TransCenter"), 300);
  for (const char* star : {"Star0", "Star1", "Star2"})
    EXPECT_GT(ScreenWidthOf(std::string("FinishPanelUI/TransCenter/Stars/") + star), 50) << star;
  auto textAt = [](const std::string& path) {
    return OnPuzzleScreen(path)->GetComponent<eng::Text>()->text();
  };
  EXPECT_EQ(textAt("FinishPanelUI/TransCenter/Rewards/Reward1/Count"), "X3");
  EXPECT_EQ(textAt("FinishPanelUI/TransCenter/Rewards/Reward2/Count"), "X2");
  EXPECT_FALSE(OnPuzzleScreen("FinishPanelUI/TransCenter/HasBtn")->activeSelf());

  // The double button asks for nothing; next only tells analytics the level.
  TapOnPuzzleScreen(g, "FinishPanelUI/TransCenter/DoubleBtn");
  g.h().Advance(0.5);
  EXPECT_EQ(g.game.desktop->ads().showing(), sdk::AdKind::None);
  EXPECT_TRUE(g.game.Road({"NextLevel"}).empty());
  TapOnPuzzleScreen(g, "FinishPanelUI/TransCenter/Next");
  EXPECT_EQ(g.game.Road({"NextLevel"}), (std::vector<std::string>{R"(NextLevel {"levelId":1})"}));
  EXPECT_TRUE(LoadPuzzleLevelData::instance);

  TapOnPuzzleScreen(g, "FinishPanelUI/TransCenter/Close");
  g.h().Advance(2);
  EXPECT_TRUE(BackHome());
  EXPECT_FALSE(FinishPanelUI::Instance);
}

TEST(PuzzleErrorNotice, WaitsClosedInTheLevelAndOkLeadsHome) {
  struct Case {
    int type;
    const char* text;
  } cases[] = {{0, PuzzleNetworkErrorPanel::kNetworkText},
               {1, PuzzleNetworkErrorPanel::kAdvertText}};
  for (const Case& c : cases) {
    PuzzleGame g;
    g.Put(2, puzzle_test::Package(2, puzzle_test::ThreePieces()));
    g.Boot();
    ASSERT_TRUE(g.OpenAndPlay(2));
    PuzzleNetworkErrorPanel* notice = PuzzleNetworkErrorPanel::instance.get();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->gameObject(), OnPuzzleScreen("PuzzleNetworkErrorPanel"));
    EXPECT_FALSE(OnPuzzleScreen("PuzzleNetworkErrorPanel/BG")->activeSelf());
    EXPECT_EQ(ScreenWidthOf("PuzzleNetworkErrorPanel/NetworkUi"), 0);
    // The supply button under it still takes the finger.
    g.Supply();
    EXPECT_EQ(PuzzleGame::controller().centerIndex, 0);

    notice->InitPanel(c.type);
    g.h().Advance(0.5);
    EXPECT_TRUE(OnPuzzleScreen("PuzzleNetworkErrorPanel/BG")->activeInHierarchy()) << c.type;
    EXPECT_GT(ScreenWidthOf("PuzzleNetworkErrorPanel/NetworkUi"), 300) << c.type;
    EXPECT_EQ(notice->Err_Text->text(), c.text);
    TapOnPuzzleScreen(g, "PuzzleNetworkErrorPanel/NetworkUi/OK");
    g.h().Advance(2);
    EXPECT_TRUE(BackHome()) << c.type;
  }
}

}  // namespace
