// A story level with two questions: only the current question's items can be found, the
// progress counts its answers, the answer shows and the next question follows, and the story
// ends after the last. A level whose question has fewer targets than answers is refused.
#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "game/levels/imagination/game_item.h"
#include "game/levels/imagination/imagination_scene.h"
#include "game/levels/imagination/story_game.h"
#include "tests/game/levels_find/find_fixture.h"

namespace {

// Builds a running story level in the harness and plays it as a finger would. StoryRig assembles
// the camera, the texts and the StoryGame; Tap sends a touch through the input system at an item's
// place on the screen, and Shown reads a text back as the player sees it. Both tests start from
// the level data of TwoQuestions: one plays it from the first question to the last, the other
// spoils its answer counts and expects a refusal.
struct StoryRig {
  eng::Harness h;
  eng::Camera* cam = nullptr;
  StoryGame* story = nullptr;

  explicit StoryRig(StoryGameLevel level) {
    eng::InstallUi(h.app());
    eng::GameObject* camObject = eng::GameObject::Create("Main Camera");
    camObject->transform()->SetPosition({0, 0, -10});
    cam = camObject->AddComponent<eng::Camera>();
    cam->SetOrthographicSize(5);
    eng::GameObject* texts = eng::GameObject::Create("Texts");
    eng::GameObject* engineObject = eng::GameObject::Create("Story");
    // Kept inactive while the camera, template, texts and level are assigned, so StoryGame does
    // not start with empty fields. Activating it and stepping twice lets it set itself up.
    engineObject->SetActive(false);
    story = engineObject->AddComponent<StoryGame>();
    story->levelCamera = cam;
    story->itemTemplate = imagination_scene::ItemTemplate();
    auto text = [&](const char* name) {
      return eng::GameObject::Create(name, texts->transform())->AddComponent<eng::Text>();
    };
    story->levelPuzzle = text("Question");
    story->puzzleRate = text("Rate");
    story->levelAnswer = text("Answer");
    story->gameLevel = std::move(level);
    engineObject->SetActive(true);
    h.Step(2);
  }
  void Tap(const std::string& name) {
    GameItem* it = story->Find(name);
    // A failed assertion here leaves only Tap; the calling test carries on.
    ASSERT_TRUE(it) << name;
    eng::Vec3 s = cam->WorldToScreenPoint(it->transform()->position());
    eng::Input* input = h.app().GetSystem<eng::Input>();
    // Press and release fall in different frames, so the level sees a whole tap.
    input->PushScriptPointer(0, eng::TouchPhase::Began, {s.x, s.y});
    h.Step(2);
    input->PushScriptPointer(0, eng::TouchPhase::Ended, {s.x, s.y});
    h.Step(2);
  }
  std::string Shown(const eng::Ref<eng::Text>& t) const {
    return t->gameObject()->activeSelf() ? t->text() : "(hidden)";
  }
};

// The answer is the 1-based question the item belongs to. With 0, as for the plate, it can still
// be tapped but is no target.
GameItemData StoryItem(const std::string& name, float x, int answer) {
  GameItemData d;
  d.itemName = name;
  d.locPos = {x, 0, 0};
  d.isCanOnClick = true;
  d.isTargetItem = answer > 0;
  d.answerIndex = answer;
  return d;
}

StoryGameLevel TwoQuestions() {
  StoryGameLevel level;
  level.levelName = "厨房的故事";
  GameItemData tips;
  tips.itemName = "故事";
  tips.sortingOrder = GameItemData::kTipsOrder;
  // The tips entry takes index 0, which puts the knife at index 3; the refusal test relies on
  // that.
  level.itemList = {tips, StoryItem("apple", -3, 1), StoryItem("pear", -1, 1),
                    StoryItem("knife", 1, 2), StoryItem("plate", 3, 0)};
  for (const GameItemData& d : level.itemList)
    if (!d.IsTips())
      level.pictures[d.itemName] =
          eng::Sprite::FromImage(*eng::DecodeImage(find_test::Png(100, 100, 90)), d.itemName);
  // Each count equals the items carrying that question's number: apple and pear make 2, the knife
  // makes 1.
  level.puzzleList = {{"什么水果在桌上？", 2, "苹果和梨"}, {"用什么切水果？", 1, "小刀"}};
  return level;
}

TEST(StoryLevel, AsksEachQuestionInTurnAndAcceptsOnlyItsAnswers) {
  StoryRig rig(TwoQuestions());
  StoryGame& s = *rig.story;
  ASSERT_TRUE(s.error().empty()) << s.error();
  EXPECT_EQ(s.curPuzzle, 1);
  EXPECT_EQ(rig.Shown(s.levelPuzzle), "什么水果在桌上？");
  EXPECT_EQ(rig.Shown(s.puzzleRate), "0/2");
  EXPECT_EQ(rig.Shown(s.levelAnswer), "(hidden)");

  struct Step {
    const char* tap;
    const char* rate;  // after the tap
    bool found;
  } first[] = {
      {"knife", "0/2", false},                          // answers question 2, not shown yet
      {"plate", "0/2", false},                          // answers nothing
      {"apple", "1/2", true},  {"apple", "1/2", true},  // found once only
      {"pear", "2/2", true},
  };
  // The taps share one rig, so each expected rate includes the earlier taps.
  for (const Step& st : first) {
    rig.Tap(st.tap);
    EXPECT_EQ(rig.Shown(s.puzzleRate), st.rate) << st.tap;
    EXPECT_EQ(s.Find(st.tap)->found(), st.found) << st.tap;
  }
  // Just past the first delay the answer shows while question 1 is still current; the next
  // question needs the second delay too.
  rig.h.Advance(StoryGame::kAnswerDelay + 0.1);
  EXPECT_EQ(rig.Shown(s.levelAnswer), "苹果和梨");
  EXPECT_EQ(s.curPuzzle, 1);
  rig.h.Advance(StoryGame::kNextDelay);
  EXPECT_EQ(s.curPuzzle, 2);
  EXPECT_EQ(rig.Shown(s.levelPuzzle), "用什么切水果？");
  EXPECT_EQ(rig.Shown(s.puzzleRate), "0/1");
  EXPECT_EQ(rig.Shown(s.levelAnswer), "(hidden)");

  rig.Tap("knife");
  EXPECT_TRUE(s.Find("knife")->found());
  // Finding the last item is not yet the end: the story finishes after the delays, with the last
  // answer left showing.
  EXPECT_FALSE(s.finished());
  rig.h.Advance(StoryGame::kAnswerDelay + StoryGame::kNextDelay + 0.2);
  EXPECT_EQ(rig.Shown(s.levelAnswer), "小刀");
  EXPECT_TRUE(s.finished());
}

TEST(StoryLevel, RefusesAStoryThatCouldNeverEnd) {
  struct Case {
    const char* what;
    int question;   // 1-based, the one changed
    int answerNum;  // its new answer count
  } cases[] = {
      {"more answers than targets", 1, 3},
      {"a question without targets", 2, 2},
      {"a question needing no answer", 2, 0},
  };
  for (const Case& c : cases) {
    StoryGameLevel level = TwoQuestions();
    level.puzzleList[static_cast<size_t>(c.question - 1)].answerNum = c.answerNum;
    // Moves the knife to a third question that does not exist, leaving question 2 without targets.
    if (c.question == 2 && c.answerNum == 2) level.itemList[3].answerIndex = 3;
    StoryRig rig(std::move(level));
    EXPECT_FALSE(rig.story->error().empty()) << c.what;
    EXPECT_TRUE(rig.story->itemList.empty()) << c.what;
    // Questions count from 1, so 0 means none was ever asked.
    EXPECT_EQ(rig.story->curPuzzle, 0) << c.what;
  }
}

}  // namespace
