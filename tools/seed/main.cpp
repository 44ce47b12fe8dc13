// seed: writes a returning player into a data folder, through the game's own code, for scenario
// tests and automation runs (docs/automation.md). The game then starts on that folder with
// --data-dir and finds a player who has played before.
//
//   seed --data-dir DIR [--at 2026-03-01T09:00:00+08:00] [--stamina N] [--stars N]
//        [--diamonds N] [--tips N] [--level N] [--areas N] [--furnish yes]
//        [--waiters N] [--update yes]
//
// A folder that already holds a player is left alone unless --update yes is given (the values
// are then changed on that player): a slip of the folder name must not rewrite someone's game.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/automation/driver.h"
#include "engine/core/datetime.h"
#include "engine/core/log.h"
#include "game/startup/player_seed.h"

namespace {

int Usage() {
  std::fprintf(stderr,
               "usage: seed --data-dir DIR [--at <date-time with offset>] [--stamina N]\n"
               "            [--stars N] [--diamonds N] [--tips N] [--level N] [--areas N]\n"
               "            [--furnish yes] [--waiters N] [--update yes]\n");
  return 2;
}

bool Count(const char* text, int* out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end || end == text || v < 0 || v > 1000000) return false;
  *out = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  PlayerSeed seed;
  seed.at = eng::SystemClock().Now();
  bool update = false;
  for (int i = 1; i < argc; ++i) {
    if (i + 1 >= argc) return Usage();
    std::string a = argv[i];
    const char* v = argv[++i];
    int n = 0;
    if (a == "--data-dir") {
      seed.dataDir = v;
    } else if (a == "--at") {
      auto t = eng::AutomationDriver::ParseClockTime(v);
      if (!t) {
        std::fprintf(stderr, "seed: --at wants a date-time with its offset, not %s\n", v);
        return 2;
      }
      seed.at = *t;
    } else if (a == "--update" && !std::strcmp(v, "yes")) {
      update = true;
    } else if (Count(v, &n) && a == "--stamina") {
      seed.stamina = n;
    } else if (Count(v, &n) && a == "--stars") {
      seed.stars = n;
    } else if (Count(v, &n) && a == "--diamonds") {
      seed.gemstone = n;
    } else if (Count(v, &n) && a == "--tips") {
      seed.tipProps = n;
    } else if (Count(v, &n) && n >= 1 && a == "--level") {
      seed.levelProgress = n;
    } else if (Count(v, &n) && n >= 1 && a == "--areas") {
      seed.areas = n;
    } else if (a == "--furnish" && !std::strcmp(v, "yes")) {
      seed.furnish = true;
    } else if (Count(v, &n) && a == "--waiters") {
      seed.waiters = n;
    } else {
      return Usage();
    }
  }
  if (seed.dataDir.empty()) return Usage();
  std::error_code ec;
  if (!update && std::filesystem::exists(seed.dataDir + "/mossgateData", ec)) {
    std::fprintf(stderr, "seed: %s already holds a player; add --update yes to change it\n",
                 seed.dataDir.c_str());
    return 1;
  }
  eng::SetLogToStderr(false);  // the log goes to the folder's log file
  std::string error;
  if (!SeedReturningPlayer(seed, &error)) {
    std::fprintf(stderr, "seed: %s\n", error.c_str());
    return 1;
  }
  std::printf("seeded %s at %s\n", seed.dataDir.c_str(), seed.at.ToIso8601().c_str());
  return 0;
}
