#pragma once
// A headless game for tests: a fake-clock harness with the platform started on a fresh data
// folder, and a content folder whose assets are the authored Config/, static data and prefab files
// from the source tree with the generated UI pictures. Restart() ends the application and starts a
// new one on the same folders, as a player closing and reopening the game would.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/backend/sdl_backend.h"
#include "engine/core/datetime.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/preference_store.h"
#include "engine/render/frame_renderer.h"
#include "engine/testing/harness.h"
#include "game/base/game_platform.h"

namespace game_test {

inline std::string MakeTempDir(const char* tag) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / (std::string("mossgate-") + tag + "-XXXXXX"))
          .string();
  return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// 2026-01-05 10:00:00 local, UTC+8 (the harness default) at another hour or day.
inline eng::DateTime At(int year, int month, int day, int hour = 10, int minute = 0,
                        int second = 0) {
  return *eng::DateTime::FromCivil(year, month, day, hour, minute, second, 0, 8 * 60);
}

// Who starts the game: a player who passed the real-name form as an adult before (what the seed
// tool writes for a returning player), or someone starting it for the very first time.
enum class Player { VerifiedAdult, FirstStart };
// Drawn: the frames screen captures (photos) wait for are drawn by the software renderer on an
// offscreen 540 x 960 screen, so captures have pixels; otherwise nothing is drawn.
enum class Drawn { No, Yes };
// Whether the tutorials run: tests of other features start with every tutorial counted as done
// (the skip_tutorials setting), as a returning player would find them.
enum class Tutorials { Skipped, Shown };

// Draws only the frames a capture waits for: a whole home drawn in software every frame would
// make a test of a few game seconds take half a minute, and tests see pixels only by capturing.
class CaptureDrawnBackend : public eng::Backend {
 public:
  CaptureDrawnBackend() {
    eng::WindowOptions options;
    options.headless = true;
    sdl_ = eng::SdlBackend::Create(options);
  }
  void Render(eng::App& app) override {
    if (!sdl_) return;
    sdl_->Attach(app);
    eng::FrameRenderer* renderer = eng::FrameRenderer::Get();
    if (renderer && renderer->capturePending()) sdl_->Render(app);
  }

 private:
  std::unique_ptr<eng::SdlBackend> sdl_;
};

// Records what the real-name gate stores once an adult has passed it.
inline void RecordVerifiedAdult(eng::App& app);

class GameTestEnv {
 public:
  explicit GameTestEnv(eng::DateTime start = eng::Harness::DefaultStart(),
                       Player player = Player::VerifiedAdult, Drawn drawn = Drawn::No,
                       Tutorials tutorials = Tutorials::Skipped)
      : dataDir(MakeTempDir("data")), contentDir(MakeTempDir("content")), drawn_(drawn) {
    namespace fs = std::filesystem;
    const fs::path source = fs::path(MOSSGATE_SOURCE_DIR) / "content";
    fs::create_directories(fs::path(contentDir) / "assets");
    fs::copy(source / "Config", fs::path(contentDir) / "assets" / "Config",
             fs::copy_options::recursive);
    fs::copy(source / "data", fs::path(contentDir) / "assets" / "Data",
             fs::copy_options::recursive);
    fs::copy(source / "prefabs", fs::path(contentDir) / "assets" / "Prefabs",
             fs::copy_options::recursive);
    // The panels' prefabs show the generated UI pictures, and a prefab missing one builds nothing.
    // The home's pictures give its pieces their outlines.
    fs::create_directories(fs::path(contentDir) / "assets/Assets/ProjectRes");
    for (const char* part : {"UI", "Home"}) {
      const fs::path made =
          fs::path(MOSSGATE_CONTENT_DIR_DEFAULT) / "assets/Assets/ProjectRes" / part;
      if (fs::exists(made))
        fs::create_directory_symlink(made,
                                     fs::path(contentDir) / "assets/Assets/ProjectRes" / part);
    }
    std::ofstream(fs::path(dataDir) / "mossgate.settings.json")
        << "{\"content_dir\": \"" << contentDir << "\", \"dev_keys\": true"
        << (tutorials == Tutorials::Skipped ? ", \"skip_tutorials\": true}" : "}");
    Start(start);
    if (started && player == Player::VerifiedAdult) RecordVerifiedAdult(app());
  }
  ~GameTestEnv() {
    harness.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    std::filesystem::remove_all(contentDir, ec);
  }
  GameTestEnv(const GameTestEnv&) = delete;
  GameTestEnv& operator=(const GameTestEnv&) = delete;

  eng::Harness& h() { return *harness; }
  eng::App& app() { return harness->app(); }
  eng::PreferenceStore& prefs() { return *app().GetSystem<eng::PreferenceStore>(); }
  std::string File(const std::string& name) const { return dataDir + "/" + name; }

  void Restart(eng::DateTime at) {
    harness.reset();
    Start(at);
  }

  const std::string dataDir;
  const std::string contentDir;
  const Drawn drawn_;
  std::unique_ptr<eng::Harness> harness;

 private:
  void Start(eng::DateTime at) {
    std::unique_ptr<eng::Backend> backend;
    if (drawn_ == Drawn::Yes) backend = std::make_unique<CaptureDrawnBackend>();
    harness = std::make_unique<eng::Harness>(at, std::move(backend));
    std::string flag = "--data-dir=" + dataDir;
    const char* argv[] = {"mossgate-test", flag.c_str()};
    std::string error;
    started = StartGamePlatform(harness->app(), 2, argv, &error) != nullptr;
  }

 public:
  bool started = false;
};

}  // namespace game_test

#include "engine/core/game_object.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_and_load_manager.h"
#include "game/verification/addiction_data.h"

namespace game_test {

inline void RecordVerifiedAdult(eng::App& app) {
  AddictionData::RecordVerifiedAdult(app.clock().Now());
  app.GetSystem<eng::PreferenceStore>()->Save();
}

// The save file manager and the player state store on one object, set up before they wake, as
// the main scene has them. Saves skip fsync: tests do not outlive the machine.
inline GameDataManager* MakeStore(std::vector<RewardItemData> defaults = {},
                                  std::shared_ptr<StaticGameData> data = nullptr) {
  eng::GameObject* go = eng::GameObject::Create("GameManagers");
  go->SetActive(false);
  go->AddComponent<SaveAndLoadManager>()->syncWrites = false;
  auto* store = go->AddComponent<GameDataManager>();
  store->defaultItems = std::move(defaults);
  store->staticGameData = std::move(data);
  go->SetActive(true);
  return store;
}

}  // namespace game_test
