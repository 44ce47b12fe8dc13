/*
 * Turns cameras, world renderers and canvases into batches, painting from back to front. World and
 * screen coordinates have y up while the device has y down, so rectangles pass through ToDevice
 * and points through a flip matrix. The batcher holds triangles back, so it has to be flushed
 * before the device is cleared or read directly. Captures queued by CaptureNextFrame run at the
 * end of Render, once the last batch is out.
 */
#include "engine/render/frame_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/render/camera_view.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/ui_system.h"
#include "engine/world/camera.h"
#include "engine/world/render_order.h"

namespace eng {

// device_ and batcher_ start from null_'s pointer, so null_ has to stay declared before them in
// the class.
FrameRenderer::FrameRenderer()
    : null_(std::make_unique<NullRenderDevice>()),
      device_(null_.get()),
      batcher_(device_),
      canvasRenderer_(std::make_unique<CanvasRenderer>()) {}

FrameRenderer::~FrameRenderer() = default;

FrameRenderer* FrameRenderer::Get() {
  App* app = App::Current();
  return app ? app->GetSystem<FrameRenderer>() : nullptr;
}

void FrameRenderer::SetDevice(RenderDevice* device) {
  // The batcher keeps its own device pointer, so both have to change together.
  device_ = device ? device : null_.get();
  batcher_.SetDevice(device_);
}

namespace {

// Turns a y-up rectangle into a y-down one: on a screen 1080 high, y 100 with height 200 becomes
// 1080 - 300 = 780.
RectInt ToDevice(const RectInt& r, int screenH) {
  return {r.x, screenH - (r.y + r.height), r.width, r.height};
}

void DrawWorldQuad(Batcher& b, const WorldQuad& q, const Matrix2D& toDevice) {
  TextureRef own;
  const TextureRef* t = q.texture;
  if (!t) {
    // A quad without its own texture uses its sprite's. Where there is no image to sample, nothing
    // is drawn.
    if (!q.sprite || !q.sprite->texture || !q.sprite->texture->image()) return;
    own.texture = q.sprite->texture;
    t = &own;
  } else if (!t->image()) {
    return;
  }
  Vertex v[4];
  uint8_t r = ToByte(q.color.r), g = ToByte(q.color.g), bl = ToByte(q.color.b),
          a = ToByte(q.color.a);
  if (a == 0) return;
  for (int i = 0; i < 4; ++i) {
    Vec2 p = toDevice.MultiplyPoint(q.position[i]);
    v[i] = {p.x, p.y, r, g, bl, a, q.uv[i].x, q.uv[i].y};
  }
  b.AddQuad(*t, v);
}

}  // namespace

void FrameRenderer::Render() {
  stats_ = {};
  UiSystem* ui = UiSystem::Get();
  ui->Refresh();
  int W = device_->width(), H = device_->height();
  Vec2 screen{static_cast<float>(W), static_cast<float>(H)};
  // Maps y to H - y, so the bottom of the screen lands on the device's last row.
  Matrix2D flip{1, 0, 0, -1, 0, static_cast<float>(H)};
  std::vector<Camera*> cameras = CamerasInDepthOrder();
  // A camera that clears the whole screen paints over everything drawn before it: the cameras
  // below it (the home under an open level) and the frame's own clear would be thrown away, and
  // on the software renderer drawing them costs as much as drawing what is seen.
  bool covered = false;
  // Searches from the highest depth down. With three cameras where the middle one clears the full
  // screen, i stops at 1 and just camera 0 is erased. Canvases that render through an erased
  // camera are not drawn either, since the overlay loop takes only those without a camera.
  for (size_t i = cameras.size(); i-- > 0;) {
    CameraView view = ViewOf(cameras[i], screen);
    if (view.clears && view.viewport == RectInt{0, 0, W, H}) {
      cameras.erase(cameras.begin(), cameras.begin() + static_cast<std::ptrdiff_t>(i));
      covered = true;
      break;
    }
  }
  device_->BeginFrame(covered ? std::nullopt : std::optional<Color>(clearColor));

  std::vector<Canvas*> canvases = ui->DrawOrder();
  for (size_t i = 0; i < canvases.size(); ++i) canvases[i]->SetRenderOrder(static_cast<int>(i));
  stats_.canvases = static_cast<int>(canvases.size());

  auto drawCanvas = [&](Canvas* c, const Matrix2D& worldToScreen) {
    canvasRenderer_->Draw(*c, batcher_, worldToScreen, H);
    stats_.uiGraphics += canvasRenderer_->graphicsDrawn();
  };

  std::vector<WorldQuad> quads;
  for (Camera* cam : cameras) {
    CameraView view = ViewOf(cam, screen);
    RectInt vp = ToDevice(view.viewport, H);
    // Triangles still pending from the camera before must reach the device first; otherwise they
    // would be drawn over this clear.
    batcher_.Flush();
    if (view.clears) device_->ClearRect(vp, view.clearColor);
    // The right-hand matrix applies first: world to screen, then the flip.
    Matrix2D toDevice = flip * view.worldToScreen;
    // World renderers in draw order, with this camera's canvases slotted in by layer and order
    // (a canvas sits behind sprites of the same layer and order: it is farther away).
    std::vector<Renderer2D*> renderers = GatherVisibleRenderers(*cam);
    std::vector<Canvas*> mine;
    for (Canvas* c : canvases)
      if (c->eventCamera() == cam) mine.push_back(c);
    size_t ci = 0;
    // The merge only moves forward through mine, so it relies on canvases and renderers both
    // arriving sorted by layer, then order.
    auto canvasFirst = [&](Canvas* c, Renderer2D* r) {
      if (c->sortingLayer() != r->sortingLayerValue())
        return c->sortingLayer() < r->sortingLayerValue();
      return c->sortingOrder() <= r->sortingOrder();
    };
    batcher_.SetClip(vp);
    for (Renderer2D* r : renderers) {
      while (ci < mine.size() && canvasFirst(mine[ci], r)) {
        drawCanvas(mine[ci++], view.worldToScreen);
        // The canvas drawing shares this batcher and may leave another clip set, so the viewport
        // is restored for the sprites that follow. If the clip is unchanged, this costs no flush.
        batcher_.SetClip(vp);
      }
      quads.clear();
      r->AppendQuads(quads);
      for (const WorldQuad& q : quads) DrawWorldQuad(batcher_, q, toDevice);
      stats_.worldQuads += static_cast<int>(quads.size());
    }
    while (ci < mine.size()) drawCanvas(mine[ci++], view.worldToScreen);
    // Keeps the overlay canvases from being cut to the last camera's viewport.
    batcher_.SetClip(std::nullopt);
  }
  for (Canvas* c : canvases)
    if (!c->eventCamera()) drawCanvas(c, Matrix2D{});
  batcher_.Flush();
  // Read after the final flush so that the last batch is counted.
  stats_.drawCalls = device_->stats().drawCalls;
  RunCaptures();
}

std::optional<Image> FrameRenderer::Read(std::optional<RectInt> rect) {
  int H = device_->height();
  RectInt r = rect ? ToDevice(*rect, H) : RectInt{0, 0, device_->width(), H};
  return device_->ReadPixels(r);
}

void FrameRenderer::RunCaptures() {
  if (captures_.empty()) return;
  // The list is moved out before any callback runs, so a callback that calls CaptureNextFrame
  // queues for the next frame instead of growing the vector being looped over.
  auto pending = std::move(captures_);
  captures_.clear();
  for (auto& c : pending) c.done(Read(c.rect));
}

void FrameRenderer::CaptureNextFrame(std::optional<RectInt> rect, CaptureDone done) {
  captures_.push_back({rect, std::move(done)});
}

std::optional<Image> FrameRenderer::RenderAndCapture(std::optional<RectInt> rect) {
  Render();
  return Read(rect);
}

}  // namespace eng
