/*
 * Shows one thing's picture on a button and passes its name to the running level engine on a
 * click.
 */
#include "game/levels/imagination/target_item.h"

#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "game/levels/imagination/base_game.h"

void TargetItem::Init(const std::string& name, std::shared_ptr<eng::Sprite> sprite) {
  targetItemName = name;
  if (eng::UiImage* icon = Icon.get()) icon->SetSprite(std::move(sprite));
}

void TargetItem::Start() {
  if (auto* b = GetComponent<eng::Button>())
    b->onClick.Add(this, eng::WeakBind(this, &TargetItem::OnClick));
}

void TargetItem::OnClick() {
  // The engine is looked up at each click, so without a running level nothing happens.
  if (BaseGame* game = BaseGame::Instance.get()) game->OnClickTips(targetItemName);
}
