// What the game hands the SDK's analytics: JSON text, keys in insertion order, "null" for no map.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/platform/java_bridge.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "game/services/analytics_dict.h"
#include "game/services/lmsdk.h"
#include "game/services/tga_event.h"
#include "game/services/tga_track_event_component.h"
#include "sdk/analytics_log.h"
#include "tests/game/services/advert_fixture.h"

namespace {

// Follows what the game reports from an AnalyticsDict, through its JSON text, to the SDK method
// that receives it. The first test checks the text alone; the next ones send it through TGAEvent,
// LMSDK and the Java bridge into RecordingSdk, which keeps each call as one string; another reads
// the file the desktop SDK writes. The last does the same from a button click. A recorder must be
// installed before the first event on a bridge, because the SDK object is looked up once per
// bridge.
TEST(AnalyticsJsonText, KeysInInsertionOrderNumbersAsNumbersAndNullForNoMap) {
  struct Case {
    // No map and an empty map are different values here: the first gives null, the second {}.
    std::optional<AnalyticsDict> dict;
    const char* json;
  } cases[] = {
      {AnalyticsDict{{"ad_type", "Prop_Find"}}, R"({"ad_type":"Prop_Find"})"},
      {AnalyticsDict{{"source", "IAAPanel"}, {"itemType", "PhysicalPower"}, {"num", -5}},
       R"({"source":"IAAPanel","itemType":"PhysicalPower","num":-5})"},
      {AnalyticsDict{{"zeta", 1}, {"alpha", 2}}, R"({"zeta":1,"alpha":2})"},  // not sorted
      {AnalyticsDict{{"level_name", "Look3"}, {"Time", 12.5f}},
       R"({"level_name":"Look3","Time":12.5})"},
      {AnalyticsDict{{"Time", 0.1f}}, R"({"Time":0.1})"},  // a float's own digits
      {AnalyticsDict{{"TaskName", "完成3次找物\"关卡\""}}, R"({"TaskName":"完成3次找物\"关卡\""})"},
      {AnalyticsDict{}, "{}"},
      {std::nullopt, "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Compared as text, not as parsed JSON, since key order and digits are the point. A float 0.1
    // widened to double would print as 0.10000000149011612.
    EXPECT_EQ(AnalyticsJson(c.dict), c.json);
  }
  // Setting a key again may also change the kind of its value, here from a number to text.
  AnalyticsDict d{{"a", 1}, {"b", 2}};
  d.Set("a", "again");  // a repeated key keeps its place
  EXPECT_EQ(d.ToJson(), R"({"a":"again","b":2})");
}

// An SDK class that records every call, in the form the bridge delivers it.
struct RecordingSdk {
  // Each entry is the method name followed by its arguments, separated by spaces.
  std::vector<std::string> calls;
  // Registers a class whose getInstance hands out one object with the five methods. The lambdas
  // point back to this recorder, so it must outlive any call made through the bridge.
  void Install(eng::App& app) {
    auto object = std::make_shared<eng::JavaMethodTable>("recorder");
    for (const char* m :
         {"TD_Event", "setThinkingDataUserSuperProperty", "setThinkingDataUserProperty",
          "setThinkingDataUserOnce", "setThinkingDataUserAdd"})
      object->Define(m, [this, m](eng::JavaArgs args) {
        std::string line = m;
        // An argument that is not text is written as "?", so a wrongly typed one shows up in the
        // comparison.
        for (auto& a : args) line += " " + (a.AsString() ? *a.AsString() : std::string("?"));
        calls.push_back(line);
        return eng::JavaValue();
      });
    auto statics = std::make_shared<eng::JavaMethodTable>("recorder");
    statics->Define("getInstance", [object](eng::JavaArgs) {
      return eng::JavaValue(std::shared_ptr<eng::JavaObjectBody>(object));
    });
    eng::JavaBridge::Ensure(app).RegisterClass("com.qz.ads.ADsManager", statics);
  }
};

TEST(TGAEventCalls, EachOperationReachesItsSdkMethodWithTheTextsAsSpecifiedOrNothing) {
  eng::Harness h;
  RecordingSdk sdk;
  sdk.Install(h.app());
  TGAEvent::TrackEvent("Exit_puzzleLevel", std::nullopt);
  TGAEvent::TrackEvent("photograph", AnalyticsDict{});
  TGAEvent::TrackEvent("", AnalyticsDict{{"a", 1}});  // no name: nothing
  TGAEvent::TrackGuide(3);
  // A single name and value become an object with one key, and the number stays a number.
  TGAEvent::TrackUserUpdateProperty("level", 7);
  TGAEvent::TrackUserUpdateProperty("name", "moss");
  TGAEvent::TrackUserOnceProperty("first_day", "2026-01-05");
  // Here the name travels as an argument of its own, in front of the map.
  TGAEvent::TrackUserCumulativeProperty("coins", AnalyticsDict{{"num", 5}});
  TGAEvent::TrackUserCumulativeProperty("coins", std::nullopt);  // no map: nothing
  LMSDK::Analytics::SetThinkSuperProperties(AnalyticsDict{{"channel", "desktop"}});
  LMSDK::Analytics::SetThinkUser(std::nullopt);
  // Eleven calls leave eight entries: the empty name, the cumulative property without a map and
  // the user call without a map send nothing. TrackEvent is different, as it sends "null" when
  // there is no map.
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{
                           "TD_Event Exit_puzzleLevel null",
                           "TD_Event photograph {}",
                           R"(TD_Event guide_finish {"step":3})",
                           R"(setThinkingDataUserProperty {"level":7})",
                           R"(setThinkingDataUserProperty {"name":"moss"})",
                           R"(setThinkingDataUserOnce {"first_day":"2026-01-05"})",
                           R"(setThinkingDataUserAdd coins {"num":5})",
                           R"(setThinkingDataUserSuperProperty {"channel":"desktop"})",
                       }));
}

TEST(TGAEventCalls, WithoutAnSdkNothingIsSentOrKeptForLater) {
  // Outside the block so that it outlives the harness whose bridge will hold its lambdas.
  RecordingSdk late;
  {
    // The block ends this harness, and its bridge with it, before the second run begins.
    eng::Harness h;
    // No bridge at all, then a bridge without the SDK's class: the calls go nowhere.
    TGAEvent::TrackEvent("ShowAD", AnalyticsDict{{"ad_type", "Prop_Find"}});
    eng::JavaBridge::Ensure(h.app());
    // This call makes the one lookup for the bridge, which finds no class; the later install comes
    // too late because of it.
    TGAEvent::TrackUserUpdateProperty("level", 7);
    // The SDK object is looked up once for a bridge: one that turns up later is not used, and
    // nothing was kept for it.
    late.Install(h.app());
    TGAEvent::TrackEvent("FinishAD", AnalyticsDict{{"ad_type", "Prop_Find"}});
  }
  EXPECT_TRUE(late.calls.empty());
  // The next run's bridge, with the SDK there from the start, is heard at once.
  eng::Harness h;
  RecordingSdk sdk;
  sdk.Install(h.app());
  TGAEvent::TrackEvent("FinishAD", AnalyticsDict{{"ad_type", "Prop_Find"}});
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{R"(TD_Event FinishAD {"ad_type":"Prop_Find"})"}));
}

TEST(TGAEventCalls, TheDesktopSdkLogsOneLinePerEventWithTheGamesProperties) {
  // A folder name of its own keeps this log apart from those of other scenes in the same process.
  AdvertScene s(true, 1, 5, "analytics-line");
  // No frame is stepped between here and the events, so the game's clock still shows this time
  // when they are written.
  std::string now = s.h.clock().Now().ToIso8601();
  TGAEvent::TrackEvent("Succeed_Times_Level",
                       AnalyticsDict{{"level_name", "Look3"}, {"Time", 42.25f}});
  TGAEvent::TrackEvent("Exit_puzzleLevel", std::nullopt);
  auto lines = s.AnalyticsLines();
  // Exactly two also means that starting the scene and loading adverts logged nothing.
  ASSERT_EQ(lines.size(), 2u);
  // Parsed in file order. A plain json object sorts its keys and would put "Time" before
  // "level_name", so the dump below would not match.
  auto first = nlohmann::ordered_json::parse(lines[0]);
  EXPECT_EQ(first["time"], now);  // the game's clock
  EXPECT_EQ(first["type"], "track");
  EXPECT_EQ(first["event"], "Succeed_Times_Level");
  EXPECT_EQ(first["properties"].dump(), R"({"level_name":"Look3","Time":42.25})");
  EXPECT_EQ(first["distinct_id"], s.desktop->analytics()->distinctId());
  EXPECT_TRUE(nlohmann::json::parse(lines[1])["properties"].is_null());
}

class Tracked : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes before the components exist, so the first lookup already finds the recorder.
    sdk.Install(h.app());
    auto* go = eng::GameObject::Create("Button");
    button = go->AddComponent<eng::Button>();
    tracker = go->AddComponent<TGATrackEventComponent>();
    tracker->eventName = "click_home";
    tracker->key = "from";
    tracker->value = "topbar";
    // Runs the components' start-up code, so that the tests can press at once.
    h.Step();
  }
  eng::Harness h;
  RecordingSdk sdk;
  eng::Button* button = nullptr;
  TGATrackEventComponent* tracker = nullptr;
};

TEST_F(Tracked, EachClickSendsTheSceneSetEventOnce) {
  button->Press();
  button->Press();
  // Changed after start-up and still obeyed by the next press, so the type is read at each click.
  tracker->trackType = TrackType::UserAdd;
  button->Press();
  // The two equal presses stay two entries; nothing is merged.
  EXPECT_EQ(sdk.calls, (std::vector<std::string>{
                           R"(TD_Event click_home {"from":"topbar"})",
                           R"(TD_Event click_home {"from":"topbar"})",
                           R"(setThinkingDataUserAdd click_home {"from":"topbar"})",
                       }));
}

}  // namespace
