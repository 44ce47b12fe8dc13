#pragma once
// Imagination levels headless: the real main scene and "imagination", packages made in the test
// and read by file:// from a folder laid out like the resource server, the desktop SDK for
// adverts and analytics, and a finger that taps and drags world items through the input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/bundle_writer.h"
#include "engine/input/input.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_mask.h"
#include "engine/world/sprite_renderer.h"
#include "game/levels/find/finish_panel.h"
#include "game/levels/find/top_scrap_item.h"
#include "game/levels/imagination/compound_game.h"
#include "game/levels/imagination/game_imagination_controller.h"
#include "game/levels/imagination/game_item.h"
#include "game/levels/imagination/imagination_entry.h"
#include "game/levels/imagination/imagination_scene.h"
#include "game/timers/count_down.h"
#include "tests/game/levels_find/find_fixture.h"

namespace imagination_test {

using find_test::Json;

// One picture of a test level: name, centre (world units), size (pixels at 100 per unit) and
// the rest of its entry.
struct Thing {
  std::string name;
  float x = 0, y = 0;
  int w = 80, h = 80;
  Json flags = Json::object();
};

inline std::string LevelText(const std::vector<Thing>& things,
                             const std::string& caption = "找出三样东西",
                             const std::string& hint = "看看柜子里面") {
  Json list = Json::array();
  list.push_back({{"itemName", caption}, {"itemDes", hint}, {"sortingOrder", -1}});
  int order = 0;
  for (const Thing& t : things) {
    Json e = {{"itemName", t.name},
              {"itemDes", "找到了" + t.name},
              {"locPos", {{"x", t.x}, {"y", t.y}, {"z", 0}}},
              {"sortingOrder", order++}};
    for (auto& [k, v] : t.flags.items()) e[k] = v;
    list.push_back(e);
  }
  return list.dump();
}

// The level the tests play: a 20 x 9 unit room; a cupboard that opens on a cat; a ghost seen
// only through the lens; a key that opens the lock over a gem; a switch that turns a lamp on and
// off; a magnet that, put on the fridge, shows a note and stays where it is.
inline std::vector<Thing> TestRoom() {
  auto target = Json{{"isTargetItem", true}, {"isCanOnClick", true}};
  Json hiddenTarget = target;
  hiddenTarget["isStartHide"] = true;
  Json lensTarget = target;
  lensTarget["needMagnigier"] = true;
  return {
      {"beijing_room", 0, 0, 2000, 900},
      {"cupboard_open", 3, 1.5f, 200, 200, {{"isStartHide", true}}},
      {"cat", 3, 1.5f, 80, 80, hiddenTarget},
      {"cupboard",
       3,
       1.5f,
       200,
       200,
       {{"isCanOnClick", true},
        {"isResponseObj", true},
        {"responseObjList", {"cupboard", "cupboard_open", "cat"}}}},
      {"ghost", -3, 2, 80, 80, lensTarget},
      {"gem", -3, -2, 80, 80, hiddenTarget},
      {"lock", -3, -2.6f, 100, 100, {{"isCanOnClick", true}}},
      {"key",
       0,
       -2.6f,
       80,
       80,
       {{"isCanOnClick", true},
        {"isDrag", true},
        {"dragEachName", "lock"},
        {"dragEachOtherList", {"lock", "key", "gem"}}}},
      {"lamp", 1, 3, 60, 60},
      {"switch",
       1,
       2,
       60,
       60,
       {{"isCanOnClick", true}, {"isResponseObj", true}, {"responseObjList", {"lamp"}}}},
      {"note", -1, 0, 60, 60, {{"isStartHide", true}}},
      {"fridge", -1, -0.5f, 120, 120, {{"isCanOnClick", true}}},
      {"magnet",
       1.5f,
       -0.5f,
       60,
       60,
       {{"isCanOnClick", true},
        {"isDrag", true},
        {"dragEachName", "fridge"},
        {"dragEachOtherList", {"note"}}}},
  };
}

inline std::vector<uint8_t> ImaginationPackage(int level, const std::vector<Thing>& things,
                                               const std::string& text) {
  const std::string n = std::to_string(level);
  const std::string folder = "Assets/ImaginationLevels/Imagination" + n + "/";
  std::vector<eng::BundleEntry> entries;
  entries.push_back({folder + "Imagination" + n + ".asset", {text.begin(), text.end()}});
  uint8_t shade = 30;
  for (const Thing& t : things) {
    shade = static_cast<uint8_t>(shade + 17);
    entries.push_back({folder + t.name + ".png", find_test::Png(t.w, t.h, shade)});
  }
  entries.push_back({folder + "GameTips.png", find_test::Png(60, 40, 200)});
  return *eng::WriteBundle(entries);
}

class ImaginationGame {
 public:
  // With `serverBase` the packages come from that server (and `caFile` vouches for it).
  explicit ImaginationGame(double adFillRate = 1, double advertSeconds = 0.5,
                           const std::string& serverBase = {}, const std::string& caFile = {})
      : game(adFillRate, 1, serverBase, caFile, advertSeconds) {
    std::filesystem::create_directories(game.packages.dir + "Imagination");
  }

  void Put(int level, const std::vector<uint8_t>& bytes) const {
    std::ofstream(game.packages.dir + "Imagination/imagination" + std::to_string(level),
                  std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  void PutRoom(int level, const std::vector<Thing>& things = TestRoom()) const {
    Put(level, ImaginationPackage(level, things, LevelText(things)));
  }

  void Boot() {
    imagination_scene::Register(game.env.app().scenes());
    game.Boot();
  }

  static CompoundGame* engine() { return static_cast<CompoundGame*>(BaseGame::Instance.get()); }
  static GameImaginationController& hud() { return *GameImaginationController::instance; }

  // Enters `level` the way the special-levels panel does; steps until it is built or given up.
  // A download from a real server takes real time, not frames: each frame also lets a
  // millisecond pass.
  bool Open(int level, int maxFrames = 600) {
    imagination_entry::EnterImaginationLevel(level);
    return WaitBuilt(maxFrames);
  }
  // Steps until the level is built or given up; true when it was built.
  bool WaitBuilt(int maxFrames = 600) {
    h().StepUntil(
        [] {
          CompoundGame* g = engine();
          if (!g || (g->itemList.empty() && !g->failed()))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return g && (!g->itemList.empty() || g->failed());
        },
        maxFrames);
    return engine() && !engine()->itemList.empty();
  }
  // Built and past the start delay: the countdown runs.
  bool OpenAndPlay(int level) {
    if (!Open(level)) return false;
    h().Advance(GameImaginationController::kStartDelay + 0.1);
    return true;
  }

  static GameItem* Item(const std::string& name) { return engine()->Find(name); }
  static eng::Camera* LevelCamera() { return engine()->levelCamera.get(); }
  static eng::Vec2 ScreenOfWorld(eng::Vec3 world) {
    eng::Vec3 s = LevelCamera()->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  static eng::Vec2 ScreenOf(const std::string& name) {
    return ScreenOfWorld(Item(name)->transform()->position());
  }
  static eng::GameObject* Lens() { return engine()->lensMask->gameObject(); }

  void TapWorld(eng::Vec3 world) { game.Tap(ScreenOfWorld(world)); }
  void TapItem(const std::string& name) { game.Tap(ScreenOf(name)); }
  // A finger takes what lies at `from` and moves it in even steps to `to` (screen), lifting
  // there after `holdFrames` more frames.
  void Drag(eng::Vec2 from, eng::Vec2 to, int steps = 12, int holdFrames = 2) {
    eng::Input* input = eng::Input::Get();
    input->PushScriptPointer(0, eng::TouchPhase::Began, from);
    h().Step();
    for (int i = 1; i <= steps; ++i) {
      input->PushScriptPointer(0, eng::TouchPhase::Moved, from + (to - from) * (float(i) / steps));
      h().Step();
    }
    h().Step(holdFrames);
    input->PushScriptPointer(0, eng::TouchPhase::Ended, to);
    h().Step(2);
  }
  // A finger pans the picture by `by` screen pixels (starting where no item is), and the camera
  // is let settle.
  void Pan(eng::Vec2 at, eng::Vec2 by) {
    Drag(at, at + by, 20);
    h().Advance(1.5);
  }
  // A finger drags what lies at one world point to another.
  void DragWorld(eng::Vec3 from, eng::Vec3 to) { Drag(ScreenOfWorld(from), ScreenOfWorld(to)); }
  // Moves the lens over a world point and taps there.
  void LookThroughLensAt(eng::Vec3 world) {
    Lens()->transform()->SetPosition({world.x, world.y, 0});
    h().Step();
    TapWorld(world);
  }
  // Lets every flight to the strip land.
  void LetLand() {
    h().Advance(GameItem::kFoundEffectSeconds + GameImaginationController::kFlySeconds + 0.2);
  }

  std::vector<std::string> Landed() const {
    std::vector<std::string> out;
    for (const auto& cell : hud().topScrapListObj)
      out.push_back(cell && cell->landed() && cell->itemName_text ? cell->itemName_text->text()
                                                                  : "");
    return out;
  }
  bool Shown(const std::string& name) const {
    GameItem* i = Item(name);
    return i && i->gameObject()->activeSelf();
  }

  eng::Harness& h() { return game.h(); }
  find_test::FindGame game;
};

}  // namespace imagination_test
