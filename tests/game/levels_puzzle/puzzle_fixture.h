#pragma once
// Puzzle levels headless: the real main scene and "puzzlescene", packages made in the test and
// read by file:// from a folder laid out like the resource server, the desktop SDK for adverts
// and analytics, and a finger that presses the supply button and drags pieces through the event
// system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/bundle_writer.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/levels/find/capture.h"
#include "game/levels/find/finish_panel.h"
#include "game/levels/puzzle/ecptoma_manager.h"
#include "game/levels/puzzle/game_puzzel_controller.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/levels/puzzle/puzzle_entry.h"
#include "game/levels/puzzle/puzzle_item.h"
#include "game/levels/puzzle/puzzle_scene.h"
#include "game/timers/count_down.h"
#include "tests/game/levels_find/find_fixture.h"

namespace puzzle_test {

using find_test::Json;
using find_test::Piece;

// A puzzle package in the game's format; `layout` replaces the layout text.
inline std::vector<uint8_t> Package(int level, const std::vector<Piece>& pieces,
                                    std::optional<std::string> layout = std::nullopt) {
  const std::string folder = LoadPuzzleLevelData::PackageAssetFolder(level);
  const std::string text = layout ? *layout : find_test::Layout(pieces);
  std::vector<eng::BundleEntry> entries;
  entries.push_back({LoadPuzzleLevelData::LayoutAssetName(level), {text.begin(), text.end()}});
  uint8_t shade = 40;
  for (const Piece& p : pieces) {
    shade = static_cast<uint8_t>(shade + 30);
    entries.push_back({folder + p.name + ".png", find_test::Png(p.w, p.h, shade)});
  }
  entries.push_back({folder + "GameTips.png", find_test::Png(48, 64, 200)});
  return *eng::WriteBundle(entries);
}

// A picture of 960 x 1280 cut into three loose pieces, one shown piece and its background.
inline std::vector<Piece> ThreePieces() {
  return {{"cup", -200, 300, 120, 120},
          {"key", 250, -100, 100, 140},
          {"sun_show", 300, 500, 100, 100},
          {"bell", -150, -400, 140, 100},
          {"room_bg", 0, 0, 960, 1280}};
}

class PuzzleGame {
 public:
  // With `serverBase` the packages come from that server (and `caFile` vouches for it).
  explicit PuzzleGame(double adFillRate = 1, double advertSeconds = 0.5,
                      const std::string& serverBase = {}, const std::string& caFile = {},
                      game_test::Drawn drawn = game_test::Drawn::No)
      : game(adFillRate, 1, serverBase, caFile, advertSeconds, drawn) {
    std::filesystem::create_directories(game.packages.dir + "Storage");
  }

  void Put(int level, const std::vector<uint8_t>& bytes) const {
    std::ofstream(game.packages.dir + "Storage/storage" + std::to_string(level), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  void Boot() {
    puzzle_scene::Register(game.env.app().scenes());
    game.Boot();
  }

  // Enters `level` as the special-levels panel's puzzle cell does.
  void Open(int level) { puzzle_entry::EnterPuzzleLevel(level); }
  // Steps until the loader is done; true when the level was built.
  bool WaitBuilt(int maxFrames = 600) {
    h().StepUntil(
        [] {
          auto* l = LoadPuzzleLevelData::instance.get();
          return l && (l->levelLoadFinished || l->IsLoadfial);
        },
        maxFrames);
    auto* l = LoadPuzzleLevelData::instance.get();
    return l && l->levelLoadFinished;
  }
  // Built and past the start delay: the countdown runs.
  bool OpenAndPlay(int level) {
    Open(level);
    if (!WaitBuilt()) return false;
    h().Advance(GamePuzzelController::kStartDelay + 0.1);
    return true;
  }

  static GamePuzzelController& controller() { return *GamePuzzelController::Instance; }
  static PuzzleItem* Item(const std::string& name) {
    for (const auto& p : controller().Pieces())
      if (p && p->itemName == name) return p.get();
    return nullptr;
  }
  static eng::Vec2 ScreenOf(const eng::RectTransform* rt) {
    return rt->ScreenRect(nullptr).center();
  }
  // Where on the screen a local position of the piece container lies.
  static eng::Vec2 ScreenOfLocal(eng::Vec3 local) {
    eng::RectTransform* parent = controller().puzzleParent.get();
    return eng::RectTransform::WorldToScreenPoint(nullptr, parent->TransformPoint(local));
  }

  // The supply button pressed by a finger; the hand-out flight is let finish.
  void Supply() {
    eng::GameObject* button = eng::GameObject::Find("EcptomaButton");
    ASSERT_TRUE(button);
    game.Tap(ScreenOf(eng::RectOf(button)));
    h().Advance(PuzzleItem::kHandOutSeconds + 0.1);
  }
  // A finger takes the piece at its centre and moves it in even steps to `to` (screen), lifting
  // there.
  void DragOnScreen(PuzzleItem* piece, eng::Vec2 to, int steps = 12) {
    ASSERT_TRUE(piece);
    eng::Input* input = eng::Input::Get();
    const eng::Vec2 from = ScreenOf(eng::RectOf(piece));
    input->PushScriptPointer(0, eng::TouchPhase::Began, from);
    h().Step();
    for (int i = 1; i <= steps; ++i) {
      input->PushScriptPointer(0, eng::TouchPhase::Moved, from + (to - from) * (float(i) / steps));
      h().Step();
    }
    input->PushScriptPointer(0, eng::TouchPhase::Ended, to);
    h().Step(2);
  }
  // The piece dragged to its place in the container.
  void DragHome(PuzzleItem* piece) { DragOnScreen(piece, ScreenOfLocal(piece->localPosition)); }

  // Preference-store value (0 when absent).
  int Pref(const std::string& key) { return game.env.prefs().GetInt(key, 0); }
  int Losses() const { return static_cast<int>(game.Events("Fail_Level").size()); }

  eng::Harness& h() { return game.h(); }
  find_test::FindGame game;
};

}  // namespace puzzle_test
