// The rabbit host in a bare room: it stays where the scene put it until sent to the cash desk,
// then keeps the desk — a bubble every ten seconds, and at each check (every `detectionTime`
// seconds) a livelier five-second turn about three times in ten. Seen through its state, its
// position, its animation and its bubble, sampled frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/testing/harness.h"
#include "engine/world/animation_player.h"
#include "engine/world/speech_bubble.h"
#include "game/npc/npc_anim_controller.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/npc_manager.h"
#include "game/npc/npc_scene_setup.h"
#include "game/npc/rabbit_controller.h"
#include "tests/game/npc/bare_room.h"

namespace {

struct RabbitWatch {
  std::vector<double> bubbles;        // when a bubble appeared (game seconds)
  std::vector<double> standbySpells;  // how long each Standby lasted until a lively turn
  std::vector<double> livelyTurns;    // how long each "standby" turn lasted
  double standingBy = 0;              // seconds spent in Standby
};

class RabbitHost : public ::testing::Test {
 protected:
  void Build(float detectionTime) {
    npc_test::ScanBareRoom();
    nlohmann::ordered_json settings = nlohmann::ordered_json::parse(R"({"npcs": {
        "bornPoints": [{"x": 0, "y": -9}],
        "rabbit": {"itemName": "兔兔", "saveId": "Rabbit_Host", "position": {"x": 2, "y": -6},
                   "cashTable": {"x": -3, "y": -3}}}})");
    settings["npcs"]["rabbit"]["detectionTime"] = detectionTime;
    npcs = npc_scene_setup::Build(settings);
    h.Step();
    if (npcs->rabbit) rabbit = npcs->rabbit->gameObject()->GetComponent<RabbitController>();
  }

  // Steps `seconds` of game time a frame at a time, noting bubbles and state spells.
  RabbitWatch Watch(double seconds) {
    RabbitWatch w;
    eng::SpeechBubble* bubble = rabbit->npcItem->pop.get();
    eng::AnimationPlayer* body = rabbit->npcAnimController->animator.get();
    bool shown = bubble->shown();
    RabbitStates last = rabbit->state();
    double since = 0, now = 0;
    const double frame = 1.0 / 60;
    while (now < seconds) {
      h.Advance(frame);
      now += frame;
      if (bubble->shown() && !shown) w.bubbles.push_back(now);
      shown = bubble->shown();
      const RabbitStates state = rabbit->state();
      if (state == RabbitStates::NextStandby && last != RabbitStates::NextStandby) {
        EXPECT_TRUE(body->IsPlaying("standby"));
      }
      if (last == RabbitStates::Standby) w.standingBy += frame;
      // A check that draws the calm turn is back in Standby within the same frame: only the
      // lively turns end a spell the eye can see.
      if (state != last) {
        if (last == RabbitStates::Standby) w.standbySpells.push_back(now - since);
        if (last == RabbitStates::NextStandby) w.livelyTurns.push_back(now - since);
        since = now;
      }
      last = state;
    }
    return w;
  }

  eng::Harness h;
  NPCManager* npcs = nullptr;
  RabbitController* rabbit = nullptr;
};

TEST_F(RabbitHost, StaysPutUntilSentThenWalksToTheDeskAndBubblesEveryTenSeconds) {
  Build(15);
  ASSERT_TRUE(rabbit);
  EXPECT_EQ(rabbit->npcItem->npcItem->itemName, "兔兔");
  h.Advance(5);
  EXPECT_EQ(rabbit->state(), RabbitStates::Idle);
  EXPECT_NEAR(rabbit->transform()->position().x, 2, 1e-4);

  rabbit->WalkToCashtable();
  EXPECT_TRUE(rabbit->npcAnimController->animator->IsPlaying("walk"));
  ASSERT_TRUE(h.StepUntil([&] { return rabbit->state() == RabbitStates::Standby; }, 1200));
  EXPECT_NEAR(rabbit->transform()->position().x, -3, 0.05f);
  EXPECT_NEAR(rabbit->transform()->position().y, -3, 0.05f);
  EXPECT_TRUE(rabbit->npcAnimController->animator->IsPlaying("baseStandby"));

  const RabbitWatch w = Watch(61);
  // The bubble's ten seconds count while walking and standing by, not during a lively turn: the
  // gaps are ten seconds, or fifteen across a turn.
  ASSERT_GE(w.bubbles.size(), 4u);
  for (size_t i = 1; i < w.bubbles.size(); ++i) {
    const double gap = w.bubbles[i] - w.bubbles[i - 1];
    EXPECT_GE(gap, 9.98);
    EXPECT_LE(gap, 15.05);
  }
  // A spell lasts whole checks of fifteen seconds.
  for (double spell : w.standbySpells) EXPECT_NEAR(std::fmod(spell + 1, 15), 1, 0.05) << spell;
}

TEST_F(RabbitHost, EachCheckGivesAFiveSecondLivelyTurnAboutThreeTimesInTen) {
  eng::Random::InitState(11);
  Build(1);  // a check every second, so many checks fit in a short run
  ASSERT_TRUE(rabbit);
  rabbit->WalkToCashtable();
  ASSERT_TRUE(h.StepUntil([&] { return rabbit->state() == RabbitStates::Standby; }, 1200));
  const RabbitWatch w = Watch(400);
  for (double turn : w.livelyTurns) EXPECT_NEAR(turn, 5, 0.05);
  // One check per second of standing by; the lively ones are the turns seen.
  const double checks = std::round(w.standingBy);
  ASSERT_GE(checks, 100);
  const double share = w.livelyTurns.size() / checks;
  EXPECT_NEAR(share, 0.3, 0.08) << w.livelyTurns.size() << " lively turns in " << checks;
}

}  // namespace
