/*
 * Keeps one process-wide atomic quit flag, which stays set until cleared.
 */
#include "engine/platform/quit.h"

#include <atomic>

#include "engine/core/app.h"
#include "engine/core/log.h"

namespace eng {

namespace {
std::atomic<bool> quitFlag{false};
}

void RequestQuit() {
  // exchange returns the old value, so repeated requests log once.
  if (!quitFlag.exchange(true)) LogInfo("Quit requested");
  if (App* app = App::Current()) app->Quit();
}

bool QuitRequested() {
  return quitFlag.load();
}

void ClearQuitRequest() {
  quitFlag.store(false);
}

}  // namespace eng
