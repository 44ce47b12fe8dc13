// Dialogues as the player meets them on the real main scene: the bubble types each line, a tap
// finishes it and the next moves on, answers pop in after their line, and the end action runs
// once however the dialogue is closed.
#include "game/guidance/dialogue.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "engine/world/world_text.h"
#include "game/data/dialogue_data.h"
#include "game/guidance/dialogue_panel.h"
#include "game/guidance/role_dialogue_window.h"
#include "game/guidance/soliloquize.h"
#include "game/guidance/typewriter.h"
#include "tests/game/ui/shell_fixture.h"

namespace {

DialogueContent DialogueLine(std::string text, std::vector<std::string> answers = {}) {
  return {"兔兔", std::move(text), std::move(answers)};
}

struct DialogueScene {
  game_test::GameTestEnv env;
  shell_test::Shell shell{env};
  DialoguePanel* panel = shell.panels ? shell.panels->dialogue_panel.get() : nullptr;
  int ended = 0;
  int openBefore = shell.panels ? shell.panels->OpenPanelNum : 0;

  void Begin(const DialogueInfo& info, float targetY = -1) {
    panel->InitDialogue(&info, targetY, [this] { ++ended; });
    env.h().Advance(0.6);  // slid in, bubble popped in
  }
  std::string Bubble() const { return panel->npcText->text(); }
  void TapBubble() { shell.Tap(panel->npcButton.get()); }
  // The answers the player sees, in order.
  std::vector<std::string> Answers() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < panel->dialoguePre.size(); ++i)
      if (panel->dialoguePre[i]->gameObject()->activeInHierarchy())
        out.push_back(panel->dialoguePreTexts[i]->text());
    return out;
  }
  int Open() const { return shell.panels->OpenPanelNum - openBefore; }
};

TEST(DialoguePanel, ThreeLinesTypeOutAndCloseAfterTheLastRunningTheEndActionOnce) {
  DialogueScene s;
  ASSERT_NE(s.panel, nullptr);
  const std::string first = "今天的咖啡好香啊，窗边的位置还能晒到太阳，真想一直坐下去！";
  DialogueInfo info{"three",
                    {DialogueLine(first), DialogueLine("这里的座位真舒服。"),
                     DialogueLine("下次还要带朋友来。")}};
  s.Begin(info);
  EXPECT_TRUE(s.panel->IsShown());
  EXPECT_EQ(s.Open(), 1);
  // Typed a character at a time: part of the line is out, and the first tap shows the rest.
  EXPECT_NE(s.Bubble(), first);
  EXPECT_FALSE(s.Bubble().empty());
  EXPECT_EQ(first.rfind(s.Bubble(), 0), 0u);
  s.TapBubble();
  EXPECT_EQ(s.Bubble(), first);
  s.TapBubble();
  EXPECT_EQ(s.panel->current, 1);
  s.env.h().Advance(3);  // typed out by itself
  EXPECT_EQ(s.Bubble(), "这里的座位真舒服。");
  s.TapBubble();
  s.env.h().Advance(3);
  EXPECT_EQ(s.Bubble(), "下次还要带朋友来。");
  EXPECT_EQ(s.ended, 0);
  s.TapBubble();
  s.env.h().Advance(1);
  EXPECT_EQ(s.ended, 1);
  EXPECT_FALSE(s.panel->IsShown());
  EXPECT_EQ(s.Open(), 0);
  // Closing again (a feature closing it too) neither repeats the action nor counts it out twice.
  s.panel->Close();
  s.panel->NextDialogue();
  EXPECT_EQ(s.ended, 1);
  EXPECT_EQ(s.Open(), 0);
}

TEST(DialoguePanel, AnswersPopInAfterTheirOwnLineAndOnlyThemMoveItOn) {
  eng::LogCapture log;
  DialogueScene s;
  DialogueInfo info{
      "answers",
      {DialogueLine("来了！"), DialogueLine("准备好了吗？", {"好呀", "等等", "再说", "不了"}),
       DialogueLine("出发！")}};
  s.Begin(info);
  s.TapBubble();  // the short line is typed out
  s.TapBubble();  // on to the line with answers, in the first line's pop-in time
  EXPECT_EQ(s.panel->current, 1);
  s.env.h().Advance(0.3);
  EXPECT_TRUE(s.Answers().empty());  // its own pop-in is not over yet
  s.env.h().Advance(0.4);
  // Four answers, room for three: three shown, the fourth named in a warning.
  EXPECT_EQ(s.Answers(), (std::vector<std::string>{"好呀", "等等", "再说"}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "4 answers"));
  s.env.h().Advance(3);
  s.TapBubble();
  EXPECT_EQ(s.panel->current, 1);  // a line with answers waits for one
  s.shell.Tap(s.panel->dialoguePreButtons[1].get());
  EXPECT_EQ(s.panel->current, 2);
  EXPECT_TRUE(s.Answers().empty());
  EXPECT_EQ(s.ended, 0);
}

TEST(DialoguePanel, WithTheMaskRemovedTapsGoThroughAndOnlyACloseFromOutsideEndsIt) {
  DialogueScene s;
  DialogueInfo info{"beside", {DialogueLine("点这里的“闯关”按钮。")}};
  s.Begin(info);
  s.panel->CloseMask();
  s.env.h().Advance(3);
  s.TapBubble();
  EXPECT_TRUE(s.panel->IsShown());
  EXPECT_EQ(s.ended, 0);
  // Away from the bubble a tap reaches the home's top bar, not the panel.
  eng::Vec2 top{540, 1900};
  eng::GameObject* hit = shell_test::Shell::TopHit(top);
  EXPECT_TRUE(!hit || !hit->transform()->IsChildOf(s.panel->transform())) << hit->name();
  s.panel->Close();
  s.panel->Close();
  EXPECT_EQ(s.ended, 1);
  EXPECT_EQ(s.Open(), 0);
}

TEST(DialoguePanel, AMissingOrEmptyDialogueEndsAtOnceWithoutShowing) {
  eng::LogCapture log;
  DialogueScene s;
  DialogueInfo empty{"empty", {}};
  s.panel->InitDialogue(nullptr, -1, [&] { ++s.ended; });
  s.panel->InitDialogue(&empty, -1, [&] { ++s.ended; });
  s.env.h().Advance(1);
  EXPECT_EQ(s.ended, 2);
  EXPECT_FALSE(s.panel->IsShown());
  EXPECT_EQ(s.Open(), 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "no such dialogue"));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "\"empty\" has no lines"));
}

TEST(DialoguePanel, ATargetFarFromThePanelRaisesTheBubbleUnlessThatWouldHideIt) {
  DialogueScene s;
  DialogueInfo info{"pivot", {DialogueLine("看这里。")}};
  const float y = s.panel->transform()->position().y;
  struct Case {
    float targetY;
    float pivotY;
  } cases[] = {// Far from the panel: the bubble goes up, out of the target's way.
               {y - 600, -1},
               // Far, but where the raised bubble would lie over it: the bubble stays down.
               {y + 150, 0},
               {y + 4, 0},
               // Close to the panel, or no target: down.
               {y + 2, 0},
               {-1, 0}};
  for (const Case& c : cases) {
    s.panel->InitDialogue(&info, c.targetY, {});
    EXPECT_EQ(s.panel->panelUi->pivot().y, c.pivotY) << c.targetY - y;
  }
}

TEST(DialoguePanel, ShippedDialoguesAreFoundByKeyThroughTheStore) {
  DialogueScene s;
  const DialogueInfo* welcome = s.shell.store->GetDiagueInfo("Guide_Welcome");
  ASSERT_NE(welcome, nullptr);
  EXPECT_EQ(welcome, s.shell.store->staticGameData->GetDialogue("Guide_Welcome"));
  EXPECT_GE(welcome->dialogues.size(), 2u);
  EXPECT_EQ(s.shell.store->GetDiagueInfo("Guide_Nobody"), nullptr);
  // A home character opens its own dialogue.
  auto* who = eng::GameObject::Create("Rabbit")->AddComponent<Dialogue>();
  who->dialogueID = "Guide_Welcome";
  who->ShowDialogue();
  s.env.h().Advance(5);
  EXPECT_TRUE(s.panel->IsShown());
  EXPECT_EQ(s.Bubble(), welcome->dialogues.front().npcContent);
}

TEST(DialogueData, ReadsTheFirstOfARepeatedKeyAndRefusesMisshapenData) {
  std::string error;
  auto data = DialogueData::FromText(R"({"dialogueInfos": [
      {"dialogueId": "a", "dialogues": [{"npcName": "兔兔", "npcContent": "一", "playerAnswers": ["好"]}]},
      {"dialogueId": "a", "dialogues": [{"npcContent": "二"}]}]})",
                                     &error);
  ASSERT_NE(data, nullptr) << error;
  ASSERT_NE(data->Find("a"), nullptr);
  EXPECT_EQ(data->Find("a")->dialogues[0].npcContent, "一");
  EXPECT_EQ(data->Find("a")->dialogues[0].playerAnswers, std::vector<std::string>{"好"});
  EXPECT_EQ(data->Find("b"), nullptr);
  for (const char* bad : {"", "[", R"({"dialogueInfos": 3})",
                          R"({"dialogueInfos": [{"dialogues": [{"playerAnswers": [1]}]}]})",
                          R"({"dialogueInfos": [{"dialogueId": 5}]})"}) {
    error.clear();
    EXPECT_EQ(DialogueData::FromText(bad, &error), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(Typewriter, TypesCharactersNotBytesAndFinishesAnEmptyTextAtOnce) {
  eng::Harness h;
  auto* go = eng::GameObject::Create("Line");
  auto* text = go->AddComponent<eng::WorldText>();
  text->SetText("set in the scene");
  auto* t = go->AddComponent<Typewriter>();
  h.Step(1);
  EXPECT_EQ(t->words, "set in the scene");  // taken from the display
  EXPECT_EQ(text->text(), "");
  t->StartEffect("一二三四五六七八九十");
  h.Advance(1.05);
  EXPECT_EQ(text->text(), "一二三四五");
  EXPECT_TRUE(t->isActive);
  h.Advance(1.0);
  EXPECT_EQ(text->text(), "一二三四五六七八九十");
  EXPECT_FALSE(t->isActive);
  t->StartEffect("");
  EXPECT_FALSE(t->isActive);
  EXPECT_EQ(text->text(), "");
  // Faster than one character a frame is not asked for: 0.05 s is the quickest.
  t->charsPerSecond = 0.001f;
  t->StartEffect("abcdef");
  EXPECT_EQ(t->charsPerSecond, Typewriter::kFastest);
}

TEST(Soliloquize, PopsInSaysItsLineAndIsGoneAfterThreeSeconds) {
  eng::Harness h;
  auto* bubble = eng::GameObject::Create("Bubble");
  auto* line = eng::GameObject::Create("Line", bubble->transform())->AddComponent<eng::WorldText>();
  auto* talk = bubble->AddComponent<Soliloquize>();
  eng::Ref<eng::GameObject> alive(bubble);
  talk->Init("好饿呀……", nullptr);
  h.Advance(0.25);
  EXPECT_EQ(line->text(), "");
  h.Advance(0.35);
  EXPECT_EQ(line->text(), "好饿呀……");
  h.Advance(3);
  EXPECT_TRUE(alive);
  h.Advance(0.7);
  EXPECT_FALSE(alive);
}

}  // namespace

namespace {

TEST(RoleDialogueWindow, FollowsItsCharacterTypesItsLineAndGoesAfterFiveSeconds) {
  eng::Harness h;
  eng::InstallUi(h.app());
  auto* canvas = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
  canvas->AddComponent<eng::Canvas>();
  auto* bubble = eng::GameObject::CreateWith<eng::RectTransform>("Bubble", canvas->transform());
  eng::RectOf(bubble)->Place({0.5f, 0.5f}, {300, 120});
  auto* line = eng::GameObject::CreateWith<eng::RectTransform>("Line", bubble->transform());
  auto* text = line->AddComponent<eng::Text>();
  auto* window = bubble->AddComponent<RoleDialogueWindow>();
  auto* who = eng::GameObject::Create("Guest");
  window->target = who->transform();
  auto* camera = eng::GameObject::Create("Camera")->AddComponent<eng::Camera>();
  window->camera = camera;
  window->Show("今天的咖啡好香啊！");
  h.Advance(0.9);  // popped in, two characters typed
  EXPECT_FALSE(text->text().empty());
  EXPECT_NE(text->text(), "今天的咖啡好香啊！");  // still typing
  h.Advance(2.5);
  EXPECT_EQ(text->text(), "今天的咖啡好香啊！");
  // It stays over the character as the character walks.
  const eng::Vec2 before = eng::RectOf(bubble)->ScreenRect(nullptr).center();
  who->transform()->SetPosition({1, 0, 0});
  h.Step(2);
  const eng::Vec2 after = eng::RectOf(bubble)->ScreenRect(nullptr).center();
  const eng::Vec2 moved = eng::RectTransform::WorldToScreenPoint(camera, {1, 0, 0}) -
                          eng::RectTransform::WorldToScreenPoint(camera, {0, 0, 0});
  EXPECT_NEAR(after.x - before.x, moved.x, 1);
  EXPECT_GT(moved.x, 0);
  h.Advance(3);
  EXPECT_FALSE(bubble->activeSelf());
}

}  // namespace
