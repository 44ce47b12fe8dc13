// The tutorial engine on the real main scene with tutorials of the test's own: what the player
// sees (the finger over its target, the dialogue), what a tap reaches, and what the save holds.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/ui/canvas_group.h"
#include "game/guidance/dialogue_panel.h"
#include "game/guidance/tutorial_button.h"
#include "game/guidance/tutorial_manager.h"
#include "game/guidance/tutorial_panel.h"
#include "game/guidance/tutorial_scene_link.h"
#include "tests/game/ui/shell_fixture.h"

namespace {

using M = TriggerTutorialType;
using I = InteractionType;

// Omitted arguments leave the step with no dialogue line and both flags off, so a test spells out
// just what it depends on. A Dialogue step needs a `dialog`; the data reader tested at the end
// refuses one without.
Tutorial StepOf(int id, M tag, I kind, std::string dialog = {}, bool breakOff = false,
                bool isSave = false) {
  Tutorial t;
  t.tutorialId = id;
  t.tags = tag;
  t.interactionType = kind;
  t.dialog = std::move(dialog);
  t.breakOff = breakOff;
  t.isSave = isSave;
  return t;
}

// With no `conditions` the tutorial may start at the first matching trigger; with some, it is
// passed over until they hold.
TutorialData TutorialOf(TutorialType type, std::vector<Tutorial> steps,
                        std::vector<UnlockCondition> conditions = {}) {
  TutorialData d;
  d.tutorialType = type;
  d.tutorials = std::move(steps);
  d.unlockConditions = std::move(conditions);
  return d;
}

// Member order matters: `shell` is built from `env`, so `env` must be declared first, and both
// exist before the constructor body looks up the manager.
class TutorialScene {
 public:
  // Arming an empty list takes the scene's own tutorials out, so none of them can start before the
  // test arms its own.
  TutorialScene() { Arm({}); }

  // The scene's tutorials replaced by `datas`, progress restored from the save as at a start.
  void Arm(std::vector<TutorialData> datas) {
    // The two flags are cleared before InitTutorial so that a finish or skip left by an earlier
    // arming, the constructor's empty one included, cannot carry over. Progress itself is not
    // cleared: IDs put into the store beforehand still count.
    tutorial = TutorialManager::Instance.get();
    tutorial->skipAll = false;
    tutorial->isTutorialFinish = false;
    tutorial->tutorialDatas = std::move(datas);
    tutorial->InitTutorial();
  }
  // A marker on `button` for step `id`, as a scene author places one.
  void Mark(eng::Button* button, TutorialType type, int id) {
    // The fields are filled in after AddComponent, and a frame is stepped so that the marker has
    // lived through one with its type, ID and target set before the test triggers anything.
    auto* marker = button->gameObject()->AddComponent<TutorialButton>();
    marker->tutorialType = type;
    marker->tutorialId = id;
    marker->tran = button->transform();
    marker->complete = button;
    env.h().Step(1);
  }
  // The saved step IDs per tutorial, as the save file has them.
  nlohmann::json Guides() const {
    // Reads the file on disk, not the store's memory, so it proves that a write happened. Without
    // a record it gives an empty object, and looking up an absent tutorial gives null, which fails
    // a comparison with an array instead of throwing.
    auto home = nlohmann::json::parse(std::ifstream(env.File("mossgateData")));
    return home.value("tutorialGuides", nlohmann::json::object());
  }
  // An overlay that is open but fully transparent counts as not shown, since the player would see
  // no finger.
  bool FingerShown() const { return overlay()->shown() && overlay()->canvasGroup->alpha() > 0; }
  TutorialPanel* overlay() const { return shell.panels->tutorial_panel.get(); }
  DialoguePanel* speech() const { return shell.panels->dialogue_panel.get(); }
  // Taps through every line of the dialogue shown (an answer where a line has some).
  void TalkThrough() {
    // The bound of ten lines keeps a dialogue that never closes from hanging the test. Each round
    // waits before tapping, then takes the first answer if the line offers answers; otherwise, or
    // when there is no current line, it taps the speech itself.
    for (int i = 0; i < 10 && speech()->opened(); ++i) {
      env.h().Advance(3);
      const DialogueContent* line = speech()->CurrentLine();
      if (line && !line->playerAnswers.empty())
        shell.Tap(speech()->dialoguePreButtons[0].get());
      else
        shell.Tap(speech()->npcButton.get());
    }
    env.h().Advance(1);
  }
  eng::Vec2 Centre(const eng::Component* c) const {
    return eng::RectOf(c)->ScreenRect(nullptr).center();
  }

  game_test::GameTestEnv env;
  shell_test::Shell shell{env};
  TutorialManager* tutorial = nullptr;
};

TEST(Tutorial, StepsRunInOrderAndEachTutorialSavesItsOwnIdsOnce) {
  TutorialScene s;
  eng::Button* settings = s.shell.top->seting_button.get();
  eng::Button* fold = s.shell.top->pullOpen.get();
  // Step 1 is not marked isSave and step 2 is. Finishing step 1 therefore writes nothing, and
  // finishing step 2 writes both, [1, 2].
  s.Arm({TutorialOf(TutorialType::BeginnerGuidance,
                    {StepOf(1, M::EnterMainScene, I::Dialogue, "Guide_Welcome"),
                     StepOf(2, M::EnterMainScene, I::Click, {}, false, true)}),
         TutorialOf(TutorialType::Task, {StepOf(3, M::EnterMainScene, I::Click, {}, true, true)})});
  s.Mark(settings, TutorialType::BeginnerGuidance, 2);
  s.Mark(fold, TutorialType::Task, 3);
  ASSERT_FALSE(s.tutorial->HasTutorIalFinish(TutorialType::BeginnerGuidance));

  // No armed step carries this tag, so the trigger must start nothing; the second that follows
  // gives a wrong dialogue time to open.
  s.tutorial->TriggerTutorial(M::FindGameFinish);  // not its moment
  s.env.h().Advance(1);
  EXPECT_FALSE(s.speech()->opened());
  s.tutorial->TriggerTutorial(M::EnterMainScene);
  s.env.h().Advance(1);
  ASSERT_TRUE(s.speech()->IsShown());
  EXPECT_EQ(s.speech()->dialogue->dialogueId, "Guide_Welcome");
  s.TalkThrough();
  // The click step came straight after: the finger is on the settings button, and only it can
  // be pressed.
  ASSERT_TRUE(s.FingerShown());
  EXPECT_EQ(s.overlay()->target(), settings->transform());
  const eng::Vec2 at = s.Centre(settings);
  const eng::Vec2 finger = s.Centre(s.overlay()->finger.get());
  EXPECT_NEAR(finger.x, at.x, 2);
  EXPECT_NEAR(finger.y, at.y, 2);
  // A point 500 away from the target must hit the overlay or one of its children, which block the
  // tap, while the target's own centre must hit the button itself although the overlay is open.
  eng::GameObject* elsewhere = shell_test::Shell::TopHit(at + eng::Vec2{0, -500});
  EXPECT_TRUE(elsewhere && elsewhere->transform()->IsChildOf(s.overlay()->transform()));
  EXPECT_EQ(shell_test::Shell::TopHit(at), settings->gameObject());
  // No armed step has ID 99, so the report must neither end the running step nor cause a save.
  s.tutorial->CompleteTutorial(99);  // another feature's report
  EXPECT_TRUE(s.FingerShown());
  EXPECT_TRUE(s.Guides().empty());

  // One tap does two things: the button's own action opens the settings panel, and the marker on
  // it completes step 2.
  s.shell.Tap(settings);
  EXPECT_FALSE(s.FingerShown());
  EXPECT_TRUE(s.tutorial->HasTutorIalFinish(TutorialType::BeginnerGuidance));
  EXPECT_EQ(s.Guides()["BeginnerGuidance"], nlohmann::json::array({1, 2}));
  // The settings panel it opened is over the home; the next tutorial waits for it to close.
  s.env.h().Advance(1);
  EXPECT_FALSE(s.FingerShown());
  s.shell.settings->Close();
  // Nothing is triggered again here: closing the panel is enough for the waiting Task tutorial to
  // start.
  s.env.h().Advance(1);
  ASSERT_TRUE(s.FingerShown());
  EXPECT_EQ(s.overlay()->target(), fold->transform());
  s.shell.Tap(fold);
  EXPECT_EQ(s.Guides()["Task"], nlohmann::json::array({3}));
  EXPECT_EQ(s.Guides()["BeginnerGuidance"], nlohmann::json::array({1, 2}));
  // The dialogue, the overlay and the settings panel have all opened and closed by now; a count
  // other than zero would mean that one of them was counted in or out unevenly.
  EXPECT_EQ(s.shell.panels->OpenPanelNum, 0);
}

// A save written before the game kept guidance records: it holds the player's level progress and
// no step IDs at all.
void WriteSaveWithoutGuidance(const game_test::GameTestEnv& env, int levelProgress,
                              const std::vector<int>& beginnerIds) {
  nlohmann::json home = {{"levelProgress", levelProgress}, {"star", 20}};
  // An empty list leaves the key out altogether instead of writing an empty record, because the
  // absence of a record is what marks an old save. The part-way case passes IDs and so does get a
  // record.
  if (!beginnerIds.empty()) home["tutorialGuides"] = {{"BeginnerGuidance", beginnerIds}};
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // game is started on it.
  std::ofstream(env.File("mossgateData")) << home.dump();
}

TEST(Tutorial, ASaveWithoutGuidancePastLevelOneCountsTheBeginnerGuidanceAsDone) {
  const std::vector<int> allBeginner = {100, 101, 103, 104, 107, 108, 150, 151, 152};
  struct Case {
    const char* what;
    int levelProgress;
    std::vector<int> saved;  // the beginner guidance's IDs in the save; none: no record
    bool welcomed;           // the rabbit's welcome greets the player at home
    std::vector<int> savedAfter;
  } cases[] = {
      {"a new player", 1, {}, true, {}},
      {"an old save past level 1", 5, {}, false, allBeginner},
      {"a player part-way through the guidance", 5, {100, 101, 103}, false, {100, 101, 103}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // TutorialScene is not used here because it would replace the scene's tutorials, and this test
    // needs the shipped ones to run.
    game_test::GameTestEnv env(eng::Harness::DefaultStart(), game_test::Player::VerifiedAdult,
                               game_test::Drawn::No, game_test::Tutorials::Shown);
    // The save has to be written after `env` provides its path and before the shell starts the
    // game that reads it.
    WriteSaveWithoutGuidance(env, c.levelProgress, c.saved);
    shell_test::Shell shell(env);
    env.h().Advance(2);
    DialoguePanel* speech = shell.panels->dialogue_panel.get();
    // The dialogue pointer is tested before its ID is read, so a case without a welcome gives
    // false instead of a null access.
    const bool welcomed = speech->opened() && speech->IsShown() && speech->dialogue &&
                          speech->dialogue->dialogueId == "Guide_Welcome";
    EXPECT_EQ(welcomed, c.welcomed);
    auto home = nlohmann::json::parse(std::ifstream(env.File("mossgateData")));
    const nlohmann::json guides = home.value("tutorialGuides", nlohmann::json::object());
    EXPECT_EQ(guides.value("BeginnerGuidance", std::vector<int>{}), c.savedAfter);
    // Only the beginner guidance is settled this way: the later tutorials still come.
    EXPECT_FALSE(guides.contains("Task"));
  }
}

TEST(Tutorial, ProgressFromTheSaveSkipsWhatWasDoneAndMakesAllDoneInert) {
  struct Case {
    std::vector<int> saved;
    bool allDone;
    int current;
  } cases[] = {{{}, false, 1}, {{1}, false, 2}, {{1, 2}, true, 0}, {{2}, false, 1}};
  for (const Case& c : cases) {
    TutorialScene s;
    if (!c.saved.empty()) s.shell.store->SetGuidance(TutorialType::BeginnerGuidance, c.saved);
    // CameraFollow steps do not end by themselves, so the step started by the trigger is still
    // current when it is read below.
    s.Arm({TutorialOf(TutorialType::BeginnerGuidance,
                      {StepOf(1, M::EnterMainScene, I::CameraFollow),
                       StepOf(2, M::EnterMainScene, I::CameraFollow, {}, true)})});
    EXPECT_EQ(s.tutorial->isTutorialFinish, c.allDone);
    // A type the data has no tutorial for counts as done.
    EXPECT_TRUE(s.tutorial->HasTutorIalFinish(TutorialType::Task));
    s.tutorial->TriggerTutorial(M::EnterMainScene);
    Tutorial* step = s.tutorial->currentIndex();
    EXPECT_EQ(step ? step->tutorialId : 0, c.current);
    EXPECT_EQ(s.tutorial->proceed, !c.allDone);
  }
}

TEST(Tutorial, ATutorialWaitingForItsConditionsLetsTheNextRunAndComesWhenTheyHold) {
  TutorialScene s;
  UnlockCondition rich;
  rich.unlockConditionType = UnlockConditionType::ItemNum;
  rich.Item = ItemType::Star;
  rich.id = "Item_Star";
  rich.num = 500;
  // The conditional tutorial is listed first, so order alone would pick step 1. Its unmet demand
  // for 500 stars is what lets step 2 run.
  s.Arm(
      {TutorialOf(TutorialType::Treasure, {StepOf(1, M::EnterMainScene, I::CameraFollow)}, {rich}),
       TutorialOf(TutorialType::Task, {StepOf(2, M::EnterMainScene, I::CameraFollow)})});
  s.tutorial->TriggerTutorial(M::EnterMainScene);
  ASSERT_NE(s.tutorial->currentIndex(), nullptr);
  EXPECT_EQ(s.tutorial->currentIndex()->tutorialId, 2);
  s.tutorial->CompleteTutorial(2);
  eng::LogCapture log;
  // With step 2 done, only the tutorial short of stars remains, so this trigger finds nothing to
  // run, logs that and leaves no current step.
  s.tutorial->TriggerTutorial(M::EnterMainScene);
  EXPECT_TRUE(log.Contains("无可执行引导（条件未满足或全部完成）"));
  EXPECT_EQ(s.tutorial->currentIndex(), nullptr);
  // 600 stars meet the 500 asked for. The next trigger sees this without the tutorials being armed
  // again.
  s.shell.store->SetStar(600, DataSource::LevelFinish);
  s.tutorial->TriggerTutorial(M::EnterMainScene);
  ASSERT_NE(s.tutorial->currentIndex(), nullptr);
  EXPECT_EQ(s.tutorial->currentIndex()->tutorialId, 1);
  // Its scene was set up once, however often its steps are triggered.
  EXPECT_EQ(tutorial_scene_link::Calls().Lines().back(), "TutorialTreasures");
}

TEST(Tutorial, AStepWhoseTargetNeverComesPausesWithoutHoldingThePanelsAndRetries) {
  eng::LogCapture log;
  TutorialScene s;
  // No marker is placed for step 300, so its click has no target. The wait below runs one second
  // past the limit to be sure that it has expired.
  s.Arm({TutorialOf(TutorialType::Task, {StepOf(300, M::EnterMainScene, I::Click, {}, false, true),
                                         StepOf(301, M::EnterMainScene, I::CameraFollow)})});
  const int open = s.shell.panels->OpenPanelNum;
  s.tutorial->TriggerTutorial(M::EnterMainScene);
  s.env.h().Advance(TutorialManager::kTargetWaitSeconds + 1);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "step 300 has nothing to point at yet"));
  EXPECT_FALSE(s.tutorial->proceed);
  EXPECT_FALSE(s.FingerShown());
  EXPECT_EQ(s.shell.panels->OpenPanelNum, open);
  // A feature reporting the step while it never showed does not count the overlay out.
  s.tutorial->CompleteTutorial(300);
  EXPECT_EQ(s.shell.panels->OpenPanelNum, open);
  EXPECT_EQ(s.Guides()["Task"], nlohmann::json::array({300}));

  // Shown twice, the overlay still counts once.
  s.overlay()->ShowTutorial(s.shell.top->seting_button->transform(), false);
  s.overlay()->ShowTutorial(s.shell.top->seting_button->transform(), true);
  EXPECT_EQ(s.shell.panels->OpenPanelNum, open + 1);
  // The second Close must change nothing: the count goes from `open` + 1 back to `open`, not below
  // it.
  s.overlay()->Close();
  s.overlay()->Close();
  EXPECT_EQ(s.shell.panels->OpenPanelNum, open);
}

TEST(Tutorial, ATargetRegisteredLateIsPointedAtOnTheNextTrigger) {
  TutorialScene s;
  s.Arm({TutorialOf(TutorialType::Task,
                    {StepOf(300, M::EnterMainScene, I::Click, {}, false, true)})});
  s.tutorial->TriggerTutorial(M::EnterMainScene);
  s.env.h().Advance(TutorialManager::kTargetWaitSeconds + 1);
  EXPECT_FALSE(s.FingerShown());
  s.Mark(s.shell.top->seting_button.get(), TutorialType::Task, 300);
  // The marker alone does not revive the paused step; the timeout left it stopped, and this
  // trigger makes it look for its target again.
  s.tutorial->TriggerTutorial(M::EnterMainScene);
  s.env.h().Advance(0.5);
  EXPECT_TRUE(s.FingerShown());
}

TEST(Tutorial, ADialogueClosedTwiceEndsOnlyItsStepAndACameraStepEndsOnArrival) {
  TutorialScene s;
  // Each step ends in its own way: the dialogue when it has been talked through, CameraFollow when
  // the game reports it, and Camera when the camera reaches the marked button.
  s.Arm({TutorialOf(TutorialType::BeginnerGuidance,
                    {StepOf(1, M::EnterMainScene, I::Dialogue, "Guide_Task", false, true),
                     StepOf(2, M::EnterMainScene, I::CameraFollow, {}, false, true),
                     StepOf(3, M::EnterMainScene, I::Camera, {}, false, true)})});
  s.Mark(s.shell.top->seting_button.get(), TutorialType::BeginnerGuidance, 3);
  s.tutorial->TriggerTutorial(M::EnterMainScene);
  s.env.h().Advance(1);
  s.TalkThrough();
  // By now step 2 is current, so if this second close were taken as a completion, ID 2 would
  // appear in the save during the five seconds that follow.
  s.speech()->Close();  // closed again from outside
  s.env.h().Advance(5);
  EXPECT_EQ(s.Guides()["BeginnerGuidance"], nlohmann::json::array({1}));
  EXPECT_EQ(s.tutorial->currentIndex()->tutorialId, 2);  // only the game ends this one
  s.tutorial->CompleteTutorial(2);
  EXPECT_EQ(s.Guides()["BeginnerGuidance"], nlohmann::json::array({1, 2}));
  s.env.h().Advance(5);  // the camera goes and arrives
  EXPECT_EQ(s.Guides()["BeginnerGuidance"], nlohmann::json::array({1, 2, 3}));
  EXPECT_TRUE(s.tutorial->HasTutorIalFinish(TutorialType::BeginnerGuidance));
}

TEST(Tutorial, LaterTutorialsCanBeSkippedAndTheCatTutorialResumesTheEvents) {
  TutorialScene s;
  // None of these steps is marked isSave, and the test never completes steps 3 and 4 itself, so
  // the records checked for them come from skipping.
  s.Arm({TutorialOf(TutorialType::BeginnerGuidance, {StepOf(1, M::EnterMainScene, I::Click)}),
         TutorialOf(TutorialType::Task, {StepOf(2, M::EnterMainScene, I::Click),
                                         StepOf(3, M::EnterMainScene, I::CameraFollow)}),
         TutorialOf(TutorialType::CatAdoption, {StepOf(4, M::EnterMainScene, I::CameraFollow)})});
  s.Mark(s.shell.top->seting_button.get(), TutorialType::BeginnerGuidance, 1);
  s.Mark(s.shell.top->pullOpen.get(), TutorialType::Task, 2);
  s.tutorial->TriggerTutorial(M::EnterMainScene);
  s.env.h().Advance(0.5);
  ASSERT_TRUE(s.FingerShown());
  EXPECT_FALSE(s.overlay()->skipButton->gameObject()->activeInHierarchy());  // the beginner one
  s.shell.Tap(s.shell.top->seting_button.get());
  s.shell.settings->Close();
  s.env.h().Advance(1);
  ASSERT_TRUE(s.FingerShown());
  ASSERT_TRUE(s.overlay()->skipButton->gameObject()->activeInHierarchy());
  // Skipping settles the whole tutorial, not just the step on screen: step 2 was showing, and step
  // 3 is recorded with it.
  s.shell.Tap(s.overlay()->skipButton.get());
  EXPECT_FALSE(s.FingerShown());
  EXPECT_EQ(s.Guides()["Task"], nlohmann::json::array({2, 3}));
  // The settings panel offers to skip the rest; the cat tutorial ends and the events go on.
  s.shell.Tap(s.shell.top->seting_button.get());
  s.env.h().Advance(1);
  eng::Button* skipAll = s.shell.settings->skipTutorials_button.get();
  ASSERT_TRUE(skipAll && skipAll->gameObject()->activeInHierarchy());
  s.shell.Tap(skipAll);
  EXPECT_EQ(s.Guides()["CatAdoption"], nlohmann::json::array({4}));
  EXPECT_EQ(tutorial_scene_link::Calls().Lines().back(), "ResumeEventCountDown");
  // Once everything has been skipped the offer must disappear, while the settings panel itself is
  // still open.
  EXPECT_FALSE(skipAll->gameObject()->activeInHierarchy());
  EXPECT_TRUE(s.tutorial->isTutorialFinish);
}

TEST(TutorialData, ShippedTutorialsReadAndMisshapenOnesAreRefused) {
  std::ifstream in(std::string(MOSSGATE_SOURCE_DIR) + "/content/data/scenes/mainscene.json");
  const Json scene = Json::parse(in);
  std::string error;
  // The shipped scene goes through the same reader as the bad samples, so a content mistake fails
  // here with the reader's own message.
  auto shipped = TutorialData::ReadList(scene["tutorialDatas"], &error);
  ASSERT_TRUE(shipped) << error;
  ASSERT_FALSE(shipped->empty());
  EXPECT_EQ(shipped->front().tutorialType, TutorialType::BeginnerGuidance);
  // In order: an unknown tutorial type, an empty step list, an unknown tag, a Dialogue step
  // without its line, a step ID repeated within a tutorial, a tutorial type listed twice, and a
  // single object where a list is expected.
  for (
      const char* bad :
      {R"([{"tutorialType": "Nobody", "tutorials": [{"tutorialId": 1}]}])",
       R"([{"tutorialType": "Task", "tutorials": []}])",
       R"([{"tutorialType": "Task", "tutorials": [{"tutorialId": 1, "tags": "Later"}]}])",
       R"([{"tutorialType": "Task", "tutorials": [{"tutorialId": 1, "interactionType": "Dialogue"}]}])",
       R"([{"tutorialType": "Task", "tutorials": [{"tutorialId": 1}, {"tutorialId": 1}]}])",
       R"([{"tutorialType": "Task", "tutorials": [{"tutorialId": 1}]},
               {"tutorialType": "Task", "tutorials": [{"tutorialId": 2}]}])",
       R"({"tutorialType": "Task"})"}) {
    // Cleared for each sample, so that a message left by the previous one cannot pass for this
    // one's.
    error.clear();
    EXPECT_FALSE(TutorialData::ReadText(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

}  // namespace
