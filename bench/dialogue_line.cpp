// A new line in the dialogue bubble: the shipped dialogue panel shows a 40-character Chinese
// line, typed out to the end (the player's tap), and the frame is drawn.
//   ColdLine: 40 characters never drawn before, so every glyph is rasterised (target: 5 ms).
//   WarmLine: a line of characters already drawn (target: 0.5 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "engine/render/frame_renderer.h"
#include "engine/testing/harness.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "game/guidance/dialogue_panel.h"
#include "game/guidance/guidance_prefab_types.h"
#include "game/guidance/typewriter.h"
#include "game/ui/game_prefabs.h"

namespace {

struct BubbleScreen {
  explicit BubbleScreen(benchmark::State& state) {
    eng::SetLogToStderr(false);
    eng::InstallUi(h.app());
    h.app().AddSystem(std::make_unique<eng::Addressables>(MOSSGATE_CONTENT_DIR_DEFAULT));
    eng::Prefabs* prefabs = game_prefabs::Install(h.app());
    eng::GameObject* canvas = eng::GameObject::CreateWith<eng::RectTransform>("PanelCanvas");
    canvas->AddComponent<eng::Canvas>();
    panel = prefabs->InstantiateAs<DialoguePanel>(guidance_prefab_types::kDialoguePanel,
                                                  canvas->transform());
    if (!panel) {
      state.SkipWithError("the dialogue panel does not build (is the content built?)");
      return;
    }
    panel->gameObject()->SetActive(true);
    h.Step(2);
  }
  // Shows `line` as a dialogue's only line, typed out, and draws the frame.
  void Say(const std::string& line) {
    info.dialogues = {{"兔兔", line, {}}};
    panel->InitDialogue(&info, -1, {});
    if (Typewriter* t = panel->npcText->gameObject()->GetComponent<Typewriter>()) t->Finish();
    panel->npcText->GetMesh(panel->npcText->canvas()->scaleFactor());
    eng::FrameRenderer::Get()->Render();
  }
  eng::Harness h;
  DialoguePanel* panel = nullptr;
  DialogueInfo info{"bench", {}};
};

std::string Fresh(char32_t& next) {
  std::u32string s;
  for (int i = 0; i < 40; ++i) s.push_back(next++);
  return eng::EncodeUtf8(s);
}

void BM_DialogueColdLine(benchmark::State& state) {
  BubbleScreen s(state);
  if (!s.panel) return;
  // Fresh characters of the CJK block, 40 per line; kept across repetitions (the glyph atlas
  // outlives them).
  static char32_t next = 0x4E00 + 3000;
  const uint64_t r0 = eng::GlyphAtlas::rasterizations();
  for (auto _ : state) s.Say(Fresh(next));
  state.counters["glyphs_rasterised_per_line"] =
      static_cast<double>(eng::GlyphAtlas::rasterizations() - r0) /
      static_cast<double>(state.iterations());
}
BENCHMARK(BM_DialogueColdLine)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_DialogueWarmLine(benchmark::State& state) {
  BubbleScreen s(state);
  if (!s.panel) return;
  const std::string a =
      "小店刚开张，桌椅还空荡荡的。去闯关找东西赚星星，用星星把小店布置起来吧！好呀出发";
  const std::string b =
      "星星把小店布置起来吧！好呀出发小店刚开张，桌椅还空荡荡的。去闯关找东西赚星星，用";
  s.Say(a);
  s.Say(b);
  bool flip = false;
  for (auto _ : state) s.Say((flip = !flip) ? a : b);
}
BENCHMARK(BM_DialogueWarmLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
