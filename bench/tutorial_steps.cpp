// The tutorial's cost to every frame and every feature that reports to it.
//   InertTrigger: TriggerTutorial when every tutorial was finished at start, as features call it
//     on each panel close (target: 1 us).
//   FrameWithoutStep / FrameWithShownStep: one frame of a canvas of 60 buttons, without and with
//     a click step shown over one of them (the pulsing finger, the closing ring, the overlay
//     following its target); the difference is what a shown step adds (target: 50 us).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/assets/addressables.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/prefabs.h"
#include "engine/render/frame_renderer.h"
#include "engine/testing/harness.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/guidance/guidance_prefab_types.h"
#include "game/guidance/tutorial_manager.h"
#include "game/guidance/tutorial_panel.h"
#include "game/ui/game_prefabs.h"

namespace {

void BM_InertTrigger(benchmark::State& state) {
  eng::SetLogToStderr(false);
  eng::Harness h;
  auto* tutorial = eng::GameObject::Create("TutorialManager")->AddComponent<TutorialManager>();
  TutorialData data;
  data.tutorialType = TutorialType::BeginnerGuidance;
  data.tutorials.resize(1);
  data.isFinish = true;
  tutorial->tutorialDatas = {data};
  tutorial->InitTutorial();
  if (!tutorial->isTutorialFinish) state.SkipWithError("the tutorial is not inert");
  for (auto _ : state) tutorial->TriggerTutorial(TriggerTutorialType::EnterMainScene);
}
BENCHMARK(BM_InertTrigger)->Unit(benchmark::kNanosecond);

struct ButtonScreen {
  explicit ButtonScreen(benchmark::State& state) {
    eng::SetLogToStderr(false);
    eng::InstallUi(h.app());
    h.app().AddSystem(std::make_unique<eng::Addressables>(MOSSGATE_CONTENT_DIR_DEFAULT));
    eng::Prefabs* prefabs = game_prefabs::Install(h.app());
    eng::GameObject* canvas = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
    canvas->AddComponent<eng::Canvas>();
    for (int i = 0; i < 60; ++i) {
      auto* go = eng::GameObject::CreateWith<eng::RectTransform>("B", canvas->transform());
      eng::RectOf(go)->Place(
          {0, 1}, {160, 90},
          {static_cast<float>((i % 6) * 170 + 90), -static_cast<float>((i / 6) * 100 + 60)});
      go->AddComponent<eng::UiImage>();
      buttons.push_back(go->AddComponent<eng::Button>());
    }
    overlay = prefabs->InstantiateAs<TutorialPanel>(guidance_prefab_types::kTutorialPanel,
                                                    canvas->transform());
    if (!overlay) {
      state.SkipWithError("the tutorial panel does not build (is the content built?)");
      return;
    }
    overlay->gameObject()->SetActive(true);
    h.Step(2);
  }
  void Frame() {
    h.Step(1);
    eng::FrameRenderer::Get()->Render();
  }
  eng::Harness h;
  std::vector<eng::Button*> buttons;
  TutorialPanel* overlay = nullptr;
};

void BM_FrameWithoutStep(benchmark::State& state) {
  ButtonScreen s(state);
  if (!s.overlay) return;
  for (auto _ : state) s.Frame();
}
BENCHMARK(BM_FrameWithoutStep)->Unit(benchmark::kMicrosecond);

void BM_FrameWithShownStep(benchmark::State& state) {
  ButtonScreen s(state);
  if (!s.overlay) return;
  s.overlay->ShowTutorial(s.buttons[27]->transform(), false);
  for (auto _ : state) s.Frame();
}
BENCHMARK(BM_FrameWithShownStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
