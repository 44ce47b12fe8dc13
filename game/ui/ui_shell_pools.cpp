// The pool templates of the reward display.
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/world/sprite_renderer.h"
#include "game/rewards/drop_reward_item.h"
#include "game/rewards/drop_reward_item_ui.h"
#include "game/scenes/ui_builder.h"
#include "game/ui/ui_shell_parts.h"
#include "game/util/object_template.h"

namespace ui_shell {

using namespace ui_builder;

// One constant names both the template and the object, because the pool files a returned object
// under the object's own name.
ObjectTemplate DropRewardTemplate() {
  return {DropRewardItem::kPoolName, [](eng::Transform* parent) {
            eng::GameObject* go = eng::GameObject::Create(DropRewardItem::kPoolName, parent);
            auto* renderer = go->AddComponent<eng::SpriteRenderer>();
            // Higher than the 50 of TreasureTemplate, so a reward draws over a treasure in the
            // same sorting layer.
            renderer->SetSortingOrder(100);
            go->AddComponent<DropRewardItem>()->iconSprite = renderer;
            return go;
          }};
}

ObjectTemplate DropRewardItemUITemplate() {
  return {DropRewardItemUI::kPoolName, [](eng::Transform* parent) {
            // Created with a RectTransform from the start, which the unchecked cast in RectOf
            // relies on.
            eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(
                DropRewardItemUI::kPoolName, parent);
            RectOf(go)->SetSizeDelta({120, 120});
            eng::UiImage* icon = Image(go, eng::Color::White());
            // Sprites of other proportions fit inside the 120 square without being stretched.
            icon->SetPreserveAspect(true);
            // The icon lets pointer hits through to whatever lies under it.
            icon->SetRaycastTarget(false);
            go->AddComponent<DropRewardItemUI>()->icon = icon;
            return go;
          }};
}

// The copy carries a renderer without a sprite, so whoever takes one has to set it.
ObjectTemplate TreasureTemplate() {
  return {"Treasure", [](eng::Transform* parent) {
            eng::GameObject* go = eng::GameObject::Create("Treasure", parent);
            go->AddComponent<eng::SpriteRenderer>()->SetSortingOrder(50);
            return go;
          }};
}

}  // namespace ui_shell
