// Entering the largest find level in the real game: build/game/mossgate headless (software
// renderer), a fresh process and data folder each time, the level tapped in the list as a player
// does. The game logs how long the player waited, from the request to the first drawn frame with
// the level in it ("Level N on screen X ms after the request (...)"); that is the figure here.
// Two cases: the package from the loopback resource server, and from the offline package cache
// with the server gone. Unlike bench_find_enter this includes the real renderer's textures, the
// process's cold caches and page faults, and the log and disk writes of a real run.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>

#include "bench/bench_folder.h"
#include "tests/scenarios/find_devserver.h"

namespace {

namespace fs = std::filesystem;
using Server = find_test::ResourceServer;

std::string Packages() {
  return std::string(MOSSGATE_CONTENT_DIR) + "/resource/Hollowcase/AssetBundle-Android";
}

int LargestLevel() {
  int best = 0;
  uintmax_t size = 0;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(Packages(), ec)) {
    int n = std::atoi(e.path().filename().c_str());
    if (n > 0 && e.file_size() > size) {
      size = e.file_size();
      best = n;
    }
  }
  return best;
}

// A data folder whose player has reached `level`, pointed at `base`.
void Prepare(const std::string& dir, int level, const std::string& base, const std::string& ca) {
  std::ofstream(dir + "/mossgateData") << "{\"levelProgress\": " << level << ", \"strength\": 30}";
  std::ofstream(dir + "/mossgate.settings.json")
      << "{\"content_dir\": \"" << MOSSGATE_CONTENT_DIR << "\", \"resource_base_url\": \"" << base
      << "\", \"ca_file\": \"" << ca << "\"}";
}

// Runs the game on `dir` with the script text; false when it did not end normally.
bool Run(const std::string& dir, const std::string& script) {
  std::string scriptPath = dir + "/script.txt";
  std::ofstream(scriptPath) << script;
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string log = dir + "/stdout.txt";
    FILE* out = std::freopen(log.c_str(), "w", stdout);
    FILE* err = std::freopen(log.c_str(), "a", stderr);
    (void)out;
    (void)err;
    // MOSSGATE_GAME_BINARY compares another build of the game against this one.
    const char* other = std::getenv("MOSSGATE_GAME_BINARY");
    std::string exe = other ? other : std::string(MOSSGATE_BINARY_DIR) + "/game/mossgate";
    std::string data = "--data-dir=" + dir;
    ::execl(exe.c_str(), exe.c_str(), "--headless", data.c_str(), "--script", scriptPath.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const char* kOpenList =
    "wait 4\n"
    "tap /MainCanvas/TopCanvas/BottomBar/MainPlay\n"
    "frames 10\n"
    "tap /PanelCanvas/FindListPanel/Body/Focus\n"
    "wait 1\n";

// Where the cell of `level` is once the list has scrolled to the player's progress.
std::optional<std::pair<int, int>> FindCell(int level) {
  BenchFolder dir("bench-process-probe");
  Prepare(dir.path, level, "http://127.0.0.1:9/", "");
  if (!Run(dir.path, std::string(kOpenList) + "dump " + dir.path + "/tree.json\nquit\n"))
    return std::nullopt;
  nlohmann::json tree =
      nlohmann::json::parse(std::ifstream(dir.path + "/tree.json"), nullptr, false);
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
  if (tree.is_discarded()) return std::nullopt;
  for (const auto& scene : tree["scenes"])
    for (const auto& root : scene["roots"]) walk(root);
  return at;
}

// The game's own figure from its log; nullopt when the level did not come up.
std::optional<double> EnteredMs(const std::string& dir, const char* source) {
  std::ifstream in(dir + "/mossgate.log");
  std::regex line(std::string("on screen ([0-9.]+) ms after the request \\(") + source + "\\)");
  std::smatch m;
  for (std::string l; std::getline(in, l);)
    if (std::regex_search(l, m, line)) return std::stod(m[1]);
  return std::nullopt;
}

std::string EnterScript(std::pair<int, int> cell) {
  return std::string(kOpenList) + "tap " + std::to_string(cell.first) + " " +
         std::to_string(cell.second) + "\nwait 3\nquit\n";
}

void BM_RealGame_EnterLargestLevel_Loopback(benchmark::State& state) {
  Server server;
  if (!server.up()) return state.SkipWithError("no devserver");
  const int level = LargestLevel();
  auto cell = FindCell(level);
  if (!cell) return state.SkipWithError("the level's cell was not found in the list");
  for (auto _ : state) {
    BenchFolder dir("bench-process");
    Prepare(dir.path, level, server.base(), server.caFile());
    bool ran = Run(dir.path, EnterScript(*cell));
    auto ms = EnteredMs(dir.path, "server");
    if (!ran || !ms) return state.SkipWithError("the level did not come up");
    state.SetIterationTime(*ms / 1000.0);
  }
  state.counters["level"] = level;
}
BENCHMARK(BM_RealGame_EnterLargestLevel_Loopback)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_RealGame_EnterLargestLevel_OfflineCache(benchmark::State& state) {
  const int level = LargestLevel();
  auto cell = FindCell(level);
  if (!cell) return state.SkipWithError("the level's cell was not found in the list");
  // One run with the server keeps the package; every timed run starts from that cache with the
  // server gone (its port now refuses connections).
  BenchFolder seed("bench-process-seed");
  std::string base, ca;
  {
    Server server;
    if (!server.up()) return state.SkipWithError("no devserver");
    base = server.base();
    ca = server.caFile();
    Prepare(seed.path, level, base, ca);
    if (!Run(seed.path, EnterScript(*cell)) || !EnteredMs(seed.path, "server"))
      return state.SkipWithError("the level did not come up from the server");
  }
  for (auto _ : state) {
    BenchFolder dir("bench-process");
    Prepare(dir.path, level, base, ca);
    fs::copy(seed.path + "/packages", dir.path + "/packages", fs::copy_options::recursive);
    bool ran = Run(dir.path, EnterScript(*cell));
    auto ms = EnteredMs(dir.path, "kept copy");
    if (!ran || !ms) return state.SkipWithError("the level did not come up from the cache");
    state.SetIterationTime(*ms / 1000.0);
  }
  state.counters["level"] = level;
}
BENCHMARK(BM_RealGame_EnterLargestLevel_OfflineCache)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
