// The framed photo and the full-screen picture, drawn by the software renderer on offscreen
// screens of the sizes phones have: the framed photo must hold exactly the pixels of its area,
// wherever the area is anchored, and the PNG arrives on a later frame.
#include "game/levels/find/capture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/backend/sdl_backend.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace {

struct CaptureScreen {
  int width, height;
};

class CaptureOnScreen : public ::testing::TestWithParam<CaptureScreen> {
 protected:
  void SetUp() override {
    eng::WindowOptions o;
    o.headless = true;
    o.width = GetParam().width;
    o.height = GetParam().height;
    o.letterboxAspect = 0;  // the whole offscreen picture is the game screen
    auto b = eng::SdlBackend::Create(o);
    ASSERT_TRUE(b);
    eng::SdlBackend* backend = b.get();
    h = std::make_unique<eng::Harness>(std::move(b));
    backend->Attach(h->app());
    capture = eng::GameObject::Create("Capture")->AddComponent<Capture>();
  }
  void TearDown() override {
    Capture::Instance = nullptr;
    h.reset();
  }
  eng::GameObject* Box(eng::Transform* parent, const char* name, eng::Color color) {
    eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
    go->AddComponent<eng::UiImage>()->SetColor(color);
    return go;
  }
  std::unique_ptr<eng::Harness> h;
  Capture* capture = nullptr;
};

// The pixel at (x, y) from the bottom-left of a top-row-first picture.
eng::Color CapturePixel(const eng::Image& img, int x, int y) {
  size_t i = (static_cast<size_t>(img.height - 1 - y) * img.width + x) * 4;
  return eng::Color::Rgba8(img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]);
}

// The PNG is made on a worker thread in real time; test frames take next to none.
bool CaptureEncoded(const std::vector<uint8_t>& bytes) {
  if (!bytes.empty()) return true;
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return false;
}

bool CaptureNear(eng::Color a, eng::Color b) {
  return std::fabs(a.r - b.r) < 0.04f && std::fabs(a.g - b.g) < 0.04f &&
         std::fabs(a.b - b.b) < 0.04f;
}

TEST_P(CaptureOnScreen, FramedPhotoHoldsExactlyTheAreaAnchoredAwayFromTheCentre) {
  const int W = GetParam().width, H = GetParam().height;
  ASSERT_EQ(eng::Screen::width(), W);
  ASSERT_EQ(eng::Screen::height(), H);
  eng::GameObject* cgo = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
  auto* canvas = cgo->AddComponent<eng::Canvas>();
  canvas->SetReferenceResolution({1080, 1920});
  // Blue everywhere, a green frame and the red area inside it: a rectangle read from the
  // anchored position alone lands on blue or past the screen's edge.
  eng::RectOf(Box(cgo->transform(), "Back", eng::Color::Rgba8(0, 0, 255)))->Stretch();
  eng::GameObject* frame = Box(cgo->transform(), "Frame", eng::Color::Rgba8(0, 255, 0));
  eng::RectTransform* f = eng::RectOf(frame);
  f->SetAnchors({1, 1}, {1, 1});
  f->SetPivot({1, 1});
  f->SetSizeDelta({620, 820});
  f->SetAnchoredPosition({-40, -90});
  eng::RectTransform* area =
      eng::RectOf(Box(frame->transform(), "Area", eng::Color::Rgba8(255, 0, 0)));
  area->SetAnchors({0, 0}, {1, 1});
  area->SetOffsetMin({10, 10});
  area->SetOffsetMax({-10, -10});
  capture->UIRect = area;
  h->Step();

  // Where the area lies, from the canvas scale alone: 600 x 800 units, its top-right corner
  // 50 and 100 units in from the screen's top-right.
  const float s = canvas->scaleFactor();
  const int right = static_cast<int>(std::lround(W - 50 * s));
  const int top = static_cast<int>(std::lround(H - 100 * s));
  const int left = static_cast<int>(std::lround(W - 650 * s));
  const int bottom = static_cast<int>(std::lround(H - 900 * s));
  std::optional<eng::RectInt> rect = Capture::ScreenPixelsOf(area, W, H);
  ASSERT_TRUE(rect);
  EXPECT_EQ(*rect, (eng::RectInt{left, bottom, right - left, top - bottom}));

  capture->StartCaptureScreenshot();
  EXPECT_TRUE(capture->bytes.empty());
  ASSERT_TRUE(h->StepUntil([&] { return CaptureEncoded(capture->bytes); }));
  std::optional<eng::Image> photo = eng::DecodeImage(capture->bytes);
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->width, right - left);
  EXPECT_EQ(photo->height, top - bottom);
  // Red at every corner (one pixel in: the software renderer may place a fractional edge one
  // pixel off) and in the middle; a photo shifted by the frame's width would show green there.
  const eng::Color red = eng::Color::Rgba8(255, 0, 0);
  const int x1 = photo->width - 2, y1 = photo->height - 2;
  for (auto [x, y] : {std::pair{1, 1}, {x1, 1}, {1, y1}, {x1, y1}, {x1 / 2, y1 / 2}})
    EXPECT_TRUE(CaptureNear(CapturePixel(*photo, x, y), red)) << x << "," << y;
  ASSERT_TRUE(capture->tex);
  EXPECT_EQ(capture->tex->width(), photo->width);
}

TEST_P(CaptureOnScreen, AreaPartlyOffTheScreenIsClampedAndOneWhollyOffTakesNoPhoto) {
  const int W = GetParam().width, H = GetParam().height;
  eng::GameObject* cgo = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
  cgo->AddComponent<eng::Canvas>()->SetReferenceResolution({1080, 1920});
  eng::RectTransform* area =
      eng::RectOf(Box(cgo->transform(), "Area", eng::Color::Rgba8(255, 0, 0)));
  area->SetAnchors({0, 0}, {0, 0});
  area->SetSizeDelta({400, 400});
  area->SetAnchoredPosition({0, 0});  // centred on the lower-left corner: three quarters off
  h->Step();
  std::optional<eng::RectInt> rect = Capture::ScreenPixelsOf(area, W, H);
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->x, 0);
  EXPECT_EQ(rect->y, 0);
  EXPECT_GT(rect->width, 0);
  EXPECT_LE(rect->width, W);

  capture->bytes = {1, 2, 3};  // an older photo must not survive a failed one
  area->SetAnchoredPosition({-1000, -1000});
  h->Step();
  EXPECT_FALSE(Capture::ScreenPixelsOf(area, W, H));
  capture->UIRect = area;
  capture->StartCaptureScreenshot();
  h->Step(3);
  EXPECT_TRUE(capture->bytes.empty());
  EXPECT_FALSE(capture->tex);
}

TEST_P(CaptureOnScreen, ShareCaptureIsTheWholeScreen) {
  eng::GameObject* cgo = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
  cgo->AddComponent<eng::Canvas>();
  eng::RectOf(Box(cgo->transform(), "Back", eng::Color::Rgba8(0, 0, 255)))->Stretch();
  h->Step();
  capture->Start_ShareCaptureScreenshot();
  ASSERT_TRUE(h->StepUntil([&] { return CaptureEncoded(capture->share_bytes); }));
  std::optional<eng::Image> picture = eng::DecodeImage(capture->share_bytes);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, GetParam().width);
  EXPECT_EQ(picture->height, GetParam().height);
  EXPECT_TRUE(CaptureNear(CapturePixel(*picture, 3, 3), eng::Color::Rgba8(0, 0, 255)));
}

INSTANTIATE_TEST_SUITE_P(PhoneScreens, CaptureOnScreen,
                         ::testing::Values(CaptureScreen{540, 960}, CaptureScreen{1080, 1920},
                                           CaptureScreen{1440, 2560}, CaptureScreen{1080, 2340}),
                         [](const auto& info) {
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

TEST(CaptureAdaptation, SizeFactorByScreen) {
  struct Row {
    int w, h;
    float f;
  };
  for (Row r : {Row{540, 960, 0.84f},
                {1080, 1920, 0.84f},
                {1440, 2560, 1.11111f},
                {2160, 3840, 1.66667f},
                {1080, 2340, 1.0f},
                {1440, 3200, 1.0f}})
    EXPECT_FLOAT_EQ(Capture::GetAdaptationSize(r.w, r.h), r.f) << r.w << "x" << r.h;
}

}  // namespace
