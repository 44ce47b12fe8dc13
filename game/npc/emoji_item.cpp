#include "game/npc/emoji_item.h"

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/world/animation_player.h"
#include "engine/world/sprite_renderer.h"
#include "game/home/home_sprites.h"

namespace {

constexpr eng::EnumNames<EmojiType, 4> kEmojiNames{{{{EmojiType::None, "None"},
                                                     {EmojiType::Anger, "Anger"},
                                                     {EmojiType::Calmness, "Calmness"},
                                                     {EmojiType::Happy, "Happy"}}}};

}  // namespace

void EmojiItem::Init(const AnimationData::EmojiSlot& slot) {
  // Any number of pictures serves: a slot with fewer than the usual five must not read past its
  // end, and an empty one leaves the picture as it is.
  if (slot.sprites.empty()) {
    static bool told = false;
    if (!told)
      eng::LogWarning("EmojiItem: emoji slot " + kEmojiNames.Name(slot.emojiType) +
                      " has no sprites");
    told = true;
  } else if (spriteRenderer) {
    const int r = eng::Random::Range(0, static_cast<int>(slot.sprites.size()));
    spriteRenderer->SetSprite(home_sprites::Get(slot.sprites[static_cast<size_t>(r)]));
  }
  ShowEmoji();
}

void EmojiItem::ShowEmoji() {
  gameObject()->SetActive(true);
  if (animator) animator->Play(kEmojiNames.Name(emojiType));
}

void EmojiItem::HideEmoji() {
  gameObject()->SetActive(false);
}
