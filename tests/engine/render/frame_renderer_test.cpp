// Draw order of one frame, read from the recording null device.
#include "engine/render/frame_renderer.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"

namespace eng {
namespace {

std::shared_ptr<Sprite> Solid() {
  Image img;
  img.width = img.height = 2;
  img.rgba.assign(16, 255);
  return Sprite::FromImage(std::move(img), "solid");
}

class FrameRendererTest : public ::testing::Test {
 protected:
  FrameRendererTest() {
    InstallUi(h.app());
    GameObject* camGo = GameObject::Create("Cam");
    camGo->transform()->SetPosition({0, 0, -10});
    cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(9.6f);
  }
  SpriteRenderer* AddSprite(const std::shared_ptr<Sprite>& s, int order, Vec2 at) {
    GameObject* go = GameObject::Create("S" + std::to_string(order));
    go->transform()->SetPosition({at.x, at.y, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(s);
    r->SetSortingOrder(order);
    return r;
  }
  Canvas* AddCanvas(const std::string& name, Camera* through, int order, Color c) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* canvas = go->AddComponent<Canvas>();
    if (through) {
      canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
      canvas->SetWorldCamera(through);
    }
    canvas->SetSortingOrder(order);
    GameObject* img = GameObject::CreateWith<RectTransform>(name + "Image", go->transform());
    RectOf(img)->SetSizeDelta({100, 100});
    img->AddComponent<UiImage>()->SetColor(c);
    return canvas;
  }
  // Red channel of every quad in draw order (each item is tinted apart), one list per call.
  std::vector<std::vector<int>> Calls() {
    FrameRenderer::Get()->Render();
    std::vector<std::vector<int>> out;
    for (auto& c : FrameRenderer::Get()->nullDevice().calls()) {
      out.emplace_back();
      for (size_t i = 0; i < c.indices.size(); i += 6)
        out.back().push_back(c.vertices.at(static_cast<size_t>(c.indices[i])).r);
    }
    return out;
  }
  Harness h;
  Camera* cam = nullptr;
};

TEST_F(FrameRendererTest, CameraCanvasSlotsBetweenSpritesAndOverlaysComeLast) {
  auto sprite = Solid();
  AddSprite(sprite, 0, {-1, 0})->SetColor(Color::Rgba8(10, 0, 0));
  AddSprite(sprite, 1, {1, 0})->SetColor(Color::Rgba8(11, 0, 0));
  AddSprite(sprite, 10, {0, 1})->SetColor(Color::Rgba8(30, 0, 0));
  AddCanvas("Overlay", nullptr, -5, Color::Rgba8(50, 0, 0));
  Canvas* world = AddCanvas("WorldUi", cam, 5, Color::Rgba8(20, 0, 0));
  using V = std::vector<std::vector<int>>;
  // Consecutive quads of one texture share a call; the camera canvas splits the sprites.
  EXPECT_EQ(Calls(), (V{{10, 11}, {20}, {30}, {50}}));
  world->SetSortingOrder(20);
  EXPECT_EQ(Calls(), (V{{10, 11, 30}, {20, 50}}));
  world->SetSortingLayer(-1);  // a lower sorting layer goes under every sprite
  EXPECT_EQ(Calls(), (V{{20}, {10, 11, 30}, {50}}));
  EXPECT_EQ(FrameRenderer::Get()->lastFrame().worldQuads, 3);
}

TEST_F(FrameRendererTest, SpritesMapThroughTheCameraToDevicePixels) {
  auto sprite = Solid();  // 2 pixels at 100 per unit: 0.02 units
  GameObject* big = GameObject::Create("Big");
  big->transform()->SetPosition({1, 2, 0});
  big->transform()->SetLocalScale({50, 50, 1});  // one unit wide
  big->AddComponent<SpriteRenderer>()->SetSprite(sprite);
  FrameRenderer::Get()->Render();
  const auto& calls = FrameRenderer::Get()->nullDevice().calls();
  ASSERT_EQ(calls.size(), 1u);
  float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
  for (auto& v : calls[0].vertices) {
    x0 = std::min(x0, v.x);
    x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y);
    y1 = std::max(y1, v.y);
  }
  // World (1, 2) is 100 and 200 pixels right of and above the centre (540, 960); y flips.
  EXPECT_FLOAT_EQ((x0 + x1) / 2, 640);
  EXPECT_FLOAT_EQ((y0 + y1) / 2, 760);
  EXPECT_FLOAT_EQ(x1 - x0, 100);
  ASSERT_TRUE(calls[0].clip.has_value());  // clipped to the camera's viewport
  EXPECT_EQ(*calls[0].clip, (RectInt{0, 0, 1080, 1920}));
}

// A level opened over the home: a camera above that clears the whole screen paints over every
// camera below it, so those are not drawn at all; one that keeps what is below or covers only
// part of the screen leaves them drawn.
TEST_F(FrameRendererTest, CamerasUnderAFullScreenClearAreNotDrawn) {
  auto sprite = Solid();
  cam->SetCullingMask(~(1u << 12));
  AddSprite(sprite, 0, {0, 0})->SetColor(Color::Rgba8(10, 0, 0));
  AddCanvas("HomeUi", cam, 5, Color::Rgba8(20, 0, 0));
  AddCanvas("Overlay", nullptr, 0, Color::Rgba8(50, 0, 0));
  GameObject* levelGo = GameObject::Create("LevelCam");
  levelGo->transform()->SetPosition({0, 0, -10});
  Camera* level = levelGo->AddComponent<Camera>();
  level->SetOrthographicSize(9.6f);
  level->SetDepth(1);
  level->SetCullingMask(1u << 12);
  SpriteRenderer* own = AddSprite(sprite, 0, {0, 0});
  own->SetColor(Color::Rgba8(40, 0, 0));
  own->gameObject()->SetLayer(12);
  using V = std::vector<std::vector<int>>;
  struct Case {
    const char* what;
    CameraClearFlags clear;
    Rect viewport;
    V drawn;
  };
  const Case cases[] = {
      {"clears the whole screen", CameraClearFlags::SolidColor, {0, 0, 1, 1}, V{{40}, {50}}},
      {"clears its lower half",
       CameraClearFlags::SolidColor,
       {0, 0, 1, 0.5f},
       V{{10}, {20}, {40}, {50}}},
      {"keeps what is below", CameraClearFlags::Nothing, {0, 0, 1, 1}, V{{10}, {20}, {40}, {50}}},
  };
  for (const Case& c : cases) {
    level->SetClearFlags(c.clear);
    level->SetRect(c.viewport);
    EXPECT_EQ(Calls(), c.drawn) << c.what;
  }
  // The level closes: the home is drawn again.
  level->SetEnabled(false);
  EXPECT_EQ(Calls(), (V{{10}, {20, 50}}));
}

}  // namespace
}  // namespace eng
