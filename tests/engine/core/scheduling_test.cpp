/*
 * Pins down when deferred work runs: named invokes and coroutines owned by a component, listener
 * lists that change while being called, and a seeded random generator. The scheduler tests build a
 * Harness, hang the work on an InvokeHost and move game time by hand, so each check sits at a
 * known moment. Lambdas and routines write to counters or a log by reference, and those records
 * are what is compared. The Callbacks and RandomState tests need no harness because they run
 * synchronously.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/callbacks.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/testing/harness.h"

using namespace eng;

namespace {

struct InvokeHost : Component {};

TEST(Invoke, FiresOnceAfterItsTimeAndCanBeCancelled) {
  Harness h;
  auto* host = GameObject::Create("h")->AddComponent<InvokeHost>();
  int fired = 0, cancelled = 0;
  host->Invoke("Fire", 0.5f, [&] { ++fired; });
  host->Invoke("Never", 0.5f, [&] { ++cancelled; });
  EXPECT_TRUE(host->IsInvoking("Never"));
  host->CancelInvoke("Never");
  EXPECT_FALSE(host->IsInvoking("Never"));
  // 0.4 s is short of the 0.5 s delay and the next advance brings the total to 0.6 s, so neither
  // check depends on which frame crosses the mark.
  h.Advance(0.4);
  EXPECT_EQ(fired, 0);
  h.Advance(0.2);
  EXPECT_EQ(fired, 1);
  h.Advance(1.0);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(cancelled, 0);
}

TEST(Invoke, CancelledBySiblingInTheSameFrameNeverRuns) {
  Harness h;
  auto* host = GameObject::Create("h")->AddComponent<InvokeHost>();
  int second = 0;
  // Both are due at 0.1 s, so B is already ripe when A cancels it; the cancel must still win. This
  // relies on A running before B.
  host->Invoke("A", 0.1f, [&] { host->CancelInvoke("B"); });
  host->Invoke("B", 0.1f, [&] { ++second; });
  h.Advance(0.5);
  EXPECT_EQ(second, 0);
}

TEST(Invoke, RepeatingAndDiesWithOwner) {
  Harness h;
  auto* go = GameObject::Create("h");
  auto* host = go->AddComponent<InvokeHost>();
  int ticks = 0;
  host->InvokeRepeating("Tick", 0.0f, 1.0f, [&] { ++ticks; });
  h.Advance(2.5, 0.05);
  EXPECT_EQ(ticks, 3);      // at 0, 1 and 2 s
  host->SetEnabled(false);  // disabling does not stop invokes
  // Time goes from 2.5 s to 3.5 s and crosses the tick at 3 s. The later advance to 6.5 s would
  // add ticks at 4, 5 and 6 s if destruction did not end the invoke.
  h.Advance(1.0, 0.05);
  EXPECT_EQ(ticks, 4);
  GameObject::Destroy(go);
  h.Advance(3.0, 0.05);
  EXPECT_EQ(ticks, 4);
}

// The log is held by reference across every suspension, so it must outlive the routine.
Routine Waits(std::vector<std::string>& log) {
  log.push_back("begin");
  co_await NextFrame();
  log.push_back("next-frame");
  co_await WaitForSeconds(1.0);
  log.push_back("one-second");
  co_return;
}

TEST(Routine, RunsAtOnceThenResumesOnItsWaits) {
  Harness h;
  auto* host = GameObject::Create("h")->AddComponent<InvokeHost>();
  std::vector<std::string> log;
  host->StartCoroutine(Waits(log));
  // StartCoroutine itself runs the body up to its first co_await, before any frame is stepped.
  EXPECT_EQ(log, std::vector<std::string>{"begin"});
  h.Step();
  EXPECT_EQ(log.back(), "next-frame");
  h.Advance(0.9);
  EXPECT_EQ(log.size(), 2u);
  h.Advance(0.2);
  EXPECT_EQ(log.back(), "one-second");
  EXPECT_EQ(h.app().scheduler().routineCount(), 0u);
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child-start");
  co_await WaitForSeconds(0.5);
  log.push_back("child-end");
}

// Awaiting Child starts it within the same call, and Parent goes on only once Child has ended.
Routine Parent(std::vector<std::string>& log, bool& flag) {
  co_await Child(log);
  log.push_back("parent-after-child");
  // The predicate captures the flag by reference, so it sees the value the test sets later.
  co_await WaitUntil([&] { return flag; });
  log.push_back("flag");
}

TEST(Routine, NestedRoutinesAndPredicates) {
  Harness h;
  auto* host = GameObject::Create("h")->AddComponent<InvokeHost>();
  std::vector<std::string> log;
  bool flag = false;
  host->StartCoroutine(Parent(log, flag));
  EXPECT_EQ(log, std::vector<std::string>{"child-start"});
  h.Advance(0.6);
  EXPECT_EQ(log, (std::vector<std::string>{"child-start", "child-end", "parent-after-child"}));
  h.Step(5);
  EXPECT_EQ(log.size(), 3u);
  flag = true;
  h.Step();
  EXPECT_EQ(log.back(), "flag");
}

// Counts before it waits, so n is one for the start plus one for each frame that resumed it.
Routine Forever(int& n) {
  for (;;) {
    ++n;
    co_await NextFrame();
  }
}

TEST(Routine, StopsWhenOwnerIsDisabledOrDestroyed) {
  Harness h;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  int na = 0, nb = 0;
  a->AddComponent<InvokeHost>()->StartCoroutine(Forever(na));
  b->AddComponent<InvokeHost>()->StartCoroutine(Forever(nb));
  h.Step(3);
  // One count at the start and three resumed frames make 4.
  EXPECT_EQ(na, 4);
  a->SetActive(false);
  GameObject::Destroy(b);
  h.Step(3);
  EXPECT_EQ(na, 4);
  EXPECT_EQ(nb, 4);
  a->SetActive(true);  // re-enabling does not bring a stopped routine back
  h.Step(2);
  EXPECT_EQ(na, 4);
  EXPECT_EQ(h.app().scheduler().routineCount(), 0u);
}

TEST(Routine, StopCoroutineById) {
  Harness h;
  auto* host = GameObject::Create("h")->AddComponent<InvokeHost>();
  int n = 0;
  RoutineId id = host->StartCoroutine(Forever(n));
  h.Step();
  host->StopCoroutine(id);
  h.Step(3);
  EXPECT_EQ(n, 2);
}

// Listeners are keyed by an address; one key may be added several times, and calls follow the
// order of adding.
TEST(Callbacks, OrderDuplicatesAndRemoveLastMatch) {
  Callbacks<int> cb;
  std::vector<std::string> log;
  int a = 0, b = 0;
  cb.Add(&a, [&](int v) { log.push_back("a" + std::to_string(v)); });
  cb.Add(&b, [&](int v) { log.push_back("b" + std::to_string(v)); });
  cb.Add(&a, [&](int v) { log.push_back("A" + std::to_string(v)); });
  cb.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "A1"}));
  log.clear();
  EXPECT_TRUE(cb.Remove(&a));  // the last one added by a
  cb.Invoke(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
  EXPECT_FALSE(cb.Remove(&log));
}

TEST(Callbacks, ListenerRemovingItselfDuringInvoke) {
  Callbacks<> cb;
  int once = 0, always = 0;
  int key = 0;
  // The entry goes away while its own function is running, and the invoke must still reach the
  // next listener.
  cb.Add(&key, [&] {
    ++once;
    cb.Remove(&key);
  });
  cb.Add([&] { ++always; });
  cb.Invoke();
  cb.Invoke();
  EXPECT_EQ(once, 1);
  EXPECT_EQ(always, 2);
}

TEST(Callbacks, ChangesDuringInvoke) {
  // Each listener may change the list while it runs; the log shows who ran in which invoke.
  Callbacks<> cb;
  std::vector<std::string> log;
  int a = 0, b = 0, c = 0, late = 0;
  cb.Add(&a, [&] {
    log.push_back("a");
    cb.Remove(&b);  // b comes later in this invoke: it must not run
    cb.Add(&late, [&] { log.push_back("late"); });
  });
  cb.Add(&b, [&] { log.push_back("b"); });
  cb.Add(&c, [&] {
    log.push_back("c");
    cb.Remove(&a);  // a already ran in this invoke
  });
  cb.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
  log.clear();
  // A listener added during an invoke waits for the next one, so late runs only now. The removal
  // of a has held too, which is why no second late is added.
  cb.Invoke();
  EXPECT_EQ(log, (std::vector<std::string>{"c", "late"}));
}

TEST(Callbacks, ClearDuringInvokeStopsTheRest) {
  Callbacks<int> cb;
  int ran = 0;
  cb.Add([&](int) {
    ++ran;
    cb.Clear();
  });
  cb.Add([&](int) { ++ran; });
  cb.Invoke(1);
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(cb.empty());
}

TEST(Callbacks, RemovingOneDuplicateDuringInvokeKeepsTheOther) {
  Callbacks<> cb;
  int owner = 0, runs = 0;
  cb.Add(&owner, [&] { ++runs; });
  cb.Add([&] { cb.Remove(&owner); });
  cb.Add(&owner, [&] { ++runs; });  // the last match: removed before it runs
  cb.Invoke();
  // The first copy had run before the middle listener removed the third. In the second invoke it
  // again runs ahead of the removal, giving 2.
  EXPECT_EQ(runs, 1);
  cb.Invoke();  // the first copy stays until removed again
  EXPECT_EQ(runs, 2);
}

TEST(RandomState, SeededAndInclusive) {
  RandomState r1(42), r2(42);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r1.RangeInclusive(1, 3);
    EXPECT_EQ(v, r2.RangeInclusive(1, 3));
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    sawLo |= v == 1;
    sawHi |= v == 3;
    float f = r1.Value();
    // The result is dropped, but the draw keeps both generators in step for the comparison in the
    // next round.
    r2.Value();
    ASSERT_GE(f, 0.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLo && sawHi);
  // An empty range gives back its lower bound.
  EXPECT_EQ(r1.RangeExclusive(5, 5), 5);
}

}  // namespace
