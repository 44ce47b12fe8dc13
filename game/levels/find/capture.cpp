/*
 * Takes screen pictures in two independent jobs, one for a framed area and one for the whole
 * screen. A request empties the job's old texture and bytes, the renderer's callback fills the
 * texture and starts the PNG encoding, and Update polls both jobs until the bytes can be moved out
 * and `ready` run. Each job carries a generation number, raised by a new request or a reset, so
 * that a callback belonging to an earlier request is dropped.
 */
#include "game/levels/find/capture.h"

#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png_write.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/startup/panel_manager.h"

namespace {

// std::to_string writes six decimals, so 0.84 arrives as 0.840000 and leaves as 0.84; 1 leaves as
// 1, because the bare dot goes after the zeros.
std::string Number(float f) {
  std::string s = std::to_string(f);
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

float Capture::GetAdaptationSize(int w, int h) {
  if (w <= 1080 && h <= 1920) return 0.84f;
  if (w == 1440 && h == 2560) return 1.11111f;
  if (w == 2160 && h == 3840) return 1.66667f;
  return 1.0f;
}

float Capture::GetAdaptationSize() {
  return GetAdaptationSize(eng::Screen::width(), eng::Screen::height());
}

std::optional<eng::RectInt> Capture::ScreenPixelsOf(const eng::RectTransform* area, int sw,
                                                    int sh) {
  if (!area) return std::nullopt;
  // The anchored position is relative to the anchors, not the screen: the corners taken through
  // the area's canvas are where its pixels really are.
  const eng::Canvas* canvas = area->gameObject()->GetComponentInParent<eng::Canvas>();
  const eng::Camera* camera = canvas ? canvas->eventCamera() : nullptr;
  const eng::Rect r = area->ScreenRect(camera);
  // The edges are rounded and clamped first and the size is taken from the results: x -10.4 with
  // width 200 gives edges 0 and 190, so 190 pixels.
  const int x0 = std::max(0, static_cast<int>(std::lround(r.x)));
  const int y0 = std::max(0, static_cast<int>(std::lround(r.y)));
  const int x1 = std::min(sw, static_cast<int>(std::lround(r.x + r.width)));
  const int y1 = std::min(sh, static_cast<int>(std::lround(r.y + r.height)));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return eng::RectInt{x0, y0, x1 - x0, y1 - y0};
}

void Capture::StartCaptureScreenshot(Ready ready) {
  StartCaptureScreenshot(UIRect.get(), std::move(ready));
}

void Capture::StartCaptureScreenshot(eng::RectTransform* area, Ready ready) {
  eng::LogInfo("拍照");
  if (PanelManager* panels = PanelManager::Instance.get()) mainCam = panels->mainCamera;
  const float f = GetAdaptationSize();
  eng::LogInfo("Adaptation GetAdaptationSize CaptureScreenshot: " + Number(f));
  std::optional<eng::RectInt> rect =
      ScreenPixelsOf(area, eng::Screen::width(), eng::Screen::height());
  if (!rect) {
    eng::LogWarning("拍照: the photo's area is not on the screen; no photo");
    tex.reset();
    bytes.clear();
    // Raising the generation makes a callback still waiting for its frame return early, so it
    // cannot bring back the photo just cleared.
    photo_ = Job{photo_.generation + 1, {}, {}};
    return;
  }
  eng::LogInfo("Adaptation Screenshot:  [width: " + std::to_string(rect->width) +
               "]  [height:" + std::to_string(rect->height) + "]");
  Grab(photo_, rect, tex, bytes, std::move(ready));
}

void Capture::Start_ShareCaptureScreenshot(Ready ready) {
  eng::LogInfo("分享拍照 --- ");
  Grab(share_, std::nullopt, share_tex, share_bytes, std::move(ready));
}

void Capture::ClearPhoto() {
  tex.reset();
  bytes.clear();
  photo_ = Job{photo_.generation + 1, {}, {}};
}

void Capture::Grab(Job& job, std::optional<eng::RectInt> rect,
                   std::shared_ptr<eng::Texture>& texture, std::vector<uint8_t>& out, Ready ready) {
  texture.reset();
  out.clear();
  const uint64_t generation = job.generation + 1;
  job = Job{generation, {}, {}};
  eng::FrameRenderer* renderer = eng::FrameRenderer::Get();
  if (!renderer) return;
  // The callback may run after this object is gone, so it keeps a flag and looks the job up again
  // through `self` rather than holding the `job` reference.
  const bool framed = &job == &photo_;
  eng::Ref<Capture> self(this);
  renderer->CaptureNextFrame(rect, [self, framed, generation,
                                    ready = std::move(ready)](std::optional<eng::Image> image) {
    Capture* c = self.get();
    if (!c) return;
    Job& j = framed ? c->photo_ : c->share_;
    if (j.generation != generation) return;  // a newer capture was asked for meanwhile
    if (!image || image->empty()) {
      eng::LogWarning("拍照: the screen gave no pixels; no photo");
      return;
    }
    // The texture and the worker thread share these pixels; the worker's own pointer keeps them
    // alive even if the texture is dropped first.
    auto pixels = std::make_shared<const eng::Image>(std::move(*image));
    (framed ? c->tex : c->share_tex) = std::make_shared<eng::Texture>(pixels);
    j.ready = ready;
    j.encoding = std::async(std::launch::async, [pixels] { return eng::EncodePhotoPng(*pixels); });
  });
}

void Capture::Poll(Job& job, std::vector<uint8_t>& out) {
  if (!job.pending()) return;
  if (job.encoding.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // get() leaves the future invalid, so the job stops being pending even when the encoding failed.
  std::optional<std::vector<uint8_t>> png = job.encoding.get();
  // The callback is moved out of the job before it runs, so it may itself ask for a new capture.
  Ready ready = std::move(job.ready);
  job.ready = {};
  if (!png) return;
  out = std::move(*png);
  if (ready) ready();
}

void Capture::Update() {
  Poll(photo_, bytes);
  Poll(share_, share_bytes);
}
