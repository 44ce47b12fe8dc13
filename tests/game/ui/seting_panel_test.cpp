// The settings panel: its switches mirror the sound controller and change it.
#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"
#include "engine/ui/toggle.h"
#include "tests/game/ui/shell_fixture.h"

namespace {

using game_test::GameTestEnv;
using shell_test::Shell;

// Drives the settings panel through a full Shell and checks both directions. Opening it copies the
// SoundController state into the toggles and writes nothing back, while moving a toggle changes
// the controller flag and the stored 0 or 1. OpenPanelNum must follow along, 1 while the panel is
// open and 0 once it has closed.
TEST(SetingPanel, OpensWithTheSwitchesAsTheyAreAndLeavesThemSo) {
  GameTestEnv env;
  Shell s(env);
  ASSERT_TRUE(s.settings && SoundController::Instance);
  SoundController::Instance->MusicSwich(false);
  ASSERT_TRUE(s.top->seting_button->Press());
  EXPECT_TRUE(s.settings->IsShown());
  EXPECT_FALSE(s.settings->music_Toggle->isOn());
  EXPECT_TRUE(s.settings->soundEffect_Toggle->isOn());
  EXPECT_FALSE(SoundController::Instance->IsMusic);
  // The fallback 1 differs from the expected 0, so a key that was never written fails here instead
  // of passing by default.
  EXPECT_EQ(env.prefs().GetInt("Music_on", 1), 0);
  EXPECT_EQ(s.panels->OpenPanelNum, 1);
}

TEST(SetingPanel, TheSwitchesSetTheSoundControllerAndTheCloseButtonClosesIt) {
  GameTestEnv env;
  Shell s(env);
  s.settings->Open();
  env.h().Advance(0.6);
  ASSERT_TRUE(s.settings->soundEffect_Toggle->isOn());
  s.settings->soundEffect_Toggle->SetIsOn(false);
  EXPECT_FALSE(SoundController::Instance->IsSoundEffect);
  EXPECT_EQ(env.prefs().GetInt("Sound_on", 1), 0);
  s.settings->music_Toggle->SetIsOn(false);
  s.settings->music_Toggle->SetIsOn(true);
  EXPECT_TRUE(SoundController::Instance->IsMusic);
  EXPECT_EQ(env.prefs().GetInt("Music_on", 0), 1);
  ASSERT_TRUE(s.settings->backButton->Press());
  env.h().Advance(0.6);
  EXPECT_FALSE(s.settings->IsShown());
  EXPECT_EQ(s.panels->OpenPanelNum, 0);
}

}  // namespace
