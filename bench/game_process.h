#pragma once
// The real game binary for the process benchmarks: a data folder prepared for a returning,
// verified player, a headless run of a command script in a fresh process, and the figures the game
// logs.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "engine/platform/preference_store.h"
#include "engine/testing/harness.h"
#include "game/base/game_platform.h"
#include "game/verification/addiction_data.h"

namespace game_process {

// A returning player has passed the real-name form: what the gate stores for a verified adult,
// so the game opens on the home instead of the form.
inline void RecordVerifiedAdult(const std::string& dir) {
  eng::Harness h;
  std::string flag = "--data-dir=" + dir;
  const char* argv[] = {"mossgate-bench", flag.c_str()};
  std::string error;
  if (!StartGamePlatform(h.app(), 2, argv, &error)) return;
  AddictionData::RecordVerifiedAdult(h.app().clock().Now());
  h.app().GetSystem<eng::PreferenceStore>()->Save();
}

// A data folder whose verified player has reached `level`, pointed at `base`; `extraSettings` is
// added to the settings object as it stands (", \"dev_keys\": true").
inline void Prepare(const std::string& dir, int level, const std::string& base,
                    const std::string& ca, const std::string& extraSettings = {}) {
  std::ofstream(dir + "/mossgateData") << "{\"levelProgress\": " << level << ", \"strength\": 30}";
  std::ofstream(dir + "/mossgate.settings.json")
      << "{\"content_dir\": \"" << MOSSGATE_CONTENT_DIR << "\", \"resource_base_url\": \"" << base
      << "\", \"ca_file\": \"" << ca << "\"" << extraSettings << "}";
  RecordVerifiedAdult(dir);
}

// Runs the game on `dir` with the script text; false when it did not end normally.
inline bool Run(const std::string& dir, const std::string& script) {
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

// The first number the game's log gives for `pattern` (one capture group); nullopt without one.
inline std::optional<double> LoggedFigure(const std::string& dir, const std::string& pattern) {
  std::ifstream in(dir + "/mossgate.log");
  std::regex line(pattern);
  std::smatch m;
  for (std::string l; std::getline(in, l);)
    if (std::regex_search(l, m, line)) return std::stod(m[1]);
  return std::nullopt;
}

}  // namespace game_process
