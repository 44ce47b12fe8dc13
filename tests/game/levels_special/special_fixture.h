#pragma once
// The special-levels panel on the real main scene: opened by a finger on the top bar's button,
// its cells tapped, adverts played by the desktop SDK; puzzle packages made in the test.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/ui/toggle.h"
#include "game/levels/special/imagination_cell_item.h"
#include "game/levels/special/special_levels_panel.h"
#include "game/levels/special/special_links.h"
#include "game/levels/special/storage_cell_item.h"
#include "game/ui/top_canvas_manager.h"
#include "tests/game/levels_puzzle/puzzle_fixture.h"

namespace special_test {

using puzzle_test::PuzzleGame;

class SpecialGame {
 public:
  // With `serverBase` the puzzle packages come from that server (and `caFile` vouches for it).
  explicit SpecialGame(double adFillRate = 1, const std::string& serverBase = {},
                       const std::string& caFile = {})
      : g(adFillRate, 0.5, serverBase, caFile) {
    for (int n = 0; n < 4; ++n) g.Put(n, puzzle_test::Package(n, puzzle_test::ThreePieces()));
  }
  void Boot() { g.Boot(); }

  static SpeciaPanel& panel() { return *SpeciaPanel::Instance; }
  static StorageCellItem& puzzleCell(int i) {
    return *panel().storageCellItems[static_cast<size_t>(i)];
  }
  static ImaginationCellItem& imaginationCell(int i) {
    return *panel().imaginationCellItems[static_cast<size_t>(i)];
  }

  // The top bar's special-levels button, pressed by a finger.
  void OpenPanel() {
    g.game.Tap(Centre(TopCanvasManager::Instance->speciaPlay_button->gameObject()));
    h().Step(2);
  }
  void ShowImaginationTab() {
    g.game.Tap(Centre(panel().imaginationToggle->gameObject()));
    h().Step();
  }
  void TapCell(SpecialBaseItem& cell) { g.game.Tap(Centre(cell.gameObject())); }
  // The cell's advert unlock button pressed, and the advert watched to its end.
  void WatchUnlock(SpecialBaseItem& cell) {
    g.game.Tap(Centre(cell.ADunlock_button->gameObject()));
    h().Advance(1.5);
  }
  void WatchBottomAdvert() {
    g.game.Tap(Centre(panel().bottomAdButton->gameObject()));
    h().Advance(1.5);
  }
  // Steps until puzzle `level` has been built in its scene.
  bool WaitPuzzle(int level) {
    if (!g.WaitBuilt()) return false;
    return LoadPuzzleLevelData::instance->currentLevel == level;
  }

  // The home save record as the game wrote it.
  nlohmann::json Saved() const {
    std::ifstream in(g.game.env.File("mossgateData"));
    return nlohmann::json::parse(in, nullptr, false);
  }
  int AdvertsShown(const std::string& purpose) const {
    int n = 0;
    for (const auto& e : g.game.Events("ShowAD"))
      if (e["properties"]["ad_type"] == purpose) ++n;
    return n;
  }
  int AdvertsFinished(const std::string& purpose) const {
    int n = 0;
    for (const auto& e : g.game.Events("FinishAD"))
      if (e["properties"]["ad_type"] == purpose) ++n;
    return n;
  }
  void Press(const eng::Ref<eng::Button>& button) { g.game.Press(button); }
  void SetStamina(int value) {
    store().SetPhysicalPower(value - store().GetPhysicalPower(), true, DataSource::None);
  }

  static eng::Vec2 Centre(eng::GameObject* go) {
    return eng::RectOf(go)->ScreenRect(nullptr).center();
  }
  GameDataManager& store() { return g.game.store(); }
  FinishPanel& results() { return g.game.results(); }
  eng::Harness& h() { return g.h(); }

  PuzzleGame g;
};

}  // namespace special_test
