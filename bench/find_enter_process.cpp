// Entering the largest find level in the real game: build/game/mossgate headless (software
// renderer), a fresh process and data folder each time, the level tapped in the list as a player
// does. The game logs how long the player waited, from the request to the first drawn frame with
// the level in it ("Level N on screen X ms after the request (...)"); that is the figure here.
// Two cases: the package from the loopback resource server, and from the offline package cache
// with the server gone. Unlike bench_find_enter this includes the real renderer's textures, the
// process's cold caches and page faults, and the log and disk writes of a real run.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "bench/bench_folder.h"
#include "bench/game_process.h"
#include "bench/level_packages.h"
#include "tests/scenarios/find_devserver.h"

namespace {

namespace fs = std::filesystem;
using level_packages::LargestFindLevel;
using Server = find_test::ResourceServer;

using game_process::Prepare;
using game_process::Run;

const char* kOpenList =
    "wait 4\n"
    "tap /MainCanvas/TopCanvas/BottomBar/MainPlay\n"
    "frames 10\n"
    "tap /PanelCanvas/FindListPanel/Body/Focus\n"
    "wait 1\n";

// The centre of the cell of `level` in the tree dumped at `path`; nullopt when it is not there.
std::optional<std::pair<int, int>> CellIn(const std::string& path, int level) {
  nlohmann::json tree = nlohmann::json::parse(std::ifstream(path), nullptr, false);
  if (tree.is_discarded()) return std::nullopt;
  const std::string name = "关卡" + std::to_string(level);
  std::optional<std::pair<int, int>> at;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
    for (const auto& c : o.value("children", nlohmann::json::array())) {
      if (c.value("text", "") == name && o.contains("rect")) {
        auto r = o["rect"];
        at = {int(r[0].get<double>() + r[2].get<double>() / 2),
              int(r[1].get<double>() + r[3].get<double>() / 2)};
      }
      walk(c);
    }
  };
  for (const auto& scene : tree["scenes"])
    for (const auto& root : scene["roots"]) walk(root);
  return at;
}

// How to reach the cell of `level`: the list opened and scrolled to the player's progress, then
// dragged until the cell sits in the middle of the screen. The script and the cell's centre.
struct Route {
  std::string openList;
  std::pair<int, int> cell;
};

std::optional<Route> FindCell(int level) {
  Route route{kOpenList, {}};
  for (int attempt = 0; attempt < 3; ++attempt) {
    BenchFolder dir("bench-process-probe");
    Prepare(dir.path, level, "http://127.0.0.1:9/", "");
    const std::string tree = dir.path + "/tree.json";
    if (!Run(dir.path, route.openList + "dump " + tree + "\nquit\n")) return std::nullopt;
    auto at = CellIn(tree, level);
    if (!at) return std::nullopt;
    route.cell = *at;
    const int off = at->second - 450;  // screen pixels above the middle (y up)
    if (std::abs(off) < 150) return route;
    // The content follows the finger: a finger moving down by `off` brings the cell down.
    route.openList += "drag 270 " + std::to_string(450 + off / 2) + " 270 " +
                      std::to_string(450 - off / 2) + " 1.5\nwait 1\n";
  }
  return std::nullopt;
}

std::string EnterScript(const Route& route) {
  return route.openList + "tap " + std::to_string(route.cell.first) + " " +
         std::to_string(route.cell.second) + "\nwait 3\nquit\n";
}

// The largest level tapped in the list; nullopt when its cell was not found there.
std::optional<game_process::Entry> LargestLevelEntry() {
  const int level = LargestFindLevel();
  auto route = FindCell(level);
  if (!route) return std::nullopt;
  return game_process::Entry{.tag = "bench",
                             .progress = level,
                             .extraSettings = "",
                             .script = EnterScript(*route),
                             .logPrefix = "",
                             .what = "the level",
                             .level = level};
}

void BM_RealGame_EnterLargestLevel_Loopback(benchmark::State& state) {
  auto entry = LargestLevelEntry();
  if (!entry) return state.SkipWithError("the level's cell was not found in the list");
  game_process::EnterFromServer(state, *entry);
}
BENCHMARK(BM_RealGame_EnterLargestLevel_Loopback)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_RealGame_EnterLargestLevel_OfflineCache(benchmark::State& state) {
  auto entry = LargestLevelEntry();
  if (!entry) return state.SkipWithError("the level's cell was not found in the list");
  game_process::EnterFromKeptCopy(state, *entry);
}
BENCHMARK(BM_RealGame_EnterLargestLevel_OfflineCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The game driven through its automation socket, one command and answer at a time.
class Driven {
 public:
  Driven(const std::string& dir) {
    socket_ = dir + "/drive.sock";
    pid_ = game_process::Launch(dir, "--socket", socket_);
    for (int i = 0; i < 500 && fd_ < 0; ++i) {
      ::usleep(20000);
      int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un addr{};
      addr.sun_family = AF_UNIX;
      std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socket_.c_str());
      if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0)
        fd_ = fd;
      else
        ::close(fd);
    }
  }
  ~Driven() {
    if (fd_ >= 0) {
      Send("quit");
      ::close(fd_);
    }
    int status = 0;
    for (int i = 0; i < 200 && ::waitpid(pid_, &status, WNOHANG) == 0; ++i) ::usleep(20000);
    if (::waitpid(pid_, &status, WNOHANG) == 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
  }
  bool ok() const { return fd_ >= 0; }
  const std::string& last() const { return last_; }
  // The answer line; empty when the game is gone.
  std::string Send(const std::string& command) {
    std::string line = command + "\n";
    if (::write(fd_, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return {};
    std::string answer;
    char c;
    while (::read(fd_, &c, 1) == 1 && c != '\n') answer.push_back(c);
    last_ = answer;
    return answer;
  }
  double ResidentMb() const {
    std::ifstream statm("/proc/" + std::to_string(pid_) + "/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
  }

 private:
  std::string socket_, last_;
  pid_t pid_ = -1;
  int fd_ = -1;
};

// Resident memory of the real game in the home after the first level trip and after the 20th
// (into the largest level through the list, and back with the level's back button).
void BM_RealGame_TwentyTripsMemory(benchmark::State& state) {
  Server server;
  if (!server.up()) return state.SkipWithError("no devserver");
  const int level = LargestFindLevel();
  auto route = FindCell(level);
  if (!route) return state.SkipWithError("the level's cell was not found in the list");
  double afterFirst = 0, afterLast = 0, home = 0;
  for (auto _ : state) {
    BenchFolder dir("bench-process-memory");
    // No entry adverts: every third trip would otherwise wait for one.
    Prepare(dir.path, level, server.base(), server.caFile(), ", \"interstitial_fill_rate\": 0");
    // Enough stamina for every trip.
    {
      const std::string save = dir.path + "/mossgateData";
      nlohmann::json player = nlohmann::json::parse(std::ifstream(save), nullptr, false);
      if (!player.is_object()) return state.SkipWithError("the seeded save is not readable");
      player["strength"] = 1000;
      std::ofstream(save, std::ios::trunc) << player.dump();
    }
    Driven game(dir.path);
    if (!game.ok()) return state.SkipWithError("the game did not start");
    game.Send("wait 4");
    home = game.ResidentMb();
    // One trip: the route to the cell, the cell, the level, its back button, the home again.
    std::vector<std::string> trip;
    std::istringstream lines(route->openList);
    for (std::string line; std::getline(lines, line);)
      if (!line.empty()) trip.push_back(line);
    trip.push_back("tap " + std::to_string(route->cell.first) + " " +
                   std::to_string(route->cell.second));
    for (const char* c : {"wait 3", "tap /FindCanvas/GameView/TopUI/Back", "wait 5"})
      trip.push_back(c);
    for (int n = 1; n <= 20; ++n) {
      for (const std::string& c : trip)
        if (game.Send(c).rfind("ok", 0) != 0)
          return state.SkipWithError(
              ("trip " + std::to_string(n) + ": " + c + " (" + game.last() + ")").c_str());
      if (n == 1) afterFirst = game.ResidentMb();
    }
    afterLast = game.ResidentMb();
  }
  state.counters["rss_home_before_mb"] = home;
  state.counters["rss_home_after_trip1_mb"] = afterFirst;
  state.counters["rss_home_after_trip20_mb"] = afterLast;
  state.counters["growth_mb"] = afterLast - afterFirst;
}
BENCHMARK(BM_RealGame_TwentyTripsMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
