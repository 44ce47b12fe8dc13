// The leaderboard client against the local leaderboard: what reaches the service (its request
// log and what it keeps), the completion slots and the per-request overloads.
#include "game/services/http_handle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/platform/web_client.h"
#include "tests/game/player/game_test_env.h"
#include "tests/scenarios/find_devserver.h"

namespace {

// Drives HttpHandle against a real local server, so requests take real time and finish only while
// frames are stepped. Make builds a handle for a given base address, Until steps until the answers
// a test waits for have come, and Paths asks the server what it was sent. Answers come back either
// through a callback given with one request or through a completion slot that later plain calls
// replace. Tests wait between requests whenever the order on the server matters.
class Leaderboard : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping returns from here, so the server and the environment stay unset and the test body
    // does not run.
    if (!find_test::ResourceServer::Available()) GTEST_SKIP() << "no devserver built";
    server_ = std::make_unique<find_test::ResourceServer>();
    ASSERT_TRUE(server_->up());
    // Set only while the environment is built and removed straight after, so that it does not
    // carry over into other tests of the process.
    setenv("MOSSGATE_CA_FILE", server_->caFile().c_str(), 1);
    env_ = std::make_unique<game_test::GameTestEnv>();
    unsetenv("MOSSGATE_CA_FILE");
  }

  HttpHandle* Make(const std::string& base) {
    eng::GameObject* go = eng::GameObject::Create("HttpHandle");
    // The object sleeps while the component is added, so the base address is in place before the
    // component wakes.
    go->SetActive(false);
    auto* h = go->AddComponent<HttpHandle>();
    h->basePostUrl = base;
    go->SetActive(true);
    return h;
  }
  template <class Pred>
  bool Until(Pred pred) {
    // Gives up after 3000 rounds, at least three seconds with the sleeps; without the sleep the
    // frames could run out before the server answered.
    for (int i = 0; i < 3000 && !pred(); ++i) {
      env_->h().Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more so that a result from the very last step still counts.
    return pred();
  }
  std::vector<std::string> Paths() {
    // A separate client, so reading the log does not touch the handle under test.
    eng::WebClient web(server_->caFile());
    auto r = web.Get(server_->base() + "__requests");
    for (int i = 0; i < 500 && !r->done(); ++i) {
      web.Wait(10);
      web.Poll();
    }
    std::vector<std::string> out;
    // Parsing without exceptions: text that is not JSON gives no array and so an empty list.
    auto j = nlohmann::json::parse(r->text(), nullptr, false);
    if (j.is_array())
      for (auto& e : j)
        out.push_back(e["path"].get<std::string>() + " " + std::to_string(e["status"].get<int>()));
    return out;
  }

  std::unique_ptr<find_test::ResourceServer> server_;
  std::unique_ptr<game_test::GameTestEnv> env_;
};

TEST_F(Leaderboard, NamesWithQuotesAndLineBreaksArriveIntactAndTheBestScoreIsKept) {
  HttpHandle* h = Make(server_->base() + "index.php/");
  // Quotes, a line break and a final backslash, which would swallow the closing quote if it were
  // not escaped.
  const std::string name = "猫\"咪\"\n第二行\\";
  std::vector<RankAnswer> answers;
  auto keep = [&](const RankAnswer& a) { answers.push_back(a); };
  h->AddScoreRank("mossgate", "u1", "120", name, "{\"level\":3}", keep);
  // The 120 must be stored before the 90 is sent, or the test would not show that a worse score is
  // ignored.
  ASSERT_TRUE(Until([&] { return answers.size() == 1; }));
  h->AddScoreRank("mossgate", "u1", "90", name, "", keep);  // worse: the 120 stays
  h->AddScoreRank("mossgate", "u2", "100", "小明", "", keep);
  // These two may arrive in either order, as they belong to different users; both must be in
  // before the ranking is read.
  ASSERT_TRUE(Until([&] { return answers.size() == 3; }));
  h->GetScoreRank("mossgate", "10", keep);
  ASSERT_TRUE(Until([&] { return answers.size() == 4; }));
  for (auto& a : answers) EXPECT_TRUE(a.ok && a.status == 200) << a.status << " " << a.body;
  auto list = nlohmann::json::parse(answers[3].body)["data"];
  // The second score of u1 added no row.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0]["name"], name);
  EXPECT_EQ(list[0]["score"], "120");
  EXPECT_EQ(list[0]["ext"], "{\"level\":3}");
  EXPECT_EQ(list[1]["uid"], "u2");
}

TEST_F(Leaderboard, AddressesJoinWithOneSlashAndRefusalsReachTheOverload) {
  // One base has no slash at the end and the other has two; both must lead to the same path.
  for (std::string base : {server_->base() + "index.php", server_->base() + "index.php//"}) {
    HttpHandle* h = Make(base);
    std::optional<RankAnswer> got;
    h->GetScoreRank("mossgate", "0", [&](const RankAnswer& a) { got = a; });  // limit 0: refused
    ASSERT_TRUE(Until([&] { return got.has_value(); }));
    EXPECT_FALSE(got->ok);
    EXPECT_EQ(got->status, 400);
  }
  auto paths = Paths();
  ASSERT_EQ(paths.size(), 2u);
  for (auto& p : paths) EXPECT_EQ(p, "/index.php/getGameRankingList 400");
}

TEST_F(Leaderboard, EachPlainCallReplacesTheCompletionSlot) {
  HttpHandle* h = Make(server_->base() + "index.php/");
  int first = 0, second = 0, ranking = 0;
  h->AddScoreRank("mossgate", "u1", "1", "a", "", [&] { ++first; });
  // Sent before any frame is stepped, so the slot is replaced while the first request is still
  // open. Both answers then run this callback: second reaches 2 and first stays 0.
  h->AddScoreRank("mossgate", "u1", "2", "a", "", [&] { ++second; });
  h->GetScoreRank("mossgate", "5", [&] { ++ranking; });
  ASSERT_TRUE(Until([&] { return second == 2 && ranking == 1; }));
  EXPECT_EQ(first, 0);
  // A failed request runs the slot too: nothing listens on this port.
  h->basePostUrl = "https://127.0.0.1:1/index.php/";
  // Adding 10 tells the callbacks apart: the new one gives 11, while the old one would have given
  // 2.
  h->GetScoreRank("mossgate", "5", [&] { ranking += 10; });
  ASSERT_TRUE(Until([&] { return ranking == 11; }));
}

}  // namespace
