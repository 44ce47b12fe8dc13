/*
 * Polls the shared loader on every update and mirrors its state: a rounded percentage while it
 * works, the failure wording with the spinner hidden, or no notice once parsed.
 */
#include "game/levels/find/find_loading_view.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/levels/find/load_level_data.h"

void FindLoadingView::Update() {
  LoadLevelData* loader = LoadLevelData::instance.get();
  if (!loader) return;
  switch (loader->state()) {
    case LoadLevelData::LoadState::Parsed:
      gameObject()->SetActive(false);
      return;
    case LoadLevelData::LoadState::Failed:
      if (eng::Text* t = label.get()) t->SetText(failedText);
      if (eng::UiImage* s = spinner.get()) s->gameObject()->SetActive(false);
      return;
    default: {
      int percent = static_cast<int>(std::lround(loader->progress() * 100));
      // progress() is a share of one, so 0.426 becomes 42.6 and shows as 43%.
      if (eng::Text* t = label.get()) t->SetText(loadingText + " " + std::to_string(percent) + "%");
      return;
    }
  }
}
