#pragma once
// One emoji over an NPC (anger, calm, joy): a picture drawn from its slot's sprites and a short
// pop animation named after its type.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/data_enums.h"
#include "game/data/panel_data.h"

namespace eng {
class AnimationPlayer;
class SpriteRenderer;
}  // namespace eng

class EmojiItem : public eng::Component {
 public:
  // Shows one of the slot's pictures, drawn at random.
  void Init(const AnimationData::EmojiSlot& slot);
  void ShowEmoji();
  void HideEmoji();

  EmojiType emojiType = EmojiType::None;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Ref<eng::AnimationPlayer> animator;
};
