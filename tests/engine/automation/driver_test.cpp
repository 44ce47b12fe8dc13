#include "engine/automation/driver.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/backend/sdl_backend.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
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
    b->AddComponent<UiImage>();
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

}  // namespace
}  // namespace eng
