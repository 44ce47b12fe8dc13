#pragma once
// Find levels headless: the real main scene and "findscene", level packages made in the test and
// read by file:// from a folder laid out like the resource server, the desktop SDK for adverts
// and analytics, and fingers that tap and pinch through the event system.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/bundle_writer.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/png_write.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/levels/find/find_cell_item.h"
#include "game/levels/find/find_list_enter_manager.h"
#include "game/levels/find/find_scene.h"
#include "game/levels/find/finish_panel.h"
#include "game/levels/find/game_view_controller.h"
#include "game/levels/find/load_level_data.h"
#include "game/levels/find/scrap_item.h"
#include "game/levels/find/top_scrap_item.h"
#include "game/levels/find/top_ui_controller.h"
#include "game/player/game_data_manager.h"
#include "game/scenes/level_scenes.h"
#include "game/scenes/main_scene.h"
#include "game/services/advert_objects.h"
#include "game/startup/game_load_panel.h"
#include "game/startup/main_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/top_canvas_manager.h"
#include "sdk/desktop_sdk.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/sdk_event_log.h"

namespace find_test {

using Json = nlohmann::ordered_json;

struct Piece {
  std::string name;
  float x = 0, y = 0;
  int w = 60, h = 60;
};

inline std::vector<uint8_t> Png(int w, int h, uint8_t shade) {
  eng::Image image;
  image.width = w;
  image.height = h;
  image.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  for (size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = shade;
  return *eng::EncodePng(image);
}

// The layout text of `pieces` in their order, each attachment named after its piece.
inline std::string Layout(const std::vector<Piece>& pieces) {
  Json table = Json::object();
  for (const Piece& p : pieces)
    table[p.name][p.name] = {{"x", p.x}, {"y", p.y}, {"width", p.w}, {"height", p.h}};
  return Json{{"skins", {{"default", table}}}}.dump(1);
}

// A level package in the game's format; pieces named in `withoutPicture` get no picture, and
// `layout` replaces the layout text.
inline std::vector<uint8_t> Package(int level, const std::vector<Piece>& pieces,
                                    const std::set<std::string>& withoutPicture = {},
                                    std::optional<std::string> layout = std::nullopt) {
  std::string folder = LoadLevelData::PackageAssetFolder(level);
  std::string text = layout ? *layout : Layout(pieces);
  std::vector<eng::BundleEntry> entries;
  entries.push_back({LoadLevelData::LayoutAssetName(level), {text.begin(), text.end()}});
  uint8_t shade = 40;
  for (const Piece& p : pieces) {
    shade = static_cast<uint8_t>(shade + 30);
    if (!withoutPicture.count(p.name))
      entries.push_back({folder + p.name + ".png", Png(p.w, p.h, shade)});
  }
  return *eng::WriteBundle(entries);
}

// A backdrop of 1000 x 1600 and four items apart from each other, in file order.
inline std::vector<Piece> FourItems() {
  return {{"backdrop", 0, 0, 1000, 1600},
          {"cup", 200, 300},
          {"key", -250, -400},
          {"bell", 300, -550},
          {"lamp", -300, 500}};
}

// Writes the folder of the resource server's packages and points the settings at it before the
// game starts.
struct PackageFolder {
  // With `serverBase` the packages come from that server instead (and `caFile` vouches for it).
  explicit PackageFolder(const std::string& serverBase = {}, const std::string& caFile = {})
      : root(game_test::MakeTempDir("packages")) {
    dir = root + "/resource/Hollowcase/AssetBundle-Android/";
    std::filesystem::create_directories(dir);
    std::string base = serverBase.empty() ? "file://" + root + "/" : serverBase;
    ::setenv("MOSSGATE_RESOURCE_BASE_URL", base.c_str(), 1);
    if (caFile.empty())
      ::unsetenv("MOSSGATE_CA_FILE");
    else
      ::setenv("MOSSGATE_CA_FILE", caFile.c_str(), 1);
  }
  ~PackageFolder() {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void Put(int level, const std::vector<uint8_t>& bytes) const {
    std::ofstream(dir + std::to_string(level), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  std::string root, dir;
};

class FindGame {
 public:
  explicit FindGame(double adFillRate = 1, double interstitialFillRate = 1,
                    const std::string& serverBase = {}, const std::string& caFile = {},
                    double advertSeconds = 0.5, game_test::Drawn drawn = game_test::Drawn::No)
      : FindGame(sdk::AdSettings{.videoSeconds = advertSeconds,
                                 .adFillRate = adFillRate,
                                 .interstitialFillRate = interstitialFillRate},
                 serverBase, caFile, drawn) {}
  explicit FindGame(sdk::AdSettings ads, const std::string& serverBase = {},
                    const std::string& caFile = {}, game_test::Drawn drawn = game_test::Drawn::No,
                    game_test::Tutorials tutorials = game_test::Tutorials::Skipped)
      : packages(serverBase, caFile),
        env(eng::Harness::DefaultStart(), game_test::Player::VerifiedAdult, drawn, tutorials) {
    sdk::DesktopSdkOptions options;
    options.dataFolder = env.dataDir;
    options.ads = ads;
    options.showOverlay = false;
    options.openShareViewer = false;
    options.seed = 11;
    desktop = &sdk::RegisterDesktopSdk(env.app(), std::move(options));
    // The generated UI pictures, when the content has been built; small thumbnails of our own.
    std::filesystem::path ui =
        std::filesystem::path(MOSSGATE_CONTENT_DIR) / "assets/Assets/ProjectRes/UI";
    std::filesystem::create_directories(env.contentDir + "/assets/Assets/ProjectRes");
    const std::string linked = env.contentDir + "/assets/Assets/ProjectRes/UI";
    if (std::filesystem::exists(ui) && !std::filesystem::exists(linked))
      std::filesystem::create_directory_symlink(ui, linked);
    std::string thumbs = env.contentDir + "/assets/Assets/ProjectRes/Level/";
    std::filesystem::create_directories(thumbs);
    for (int n = 1; n <= 91; ++n) {
      auto png = Png(27, 48, static_cast<uint8_t>(n * 10));
      std::ofstream(thumbs + "Level_" + std::to_string(n) + ".png", std::ios::binary)
          .write(reinterpret_cast<const char*>(png.data()),
                 static_cast<std::streamsize>(png.size()));
    }
  }

  // The main scene up to the home, with the advert objects in it.
  void Boot() {
    eng::InstallUi(env.app());
    main_scene::Register(env.app().scenes());
    find_scene::Register(env.app().scenes());
    level_scenes::RegisterPlaceholders(env.app().scenes());
    auto op = eng::SceneManager::LoadSceneAsync(main_scene::kName);
    ASSERT_TRUE(h().StepUntil([&] { return op->isDone(); }, 20));
    BuildAdvertObjects();
    h().Advance(2.0);  // the start-of-game cover
    ASSERT_TRUE(GameDataManager::Instance && PanelManager::Instance);
  }

  // Every level scene loaded from now on fetches its package from `folderUrl` instead.
  void RedirectPackages(const std::string& folderUrl) {
    env.app().scenes().sceneLoaded.Add(this, [folderUrl](eng::Scene* scene, eng::LoadSceneMode) {
      if (scene->name() != find_scene::kName) return;
      if (LoadLevelData* loader = LoadLevelData::instance.get()) loader->levelDatatUrl = folderUrl;
    });
  }

  GameDataManager& store() { return *GameDataManager::Instance; }
  PanelManager& panels() { return *PanelManager::Instance; }
  FinishPanel& results() { return *PanelManager::Instance->finish_panel; }

  // Opens "findscene" for `level` the way the level list does, without the stamina.
  void Open(int level) {
    store().currentLookLevel = level;
    MainManager::Instance->CloseMain();
    panels().LoadSceneAdditive(find_scene::kName);
  }
  // Enters `level` as a player does: the top bar's play button, the level's cell in the list,
  // and the stamina animation. False when the cell cannot be tapped.
  bool EnterFromTheHome(int level) {
    eng::RectTransform* play = eng::RectOf(TopCanvasManager::Instance->mainPlay_button.get());
    Tap(Centre(play));
    h().Step(3);
    if (!FindListEnterManager::Instance->shown()) {
      ADD_FAILURE() << "the level list did not open";
      return false;
    }
    // The cells re-read their lock state as the list opens; the thumbnail comes a little later.
    FindCellItem* cell = nullptr;
    h().StepUntil(
        [&] {
          cell = nullptr;
          for (auto* c : FindListEnterManager::Instance->gameObject()
                             ->GetComponentsInChildren<FindCellItem>())
            if (c->level() == level) cell = c;
          return cell && cell->button->interactable();
        },
        120);
    if (!cell || !cell->button->interactable()) {
      ADD_FAILURE() << "the cell of level " << level << " cannot be tapped";
      return false;
    }
    Tap(Centre(eng::RectOf(cell)));
    // The stamina animation plays before the level scene is asked for.
    if (h().StepUntil([] { return LoadLevelData::instance.get() != nullptr; }, 600)) return true;
    ADD_FAILURE() << "tapping the cell of level " << level << " opened no level";
    return false;
  }
  // Steps until the loader has given up on the level.
  bool WaitFailed(int maxFrames = 900) {
    return h().StepUntil(
        [] {
          auto* l = LoadLevelData::instance.get();
          return l && l->state() == LoadLevelData::LoadState::Failed;
        },
        maxFrames);
  }

  // Steps until the level is built and its start delay has passed.
  // A download from a real server takes real time, not frames: while the package is on its way
  // each frame also lets a millisecond pass, bounded by a generous wall-clock limit so a loaded
  // machine does not turn a slow answer into a failure.
  bool WaitPlayable(int maxFrames = 600) {
    auto done = [] {
      auto* loader = LoadLevelData::instance.get();
      return loader && loader->state() != LoadLevelData::LoadState::Downloading &&
             loader->state() != LoadLevelData::LoadState::Waiting;
    };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int frames = 0;
    bool built = done();
    while (!built) {
      auto* loader = LoadLevelData::instance.get();
      bool downloading = loader && loader->state() == LoadLevelData::LoadState::Downloading;
      if (!downloading && ++frames > maxFrames) break;
      if (downloading && std::chrono::steady_clock::now() > deadline) break;
      h().Step();
      if (downloading) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      built = done();
    }
    if (!built || LoadLevelData::instance->state() != LoadLevelData::LoadState::Parsed)
      return false;
    h().Advance(TopUIController::kStartDelay + 0.1);
    return true;
  }
  bool OpenAndPlay(int level) {
    Open(level);
    return WaitPlayable();
  }

  static ScrapItem* Piece(const std::string& name) {
    for (ScrapItem* s : GameViewController::Instance->Pieces())
      if (s->scrapName == name) return s;
    return nullptr;
  }
  static TopScrapItem* Cell(const std::string& name) {
    return TopUIController::instance ? TopUIController::instance->GetSomeObj(name) : nullptr;
  }
  static eng::Vec2 Centre(const eng::RectTransform* rt) { return rt->ScreenRect(nullptr).center(); }

  // A finger down and, two frames later, up again, as the automation driver taps.
  void Tap(eng::Vec2 at) {
    eng::Input* input = eng::Input::Get();
    input->PushScriptPointer(0, eng::TouchPhase::Began, at);
    h().Step(2);
    input->PushScriptPointer(0, eng::TouchPhase::Ended, at);
    h().Step(2);
  }
  void TapPiece(const std::string& name) {
    ScrapItem* s = Piece(name);
    ASSERT_TRUE(s) << name;
    Tap(Centre(s->scrapImage.get()));
  }
  // A point of the backdrop away from every item.
  void TapBackdrop(eng::Vec2 offset = {0, 0}) {
    ScrapItem* b = Piece("backdrop");
    ASSERT_TRUE(b);
    Tap(Centre(b->scrapImage.get()) + offset);
  }
  void Press(const eng::Ref<eng::Button>& button) {
    ASSERT_TRUE(button);
    button->Press();
    h().Step();
  }

  // Every analytics event of that name recorded so far, as {"properties": ...} objects.
  std::vector<Json> Events(const std::string& name) const {
    std::vector<Json> out;
    std::ifstream in(env.dataDir + "/analytics/events.jsonl");
    for (std::string line; std::getline(in, line);) {
      Json j = Json::parse(line, nullptr, false);
      if (!j.is_discarded() && j.value("event", "") == name) out.push_back(j);
    }
    return out;
  }

  // "<event> <properties>" of every event with one of those names, in the order sent.
  std::vector<std::string> Road(const std::set<std::string>& names) const {
    return game_test::SdkEvents(env.dataDir, names);
  }

  bool PromptShows(ItemType type) {
    IAAPanel* prompt = panels().iaa_panel.get();
    return prompt && prompt->IsShown() && prompt->commonPanelData &&
           prompt->commonPanelData->panelType == type;
  }

  eng::Harness& h() { return env.h(); }

  PackageFolder packages;  // first: the settings must see its address
  game_test::GameTestEnv env;
  sdk::DesktopSdk* desktop = nullptr;
};

}  // namespace find_test
