#include "engine/automation/driver.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/backend/sdl_backend.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/path/path_graphs.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

class DriverTest : public ::testing::Test {
 protected:
  explicit DriverTest(std::unique_ptr<Backend> backend = nullptr) : h(std::move(backend)) {}
  void SetUp() override {
    InstallUi(h.app());
    driver = h.app().AddSystem(std::make_unique<AutomationDriver>());
    GameObject* cgo = GameObject::CreateWith<RectTransform>("Canvas");
    cgo->AddComponent<Canvas>();
    cgo->AddComponent<GraphicRaycaster>();
    GameObject* b = GameObject::CreateWith<RectTransform>("Button", cgo->transform());
    RectOf(b)->SetSizeDelta({300, 120});
    RectOf(b)->SetAnchoredPosition({-200, 400});
    b->AddComponent<UiImage>()->SetColor({1, 0.5f, 0, 1});
    button = b->AddComponent<Button>();
    button->onClick.Add([this] { ++clicks; });
    GameObject* label = GameObject::CreateWith<RectTransform>("Label", b->transform());
    label->AddComponent<Text>()->SetText("开始游戏");
  }
  // Runs `lines` and steps until every answer is in; returns the answers.
  std::vector<std::string> Run(std::vector<std::string> lines, int maxFrames = 600) {
    std::vector<std::string> out;
    for (auto& l : lines) driver->Enqueue(l, [&out](const std::string& r) { out.push_back(r); });
    h.StepUntil([&] { return driver->idle(); }, maxFrames);
    return out;
  }
  Harness h;
  AutomationDriver* driver = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(DriverTest, TapsByPathAndByPointAndReportsErrors) {
  auto r = Run({"tap /Canvas/Button", "tap 340 1360", "tap 900 100", "tap /Canvas/Nope", "tap 12",
                "bogus", "# a comment", ""});
  ASSERT_EQ(r.size(), 6u);
  EXPECT_EQ(r[0], "ok tap (340,1360) on /Canvas/Button/Label");
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(r[2], "ok tap (900,100)");
  EXPECT_EQ(r[3], "error tap: no object at /Canvas/Nope");
  EXPECT_EQ(r[4], "error tap: expected an object path or two numbers");
  EXPECT_EQ(r[5], "error bogus: unknown command (try help)");
  EXPECT_EQ(driver->failures(), 3);
  button->gameObject()->SetActive(false);
  EXPECT_EQ(Run({"tap /Canvas/Button"}).at(0), "error tap: /Canvas/Button is not active");
}

TEST_F(DriverTest, WaitsGameTimeAndFrames) {
  double t0 = h.app().time().time;
  uint64_t f0 = h.app().time().frameCount;
  auto r = Run({"wait 0.5", "frames 7"});
  EXPECT_EQ(r.size(), 2u);
  EXPECT_GE(h.app().time().time - t0, 0.5 - 1e-6);
  EXPECT_LT(h.app().time().time - t0, 0.5 + 10.0 / 60);
  EXPECT_GE(h.app().time().frameCount - f0, 30u + 7u);
}

TEST_F(DriverTest, DumpListsTheTreeWithTextsRectsAndState) {
  std::string path = (fs::temp_directory_path() / "mossgate_dump_test.json").string();
  auto r = Run({"dump " + path});
  ASSERT_EQ(r.at(0), "ok dump " + path);
  std::ifstream f(path);
  nlohmann::json j = nlohmann::json::parse(f);
  const auto& canvas = j["scenes"][0]["roots"][0];
  EXPECT_EQ(canvas["path"], "/Canvas");
  const auto& btn = canvas["children"][0];
  EXPECT_EQ(btn["path"], "/Canvas/Button");
  EXPECT_EQ(btn["interactable"], true);
  EXPECT_EQ(btn["active"], true);
  EXPECT_EQ(btn["rect"], (nlohmann::json{190, 1300, 300, 120}));
  EXPECT_EQ(btn["children"][0]["text"], "开始游戏");
  // Tints as the player sees them; the button's own look does not tint its image.
  EXPECT_EQ(btn["color"], "#FF8000FF");
  EXPECT_EQ(btn["children"][0]["color"], "#FFFFFFFF");
  EXPECT_FALSE(canvas.contains("color"));
  fs::remove(path);
}

TEST_F(DriverTest, LaterCodeAddsCommandsAndDragsReachTheInput) {
  driver->Register("echo", "echo <word>", [](const AutomationDriver::Args& a, bool& failed) {
    failed = a.size() < 2;
    return failed ? std::string("nothing") : a[1];
  });
  auto r = Run({"echo hi", "echo", "drag 100 100 100 400 0.2", "pinch 540 960 2 0.3", "help"});
  EXPECT_EQ(r[0], "ok echo hi");
  EXPECT_EQ(r[1], "error echo: nothing");
  EXPECT_EQ(r[2], "ok drag (100,100) -> (100,400)");
  EXPECT_EQ(r[3], "ok pinch (540,960) x2.000000");
  EXPECT_NE(r[4].find("echo <word>"), std::string::npos);
  // Every scripted finger has lifted.
  h.Step(2);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(DriverTest, ScreenshotNeedsPixels) {
  // The null device has none: the command fails instead of writing an empty file.
  auto r = Run({"screenshot /tmp/never.png"});
  EXPECT_EQ(r.at(0), "error screenshot: nothing to capture (no pixels on this back end)");
  EXPECT_FALSE(fs::exists("/tmp/never.png"));
}

TEST_F(DriverTest, AnswersOverAUnixSocket) {
  std::string path =
      (fs::temp_directory_path() / ("mossgate_test_" + std::to_string(getpid()) + ".sock"))
          .string();
  ASSERT_TRUE(driver->Listen(path));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::others_all, fs::perms::none);
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strncpy(addr.sun_path, path.c_str(), sizeof(addr.sun_path) - 1);
  ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  std::string cmd = "tap /Canvas/Button\nfind /Canvas/Button\n";
  ASSERT_EQ(send(fd, cmd.data(), cmd.size(), 0), static_cast<ssize_t>(cmd.size()));
  std::string got;
  for (int i = 0; i < 60 && std::count(got.begin(), got.end(), '\n') < 2; ++i) {
    h.Step();
    char buf[512];
    ssize_t n = recv(fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n > 0) got.append(buf, static_cast<size_t>(n));
  }
  EXPECT_EQ(got,
            "ok tap (340,1360) on /Canvas/Button/Label\nok find /Canvas/Button active rect 190 "
            "1300 300 120\n");
  EXPECT_EQ(clicks, 1);
  close(fd);
  // A regular file in the way is never replaced.
  driver->OnShutdown();
  std::ofstream(path) << "keep";
  EXPECT_FALSE(driver->Listen(path));
  EXPECT_TRUE(fs::is_regular_file(path));
  fs::remove(path);
}

class HeadlessDriverTest : public DriverTest {
 protected:
  HeadlessDriverTest() : DriverTest(MakeBackend()) {}
  static std::unique_ptr<Backend> MakeBackend() {
    WindowOptions o;
    o.headless = true;
    o.width = 270;
    o.height = 480;
    return SdlBackend::Create(o);
  }
};

TEST_F(HeadlessDriverTest, ScreenshotWritesAPngOfTheScreen) {
  std::string path = (fs::temp_directory_path() / "mossgate_shot_test.png").string();
  fs::remove(path);
  auto r = Run({"frames 2", "screenshot " + path, "screenshot " + path + ".part.png 0 0 50 40"});
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[1], "ok screenshot " + path + " 270x480");
  EXPECT_EQ(r[2], "ok screenshot " + path + ".part.png 50x40");
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto img = DecodeImage(bytes);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->width, 270);
  // The button is drawn white (its image has no sprite) at its place on the screen.
  size_t at = (static_cast<size_t>(480 - 1 - 340) * 270 + 85) * 4;  // its centre at a quarter scale
  EXPECT_EQ(img->rgba[at], 255);
  fs::remove(path);
  fs::remove(path + ".part.png");
}

TEST_F(HeadlessDriverTest, ProfileAnswersPercentilesOfFramesWhosePhasesAddUp) {
  auto r = Run({"frames 12", "profile 10", "profile 0", "profile clear"});
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[1].rfind("ok profile frames=10 unit=ms frame=", 0), 0u) << r[1];
  for (const char* phase : {"input", "fixed", "update", "tweens_routines", "late_update",
                            "end_of_frame", "draw_list", "raster", "present"})
    EXPECT_NE(r[1].find(std::string(" ") + phase + "="), std::string::npos) << phase;
  EXPECT_EQ(r[2], "error profile: expected a frame count above 0 or clear");
  EXPECT_EQ(r[3], "ok profile cleared");
  h.Step(5);
  const FrameProfiler& p = h.app().profiler();
  ASSERT_EQ(p.framesRecorded(), 6u);  // the rest of the frame that cleared, and five more
  for (size_t i = 0; i < 6; ++i) {
    const FrameProfiler::Frame& f = p.Recent(i);
    int64_t sum = 0;
    for (int64_t v : f.phase) sum += v;
    EXPECT_EQ(sum, f.total);
    // The button is drawn each frame: the software rasteriser and the builder both take time.
    EXPECT_GT(f.phase[FrameProfiler::kRaster], 0);
    EXPECT_GT(f.phase[FrameProfiler::kDrawList], 0);
  }
}

TEST_F(DriverTest, KeysByNameLetterAndDigit) {
  struct Case {
    const char* name;
    Key key;
  };
  const Case cases[] = {{"V", Key::V},   {"z", Key::Z},           {"7", Key::Num7},
                        {"F9", Key::F9}, {"Return", Key::Return}, {"PageDown", Key::PageDown}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Key> seen;
    struct Watch : Component {
      std::vector<Key>* seen;
      Key key;
      void Update() override {
        if (Input::GetKeyDown(key)) seen->push_back(key);
      }
    };
    GameObject* go = GameObject::Create("watch");
    auto* w = go->AddComponent<Watch>();
    w->seen = &seen;
    w->key = c.key;
    EXPECT_EQ(Run({std::string("key ") + c.name, "frames 2"}).at(0),
              std::string("ok key ") + c.name);
    EXPECT_EQ(seen, std::vector<Key>{c.key});
    GameObject::Destroy(go);
  }
  for (const char* bad : {"key VV", "key F13", "key F0", "key %", "key"})
    EXPECT_EQ(Run({bad}).at(0).rfind("error key: ", 0), 0u) << bad;
}

TEST_F(DriverTest, TheClockIsReadSetAndAdvanced) {
  auto r = Run({"clock set 2026-03-01T09:00:00+08:00", "clock advance 2h", "clock advance -30m",
                "clock advance 1d", "clock advance 01:00:05", "clock set 2026-12-31T23:59:00+08:00",
                "wait 2", "clock"});
  ASSERT_EQ(r.size(), 8u);
  EXPECT_EQ(r[0], "ok clock 2026-03-01T09:00:00.0000000+08:00");
  EXPECT_EQ(r[1].rfind("ok clock 2026-03-01T11:00:00", 0), 0u) << r[1];
  EXPECT_EQ(r[2].rfind("ok clock 2026-03-01T10:30:00", 0), 0u) << r[2];
  EXPECT_EQ(r[3].rfind("ok clock 2026-03-02T10:30:00", 0), 0u) << r[3];
  EXPECT_EQ(r[4].rfind("ok clock 2026-03-02T11:30:05", 0), 0u) << r[4];
  EXPECT_EQ(r[5], "ok clock 2026-12-31T23:59:00.0000000+08:00");
  // It runs on with the frames: two seconds of waiting are two seconds on the clock.
  EXPECT_EQ(r[7].rfind("ok clock 2026-12-31T23:59:02", 0), 0u) << r[7];
  for (const char* bad : {"clock set 2026-03-01T09:00:00", "clock set tomorrow", "clock advance 5",
                          "clock advance 2w", "clock advance", "clock reset"})
    EXPECT_EQ(Run({bad}).at(0).rfind("error clock: ", 0), 0u) << bad;
}

TEST(DriverClock, AGameOnTheSystemClockBecomesSettable) {
  App app;  // the system clock, as a player's game has
  auto* driver = app.AddSystem(std::make_unique<AutomationDriver>());
  std::vector<std::string> out;
  for (const char* l : {"clock set 2030-06-01T12:00:00Z", "clock advance 1h"})
    driver->Enqueue(l, [&](const std::string& a) { out.push_back(a); });
  app.Tick(1.0 / 60);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[1].rfind("ok clock 2030-06-01T13:00:00", 0), 0u) << out[1];
  EXPECT_EQ(app.clock().Now().Year(), 2030);
}

TEST_F(DriverTest, LiveStateGathersTheSectionsFeaturesAdd) {
  EXPECT_EQ(Run({"livestate"}).at(0), "ok livestate {}");
  int asked = 0;
  driver->AddStateSection("npcs", [&asked] {
    ++asked;
    return nlohmann::ordered_json::array({{{"name", "猫"}, {"state", "Idle"}, {"x", 1.5}}});
  });
  driver->AddStateSection("areas", [] { return nlohmann::ordered_json{{"unlocked", 2}}; });
  EXPECT_EQ(asked, 0);  // nothing is gathered until asked
  auto r = Run({"livestate", "livestate areas", "livestate cats"});
  EXPECT_EQ(
      r[0],
      R"(ok livestate {"areas":{"unlocked":2},"npcs":[{"name":"猫","state":"Idle","x":1.5}]})");
  EXPECT_EQ(r[1], R"(ok livestate {"areas":{"unlocked":2}})");
  EXPECT_EQ(r[2], "error livestate: no live-state section cats");
  EXPECT_EQ(asked, 1);
  driver->RemoveStateSection("npcs");
  EXPECT_EQ(Run({"livestate"}).at(0), R"(ok livestate {"areas":{"unlocked":2}})");
}

TEST_F(DriverTest, TheDumpIsOneLineAndTellsShownFromHidden) {
  GameObject* canvas = GameObject::Find("Canvas");
  GameObject* faded = GameObject::CreateWith<RectTransform>("Faded", canvas->transform());
  RectOf(faded)->SetSizeDelta({100, 100});
  faded->AddComponent<CanvasGroup>()->SetAlpha(0);
  GameObject::CreateWith<RectTransform>("Inside", faded->transform());
  GameObject* away = GameObject::CreateWith<RectTransform>("Away", canvas->transform());
  RectOf(away)->SetSizeDelta({100, 100});
  RectOf(away)->SetAnchoredPosition({5000, 0});
  GameObject* edge = GameObject::CreateWith<RectTransform>("Edge", canvas->transform());
  RectOf(edge)->SetSizeDelta({200, 100});
  RectOf(edge)->SetAnchoredPosition({-590, 0});  // three quarters of it past the left edge

  auto r = Run({"dump -", "tap /Canvas/Away", "tap /Canvas/Edge", "tap /Canvas/Faded/Inside"});
  ASSERT_EQ(r.size(), 4u);
  ASSERT_EQ(r[0].rfind("ok dump {", 0), 0u);
  EXPECT_EQ(r[0].find('\n'), std::string::npos);
  nlohmann::json j = nlohmann::json::parse(r[0].substr(8));
  std::map<std::string, nlohmann::json> byPath;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
    byPath[n["path"]] = n;
    if (n.contains("children"))
      for (auto& c : n["children"]) walk(c);
  };
  walk(j["scenes"][0]["roots"][0]);
  struct Case {
    const char* path;
    bool visible;
    double alpha;
    bool onScreen;
  };
  const Case cases[] = {{"/Canvas/Button", true, 1, true},
                        {"/Canvas/Faded", false, 0, true},
                        {"/Canvas/Faded/Inside", false, 0, true},
                        {"/Canvas/Away", false, 1, false},
                        {"/Canvas/Edge", true, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const nlohmann::json& n = byPath.at(c.path);
    EXPECT_EQ(n["visible"], c.visible);
    EXPECT_EQ(n["alpha"], c.alpha);
    EXPECT_EQ(n["onScreen"], c.onScreen);
  }
  EXPECT_EQ(r[1], "error tap: /Canvas/Away is off screen");
  // An object partly off the screen is tapped in the middle of the part a finger can reach.
  EXPECT_EQ(r[2], "ok tap (25,960)");
  EXPECT_EQ(r[3], "error tap: /Canvas/Faded/Inside is hidden (canvas-group alpha 0)");
}

TEST_F(DriverTest, PathGridListsTheGraphsAndWritesOneAsAPicture) {
  EXPECT_EQ(Run({"pathgrid"}).at(0), "ok pathgrid no graphs");
  GridGraphSettings s;
  s.name = "floor";
  s.width = 6;
  s.height = 3;
  s.needsGround = false;
  GridGraph& g = PathGraphs::Get()->AddGridGraph(s);
  g.Scan();
  g.SetWalkable(g.Index(5, 2), false);  // the top right node
  std::string path = (fs::temp_directory_path() / "mossgate_grid_test.png").string();
  auto r = Run({"pathgrid", "pathgrid floor " + path + " 2", "pathgrid hall x.png",
                "pathgrid floor " + path + " 0"});
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(r[0], "ok pathgrid floor 6x3 17 walkable version 2");
  EXPECT_EQ(r[1], "ok pathgrid " + path + " floor 6x3 17 walkable version 2");
  EXPECT_EQ(r[2], "error pathgrid: no graph named hall");
  EXPECT_EQ(r[3], "error pathgrid: pixels per node: expected 1 to 64");
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  auto img = DecodeImage(bytes);
  ASSERT_TRUE(img.has_value());
  EXPECT_EQ(img->width, 12);
  EXPECT_EQ(img->height, 6);
  EXPECT_EQ(img->rgba[(0 * 12 + 11) * 4 + 1], 45);   // top right: the blocked node
  EXPECT_EQ(img->rgba[(5 * 12 + 11) * 4 + 1], 220);  // bottom right: open
  fs::remove(path);
}

TEST(DriverOutput, RelativeOutputPathsGoToTheOutputFolder) {
  const std::string folder = (fs::temp_directory_path() / "mossgate-out").string();
  const std::string before = AutomationDriver::outputFolder();
  EXPECT_EQ(before, fs::current_path().string());  // the folder the program started in
  AutomationDriver::SetOutputFolder(folder);
  EXPECT_EQ(AutomationDriver::ResolveOutputPath("shot.png"), folder + "/shot.png");
  EXPECT_EQ(AutomationDriver::ResolveOutputPath("a/../b/tree.json"), folder + "/b/tree.json");
  EXPECT_EQ(AutomationDriver::ResolveOutputPath("/abs/shot.png"), "/abs/shot.png");
  AutomationDriver::SetOutputFolder(before);
}

}  // namespace
}  // namespace eng
