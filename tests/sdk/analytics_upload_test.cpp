// Uploads of the analytics log to a collector started by the test on loopback.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/file_io.h"
#include "engine/platform/java_bridge.h"
#include "engine/testing/harness.h"
#include "sdk/analytics_log.h"
#include "sdk/desktop_sdk.h"
#include "tests/sdk/game_side.h"

namespace {

// Stores every accepted body; the first `failFirst` posts are answered 503.
class Collector {
 public:
  explicit Collector(int failFirst = 0, int port = 0) : failFirst_(failFirst) {
    server_.set_keep_alive_max_count(1);  // so stopping never waits on an idle client
    server_.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      if (posts_++ < failFirst_) {
        res.status = 503;
        return;
      }
      for (auto& record : nlohmann::json::parse(req.body)) events_.push_back(record["event"]);
      res.status = 200;
    });
    port_ = port ? (server_.bind_to_port("127.0.0.1", port) ? port : -1)
                 : server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (port_ > 0 && !server_.is_running())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~Collector() {
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }
  std::vector<std::string> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  int posts() {
    std::lock_guard lock(mutex_);
    return posts_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<std::string> events_;
  int posts_ = 0;
  int failFirst_;
  int port_ = -1;
};

class AnalyticsUploadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder =
        std::filesystem::temp_directory_path() / ("mossgate-upload-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  // A game run: the SDK with a collector at `port`, `events` sent through the bridge.
  struct Run {
    eng::Harness h;
    sdk::DesktopSdk* sdk;
    Run(const std::filesystem::path& folder, int port) {
      sdk::DesktopSdkOptions o;
      o.dataFolder = folder;
      o.collectorUrl = "http://127.0.0.1:" + std::to_string(port) + "/collect";
      o.upload.intervalSeconds = 0.05;
      o.upload.firstRetrySeconds = 0.05;
      o.upload.maxRetrySeconds = 0.2;
      o.upload.maxBatchLines = 2;  // several batches for a few events
      o.showOverlay = false;
      sdk = &sdk::RegisterDesktopSdk(h.app(), std::move(o));
    }
    void Send(const std::string& name) { sdk_test::SendEvent(name); }
    template <class Pred>
    bool StepUntil(Pred pred) {
      return sdk_test::StepWithRealTime(h, pred, 5000);
    }
  };

  std::filesystem::path folder;
};

TEST_F(AnalyticsUploadTest, BatchesAreRetriedUntilAcceptedAndEachEventArrivesOnceInOrder) {
  Collector collector(/*failFirst=*/3);
  ASSERT_GT(collector.port(), 0);
  std::vector<std::string> sent = {"enter_level", "ShowAD", "FinishAD", "Gain_Item", "photograph"};
  {
    Run run(folder, collector.port());
    for (auto& e : sent) run.Send(e);
    // Wait for the answers too, not only for the collector to store the events: a batch whose
    // answer is still on its way when the game ends is rightly sent again next time.
    ASSERT_TRUE(run.StepUntil([&] {
      return run.sdk->uploader()->recordsUploaded() >= sent.size() &&
             !run.sdk->uploader()->inFlight();
    }));
    run.h.Step(30);  // nothing more goes out once the log is drained
    EXPECT_EQ(collector.events(), sent);
    EXPECT_GE(collector.posts(), 3 + 3);  // three refused, then three batches of at most two
    EXPECT_EQ(run.sdk->uploader()->consecutiveFailures(), 0);
  }
  // The next run starts where the collector's acceptance left off: only new events go out.
  {
    Run run(folder, collector.port());
    run.Send("Complete_Task");
    ASSERT_TRUE(run.StepUntil([&] {
      return run.sdk->uploader()->recordsUploaded() >= 1 && !run.sdk->uploader()->inFlight();
    }));
    run.h.Step(30);
    sent.push_back("Complete_Task");
    EXPECT_EQ(collector.events(), sent);
  }
}

TEST_F(AnalyticsUploadTest, NothingIsLostWhileTheCollectorIsDown) {
  int port;
  {
    Collector probe;  // find a free port, then close it again
    port = probe.port();
  }
  ASSERT_GT(port, 0);
  Run run(folder, port);
  run.Send("enter_level");
  run.Send("Fail_Level");
  run.h.Step(120);  // two seconds of refused connections
  EXPECT_GT(run.sdk->uploader()->consecutiveFailures(), 1);
  EXPECT_EQ(run.sdk->uploader()->cursor(), 0u);
  // Both stay in the local log meanwhile.
  auto log = eng::ReadFile((folder / "analytics" / "events.jsonl").string());
  ASSERT_TRUE(log.ok());
  EXPECT_EQ(std::count(log.text().begin(), log.text().end(), '\n'), 2);

  Collector collector(0, port);
  ASSERT_EQ(collector.port(), port);
  run.Send("Succeed_Times_Level");
  ASSERT_TRUE(run.StepUntil([&] { return collector.events().size() >= 3; }));
  EXPECT_EQ(collector.events(),
            (std::vector<std::string>{"enter_level", "Fail_Level", "Succeed_Times_Level"}));
}

}  // namespace
