// Where the share page's QR code comes from: the address's picture when it answers with one,
// otherwise the code drawn for the share link, which a phone reads back as that link.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/ui/raw_image.h"
#include "game/levels/find/qr_picture.h"
#include "game/levels/find/tack_picture_panel.h"
#include "tests/game/levels_find/find_fixture.h"
#include "tests/game/photo/qr_read.h"

namespace {

constexpr const char* kQrTestLink = "https://mossgate.example/share?from=qr-test";

// Both variables have to be in place before the game boots, and setenv copies its strings, so a
// temporary `url` is enough.
struct QrSettings {
  QrSettings(const std::string& url) {
    ::setenv("MOSSGATE_SHARE_QR_URL", url.c_str(), 1);
    ::setenv("MOSSGATE_SHARE_LINK", kQrTestLink, 1);
  }
  ~QrSettings() {
    ::unsetenv("MOSSGATE_SHARE_QR_URL");
    ::unsetenv("MOSSGATE_SHARE_LINK");
  }
};

TEST(QrPicture, DecodesToTheTextItWasMadeFor) {
  for (const char* text : {kQrTestLink, "https://127.0.0.1:8443/share", "扫码一起来玩"}) {
    std::optional<eng::Image> qr = qr_picture::Make(text, 6);
    ASSERT_TRUE(qr) << text;
    // Comparing the whole list demands exactly one code with the same bytes, which the third text
    // checks for non-ASCII characters.
    EXPECT_EQ(photo_test::ReadQrCodes(*qr), std::vector<std::string>{text});
  }
  EXPECT_FALSE(qr_picture::Make(""));
  // Even the largest QR code holds under 3,000 bytes of general text, so 8,000 characters cannot
  // fit and no picture comes back.
  EXPECT_FALSE(qr_picture::Make(std::string(8000, 'x')));
}

struct QrSourceCase {
  const char* name;
  const char* file;  // what the address answers, "" for an address that answers nothing
  bool picture;      // whether that answer is a picture
  bool useAddress;   // false: the address setting is empty
};

class QrSource : public ::testing::TestWithParam<QrSourceCase> {};

TEST_P(QrSource, ShowsTheDownloadedPictureOnlyWhenItIsOne) {
  const QrSourceCase c = GetParam();
  const std::string dir = game_test::MakeTempDir("qr-source");
  // A 50 by 70 picture is not square, so its size alone tells it from a drawn QR code and would
  // expose swapped sides.
  const std::vector<uint8_t> served = find_test::Png(50, 70, 90);
  if (*c.file) {
    std::ofstream out(dir + "/" + c.file, std::ios::binary);
    // Both kinds of answer are stored under the same .png name, so only the content can decide
    // whether it is a picture.
    if (c.picture)
      out.write(reinterpret_cast<const char*>(served.data()),
                static_cast<std::streamsize>(served.size()));
    else
      out << "<html>请先登录</html>";
  }
  // Declared before `game`, so the variables outlast it. With no file name the address ends in
  // none.png, which was never written, so nothing answers.
  QrSettings settings(c.useAddress ? "file://" + dir + "/" + (*c.file ? c.file : "none.png") : "");
  find_test::FindGame game;
  game.Boot();
  game.h().Step(10);
  TackPicturePanel* panel = TackPicturePanel::instance.get();
  ASSERT_TRUE(panel);
  const std::shared_ptr<eng::Texture>& shown = panel->QRRawImage->texture();
  ASSERT_TRUE(shown);
  EXPECT_EQ(panel->qrDownloaded(), c.picture);
  if (c.picture) {
    EXPECT_EQ(shown->width(), 50);
    EXPECT_EQ(shown->height(), 70);
    return;
  }
  // The same texture object is expected here, not merely an equal picture.
  EXPECT_EQ(shown, panel->localQRCode);
  EXPECT_EQ(photo_test::ReadQrCodes(*shown->image()), std::vector<std::string>{kQrTestLink});
}

// gtest builds test names from `name`, so each must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(Answers, QrSource,
                         ::testing::Values(QrSourceCase{"Picture", "qr.png", true, true},
                                           QrSourceCase{"NotAPicture", "qr.png", false, true},
                                           QrSourceCase{"NoAnswer", "", false, true},
                                           QrSourceCase{"NoAddress", "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
