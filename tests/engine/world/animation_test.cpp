/*
 * Checks keyframe curves on their own, then a player that applies clips to an object's position,
 * scale, colour and sprite. The player tests add clips, start one by name, by default clip or by
 * cross-fade, and advance the harness clock to read poses at known times. Events, the finished
 * signal and the completion callback are recorded as they fire, so their order and number can be
 * compared. Poses read in mid-clip have a tolerance because time moves in frames, while end poses
 * are mostly compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/world/animation_player.h"
#include "world_fixtures.h"

using namespace eng;

namespace {

TEST(AnimationCurve, EndPointsHoldAndInterpolationsMeetEveryKey) {
  struct Case {
    CurveInterpolation interp;
    float atQuarter;  // between the keys (0, 0) and (1, 8)
  } cases[] = {
      {CurveInterpolation::Linear, 2.0f},
      {CurveInterpolation::Smooth, 8 * (3 * 0.0625f - 2 * 0.015625f)},  // smoothstep(0.25)
      {CurveInterpolation::Constant, 0.0f},
  };
  // Smooth at a quarter is 8 * (0.1875 - 0.03125) = 1.25, while Constant holds the left key's 0
  // until the next key is reached.
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.interp));
    AnimationCurve curve({{1, 8}, {0, 0}, {2, 2}}, c.interp);  // keys are sorted on construction
    // Outside the keys the curve holds its end values and does not extrapolate: 0 before the first
    // key and 2 after the last.
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(curve.Evaluate(1), 8);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 2);
    EXPECT_FLOAT_EQ(curve.Evaluate(5), 2);
    EXPECT_NEAR(curve.Evaluate(0.25f), c.atQuarter, 1e-4);
    // The peak key is a turning point: a smooth curve stays below it on both sides.
    for (float t = 0.05f; t < 2; t += 0.05f) EXPECT_LE(curve.Evaluate(t), 8.0001f) << t;
  }
}

// One-second clip that moves x from 0 to 10, stretches the object named "child" to double height
// and fades white to transparent red, with events at both ends and the middle.
std::shared_ptr<AnimationClip> FadeOutClip() {
  auto clip = std::make_shared<AnimationClip>("fade");
  clip->AddCurve(AnimatedProperty::PositionX, AnimationCurve::Linear(0, 0, 1, 10));
  clip->AddCurve(AnimatedProperty::ScaleY, AnimationCurve::Linear(0, 1, 1, 2), "child");
  clip->AddColorCurves({{0, Color::White()}, {1, Color{1, 0, 0, 0}}}, CurveInterpolation::Linear);
  for (auto [t, n] : {std::pair{0.0f, "start"}, {0.5f, "middle"}, {1.0f, "end"}})
    clip->AddEvent(t, n);
  return clip;
}

TEST(AnimationPlayer, NonLoopingClipStartsAndEndsOnItsKeysWithEventsOnce) {
  Harness h;
  auto sprite = eng::testing::SolidSprite(10, 10);
  GameObject* go = eng::testing::SpriteObject("bubble", sprite, {5, 5, 0});
  GameObject* child = GameObject::Create("child", go->transform());
  auto* player = go->AddComponent<AnimationPlayer>();
  player->AddClip(FadeOutClip());
  std::vector<std::string> log;
  player->events.Add([&](const AnimationEvent& e) { log.push_back(e.name); });
  player->finished.Add([&](const std::string& name) { log.push_back("finished " + name); });
  int completions = 0;

  ASSERT_TRUE(player->Play("fade", [&] { ++completions; }));
  auto* sr = go->GetComponent<SpriteRenderer>();
  // The object was placed at x = 5, so 0 shows that Play applies the first key without waiting for
  // a step.
  EXPECT_EQ(go->transform()->localPosition().x, 0);  // first pose at once
  EXPECT_EQ(sr->color(), Color::White());
  EXPECT_EQ(go->transform()->localPosition().y, 5);  // an unanimated channel stays put

  h.Advance(0.5);
  EXPECT_NEAR(go->transform()->localPosition().x, 5, 0.2);
  EXPECT_NEAR(child->transform()->localScale().y, 1.5f, 0.02);
  EXPECT_NEAR(sr->color().a, 0.5f, 0.02);
  EXPECT_NEAR(player->normalizedTime(), 0.5f, 0.02);
  EXPECT_TRUE(player->IsPlaying("fade"));

  // The total is now 1.5 s for a one-second clip, so the last update overshoots the end and must
  // be held to it.
  h.Advance(1.0);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_EQ(go->transform()->localPosition().x, 10);  // exactly the last key
  EXPECT_EQ(sr->color(), (Color{1, 0, 0, 0}));
  EXPECT_EQ(player->normalizedTime(), 1);
  EXPECT_EQ(completions, 1);
  // The events at 0 and 1 sit right on the clip's ends and must fire once each, the last of them
  // before the finished signal.
  EXPECT_EQ(log, (std::vector<std::string>{"start", "middle", "end", "finished fade"}));

  h.Advance(0.5);  // nothing more happens once it has stopped
  EXPECT_EQ(log.size(), 4u);
  EXPECT_FALSE(player->Play("missing"));
}

TEST(AnimationPlayer, LoopingFramesWrapAndFireTheirEventsEveryPass) {
  Harness h;
  std::vector<std::shared_ptr<Sprite>> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(eng::testing::SolidSprite(4, 4));
  auto clip = std::make_shared<AnimationClip>("walk");
  clip->loop = true;
  clip->AddSpriteFrames(frames, 4);  // 0.25 s each: a 0.75 s loop
  clip->AddEvent(0.3f, "step");
  EXPECT_FLOAT_EQ(clip->length(), 0.75f);

  GameObject* go = eng::testing::SpriteObject("cat", nullptr, {0, 0, 0});
  auto* player = go->AddComponent<AnimationPlayer>();
  player->AddClip(clip);
  player->defaultClip = "walk";
  int steps = 0;
  player->events.Add([&](const AnimationEvent&) { ++steps; });
  // The player was added before it had a default clip, so the object is switched off and on to
  // enable it again.
  go->SetActive(false);
  go->SetActive(true);  // enabling plays the default clip
  auto* sr = go->GetComponent<SpriteRenderer>();
  EXPECT_EQ(sr->sprite(), frames[0]);
  // 0.4 / 0.25 = 1.6, so the second frame shows; 0.3 s later it is 2.8 and the third.
  h.Advance(0.4);
  EXPECT_EQ(sr->sprite(), frames[1]);
  h.Advance(0.3);
  EXPECT_EQ(sr->sprite(), frames[2]);
  h.Advance(0.2);  // 0.9 s: second pass, first frame
  EXPECT_EQ(sr->sprite(), frames[0]);
  // Normalized time keeps counting passes, 0.9 / 0.75 = 1.2, while time() wraps to 0.9 - 0.75 =
  // 0.15.
  EXPECT_NEAR(player->normalizedTime(), 1.2f, 0.03);
  EXPECT_NEAR(player->time(), 0.15f, 0.02);
  h.Advance(1.5);  // 2.4 s in all: passes at 0.3, 1.05, 1.8
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(player->IsPlaying());

  player->SetSpeed(2);
  // At double speed 0.75 s covers 1.5 s of clip, from 2.4 to 3.9, passing the events at 2.55 and
  // 3.3.
  h.Advance(0.75);  // two more passes
  EXPECT_EQ(steps, 5);
}

TEST(AnimationPlayer, AListenerMayStartAnotherClipAndCrossFadeBlendsFromThePresentPose) {
  Harness h;
  // This object has no sprite renderer and no child, so the fade clip's colour and scale curves
  // find no target here; the position curve and events must still work.
  GameObject* go = GameObject::Create("npc");
  auto* player = go->AddComponent<AnimationPlayer>();
  player->AddClip(FadeOutClip());
  auto hop = std::make_shared<AnimationClip>("hop");
  // Both keys are -10, so x shows which clip is in control whatever its time.
  hop->AddCurve(AnimatedProperty::PositionX, AnimationCurve::Linear(0, -10, 1, -10));
  player->AddClip(hop);

  std::vector<std::string> log;
  player->events.Add([&](const AnimationEvent& e) {
    log.push_back(e.name);
    // Play is called from inside the player's own event dispatch, so replacing the clip there must
    // not upset the update in progress.
    if (e.name == "middle") player->Play("hop");
  });
  player->Play("fade");
  h.Advance(1.5);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "middle"}));  // "end" belonged to the old clip
  EXPECT_EQ(go->transform()->localPosition().x, -10);

  go->transform()->SetLocalPosition({20, 0, 0});
  player->CrossFade("hop", 0.5f);
  // The blend starts with no weight on the new clip, so the pose set by hand is still in place.
  EXPECT_EQ(go->transform()->localPosition().x, 20);
  h.Advance(0.25);
  // (20 - 10) / 2 = 5. x falls 60 units a second, so 0.7 allows for a little over 0.01 s of frame
  // error.
  EXPECT_NEAR(go->transform()->localPosition().x, 5, 0.7);  // half way from 20 to -10
  h.Advance(0.5);
  EXPECT_EQ(go->transform()->localPosition().x, -10);
}

}  // namespace
