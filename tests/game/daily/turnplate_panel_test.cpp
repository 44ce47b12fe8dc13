// The lucky wheel panel in the real main scene: the day's free spin, advert spins, the slot the
// highlight stops on is the one paid (read back from the save file), from every start slot, a
// quit in the middle of a spin, and a table of chances the wheel must not spin with.
#include "game/daily/turnplate_panel.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/data/item_data.h"
#include "tests/game/daily/daily_fixture.h"

namespace {

using daily_test::Gained;
using daily_test::Held;
using daily_test::Saved;
using game_test::At;
using game_test::GameTestEnv;
using shell_test::Shell;

TurnplatePanel* ReadyWheel(Shell& s) {
  TurnplatePanel* wheel = s.panels ? s.panels->turnplate_panel.get() : nullptr;
  if (wheel) s.env.h().StepUntil([&] { return wheel->ready(); }, 120);
  return wheel;
}

// The one slot the player sees in the highlight colour (-1 when none or several).
int Highlighted(const TurnplatePanel& wheel) {
  int found = -1;
  for (size_t i = 0; i < wheel.awardItems.size(); ++i) {
    const eng::Color c = wheel.awardItems[i]->color();
    if (c.r == wheel.color.r && c.g == wheel.color.g && c.b == wheel.color.b) {
      if (found >= 0) return -1;
      found = static_cast<int>(i);
    }
  }
  return found;
}

// What the entry pays, by kind.
std::map<ItemType, int> Pays(const TurnplatePanel& wheel, int entry) {
  std::map<ItemType, int> out;
  for (const RewardItemData& line :
       wheel.probabilityReward.at(static_cast<size_t>(entry)).reawardItemDatas)
    out[line.reaward->itemType] += line.quantity;
  return out;
}

void RunOut(Shell& s, TurnplatePanel* wheel) {
  ASSERT_TRUE(s.env.h().StepUntil([&] { return !wheel->isStartTurnplate; }, 3000));
}

TEST(TurnplatePanel, TheDaysFreeSpinPaysTheSlotTheHighlightStopsOnAndComesBackNoMore) {
  GameTestEnv env;
  Shell s(env);
  TurnplatePanel* wheel = ReadyWheel(s);
  ASSERT_TRUE(wheel && wheel->ready());
  daily_test::PressFoldOutButton(s, s.top->turnplate_button.get());
  ASSERT_TRUE(wheel->IsShown());
  EXPECT_TRUE(wheel->turnplate_button->interactable());
  EXPECT_EQ(Saved(env)["turnplate"], 1);
  // The odds, as published in the panel.
  const std::string odds = wheel->oddsText->text();
  EXPECT_EQ(odds.substr(0, odds.find('\n')), "星星x5  25%");
  EXPECT_EQ(std::count(odds.begin(), odds.end(), '\n'), 7);

  const auto before = Held(env);
  s.Tap(wheel->turnplate_button.get());
  ASSERT_TRUE(wheel->isStartTurnplate);
  // More presses in the same spin (free or advert) start nothing.
  wheel->FreeTurnplate();
  wheel->GetTurnplateAd();
  s.Tap(wheel->AD_button.get());
  const nlohmann::json during = Saved(env);
  EXPECT_EQ(during["turnplate"], 0);
  const int drawn = during["turnplateSpin"];
  EXPECT_EQ(Saved(env, "dailyRefreshData")["freeTurnplate"], true);
  EXPECT_TRUE(Gained(before, Held(env)).empty()) << "paid before the highlight stopped";

  RunOut(s, wheel);
  const int stop = Highlighted(*wheel);
  EXPECT_EQ(stop, drawn);
  EXPECT_EQ(Gained(before, Held(env)), Pays(*wheel, stop));
  EXPECT_EQ(Saved(env)["turnplateSpin"], -1);
  EXPECT_FALSE(wheel->turnplate_button->interactable());
  EXPECT_TRUE(wheel->AD_button->interactable());

  // Closed and opened again the same day: no second free spin.
  wheel->Close();
  env.h().Advance(0.6);
  daily_test::PressFoldOutButton(s, s.top->turnplate_button.get());
  EXPECT_FALSE(wheel->turnplate_button->interactable());
  EXPECT_EQ(Saved(env)["turnplate"], 0);
}

TEST(TurnplatePanel, FromEveryStartSlotTheAdvertSpinStopsOnAndPaysTheDrawnEntry) {
  GameTestEnv env;
  Shell s(env);  // no SDK object: every advert completes at once
  TurnplatePanel* wheel = ReadyWheel(s);
  ASSERT_TRUE(wheel && wheel->ready());
  daily_test::PressFoldOutButton(s, s.top->turnplate_button.get());
  wheel->SeedRandom(5);
  for (int start = 0; start < static_cast<int>(wheel->awardItems.size()); ++start) {
    SCOPED_TRACE(start);
    wheel->wheel.currentAward = start;
    const auto before = Held(env);
    s.Tap(wheel->AD_button.get());
    ASSERT_TRUE(wheel->isStartTurnplate);
    const int drawn = Saved(env)["turnplateSpin"];
    RunOut(s, wheel);
    EXPECT_EQ(Highlighted(*wheel), drawn);
    EXPECT_EQ(Gained(before, Held(env)), Pays(*wheel, drawn));
  }
  // Advert spins are not counted against the day's spin.
  EXPECT_EQ(Saved(env)["turnplate"], 1);
}

// The files as they are on disk now: what a killed process leaves behind.
std::map<std::string, std::string> Snapshot(const GameTestEnv& env) {
  std::map<std::string, std::string> files;
  for (const char* name : {"mossgateData", "dailyRefreshData", "preferences.json"}) {
    std::ifstream in(env.File(name), std::ios::binary);
    files[name].assign(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(TurnplatePanel, ASpinCutShortByAKillIsPaidOnceAtTheNextStart) {
  GameTestEnv env;
  std::map<ItemType, int> before, owed;
  std::map<std::string, std::string> atKill;
  int drawn = -1;
  {
    Shell s(env);
    TurnplatePanel* wheel = ReadyWheel(s);
    ASSERT_TRUE(wheel && wheel->ready());
    daily_test::PressFoldOutButton(s, s.top->turnplate_button.get());
    before = Held(env);
    s.Tap(wheel->turnplate_button.get());
    env.h().Advance(0.5);
    ASSERT_TRUE(wheel->isStartTurnplate);
    drawn = Saved(env)["turnplateSpin"];
    owed = Pays(*wheel, drawn);
    atKill = Snapshot(env);
  }
  // Nothing the closing game wrote counts: the next start finds the files as the kill left them.
  env.harness.reset();
  for (const auto& [name, bytes] : atKill) std::ofstream(env.File(name), std::ios::binary) << bytes;
  env.Restart(At(2026, 1, 5, 10, 1));
  {
    Shell s(env);
    TurnplatePanel* wheel = ReadyWheel(s);
    ASSERT_TRUE(wheel);
    env.h().Advance(0.5);
    EXPECT_EQ(Gained(before, Held(env)), owed);
    EXPECT_EQ(Saved(env)["turnplateSpin"], -1);
    EXPECT_EQ(Saved(env)["turnplate"], 0);  // the free spin was used by the cut spin
    EXPECT_EQ(Highlighted(*wheel), drawn);  // the highlight stands on the slot it paid
  }
  env.Restart(At(2026, 1, 5, 10, 2));
  Shell s(env);
  ReadyWheel(s);
  env.h().Advance(0.5);
  EXPECT_EQ(Gained(before, Held(env)), owed);
}

TEST(TurnplatePanel, AWheelWhoseChancesAreNotAWholeTableDoesNotSpin) {
  GameTestEnv env;
  Shell s(env);
  TurnplatePanel* wheel = ReadyWheel(s);
  ASSERT_TRUE(wheel);
  std::vector<TurnplateData> sectors(wheel->awardItems.size());
  for (auto& sector : sectors) sector.pre = 0.1f;  // 0.8 in all
  eng::LogCapture log;
  wheel->SetEntries(sectors);
  EXPECT_FALSE(wheel->ready());
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "the wheel cannot spin"));
  daily_test::PressFoldOutButton(s, s.top->turnplate_button.get());
  EXPECT_FALSE(wheel->turnplate_button->interactable());
  EXPECT_FALSE(wheel->AD_button->interactable());
  wheel->FreeTurnplate();
  wheel->GetTurnplateAd();
  EXPECT_FALSE(wheel->isStartTurnplate);
  EXPECT_EQ(Saved(env)["turnplate"], 1);
  EXPECT_EQ(Saved(env)["turnplateSpin"], -1);
}

}  // namespace
