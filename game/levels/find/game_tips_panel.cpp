/*
 * Fills and shows a small notice, which its back button hides again by deactivating the object.
 */
#include "game/levels/find/game_tips_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

void GameTipsPanel::Awake() {
  if (eng::Button* b = back.get()) {
    b->onClick.Add(this, eng::WeakBind(this, &GameTipsPanel::Close));
  }
}

// A null sprite or empty text leaves what the panel showed before, so callers reusing it should
// pass both.
void GameTipsPanel::InitPanel(std::shared_ptr<eng::Sprite> sprite, const std::string& des) {
  if (sprite)
    if (eng::UiImage* img = icon.get()) img->SetSprite(std::move(sprite));
  if (!des.empty())
    if (eng::Text* t = text.get()) t->SetText(des);
  gameObject()->SetActive(true);
}

void GameTipsPanel::Close() {
  gameObject()->SetActive(false);
}
