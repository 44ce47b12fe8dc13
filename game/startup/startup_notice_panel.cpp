/*
 * Shows one text panel for two messages: a notice left by the player store at start, and a warning
 * while saves fail. Awake subscribes to the save manager's events, Start picks the first message,
 * and showingSaveFailure_ records which of the two is up.
 */
#include "game/startup/startup_notice_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/base/click_binding.h"
#include "game/base/game_text.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_and_load_manager.h"

std::string StartupNoticePanel::SaveFailedText() {
  return GameText(kSaveFailedKey, kSaveFailedKey);
}

void StartupNoticePanel::Awake() {
  // Subscribed while the panel is hidden as well: a save can fail at any time.
  SaveAndLoadManager* files = SaveAndLoadManager::Instance.get();
  if (!files) return;
  eng::Ref<StartupNoticePanel> self(this);
  files->writeFailed.Add(this, [self](const std::string&) {
    if (StartupNoticePanel* p = self.get()) {
      p->Show(SaveFailedText());
      // Marks the text as the save warning, so that recovery takes down this message and leaves a
      // startup notice standing.
      p->showingSaveFailure_ = true;
    }
  });
  files->writeRecovered.Add(this, [self] {
    if (StartupNoticePanel* p = self.get())
      if (p->showingSaveFailure_) p->Hide();
  });
}

void StartupNoticePanel::OnDestroy() {
  if (SaveAndLoadManager* files = SaveAndLoadManager::Instance.get()) {
    files->writeFailed.Remove(this);
    files->writeRecovered.Remove(this);
  }
}

void StartupNoticePanel::Start() {
  BindClick(closeButton.get(), [this] { Hide(); });
  // A save that failed while the scene was being built, before this panel was there to hear it.
  if (SaveAndLoadManager* files = SaveAndLoadManager::Instance.get())
    if (files->writesPending() && !showingSaveFailure_) {
      Show(SaveFailedText());
      showingSaveFailure_ = true;
    }
  // Both messages share contentText, so a save failure already on show wins over the startup
  // notice.
  if (showingSaveFailure_) return;
  auto* store = GameDataManager::Instance.get();
  if (!store || store->startupNotice.empty()) {
    Hide();
    return;
  }
  Show(store->startupNotice);
}

void StartupNoticePanel::Show(const std::string& text) {
  if (auto* t = contentText.get()) t->SetText(text);
  gameObject()->SetActive(true);
}

void StartupNoticePanel::Hide() {
  // Cleared on a press of the close button too; a later recovery then finds nothing of its own to
  // hide.
  showingSaveFailure_ = false;
  gameObject()->SetActive(false);
}
