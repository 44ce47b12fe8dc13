// The devserver's leaderboard at "/index.php/addGameRanking" and "/index.php/getGameRankingList":
// JSON bodies whose members are all strings of bounded size; each player (uid) keeps their best
// score per game. In memory only. Thread-safe.
#pragma once

#include <httplib.h>

#include <map>
#include <mutex>
#include <string>

namespace devserver {

class LeaderboardService {
 public:
  static constexpr size_t kMaxId = 64, kMaxName = 64, kMaxExt = 1024, kMaxScoreDigits = 15;
  static constexpr int kMaxLimit = 100;

  void Install(httplib::Server& s);

 private:
  void Add(const httplib::Request& req, httplib::Response& res);
  void List(const httplib::Request& req, httplib::Response& res);

  struct Entry {
    long long score = 0;
    std::string name, ext;
  };
  std::mutex mutex_;
  std::map<std::string, std::map<std::string, Entry>> games_;  // game -> uid -> best
};

}  // namespace devserver
