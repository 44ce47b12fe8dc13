#pragma once
// Runs the real programs (the game, the seed tool) from scenario tests.
#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace scenario {

// The game with one seed for its draws: these tests check what a player sees after set steps, and
// a fresh draw at each launch would change which tasks and events come up.
inline const std::string kGame = std::string(MOSSGATE_BINARY_DIR) + "/game/mossgate --seed 1";
inline const std::string kSeed = std::string(MOSSGATE_BINARY_DIR) + "/tools/seed/seed";

// Runs a command line; its standard output, and the exit status in `status`.
inline std::string RunProgram(const std::string& command, int* status) {
  std::string out;
  FILE* p = popen((command + " 2>/dev/null").c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  int st = pclose(p);
  *status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  return out;
}

}  // namespace scenario
