// The small helpers routines and callbacks lean on: awaiting tweens, weak binding, enum names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/core/weak_bind.h"
#include "engine/testing/harness.h"

using namespace eng;

namespace {

// Records what routines and callbacks did to it, as text in log and as a running sum in clicks.
struct Host : Component {
  std::vector<std::string> log;
  int clicks = 0;
  void Click() { ++clicks; }
  void Add(int n) { clicks += n; }
};

// Each co_await suspends the routine until its tween has ended, so the scale and position logged
// afterwards are final values. Both pointers are raw and must stay alive while the routine runs.
Routine PopFlyLand(Host* host, Transform* icon) {
  host->log.push_back("pop");
  co_await Tweens::Scale(icon, 2.0f, 0.2f);
  host->log.push_back("fly at scale " + std::to_string(int(icon->localScale().x)));
  co_await Tweens::LocalMove(icon, {100, 0, 0}, 0.5f).SetEase(Ease::Linear);
  host->log.push_back("land at " + std::to_string(int(icon->localPosition().x)));
}

TEST(TweenAwait, StepsRunInOrderEachAfterTheLastTweenEnds) {
  Harness h;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  Transform* icon = GameObject::Create("icon")->transform();
  host->StartCoroutine(PopFlyLand(host, icon));
  // StartCoroutine runs the routine up to its first await at once, before any frame.
  EXPECT_EQ(host->log, (std::vector<std::string>{"pop"}));
  h.Advance(0.15);
  EXPECT_EQ(host->log.size(), 1u);  // still popping
  // 0.25 s in total, past the 0.2 s scale tween, so the move has begun.
  h.Advance(0.1);
  ASSERT_EQ(host->log.size(), 2u);
  EXPECT_EQ(host->log[1], "fly at scale 2");
  h.Advance(0.3);
  EXPECT_EQ(host->log.size(), 2u);  // mid-flight
  // 0.6 s since the previous check, more than the 0.5 s the move takes.
  h.Advance(0.3);
  EXPECT_EQ(host->log, (std::vector<std::string>{"pop", "fly at scale 2", "land at 100"}));
}

Routine WaitThenMark(TweenHandle t, bool* done) {
  co_await WaitForTween(t);
  *done = true;
}

TEST(TweenAwait, AKilledTweenOrADeadTargetReleasesTheRoutine) {
  Harness h;
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  GameObject* target = GameObject::Create("target");
  bool killedDone = false, diedDone = false;
  // Both tweens last 10 s, so in these few frames a routine can only be released by the kill or by
  // the target's death.
  TweenHandle killed = Tweens::Scale(GameObject::Create("a")->transform(), 3.0f, 10);
  host->StartCoroutine(WaitThenMark(killed, &killedDone));
  host->StartCoroutine(WaitThenMark(Tweens::Scale(target->transform(), 3.0f, 10), &diedDone));
  h.Step(3);
  EXPECT_FALSE(killedDone);
  EXPECT_FALSE(diedDone);
  killed.Kill();
  // Destruction waits for the end of the frame, so the steps below are needed before the routine
  // can notice.
  GameObject::Destroy(target);
  h.Step(3);
  EXPECT_TRUE(killedDone);
  EXPECT_TRUE(diedDone);
}

TEST(WeakBind, CallsWhileTheObjectLivesAndSkipsAfter) {
  Harness h;
  GameObject* go = GameObject::Create("host");
  auto* host = go->AddComponent<Host>();
  Callbacks<> plain;
  Callbacks<int> counted;
  // WeakBind accepts a member function or a callable that takes the object by reference first; the
  // callback's own arguments follow.
  plain.Add(host, WeakBind(host, &Host::Click));
  counted.Add(host, WeakBind(host, &Host::Add));
  counted.Add(host,
              WeakBind(host, [](Host& self, int n) { self.log.push_back(std::to_string(n)); }));
  plain.Invoke();
  counted.Invoke(5);
  // Click adds 1 and Add(5) adds 5.
  EXPECT_EQ(host->clicks, 6);
  EXPECT_EQ(host->log, (std::vector<std::string>{"5"}));
  GameObject::Destroy(go);
  // Destroy only queues the object; this step really removes it. From here on host dangles and
  // must not be read, so the last check looks at the list instead.
  h.Step();
  // The listeners are still registered, but their object is gone: nothing runs, nothing crashes.
  plain.Invoke();
  counted.Invoke(7);
  EXPECT_EQ(plain.size(), 1u);
}

enum class Fruit { Apple = 1, Pear = 2, Plum = 7, Fig = 9 };
// Fig has no row here, which makes it the unnamed value in the test below.
constexpr EnumNames<Fruit, 3> kFruitNames{{{
    {Fruit::Apple, "Apple"},
    {Fruit::Pear, "Pear"},
    {Fruit::Plum, "Plum"},
}}};
// Parse also has to work in constant expressions.
static_assert(kFruitNames.Parse("Pear") == Fruit::Pear);

TEST(EnumNames, BothWaysWithNumbersForUnnamedValues) {
  struct Case {
    Fruit value;
    const char* name;
  };
  for (const Case& c :
       {Case{Fruit::Apple, "Apple"}, Case{Fruit::Pear, "Pear"}, Case{Fruit::Plum, "Plum"}}) {
    EXPECT_EQ(kFruitNames.Name(c.value), c.name);
    EXPECT_EQ(kFruitNames.Parse(c.name), c.value);
  }
  // Name falls back to the number while Find gives an empty result, so a caller can tell an
  // unnamed value apart.
  EXPECT_EQ(kFruitNames.Name(Fruit::Fig), "9");
  EXPECT_TRUE(kFruitNames.Find(Fruit::Fig).empty());
  // Parsing is exact about case and spaces and takes no numbers, so the "9" that Name gives for
  // Fig does not parse back.
  for (const char* bad : {"apple", "", "Fig", "9", "Apple "})
    EXPECT_FALSE(kFruitNames.Parse(bad).has_value()) << bad;
  EXPECT_EQ(kFruitNames.List(), "Apple, Pear, Plum");
}

}  // namespace
