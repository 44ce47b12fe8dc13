// Photos on a 1080 x 1920 screen drawn by SDL's software renderer: the frame in which a photo is
// taken against the same frame without one (the difference is what the player feels: reading the
// pixels back and handing them to the encoder), for the framed photo and the full-screen share
// picture; and the PNG encoding of a 1080 x 1920 photo, which runs on a worker thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "engine/backend/sdl_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png_write.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/levels/find/capture.h"

namespace {

constexpr int kW = 1080, kH = 1920;

// A picture with the detail of a drawn home: soft gradients, shapes and some grain, so the PNG
// has as much to do as with a real photo (a flat colour would compress for free).
eng::Image PhotoLike(int w, int h) {
  eng::Image img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  uint32_t seed = 12345;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      const int grain = static_cast<int>(seed >> 28) - 8;
      const bool shape =
          ((x / 90) + (y / 120)) % 3 == 0 && std::hypot(x % 90 - 45, y % 120 - 60) < 40;
      uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      p[0] = static_cast<uint8_t>(std::clamp(200 - y / 12 + grain + (shape ? -90 : 0), 0, 255));
      p[1] = static_cast<uint8_t>(std::clamp(170 + x / 20 + grain + (shape ? 40 : 0), 0, 255));
      p[2] = static_cast<uint8_t>(std::clamp(120 + (x + y) / 40 + grain, 0, 255));
      p[3] = 255;
    }
  return img;
}

struct PhotoScene {
  PhotoScene() {
    eng::SetLogToStderr(false);
    eng::WindowOptions o;
    o.headless = true;
    o.width = kW;
    o.height = kH;
    o.letterboxAspect = 0;
    auto b = eng::SdlBackend::Create(o);
    eng::SdlBackend* backend = b.get();
    h = std::make_unique<eng::Harness>(std::move(b));
    backend->Attach(h->app());
    capture = eng::GameObject::Create("Capture")->AddComponent<Capture>();
    eng::GameObject* cgo = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
    cgo->AddComponent<eng::Canvas>();
    eng::GameObject* pic =
        eng::GameObject::CreateWith<eng::RectTransform>("Home", cgo->transform());
    eng::RectOf(pic)->Stretch();
    pic->AddComponent<eng::UiImage>()->SetSprite(eng::Sprite::FromImage(PhotoLike(kW, kH), "home"));
    eng::GameObject* a = eng::GameObject::CreateWith<eng::RectTransform>("Area", cgo->transform());
    area = eng::RectOf(a);
    area->SetSizeDelta({1000, 1500});
    capture->UIRect = area;
    h->Step(3);
  }
  ~PhotoScene() { Capture::Instance = nullptr; }
  void WaitEncoded(bool share) {
    h->StepUntil([&] { return !(share ? capture->share_bytes : capture->bytes).empty(); }, 10000,
                 1.0 / 60);
  }
  std::unique_ptr<eng::Harness> h;
  Capture* capture = nullptr;
  eng::RectTransform* area = nullptr;
};

void BM_FrameWithoutPhoto(benchmark::State& state) {
  PhotoScene s;
  for (auto _ : state) s.h->Step();
}
BENCHMARK(BM_FrameWithoutPhoto)->Unit(benchmark::kMillisecond);

// 1 = the framed photo of a 1000 x 1500 area (840 x 1260 pixels), 0 = the full-screen picture.
void BM_FrameTakingPhoto(benchmark::State& state) {
  PhotoScene s;
  const bool framed = state.range(0) == 1;
  for (auto _ : state) {
    if (framed)
      s.capture->StartCaptureScreenshot();
    else
      s.capture->Start_ShareCaptureScreenshot();
    s.h->Step();  // the frame the pixels are read on
    state.PauseTiming();
    s.WaitEncoded(!framed);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FrameTakingPhoto)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_EncodePhoto1080x1920(benchmark::State& state) {
  const eng::Image photo = PhotoLike(kW, kH);
  size_t bytes = 0;
  for (auto _ : state) {
    auto png = state.range(0) ? eng::EncodePhotoPng(photo) : eng::EncodePng(photo);
    bytes = png ? png->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["png_kb"] = static_cast<double>(bytes) / 1024;
}
// 1 = the photo encoder the capture uses, 0 = the general one, for comparison.
BENCHMARK(BM_EncodePhoto1080x1920)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
