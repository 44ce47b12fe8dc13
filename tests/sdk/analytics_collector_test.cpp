// Analytics uploads against the loopback devserver's collector with answers switched at run time,
// seen from both ends: the collector's request log and what it stored, and the analytics folder
// on disk (the log, its cursor and the set-aside file).
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "sdk/analytics_log.h"
#include "sdk/desktop_sdk.h"
#include "tests/scenarios/find_devserver.h"
#include "tests/sdk/game_side.h"

namespace {

namespace fs = std::filesystem;
using find_test::ResourceServer;
using Lines = std::vector<std::string>;

Lines ReadLines(const fs::path& path) {
  Lines lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The "event" of every record in lines that are JSON arrays (the collector's file) or objects
// (the SDK's own files).
Lines EventsIn(const Lines& lines) {
  Lines events;
  for (const auto& line : lines) {
    auto j = nlohmann::json::parse(line);
    if (j.is_array())
      for (auto& record : j) events.push_back(record["event"]);
    else
      events.push_back(j["event"]);
  }
  return events;
}

class AnalyticsCollector : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!ResourceServer::Available()) GTEST_SKIP() << "no built devserver";
    folder = fs::temp_directory_path() / ("mossgate-collector-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    server = std::make_unique<ResourceServer>(
        std::vector<std::string>{"--collect", (folder / "collected").string(), "--request-log",
                                 (folder / "requests").string()});
    ASSERT_TRUE(server->up());
    control = std::make_unique<httplib::Client>(server->http());

    sdk::DesktopSdkOptions o;
    o.dataFolder = folder / "game";
    o.collectorUrl = server->http() + "/collect";
    o.upload.intervalSeconds = 0.05;
    o.upload.firstRetrySeconds = 0.05;
    o.upload.maxRetrySeconds = 0.1;
    o.showOverlay = false;
    sdk = &sdk::RegisterDesktopSdk(h.app(), std::move(o));
  }
  void TearDown() override {
    server.reset();
    fs::remove_all(folder);
  }

  void Fault(const std::string& kind) {
    auto r = control->Post("/__fault?path=/collect&kind=" + kind, "", "text/plain");
    ASSERT_TRUE(r && r->status == 200) << kind;
  }
  void Heal() { ASSERT_TRUE(control->Delete("/__fault")); }
  void Send(const std::string& name) { sdk_test::SendEvent(name); }
  template <class Pred>
  bool StepUntil(Pred pred) {
    return sdk_test::StepWithRealTime(h, pred, 8000);
  }
  // Collector posts in the request log from line `from` on that got `status`.
  int Posts(size_t from, int status) {
    Lines lines = ReadLines(folder / "requests");
    int n = 0;
    for (size_t i = from; i < lines.size(); ++i)
      n += lines[i].rfind("POST /collect " + std::to_string(status) + " ", 0) == 0;
    return n;
  }
  fs::path Analytics(const char* name) const { return folder / "game" / "analytics" / name; }

  fs::path folder;
  std::unique_ptr<ResourceServer> server;
  std::unique_ptr<httplib::Client> control;
  eng::Harness h;
  sdk::DesktopSdk* sdk = nullptr;
};

TEST_F(AnalyticsCollector, RefusalsAreSetAsideRetriesWaitAndEverythingElseArrivesOnce) {
  struct Case {
    const char* fault;
    int loggedStatus;  // what the request log shows for the faulty answer
    bool setAside;     // a refusal for good; otherwise retried until the collector heals
  } cases[] = {
      {"400", 400, true},  {"404", 404, true},  {"413", 413, true},
      {"422", 422, true},  {"500", 500, false}, {"503", 503, false},
      {"429", 429, false}, {"408", 408, false}, {"reset", 500, false},
  };
  Lines delivered, asideExpected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault);
    std::string event = std::string("event_") + c.fault;
    const size_t from = ReadLines(folder / "requests").size();
    Fault(c.fault);
    Send(event);
    if (c.setAside) {
      // One refusal is enough: the batch is not sent again.
      ASSERT_TRUE(StepUntil([&] {
        return sdk->uploader()->recordsSetAside() == asideExpected.size() + 1 &&
               !sdk->uploader()->inFlight();
      }));
      asideExpected.push_back(event);
      EXPECT_EQ(EventsIn(ReadLines(sdk->uploader()->setAsidePath())), asideExpected);
      h.Step(20);
      EXPECT_EQ(Posts(from, c.loggedStatus), 1);
    } else {
      // (A reset connection may be tried again inside the web client, so the log can show
      // more posts than the SDK made attempts.)
      ASSERT_TRUE(StepUntil([&] {
        return Posts(from, c.loggedStatus) >= 3 && sdk->uploader()->consecutiveFailures() >= 3;
      }));
      // Meanwhile the event waits in the log, and nothing is set aside.
      EXPECT_EQ(EventsIn(ReadLines(Analytics("events.jsonl"))), Lines{event});
      EXPECT_EQ(sdk->uploader()->recordsSetAside(), asideExpected.size());
      delivered.push_back(event);
    }
    Heal();
    // Later events go out whatever happened to the one before.
    std::string later = event + "_later";
    Send(later);
    delivered.push_back(later);
    ASSERT_TRUE(StepUntil([&] {
      return EventsIn(ReadLines(folder / "collected")) == delivered && !sdk->uploader()->inFlight();
    }));
    EXPECT_GE(Posts(from, 204), 1);
    EXPECT_EQ(sdk->uploader()->consecutiveFailures(), 0);
    // Everything is answered for: the log on disk is empty again and the cursor at its start.
    EXPECT_EQ(fs::file_size(Analytics("events.jsonl")), 0u);
    EXPECT_EQ(ReadLines(Analytics("upload_cursor")), Lines{"0"});
  }
  h.Step(30);
  EXPECT_EQ(EventsIn(ReadLines(folder / "collected")), delivered);  // each once, in order
}

}  // namespace
