// Text work per frame on a screen of 200 Chinese labels.
//   OneCjkTextChanges: one label gets a new 12-character string of characters never drawn
//     before (the worst case: every glyph is rasterised), then the frame is drawn. Reported: the
//     text work alone (new text, layout, rasterising, mesh) and the whole frame. Target: <= 2 ms
//     of text work.
//   SteadyFrame: nothing changes; the counter shows the glyphs rasterised per frame (target 0).
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/frame_renderer.h"
#include "engine/testing/harness.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

using namespace eng;

namespace {

struct Screen200 {
  Screen200() {
    SetLogToStderr(false);
    InstallUi(h.app());
    GameObject* cgo = GameObject::CreateWith<RectTransform>("Canvas");
    cgo->AddComponent<Canvas>();
    for (int i = 0; i < 200; ++i) {
      GameObject* go = GameObject::CreateWith<RectTransform>("T", cgo->transform());
      RectOf(go)->Place({0, 1}, {260, 46},
                        {static_cast<float>((i % 4) * 270), -static_cast<float>((i / 4) * 38)});
      auto* t = go->AddComponent<Text>();
      t->SetFontSize(36);
      t->SetText("咖啡馆的猫咪第" + std::to_string(i) + "号");
      texts.push_back(t);
    }
    h.Step(2);
  }
  Harness h;
  std::vector<Text*> texts;
};

void BM_Text_OneCjkTextChanges(benchmark::State& state) {
  Screen200 s;
  char32_t next = 0x4E00 + 2000;  // fresh characters of the CJK block, 12 per frame
  double textSeconds = 0;
  uint64_t r0 = GlyphAtlas::rasterizations();
  for (auto _ : state) {
    std::u32string fresh;
    for (int i = 0; i < 12; ++i) fresh.push_back(next++);
    auto t0 = std::chrono::steady_clock::now();
    Text* t = s.texts[17];
    t->SetText(EncodeUtf8(fresh));
    t->GetMesh(t->canvas()->scaleFactor());
    textSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    FrameRenderer::Get()->Render();
  }
  double n = static_cast<double>(state.iterations());
  state.counters["text_work_ms"] = textSeconds / n * 1000;
  state.counters["glyphs_rasterised_per_frame"] =
      static_cast<double>(GlyphAtlas::rasterizations() - r0) / n;
}
BENCHMARK(BM_Text_OneCjkTextChanges)->Unit(benchmark::kMillisecond);

void BM_Text_SteadyFrame(benchmark::State& state) {
  Screen200 s;
  uint64_t r0 = GlyphAtlas::rasterizations();
  for (auto _ : state) FrameRenderer::Get()->Render();
  state.counters["glyphs_rasterised_per_frame"] =
      static_cast<double>(GlyphAtlas::rasterizations() - r0) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_Text_SteadyFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
