// A new player's first minutes on the real game: the beginner guidance leads through the play
// button, the level list, level 1 with its markers, the results and the dialogues back into the
// home; the task tutorial follows and shows the tutorial's tasks. The save holds each tutorial's
// steps once, and a restart shows none of it again.
#include <gtest/gtest.h>

#include "engine/ui/event_system.h"
#include "game/daily/task_item.h"
#include "game/daily/task_panel.h"
#include "game/guidance/dialogue_panel.h"
#include "game/guidance/tutorial_manager.h"
#include "game/guidance/tutorial_mask.h"
#include "game/guidance/tutorial_panel.h"
#include "game/levels/find/scroll_view_modified.h"
#include "game/ui/seting_panel.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

using find_test::FindGame;

class BeginnerRoad {
 public:
  BeginnerRoad()
      : game(sdk::AdSettings{.videoSeconds = 0.5, .adFillRate = 1, .interstitialFillRate = 0}, {},
             {}, game_test::Drawn::No, game_test::Tutorials::Shown) {
    game.packages.Put(1, find_test::Package(1, find_test::FourItems()));
  }

  TutorialPanel* overlay() { return game.panels().tutorial_panel.get(); }
  DialoguePanel* speech() { return game.panels().dialogue_panel.get(); }
  bool FingerOn(const eng::Component* target) {
    return overlay()->shown() && target && overlay()->target() == target->transform();
  }
  // The dialogue now shown, by key; empty when none.
  std::string Dialogue() {
    return speech()->opened() && speech()->IsShown() && speech()->dialogue
               ? speech()->dialogue->dialogueId
               : "";
  }
  // Taps through the dialogue shown: the bubble, or the first answer where a line has some.
  void TalkThrough() {
    for (int i = 0; i < 12 && speech()->opened(); ++i) {
      game.h().Advance(3);
      const DialogueContent* line = speech()->CurrentLine();
      if (line && !line->playerAnswers.empty())
        TapAt(speech()->dialoguePreButtons[0].get());
      else
        TapAt(speech()->npcButton.get());
    }
    game.h().Advance(1);
  }
  void TapAt(const eng::Component* c) { game.Tap(FindGame::Centre(eng::RectOf(c))); }
  nlohmann::json Guides() {
    auto home = nlohmann::json::parse(std::ifstream(game.env.File("mossgateData")));
    return home.value("tutorialGuides", nlohmann::json::object());
  }

  FindGame game;
};

TEST(BeginnerRoad, ANewPlayerIsLedThroughLevelOneIntoTheHomeAndTheTasksOnce) {
  BeginnerRoad r;
  r.game.Boot();
  TopCanvasManager* top = TopCanvasManager::Instance.get();
  ASSERT_TRUE(top);
  // The home has loaded: the rabbit welcomes the player.
  r.game.h().Advance(1);
  EXPECT_EQ(r.Dialogue(), "Guide_Welcome");
  r.TalkThrough();
  // The finger on the play button, the rabbit saying what it does beside it.
  ASSERT_TRUE(r.FingerOn(top->mainPlay_button.get()));
  EXPECT_EQ(r.Dialogue(), "Guide_Play");
  // A tap anywhere else is held by the overlay.
  r.game.Tap(FindGame::Centre(eng::RectOf(top->seting_button.get())));
  EXPECT_FALSE(r.game.panels().seting_panel->IsShown());
  r.TapAt(top->mainPlay_button.get());
  ASSERT_TRUE(FindListEnterManager::Instance->shown());
  EXPECT_FALSE(FindListEnterManager::Instance->viewModified->scrollEnabled);
  r.game.h().Advance(0.5);
  FindCellItem* cell = nullptr;
  for (auto* c :
       FindListEnterManager::Instance->gameObject()->GetComponentsInChildren<FindCellItem>())
    if (c->level() == 1) cell = c;
  ASSERT_TRUE(cell);
  ASSERT_TRUE(r.FingerOn(cell));
  r.TapAt(cell);
  ASSERT_TRUE(r.game.h().StepUntil([] { return LoadLevelData::instance.get() != nullptr; }, 600));
  ASSERT_TRUE(r.game.WaitPlayable());
  r.game.h().Advance(1);

  // In level 1: what to do, then the finger on the first item and the second.
  EXPECT_EQ(r.Dialogue(), "Guide_FindStart");
  r.TalkThrough();
  ScrapItem* cup = FindGame::Piece("cup");
  ScrapItem* key = FindGame::Piece("key");
  ASSERT_TRUE(cup && key);
  ASSERT_TRUE(r.FingerOn(cup->scrapImage.get()))
      << (r.overlay()->target() ? r.overlay()->target()->parent()->gameObject()->name() : "none")
      << " " << r.overlay()->shown();
  r.game.TapPiece("key");  // not the one pointed at: held
  EXPECT_FALSE(key->isCompleted);
  r.game.TapPiece("cup");
  r.game.h().Advance(0.5);
  ASSERT_TRUE(r.FingerOn(key->scrapImage.get()))
      << (r.overlay()->target() ? r.overlay()->target()->parent()->gameObject()->name() : "none")
      << " " << r.overlay()->shown() << " cup " << cup->isCompleted << " key " << key->isCompleted
      << " step "
      << (TutorialManager::Instance->currentIndex()
              ? TutorialManager::Instance->currentIndex()->tutorialId
              : 0);
  r.game.TapPiece("key");
  r.game.h().Advance(0.5);
  EXPECT_FALSE(r.overlay()->shown());
  r.game.TapPiece("bell");
  r.game.TapPiece("lamp");
  ASSERT_TRUE(r.game.h().StepUntil([&] { return r.game.results().IsShown(); }, 600));
  r.game.h().Advance(1);
  EXPECT_EQ(r.Dialogue(), "Guide_FindFinish");
  r.TalkThrough();
  ASSERT_TRUE(r.FingerOn(r.game.results().closeButton.get()));
  r.TapAt(r.game.results().closeButton.get());
  ASSERT_TRUE(r.game.h().StepUntil([&] { return !r.game.panels().isGame; }, 600));
  r.game.h().Advance(2);
  EXPECT_EQ(r.Dialogue(), "Guide_Home");
  r.TalkThrough();
  EXPECT_TRUE(TutorialManager::Instance->HasTutorIalFinish(TutorialType::BeginnerGuidance));

  // The task tutorial: the fold-out, the task button, and the tutorial's tasks in the panel.
  ASSERT_TRUE(r.FingerOn(top->pullOpen.get()));
  r.game.h().Advance(1);
  EXPECT_EQ(r.Dialogue(), "Guide_Task");  // beside the finger, on the screen
  r.TapAt(top->pullOpen.get());
  r.game.h().Advance(0.5);
  ASSERT_TRUE(r.FingerOn(top->task_button.get()));
  r.TapAt(top->task_button.get());
  r.game.h().Advance(1);
  TaskPanel* tasks = r.game.panels().taskPanel.get();
  ASSERT_TRUE(tasks && tasks->IsShown());
  EXPECT_EQ(r.Dialogue(), "Guide_TaskList");
  std::vector<std::string> names;
  for (auto& row : tasks->taskItems)
    if (row && row->gameObject()->activeInHierarchy()) names.push_back(row->taskName_text->text());
  EXPECT_EQ(names, (std::vector<std::string>{"初次寻物", "初次营业"}));
  r.TalkThrough();
  EXPECT_TRUE(TutorialManager::Instance->HasTutorIalFinish(TutorialType::Task));

  const nlohmann::json guides = r.Guides();
  EXPECT_EQ(guides["BeginnerGuidance"],
            nlohmann::json::array({100, 101, 103, 104, 107, 108, 150, 151, 152}));
  EXPECT_EQ(guides["Task"], nlohmann::json::array({300, 301, 302}));

  // Started again: no guidance, the list scrolls.
  tasks->Close();
  r.game.env.Restart(game_test::At(2026, 1, 5, 12));
  r.game.Boot();
  r.game.h().Advance(2);
  EXPECT_EQ(r.Dialogue(), "");
  EXPECT_FALSE(r.overlay()->shown());
  EXPECT_TRUE(TutorialManager::Instance->HasTutorIalFinish(TutorialType::BeginnerGuidance));
  EXPECT_EQ(r.Guides(), guides);
}

}  // namespace
