// Photos on the real game, drawn offscreen, with the loopback server: a find level won and its
// photo saved from the results (a file in the gallery folder); the home's camera button, the
// take button, the share page and its share button (a copy in the share folder, whose QR code
// reads back as the configured share link, fetched from the server's QR address).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>

#include "engine/ui/raw_image.h"
#include "game/levels/find/capture.h"
#include "game/levels/find/tack_picture_panel.h"
#include "tests/game/levels_find/find_fixture.h"
#include "tests/game/photo/qr_read.h"
#include "tests/scenarios/find_devserver.h"

namespace {

using find_test::FindGame;
using find_test::ResourceServer;

constexpr const char* kRoadShareLink = "https://mossgate.example/join?from=photo-road";

std::vector<std::filesystem::path> RoadFilesIn(const std::string& folder) {
  std::vector<std::filesystem::path> out;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".png") out.push_back(e.path());
  return out;
}

std::vector<uint8_t> RoadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Settings read when the game starts, from the environment.
struct PhotoRoadSettings {
  PhotoRoadSettings(const std::string& gallery, const std::string& qrUrl) {
    ::setenv("MOSSGATE_GALLERY_DIR", gallery.c_str(), 1);
    ::setenv("MOSSGATE_SHARE_LINK", kRoadShareLink, 1);
    ::setenv("MOSSGATE_SHARE_QR_URL", qrUrl.c_str(), 1);
  }
  ~PhotoRoadSettings() {
    for (const char* k : {"MOSSGATE_GALLERY_DIR", "MOSSGATE_SHARE_LINK", "MOSSGATE_SHARE_QR_URL"})
      ::unsetenv(k);
  }
};

TEST(PhotoRoad, WinAFindLevelAndSaveItsPhotoThenTakeAHomePhotoAndShareIt) {
  if (!ResourceServer::Available()) GTEST_SKIP() << "no built devserver or content";
  const std::string requests = game_test::MakeTempDir("photo-requests") + "/requests.txt";
  ResourceServer server({"--request-log", requests, "--share-link", kRoadShareLink});
  ASSERT_TRUE(server.up());
  const std::string gallery = game_test::MakeTempDir("photo-gallery") + "/Mossgate";
  PhotoRoadSettings settings(gallery, server.base() + "share/qr.png");
  FindGame g(1, 1, {}, server.caFile(), 0.5, game_test::Drawn::Yes);
  g.packages.Put(1, find_test::Package(1, find_test::FourItems()));
  g.Boot();
  TackPicturePanel* panel = TackPicturePanel::instance.get();
  ASSERT_TRUE(panel);
  // The QR picture comes from the server (a real download takes real time).
  for (int i = 0; i < 3000 && !panel->qrDownloaded(); ++i) {
    g.h().Step();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(panel->qrDownloaded());

  // A find level won: every item tapped; Save on the results.
  ASSERT_TRUE(g.OpenAndPlay(1));
  for (const char* item : {"cup", "key", "bell", "lamp"}) {
    g.TapPiece(item);
    g.h().Advance(2.4);
  }
  ASSERT_TRUE(g.h().StepUntil([&] { return g.results().IsShown(); }, 600));
  ASSERT_TRUE(g.h().StepUntil([&] {
    if (g.results().saveButton->interactable()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
  }));
  g.h().Advance(1);
  g.Tap(FindGame::Centre(eng::RectOf(g.results().saveButton.get())));
  std::vector<std::filesystem::path> saved = RoadFilesIn(gallery);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_TRUE(eng::DecodeImage(RoadBytes(saved[0])));
  g.Tap(FindGame::Centre(eng::RectOf(g.results().closeButton.get())));
  ASSERT_TRUE(g.h().StepUntil([] { return LoadLevelData::instance.get() == nullptr; }, 600));
  g.h().Advance(1.5);

  // The home's camera button opens the taking page; the take button flashes and fades the
  // photo in, then the share page comes with the photo and the QR code.
  eng::GameObject* camera = eng::GameObject::Find("CameraButton");
  ASSERT_TRUE(camera);
  g.Tap(FindGame::Centre(eng::RectOf(camera)));
  ASSERT_TRUE(panel->IsShown());
  ASSERT_TRUE(panel->picTackPanel->gameObject()->activeInHierarchy());
  EXPECT_FALSE(camera->activeSelf());  // not in its own photo
  g.Tap(FindGame::Centre(eng::RectOf(panel->tackPicButton.get())));
  g.h().Advance(TackPicturePanel::kFlashSeconds * 2 + TackPicturePanel::kFadeInSeconds + 0.2);
  ASSERT_TRUE(panel->picSharePanel->gameObject()->activeInHierarchy());
  EXPECT_FALSE(panel->picTackPanel->gameObject()->activeInHierarchy());
  // The share picture is encoded off the frame, in real time.
  ASSERT_TRUE(g.h().StepUntil([&] {
    if (panel->shareButton->interactable()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return false;
  }));
  g.Tap(FindGame::Centre(eng::RectOf(panel->shareButton.get())));

  // The share sheet got the share page as the player saw it: a copy in the share folder, and
  // its QR code leads to the configured link.
  std::vector<std::filesystem::path> shared = RoadFilesIn(g.env.dataDir + "/share");
  ASSERT_EQ(shared.size(), 1u);
  std::optional<eng::Image> page = eng::DecodeImage(RoadBytes(shared[0]));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->width, 540);
  EXPECT_EQ(page->height, 960);
  EXPECT_EQ(photo_test::ReadQrCodes(*page), std::vector<std::string>{kRoadShareLink});

  EXPECT_EQ(
      g.Road({"photograph", "shareandsave"}),
      (std::vector<std::string>{R"(shareandsave {"trigger_scene":"Look_save"})", R"(photograph {})",
                                R"(shareandsave {"trigger_scene":"main_share"})"}));
  server.Stop();
  std::ifstream in(requests);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find("GET /share/qr.png 200"), std::string::npos) << all;
}

}  // namespace
