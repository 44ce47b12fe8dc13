/*
 * Forwards requests from the find levels to shared managers looked up at each call. A missing
 * prompt is logged as an error, missing sound is skipped, and a missing top bar does not hold up
 * the caller.
 */
#include "game/levels/find/find_links.h"

#include "engine/core/log.h"
#include "game/base/mes_call_back.h"
#include "game/startup/panel_manager.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/sound_controller.h"
#include "game/ui/top_canvas_manager.h"

namespace find_links {

void ShowCommonPrompt(ItemType type) {
  PanelManager* panels = PanelManager::Instance.get();
  IAAPanel* prompt = panels ? panels->iaa_panel.get() : nullptr;
  if (!prompt) {
    eng::LogError("No common prompt in the scene for " + EnumName(type));
    return;
  }
  prompt->ShowIAACommon(type, std::nullopt, {});
}

void RefreshCurrencies() {
  MesCallBack::Refresh();
}

void PlaySoundEffect(SoundEffect effect) {
  if (auto* sound = SoundController::Instance.get()) sound->PlaySoundEffect(effect);
}

void PlayMusic(BackgroundMusic music) {
  if (auto* sound = SoundController::Instance.get()) sound->PlayMusic(music);
}

// `done` must run without a bar too: EnterFromHome does its closing, paying and loading inside it.
void SubtractPower(std::function<void()> done) {
  if (auto* bar = TopCanvasManager::Instance.get())
    bar->SubtractPower(std::move(done));
  else if (done)
    done();
}

}  // namespace find_links
