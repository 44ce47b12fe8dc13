// The two sound channels, the player's switches in the preference store and the mixer volumes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/preference_store.h"
#include "engine/prefab/prefabs.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "game/base/game_platform.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/sound_component.h"
#include "game/ui/sound_controller.h"
#include "tests/game/ui_sound/silent_clips.h"

namespace {

// Checks the sound controller against an audio system that opens no device, reading what would be
// heard from the mixer, the music state and the effect log. The fixture starts the platform on a
// data folder of its own, and each test then calls MakeController, whose frame makes the
// controller read the stored switches. Its silent clips carry known names, and those names tell
// the tests which track or effect was played. The last tests reach the controller through buttons,
// toggles and prefabs.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run side by side apart. Tests within one process
    // share the path, so it is emptied before each of them; otherwise the first-start test could
    // find switches stored by another.
    folder =
        std::filesystem::temp_directory_path() / ("mossgate-sound-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    audio = h.app().AddSystem(
        std::make_unique<eng::AudioSystem>(eng::AudioOptions{.openDevice = false}));
    Start();
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  void Start() {
    std::string flag = "--data-dir=" + folder.string();
    // argv borrows the characters of flag, so the string has to outlive the call below.
    const char* argv[] = {"mossgate", flag.c_str()};
    std::string error;
    // ASSERT_TRUE leaves only this function, which must return void for it. When the failure
    // happens during SetUp, the test body does not run.
    ASSERT_TRUE(StartGamePlatform(h.app(), 2, argv, &error)) << error;
  }

  SoundController* MakeController() {
    SoundController* c = BuildSoundController();
    // The clips are swapped before the first frame. Music lasts 2 s and effects 0.5 s.
    sound_test::UseSilentClips(*c, *audio, 2, 0.5f);
    h.Step();  // Start reads the switches
    return c;
  }

  float Mixer(const char* parameter) {
    // No test expects 1234, so a parameter the mixer does not know fails the caller's comparison
    // too.
    float db = 1234;
    EXPECT_TRUE(audio->mixer().GetFloat(parameter, db));
    return db;
  }

  eng::Harness h;
  // The app took ownership through the unique_ptr, so this plain pointer is valid only as long as
  // h.
  eng::AudioSystem* audio = nullptr;
  std::filesystem::path folder;
};

TEST_F(SoundTest, FirstStartTurnsBothOnAndWritesBothKeys) {
  SoundController* sound = MakeController();
  EXPECT_EQ(SoundController::Instance.get(), sound);
  EXPECT_TRUE(sound->IsMusic);
  EXPECT_TRUE(sound->IsSoundEffect);
  // The fallback -1 is neither of the stored values, so an unwritten key cannot pass.
  EXPECT_EQ(GamePrefs().GetInt("Music_on", -1), 1);
  EXPECT_EQ(GamePrefs().GetInt("Sound_on", -1), 1);
  EXPECT_FALSE(GamePrefs().dirty());  // written at once, not at the end of the frame
  EXPECT_EQ(Mixer("MusicVolume"), 0.0f);
  EXPECT_EQ(Mixer("SfxVolume"), 0.0f);
}

TEST_F(SoundTest, SwitchesAreStoredAndAppliedToTheMixer) {
  struct Case {
    bool music, effects;
  } cases[] = {{false, true}, {true, false}, {false, false}, {true, true}};
  SoundController* sound = MakeController();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.music << c.effects);
    sound->MusicSwich(c.music);
    sound->SoundEffectSwich(c.effects);
    EXPECT_EQ(GamePrefs().GetInt("Music_on", -1), c.music ? 1 : 0);
    EXPECT_EQ(GamePrefs().GetInt("Sound_on", -1), c.effects ? 1 : 0);
    EXPECT_FALSE(GamePrefs().dirty());
    // 0 dB leaves the level unchanged, and -80 dB is a factor of 10^(-80/20) = 0.0001, in effect
    // silence.
    EXPECT_EQ(Mixer("MusicVolume"), c.music ? 0.0f : -80.0f);
    EXPECT_EQ(Mixer("SfxVolume"), c.effects ? 0.0f : -80.0f);
    // Another start (a new scene or a new run) reads the same switches back.
    SoundController::Instance.Reset();
    // From here until MakeController returns, sound points to a controller being destroyed and
    // must not be used.
    eng::GameObject::Destroy(sound->gameObject());
    h.Step();
    sound = MakeController();
    EXPECT_EQ(sound->IsMusic, c.music);
    EXPECT_EQ(sound->IsSoundEffect, c.effects);
    EXPECT_EQ(Mixer("MusicVolume"), c.music ? 0.0f : -80.0f);
  }
}

TEST_F(SoundTest, MusicSwitchedOffKeepsPlayingSilentlyAndComesBackWhereItIs) {
  SoundController* sound = MakeController();
  sound->MusicSwich(false);                                // switched off during a level
  sound->PlayMusic(BackgroundMusic::MainBackgroundMusic);  // home mode starts the home track
  ASSERT_TRUE(audio->music().playing);
  EXPECT_EQ(audio->music().clip->name(), "Main");
  EXPECT_EQ(audio->musicLoudness(), 0.0f);
  double started = audio->music().startedAt;
  // Time has to pass here, since a restart at the same moment would get the same start time and go
  // unnoticed.
  h.Advance(1);
  sound->MusicSwich(true);
  EXPECT_GT(audio->musicLoudness(), 0.0f);
  EXPECT_EQ(audio->music().startedAt, started);  // not restarted

  sound->PauseMusic();  // an advert starts
  EXPECT_TRUE(audio->music().paused);
  EXPECT_EQ(audio->musicLoudness(), 0.0f);
  sound->ContinueMusic();
  EXPECT_FALSE(audio->music().paused);
  EXPECT_EQ(audio->music().clip->name(), "Main");
  sound->PlayMusic(BackgroundMusic::GameBackgroundMusic3);
  // Puzzle is the last of the four names given to the clips, at index 3.
  EXPECT_EQ(audio->music().clip->name(), "Puzzle");
  sound->CloseMusic();  // level mode
  EXPECT_FALSE(audio->music().playing);
}

TEST_F(SoundTest, EffectsOffPlayNothingAndLeaveTheSourceAlone) {
  SoundController* sound = MakeController();
  sound->PlaySoundEffect(SoundEffect::LevelWin);
  sound->PlaySoundEffect(SoundEffect::GetReward);  // cuts off the first
  // One voice but two log entries: the second effect replaces the first, while the log keeps both.
  EXPECT_EQ(audio->voices().size(), 1u);
  EXPECT_EQ(audio->voices()[0].clip->name(), "fx5");
  EXPECT_EQ(audio->effectLog().size(), 2u);

  sound->SoundEffectSwich(false);
  auto clipBefore = sound->SoundEffect->clip;
  sound->PlaySoundEffect(SoundEffect::FindFailed);
  EXPECT_EQ(audio->effectLog().size(), 2u);
  // The unchanged clip shows that the switch stops the call before the source is given a new one.
  EXPECT_EQ(sound->SoundEffect->clip, clipBefore);
}

TEST_F(SoundTest, SoundComponentPlaysOnClickAndOnlyWhenAToggleTurnsOn) {
  MakeController();
  auto* buttonObject = eng::GameObject::Create("Button");
  auto* button = buttonObject->AddComponent<eng::Button>();
  buttonObject->AddComponent<SoundComponent>()->soundKind = SoundEffect::UIClick;
  auto* toggleObject = eng::GameObject::Create("Toggle");
  auto* toggle = toggleObject->AddComponent<eng::Toggle>();
  toggleObject->AddComponent<SoundComponent>()->soundKind = SoundEffect::Turntable;
  h.Step();

  button->Press();
  ASSERT_EQ(audio->effectLog().size(), 1u);
  EXPECT_EQ(audio->effectLog().back(), "fx0");
  toggle->SetIsOn(true);
  ASSERT_EQ(audio->effectLog().size(), 2u);
  EXPECT_EQ(audio->effectLog().back(), "fx8");
  toggle->SetIsOn(false);
  // Still 2: only the change to on makes a sound.
  EXPECT_EQ(audio->effectLog().size(), 2u);
}

TEST_F(SoundTest, EveryPrefabButtonClicksUnlessThePrefabSaysOtherwise) {
  MakeController();
  eng::Prefabs* prefabs = game_prefabs::Install(h.app());
  ASSERT_EQ(game_prefabs::Install(h.app()), prefabs);  // one prefab system per app
  // The children cover no setting, sound switched off, a sound named on the button, and a separate
  // SoundComponent listed after or before its button. The last two show that the order of the
  // components does not matter.
  prefabs->Define("Test/Buttons", eng::PrefabJson::parse(R"({"children": [
      {"name": "Plain", "components": [{"type": "Button"}]},
      {"name": "Silent", "components": [{"type": "Button", "sound": false}]},
      {"name": "Wheel", "components": [{"type": "AnimationButton", "sound": "Turntable"}]},
      {"name": "Explicit", "components": [{"type": "Button"},
                                          {"type": "SoundComponent", "soundKind": "GetReward"}]},
      {"name": "ListedFirst", "components": [{"type": "SoundComponent", "soundKind": "Prop"},
                                             {"type": "Button"}]}
    ]})"));
  eng::PrefabErrors errors;
  eng::GameObject* root = prefabs->Instantiate("Test/Buttons", nullptr, &errors);
  ASSERT_NE(root, nullptr) << eng::Describe(errors);
  h.Step();
  auto press = [&](const char* name) {
    root->transform()->Find(name)->gameObject()->GetComponent<eng::Button>()->Press();
  };
  press("Plain");
  press("Silent");
  press("Wheel");
  press("Explicit");
  press("ListedFirst");
  // UIClick, nothing, the wheel's sound, and the explicit choices, each played once.
  EXPECT_EQ(std::vector<std::string>(audio->effectLog().begin(), audio->effectLog().end()),
            (std::vector<std::string>{"fx0", "fx8", "fx5", "fx9"}));

  prefabs->Define("Test/Bad", eng::PrefabJson::parse(
                                  R"({"components": [{"type": "Button", "sound": "Boom"}]})"));
  // An unknown sound name fails the whole prefab, so no object comes back. The error names the
  // place in the JSON: the sound field of the first component.
  EXPECT_EQ(prefabs->Instantiate("Test/Bad", nullptr, &errors), nullptr);
  EXPECT_EQ(errors.back().path, "/components/0/sound");
}

}  // namespace
