/*
 * Drives the bridge from the game's side: calls by name into a small method table, and messages
 * posted to named game objects. The fixture installs a bridge, registers one class whose static
 * method hands out an instance, then loads an empty scene so that objects can be created. Calls
 * answer at once, whereas posted messages are queued and reach their handlers in a later Step.
 * Failed calls and undeliverable messages show up as log lines, so those tests read a LogCapture.
 */
#include "engine/platform/java_bridge.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/testing/harness.h"

using namespace eng;

namespace {

// Keeps what it receives in arrival order. Awake needs a current bridge, so the fixture must have
// run Ensure before this component is added.
struct Receiver : Component {
  std::vector<std::string> got;
  std::string method = "OnMessage";
  void Awake() override {
    JavaBridge::Current()->AddMessageHandler(this, method,
                                             [this](const std::string& m) { got.push_back(m); });
  }
};

// Has no handler; it sits between two Receivers on one object to show that delivery carries on
// past it.
struct Bystander : Component {};

class JavaBridgeTest : public ::testing::Test {
 protected:
  // The two tables share a class name but play different parts: statics answers calls on the
  // class, body answers calls on the instance. The getInstance lambda holds body by shared_ptr,
  // which keeps it alive after SetUp returns.
  void SetUp() override {
    bridge = &JavaBridge::Ensure(h.app());
    auto body = std::make_shared<JavaMethodTable>("com.example.Counter");
    body->Define("Add", [](JavaArgs args) -> JavaValue {
      // A wrong count or type gives an empty value instead of dereferencing a missing int; 2 and
      // 40 give 42.
      if (args.size() != 2 || !args[0].AsInt() || !args[1].AsInt()) return {};
      return *args[0].AsInt() + *args[1].AsInt();
    });
    body->Define("Greet", [](JavaArgs args) -> JavaValue {
      return "hello " +
             (args.empty() || !args[0].AsString() ? std::string("?") : *args[0].AsString());
    });
    body->Define("IsOn", [](JavaArgs args) -> JavaValue {
      // The first AsBool asks whether the argument is a bool, the second reads it. Without the
      // dereference, passing false would count as on.
      return args.size() == 1 && args[0].AsBool() && *args[0].AsBool();
    });
    auto statics = std::make_shared<JavaMethodTable>("com.example.Counter");
    statics->Define("getInstance",
                    [body](JavaArgs) { return JavaValue(std::shared_ptr<JavaObjectBody>(body)); });
    bridge->RegisterClass("com.example.Counter", statics);
    h.app().scenes().Register(SceneManager::AddressOf("main"), [](Scene&) {});
    auto op = SceneManager::LoadSceneAsync("main");
    h.StepUntil([&] { return op->isDone(); }, 10);
  }
  Harness h;
  JavaBridge* bridge = nullptr;
};

TEST_F(JavaBridgeTest, CallsByNameWithTypedArgumentsAndResults) {
  AndroidJavaClass cls("com.example.Counter");
  ASSERT_FALSE(cls.isNull());
  auto obj = cls.CallStatic<AndroidJavaObject>("getInstance");
  ASSERT_FALSE(obj.isNull());
  EXPECT_EQ(obj.Call<int>("Add", 2, 40), 42);
  EXPECT_EQ(obj.Call<std::string>("Greet", "moss"), "hello moss");
  EXPECT_EQ(obj.Call<std::string>("Greet", std::string("gate")), "hello gate");
  EXPECT_TRUE(obj.Call<bool>("IsOn", true));
  EXPECT_FALSE(obj.Call<bool>("IsOn", false));

  // The engine's own player class hands out the activity and its context.
  AndroidJavaClass player(JavaBridge::kPlayerClass);
  auto activity = player.GetStatic<AndroidJavaObject>("currentActivity");
  ASSERT_FALSE(activity.isNull());
  EXPECT_FALSE(activity.Call<AndroidJavaObject>("getApplicationContext").isNull());
}

TEST_F(JavaBridgeTest, FailuresAreLoggedDefaultsNeverThrows) {
  LogCapture cap;
  AndroidJavaClass missing("com.example.Nothing");
  EXPECT_TRUE(missing.isNull());
  EXPECT_TRUE(missing.CallStatic<AndroidJavaObject>("getInstance").isNull());
  auto obj = AndroidJavaClass("com.example.Counter").CallStatic<AndroidJavaObject>("getInstance");
  EXPECT_EQ(obj.Call<int>("NoSuchMethod"), 0);
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "no method \"NoSuchMethod\""));
  // Greet itself succeeds with "hello x"; it is the conversion to int that fails and yields 0.
  EXPECT_EQ(obj.Call<int>("Greet", "x"), 0);  // a string where an int was wanted
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "not a int"));
  AndroidJavaObject null;
  null.Call("Anything");
  EXPECT_TRUE(cap.Contains(LogLevel::Error, "on a null object"));
}

TEST_F(JavaBridgeTest, MessagesArriveOnALaterFrameAtTheNamedObjectsHandlers) {
  auto* target = GameObject::Create("Target");
  auto* a = target->AddComponent<Receiver>();
  target->AddComponent<Bystander>();
  auto* b = target->AddComponent<Receiver>();
  auto* other = GameObject::Create("Other")->AddComponent<Receiver>();
  // Its object's name begins with "Target", so matching by prefix instead of by whole name would
  // wrongly deliver here.
  auto* wrongMethod = GameObject::Create("Target2")->AddComponent<Receiver>();

  bridge->PostMessage("Target", "OnMessage", "one");
  bridge->PostMessage("Target", "OnMessage", "two");
  bridge->PostMessage("Target", "Unhandled", "three");
  EXPECT_TRUE(a->got.empty());  // never in the frame it was posted
  // Capturing starts after the three posts, so the warning about "Unhandled" has to come from
  // delivery in Step, not from PostMessage.
  LogCapture cap;
  h.Step();
  EXPECT_EQ(a->got, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(b->got, a->got);
  EXPECT_TRUE(other->got.empty());
  EXPECT_TRUE(wrongMethod->got.empty());
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "no receiver for \"Unhandled\""));

  // A message posted while another is being delivered waits for the next frame.
  bridge->AddMessageHandler(a, "Chain", [&](const std::string&) {
    bridge->PostMessage("Target", "OnMessage", "chained");
  });
  bridge->PostMessage("Target", "Chain", "");
  h.Step();
  // This Step ran Chain, which queued "chained"; the count stays at the earlier two until the
  // following Step.
  EXPECT_EQ(a->got.size(), 2u);
  h.Step();
  EXPECT_EQ(a->got.back(), "chained");

  // Destroyed receivers and missing objects drop the message without harm.
  GameObject::Destroy(target);
  // Both a and b belonged to the destroyed object, so neither is read from here on.
  h.Step();
  bridge->PostMessage("Target", "OnMessage", "late");
  h.Step();
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "missing object \"Target\""));
}

TEST_F(JavaBridgeTest, MessagesPostedFromOtherThreadsAreDeliveredInOrderOnTheMainThread) {
  auto* r = GameObject::Create("Target")->AddComponent<Receiver>();
  std::thread::id mainThread = std::this_thread::get_id();
  bool offMain = false;
  // Shares its method name with the handler from Awake, which must keep working: got still has to
  // reach 100 entries.
  bridge->AddMessageHandler(r, "OnMessage", [&](const std::string&) {
    offMain |= std::this_thread::get_id() != mainThread;
  });
  std::thread poster([&] {
    for (int i = 0; i < 100; ++i) bridge->PostMessage("Target", "OnMessage", std::to_string(i));
  });
  // Joining first means the whole batch is queued before the Step, so a single frame must deliver
  // it, and the plain bool needs no lock.
  poster.join();
  h.Step();
  ASSERT_EQ(r->got.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(r->got[i], std::to_string(i));
  EXPECT_FALSE(offMain);
}

// Uses no fixture, so nothing calls Ensure. When run after the other tests in one process, it also
// requires that their bridge went away with their Harness.
TEST(JavaBridgeAbsent, ClassesReadAsNullWithoutABridge) {
  Harness h;
  EXPECT_EQ(JavaBridge::Current(), nullptr);
  EXPECT_TRUE(AndroidJavaClass("com.qz.ads.ADsManager").isNull());
}

}  // namespace
