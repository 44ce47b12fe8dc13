#pragma once
// The real game binary for the process benchmarks: a data folder prepared for a returning,
// verified player, a headless run of a command script in a fresh process, the figures the game
// logs, and a level entered that way with its package from the loopback server or from the kept
// copy.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "bench/bench_folder.h"
#include "engine/core/datetime.h"
#include "game/startup/player_seed.h"
#include "tests/scenarios/find_devserver.h"

namespace game_process {

// A data folder whose returning player (real-name form passed, every tutorial through, so no
// dialogue covers the home) has reached `level` with stamina to spare, pointed at `base`;
// `extraSettings` is added to the settings object as it stands (", \"dev_keys\": true").
inline void Prepare(const std::string& dir, int level, const std::string& base,
                    const std::string& ca, const std::string& extraSettings = {}) {
  std::ofstream(dir + "/mossgate.settings.json")
      << "{\"content_dir\": \"" << MOSSGATE_CONTENT_DIR << "\", \"resource_base_url\": \"" << base
      << "\", \"ca_file\": \"" << ca << "\"" << extraSettings << "}";
  PlayerSeed seed;
  seed.dataDir = dir;
  seed.at = eng::SystemClock().Now();
  seed.levelProgress = level;
  seed.stamina = 30;
  std::string error;
  if (!SeedReturningPlayer(seed, &error)) std::fprintf(stderr, "seed: %s\n", error.c_str());
}

// Starts the game headless on `dir` in a process of its own, with `mode` and its argument
// ("--script", the file); its output goes to dir/stdout.txt. The child's id.
inline pid_t Launch(const std::string& dir, const char* mode, const std::string& argument) {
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
    ::execl(exe.c_str(), exe.c_str(), "--headless", data.c_str(), mode, argument.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

// Runs the game on `dir` with the script text; false when it did not end normally.
inline bool Run(const std::string& dir, const std::string& script) {
  std::string scriptPath = dir + "/script.txt";
  std::ofstream(scriptPath) << script;
  pid_t pid = Launch(dir, "--script", scriptPath);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The first number the game's log gives for `pattern` (one capture group); nullopt without one.
inline std::optional<double> LoggedFigure(const std::string& dir, const std::string& pattern) {
  std::ifstream in(dir + "/mossgate.log");
  std::regex line(pattern);
  std::smatch m;
  for (std::string l; std::getline(in, l);)
    if (std::regex_search(l, m, line)) return std::stod(m[1]);
  return std::nullopt;
}

// One way into a level for the timed runs. The game logs the player's wait as "<logPrefix>on
// screen X ms after the request (server)", or "(kept copy)" for a package it had kept.
struct Entry {
  std::string tag;            // the data folders' names: "<tag>-process", "<tag>-seed"
  int progress = 5;           // the level the player has reached
  std::string extraSettings;  // as Prepare adds them
  std::string script;         // the run that enters the level
  std::string logPrefix;      // "Puzzle [0-9]+ "; empty for any level
  std::string what;           // the level in the skip messages ("the puzzle")
  int level = 0;              // the counter "level"
};

// The game's figure for a run from `source`; nullopt when the level did not come up.
inline std::optional<double> EnteredMs(const std::string& dir, const Entry& entry,
                                       const std::string& source) {
  return LoggedFigure(
      dir, entry.logPrefix + "on screen ([0-9.]+) ms after the request \\(" + source + "\\)");
}

// Every timed run fetches the package from the loopback server.
inline void EnterFromServer(benchmark::State& state, const Entry& entry) {
  find_test::ResourceServer server;
  if (!server.up()) return state.SkipWithError("no devserver");
  for (auto _ : state) {
    BenchFolder dir((entry.tag + "-process").c_str());
    Prepare(dir.path, entry.progress, server.base(), server.caFile(), entry.extraSettings);
    bool ran = Run(dir.path, entry.script);
    auto ms = EnteredMs(dir.path, entry, "server");
    if (!ran || !ms) return state.SkipWithError((entry.what + " did not come up").c_str());
    state.SetIterationTime(*ms / 1000.0);
  }
  state.counters["level"] = entry.level;
}

// One run with the server keeps the package; every timed run starts from that kept copy with the
// server gone (its port now refuses connections), which leaves out the network.
inline void EnterFromKeptCopy(benchmark::State& state, const Entry& entry) {
  BenchFolder seed((entry.tag + "-seed").c_str());
  std::string base, ca;
  {
    find_test::ResourceServer server;
    if (!server.up()) return state.SkipWithError("no devserver");
    base = server.base();
    ca = server.caFile();
    Prepare(seed.path, entry.progress, base, ca, entry.extraSettings);
    if (!Run(seed.path, entry.script) || !EnteredMs(seed.path, entry, "server"))
      return state.SkipWithError((entry.what + " did not come up from the server").c_str());
  }
  for (auto _ : state) {
    BenchFolder dir((entry.tag + "-process").c_str());
    Prepare(dir.path, entry.progress, base, ca, entry.extraSettings);
    std::filesystem::copy(seed.path + "/packages", dir.path + "/packages",
                          std::filesystem::copy_options::recursive);
    bool ran = Run(dir.path, entry.script);
    auto ms = EnteredMs(dir.path, entry, "kept copy");
    if (!ran || !ms)
      return state.SkipWithError((entry.what + " did not come up from the cache").c_str());
    state.SetIterationTime(*ms / 1000.0);
  }
  state.counters["level"] = entry.level;
}

}  // namespace game_process
