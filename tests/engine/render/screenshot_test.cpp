// Draws small fixtures with the software renderer on an offscreen surface (no display) and checks
// a few pixels.
#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/backend/sdl_backend.h"
#include "engine/backend/sdl_render_device.h"
#include "engine/core/game_object.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png_write.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_mask.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"
#include "tests/engine/assets/png_fixture.h"

namespace eng {
namespace {

std::shared_ptr<Sprite> Solid(int w, int h) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.assign(static_cast<size_t>(w) * h * 4, 255);
  return Sprite::FromImage(std::move(img), "solid");
}

// An opaque w x h picture of one colour.
Image Flat(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < img.rgba.size(); i += 4) {
    img.rgba[i] = r;
    img.rgba[i + 1] = g;
    img.rgba[i + 2] = b;
    img.rgba[i + 3] = 255;
  }
  return img;
}

struct Px {
  int r, g, b;
};
// Pixel at screen point (x right, y up from the bottom), from a top-row-first picture.
Px At(const Image& img, int x, int y) {
  size_t i = (static_cast<size_t>(img.height - 1 - y) * img.width + x) * 4;
  return {img.rgba[i], img.rgba[i + 1], img.rgba[i + 2]};
}
bool Close(Px p, int r, int g, int b, int tol = 8) {
  return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

class ScreenshotTest : public ::testing::Test {
 protected:
  ScreenshotTest() {
    WindowOptions o;
    o.headless = true;
    o.width = 180;  // a 9:16 screen of 180 x 320 pixels
    o.height = 320;
    auto b = SdlBackend::Create(o);
    backend = b.get();
    h = std::make_unique<Harness>(std::move(b));
    backend->Attach(h->app());
  }
  RectTransform* Place(Transform* parent, const std::string& name, Vec2 centre, Vec2 size) {
    auto* rt = RectOf(GameObject::CreateWith<RectTransform>(name, parent));
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(centre);
    return rt;
  }
  UiImage* Fill(Transform* parent, const std::string& name, Vec2 centre, Vec2 size, Color c) {
    auto* img = Place(parent, name, centre, size)->gameObject()->AddComponent<UiImage>();
    img->SetColor(c);
    return img;
  }
  // A white picture over the whole screen on a canvas, drawn once.
  UiImage* FullScreenPicture() {
    GameObject* cgo = GameObject::CreateWith<RectTransform>("Canvas");
    cgo->AddComponent<Canvas>();
    UiImage* pic = Fill(cgo->transform(), "Pic", {0, 0}, {1080, 1920}, Color::White());
    h->Step();
    return pic;
  }
  SdlBackend* backend = nullptr;
  std::unique_ptr<Harness> h;
};

TEST_F(ScreenshotTest, WorldAndCanvasDrawInOrderWithClippingAndFills) {
  ASSERT_EQ(Screen::width(), 180);
  ASSERT_EQ(Screen::height(), 320);
  // World: a camera clearing to dark grey and a green sprite at the centre.
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(1.6f);  // 100 pixels per unit
  cam->SetBackgroundColor(Color::Rgba8(40, 40, 40));
  GameObject* sprite = GameObject::Create("Sprite");
  auto* sr = sprite->AddComponent<SpriteRenderer>();
  sr->SetSprite(Solid(60, 60));  // 0.6 units = 60 pixels
  sr->SetColor(Color::Rgba8(0, 200, 0));

  // Overlay canvas (reference 1080 x 1920: one canvas unit is a sixth of a pixel here).
  GameObject* cgo = GameObject::CreateWith<RectTransform>("Canvas");
  cgo->AddComponent<Canvas>();
  Transform* c = cgo->transform();
  Fill(c, "RedTopBar", {0, 960 - 120}, {1080, 240}, Color::Rgba8(220, 0, 0));  // top 40 px
  UiImage* half = Fill(c, "HalfBlue", {0, -600}, {600, 300}, Color::Rgba8(0, 0, 230));
  half->SetAlpha(0.5f);  // over the grey clear colour
  // A clipped child: only the part inside the viewport shows.
  UiImage* view = Fill(c, "View", {-300, 300}, {300, 300}, Color::Rgba8(255, 255, 255));
  view->gameObject()->AddComponent<RectMask2D>();
  Fill(view->transform(), "Overflow", {300, 0}, {600, 120}, Color::Rgba8(250, 200, 0));
  // A filled image: the left quarter of a bar.
  UiImage* bar = Fill(c, "Bar", {0, -300}, {1080, 120}, Color::Rgba8(255, 0, 255));
  bar->SetType(ImageType::Filled);
  bar->SetFillMethod(FillMethod::Horizontal);
  bar->SetFillAmount(0.25f);

  std::optional<Image> shot = FrameRenderer::Get()->RenderAndCapture();
  ASSERT_TRUE(shot.has_value());
  ASSERT_EQ(shot->width, 180);
  ASSERT_EQ(shot->height, 320);
  const Image& img = *shot;
  EXPECT_TRUE(Close(At(img, 90, 300), 220, 0, 0));    // top bar
  EXPECT_TRUE(Close(At(img, 90, 160), 0, 200, 0));    // world sprite at the centre
  EXPECT_TRUE(Close(At(img, 90, 200), 40, 40, 40));   // camera clear colour above it
  EXPECT_TRUE(Close(At(img, 90, 60), 20, 20, 135));   // half-transparent blue over grey
  EXPECT_TRUE(Close(At(img, 20, 110), 255, 0, 255));  // filled quarter of the bar
  EXPECT_TRUE(Close(At(img, 120, 110), 40, 40, 40));  // rest of the bar left empty
  // Clipping: the yellow child shows inside the white viewport but not to its right.
  EXPECT_TRUE(Close(At(img, 60, 210), 250, 200, 0));
  EXPECT_TRUE(Close(At(img, 100, 210), 40, 40, 40));
  EXPECT_TRUE(Close(At(img, 20, 230), 255, 255, 255));

  // A part of the screen, and the PNG of it decodes to the same pixels.
  std::optional<Image> part = FrameRenderer::Get()->RenderAndCapture(RectInt{80, 150, 20, 20});
  ASSERT_TRUE(part.has_value());
  EXPECT_EQ(part->width, 20);
  EXPECT_TRUE(Close(At(*part, 10, 10), 0, 200, 0));
  auto png = EncodePng(*part);
  ASSERT_TRUE(png.has_value());
  auto back = DecodeImage(*png);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->rgba, part->rgba);
}

TEST_F(ScreenshotTest, AMaskedSpriteDrawsOnlyInsideTheLens) {
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(1.6f);  // 100 pixels per unit
  cam->SetBackgroundColor(Color::Rgba8(40, 40, 40));
  GameObject* hidden = GameObject::Create("Hidden");
  auto* sr = hidden->AddComponent<SpriteRenderer>();
  sr->SetSprite(Solid(160, 160));
  sr->SetColor(Color::Rgba8(0, 200, 0));
  GameObject* lens = GameObject::Create("Lens");
  lens->transform()->SetPosition({0.4f, 0, 0});
  auto* mask = lens->AddComponent<SpriteMask>();
  mask->radius = 0.3f;
  sr->SetMaskInside(mask);

  std::optional<Image> shot = FrameRenderer::Get()->RenderAndCapture();
  ASSERT_TRUE(shot.has_value());
  // The lens's centre is 40 pixels right of the screen's; its rim 30 pixels out.
  EXPECT_TRUE(Close(At(*shot, 130, 160), 0, 200, 0));
  EXPECT_TRUE(Close(At(*shot, 130, 180), 0, 200, 0));
  EXPECT_TRUE(Close(At(*shot, 90, 160), 40, 40, 40)) << "picture outside the lens";
  EXPECT_TRUE(Close(At(*shot, 130, 195), 40, 40, 40)) << "picture above the lens";
  EXPECT_TRUE(Close(At(*shot, 165, 160), 40, 40, 40)) << "beyond the picture";
  lens->SetActive(false);
  shot = FrameRenderer::Get()->RenderAndCapture();
  ASSERT_TRUE(shot.has_value());
  EXPECT_TRUE(Close(At(*shot, 130, 160), 40, 40, 40)) << "lens put away";
}

TEST_F(ScreenshotTest, TextDrawsInkAndUploadsAreFreedWithTheirTextures) {
  GameObject* cgo = GameObject::CreateWith<RectTransform>("Canvas");
  cgo->AddComponent<Canvas>();
  auto* t =
      Place(cgo->transform(), "Text", {0, 0}, {1080, 400})->gameObject()->AddComponent<Text>();
  t->SetText("中文字");
  t->SetFontSize(200);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetColor(Color::White());
  UiImage* pic = Fill(cgo->transform(), "Pic", {0, -700}, {200, 200}, Color::White());
  pic->SetSprite(Solid(4, 4));
  h->Step();
  size_t uploads = backend->device().textureCount();
  EXPECT_GE(uploads, 2u);  // a glyph page and the picture

  std::optional<Image> shot = FrameRenderer::Get()->RenderAndCapture(RectInt{0, 130, 180, 60});
  ASSERT_TRUE(shot.has_value());
  int lit = 0;
  for (size_t i = 0; i < shot->rgba.size(); i += 4) lit += shot->rgba[i] > 200;
  EXPECT_GT(lit, 200);  // the characters left ink on the black screen

  GameObject::Destroy(pic->gameObject());
  pic = nullptr;
  h->Step(2);
  EXPECT_EQ(backend->device().textureCount(), uploads - 1);
}

TEST_F(ScreenshotTest, WorldTextDrawsBetweenTheSpritesItSortsBetween) {
  GameObject* camGo = GameObject::Create("Cam");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(1.6f);  // 100 pixels per unit
  cam->SetBackgroundColor(Color::Black());
  auto* floor = GameObject::Create("Floor")->AddComponent<SpriteRenderer>();
  floor->SetSprite(Solid(180, 320));
  floor->SetColor(Color::Rgba8(255, 255, 255));
  auto* price = GameObject::Create("Price")->AddComponent<WorldText>();
  price->SetText("口口口");  // square strokes: ink in every part of the line
  price->SetFontSize(0.5f);
  price->SetColor(Color::Rgba8(220, 0, 0));
  price->SetSortingOrder(1);
  // A wall above the text on the right half of the screen.
  GameObject* wallGo = GameObject::Create("Wall");
  wallGo->transform()->SetPosition({0.45f, 0, 0});
  auto* wall = wallGo->AddComponent<SpriteRenderer>();
  wall->SetSprite(Solid(90, 320));
  wall->SetColor(Color::Rgba8(0, 0, 230));
  wall->SetSortingOrder(2);

  std::optional<Image> shot = FrameRenderer::Get()->RenderAndCapture();
  ASSERT_TRUE(shot.has_value());
  int redLeft = 0, redRight = 0;
  for (int y = 130; y < 190; ++y)
    for (int x = 0; x < 180; ++x)
      if (Close(At(*shot, x, y), 220, 0, 0, 30)) ++(x < 90 ? redLeft : redRight);
  EXPECT_GT(redLeft, 100);                               // red ink over the white floor
  EXPECT_EQ(redRight, 0);                                // the wall hides the rest
  EXPECT_TRUE(Close(At(*shot, 10, 30), 255, 255, 255));  // floor away from the text
  // Raised above the wall, the whole line shows.
  price->SetSortingOrder(3);
  shot = FrameRenderer::Get()->RenderAndCapture();
  ASSERT_TRUE(shot.has_value());
  redRight = 0;
  for (int y = 130; y < 190; ++y)
    for (int x = 90; x < 180; ++x) redRight += Close(At(*shot, x, y), 220, 0, 0, 30);
  EXPECT_GT(redRight, 50);
}

// An opaque picture is copied rather than blended; the pixels are the same as blending gives: the
// tint still colours it, and at part alpha it is still blended over what is below.
TEST_F(ScreenshotTest, AnOpaquePictureCoversWhatIsBelowTintedAndBlendsAtPartAlpha) {
  GameObject* cgo = GameObject::CreateWith<RectTransform>("Canvas");
  cgo->AddComponent<Canvas>();
  Fill(cgo->transform(), "Below", {0, 0}, {1080, 1920}, Color::Rgba8(200, 0, 0));
  UiImage* pic = Fill(cgo->transform(), "Pic", {0, 0}, {540, 960}, Color::White());
  Image flat = Flat(64, 64, 40, 200, 100);
  flat.opaque = true;
  pic->SetSprite(Sprite::FromImage(std::move(flat), "opaque"));
  struct Case {
    const char* what;
    Color tint;
    Px seen;
  } cases[] = {
      {"as it is", Color::White(), {40, 200, 100}},
      {"tinted", Color::Rgba8(128, 255, 255), {20, 200, 100}},
      {"half see-through", Color::Rgba8(255, 255, 255, 128), {120, 100, 50}},
  };
  for (const Case& c : cases) {
    pic->SetColor(c.tint);
    std::optional<Image> shot = FrameRenderer::Get()->RenderAndCapture();
    ASSERT_TRUE(shot.has_value());
    Px p = At(*shot, 90, 160);
    EXPECT_TRUE(Close(p, c.seen.r, c.seen.g, c.seen.b))
        << c.what << ": " << p.r << "," << p.g << "," << p.b;
    EXPECT_TRUE(Close(At(*shot, 5, 5), 200, 0, 0)) << c.what << ": outside the picture";
  }
}

TEST_F(ScreenshotTest, PictureMadeAheadOfItsPixelsDrawsThemOnceTheyArrive) {
  UiImage* pic = FullScreenPicture();
  const size_t idle = backend->device().textureCount();
  // The size given ahead is what the picture's header said; a picture that turns out otherwise
  // still draws (the device makes it again).
  struct Case {
    const char* what;
    int aheadW, aheadH;
  } cases[] = {{"same size", 8, 8}, {"other size", 4, 2}};
  for (const Case& c : cases) {
    auto texture = std::make_shared<Texture>(nullptr);
    backend->device().Prepare(texture, c.aheadW, c.aheadH);
    EXPECT_EQ(backend->device().textureCount(), idle + 1) << c.what;
    texture->SetImage(std::make_shared<const Image>(Flat(8, 8, 250, 140, 0)));
    pic->SetSprite(Sprite::FromTexture(texture, "ahead"));
    std::optional<Image> shot = FrameRenderer::Get()->RenderAndCapture();
    ASSERT_TRUE(shot.has_value());
    EXPECT_TRUE(Close(At(*shot, 90, 160), 250, 140, 0)) << c.what;
    EXPECT_EQ(backend->device().textureCount(), idle + 1) << c.what;
    pic->SetSprite(nullptr);
    texture.reset();
    h->Step(2);
    EXPECT_EQ(backend->device().textureCount(), idle) << c.what << ": freed with its texture";
  }
  // Made ahead for a level that never drew it: freed all the same.
  {
    auto texture = std::make_shared<Texture>(nullptr);
    backend->device().Prepare(texture, 16, 16);
    EXPECT_EQ(backend->device().textureCount(), idle + 1);
  }
  h->Step();
  EXPECT_EQ(backend->device().textureCount(), idle);
}

TEST_F(ScreenshotTest, BigPicturesOfAPackageGetTheirTexturesWhileTheyDecode) {
  UiImage* pic = FullScreenPicture();
  const size_t idle = backend->device().textureCount();
  // 1024 x 1024 is 4 MB of pixels: big. The damaged copy has a readable header and nothing
  // else, so it is made ahead and then never filled.
  std::vector<uint8_t> png = testutil::EncodePng(Flat(1024, 1024, 30, 90, 200));
  std::vector<uint8_t> cut(png.begin(), png.begin() + 200);
  auto bytes =
      WriteBundle({{"Assets/backdrop.png", png},
                   {"Assets/damaged.png", cut},
                   {"Assets/small.png", testutil::EncodePng(testutil::PatternImage(4, 4))}});
  ASSERT_TRUE(bytes);
  auto bundle = AssetBundle::FromBytes(*bytes, "level");
  ASSERT_TRUE(bundle);
  bundle->PreloadSprites({"Assets/backdrop.png", "Assets/damaged.png", "Assets/small.png"});
  EXPECT_EQ(backend->device().textureCount(), idle + 2) << "both big ones, before any draw";
  EXPECT_FALSE(bundle->LoadSprite("Assets/damaged.png"));
  pic->SetSprite(bundle->LoadSprite("Assets/backdrop.png"));
  std::optional<Image> shot = FrameRenderer::Get()->RenderAndCapture();
  ASSERT_TRUE(shot.has_value());
  EXPECT_TRUE(Close(At(*shot, 90, 160), 30, 90, 200));
  h->Step();
  EXPECT_EQ(backend->device().textureCount(), idle + 1) << "the damaged one's is freed";
  pic->SetSprite(nullptr);
  bundle->Unload();
  h->Step();
  EXPECT_EQ(backend->device().textureCount(), idle);
}

}  // namespace
}  // namespace eng
