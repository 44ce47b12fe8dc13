#include "game/startup/startup_notice_panel.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/player/game_data_manager.h"
#include "game/startup/click_binding.h"

void StartupNoticePanel::Start() {
  BindClick(closeButton.get(), [this] { Hide(); });
  auto* store = GameDataManager::Instance.get();
  if (!store || store->startupNotice.empty()) {
    Hide();
    return;
  }
  if (auto* text = contentText.get()) text->SetText(store->startupNotice);
  gameObject()->SetActive(true);
}

void StartupNoticePanel::Hide() {
  gameObject()->SetActive(false);
}
