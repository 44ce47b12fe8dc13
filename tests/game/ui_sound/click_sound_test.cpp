// The home screen's buttons sound a click when the player taps them: heard through the audio
// system (no device), with short clips of our own in place of the content's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "game/levels/find/find_list_enter_manager.h"
#include "game/ui/sound_component.h"
#include "tests/game/ui/shell_fixture.h"
#include "tests/game/ui_sound/silent_clips.h"

namespace {

class ClickSounds : public ::testing::Test {
 protected:
  void SetUp() override {
    audio = env.app().AddSystem(
        std::make_unique<eng::AudioSystem>(eng::AudioOptions{.openDevice = false}));
    shell = std::make_unique<shell_test::Shell>(env);
    SoundController* sound = SoundController::Instance.get();
    ASSERT_TRUE(sound);
    sound_test::UseSilentClips(*sound, *audio, 0.1f, 0.1f, {"Home", "Find", "Imagine", "Puzzle"});
  }
  // What the player hears from a tap at the centre of `target` on screen.
  std::vector<std::string> TapAndListen(eng::Component* target) {
    const size_t before = audio->effectLog().size();
    eng::Vec2 at = eng::RectOf(target)->ScreenRect(nullptr).center();
    eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Began, at);
    env.h().Step(2);
    eng::Input::Get()->PushScriptPointer(0, eng::TouchPhase::Ended, at);
    env.h().Step(2);
    const auto& log = audio->effectLog();
    return {log.begin() + static_cast<long>(std::min(before, log.size())), log.end()};
  }
  game_test::GameTestEnv env;
  eng::AudioSystem* audio = nullptr;
  std::unique_ptr<shell_test::Shell> shell;
};

const std::vector<std::string> kClick = {"fx0"};  // UIClick

TEST_F(ClickSounds, EveryButtonAndSwitchOfTheHomeCarriesTheClick) {
  std::vector<std::string> silent;
  for (eng::GameObject* root : shell->panels->gameObject()->scene()->GetRootGameObjects()) {
    for (auto* b : root->GetComponentsInChildren<eng::Button>(true))
      if (!b->GetComponent<SoundComponent>()) silent.push_back(b->gameObject()->name());
    for (auto* t : root->GetComponentsInChildren<eng::Toggle>(true))
      if (!t->GetComponent<SoundComponent>()) silent.push_back(t->gameObject()->name());
  }
  EXPECT_TRUE(silent.empty()) << silent.size() << " silent, the first " << silent.front();
}

TEST_F(ClickSounds, TappingThroughTheHomeClicksOncePerTap) {
  TopCanvasManager* top = shell->top;
  EXPECT_EQ(TapAndListen(top->mainPlay_button.get()), kClick);  // opens the level list
  FindListEnterManager* list = FindListEnterManager::Instance.get();
  ASSERT_TRUE(list && list->shown());
  EXPECT_EQ(TapAndListen(list->closeButton.get()), kClick);
  env.h().Advance(1);
  EXPECT_EQ(TapAndListen(top->seting_button.get()), kClick);  // the settings
  env.h().Advance(1);
  ASSERT_TRUE(shell->settings->IsShown());
  eng::Toggle* effects = shell->settings->soundEffect_Toggle.get();
  ASSERT_TRUE(effects && effects->isOn());
  EXPECT_TRUE(TapAndListen(effects).empty());  // switched off: silent, and effects are off
  EXPECT_EQ(TapAndListen(effects), kClick);    // back on: the click says so
}

TEST_F(ClickSounds, TheDownloadPromptPressedTwiceStartsTheHomeMusicOnce) {
  MainManager::Instance->CloseMain();
  shell->panels->LoadSceneAdditive("findscene");
  env.h().Advance(2);
  shell->prompt->ShowIAACommon(ItemType::None, std::nullopt, {});
  env.h().Advance(0.6);
  ASSERT_TRUE(shell->prompt->okButton->Press());
  env.h().Advance(2);
  ASSERT_TRUE(audio->music().playing);
  EXPECT_EQ(audio->music().clip->name(), "Home");
  const double started = audio->music().startedAt;
  ASSERT_TRUE(shell->prompt->okButton->Press());  // the prompt is still there
  env.h().Advance(2);
  EXPECT_EQ(audio->music().startedAt, started);  // not started over
}

}  // namespace
