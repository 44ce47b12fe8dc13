/*
 * Turns a pose key or an emoji type into a row of the animation table, then hands that row to an
 * animator or to the emoji items. The last key and clip change only once a clip was given to a
 * player, so an unknown key leaves them as they were.
 */
#include "game/npc/npc_anim_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/world/animation_player.h"
#include "game/npc/emoji_item.h"

void NPCAnimController::PlayAnimation(const std::string& keyName, bool isDown) {
  if (!animator || !animData) return;
  for (const AnimationData::AnimationSlot& slot : animData->Animations) {
    if (slot.key != keyName) continue;
    if (slot.clip.empty()) {
      static bool told = false;
      if (!told) eng::LogWarning("NPCAnimController: animation key " + keyName + " has no clips");
      told = true;
      return;
    }
    // The index relies on an exclusive upper bound: 3 clips must give 0, 1 or 2.
    const std::string& clip =
        slot.clip[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(slot.clip.size())))];
    eng::AnimationPlayer* player = isDown && animatorSide ? animatorSide.get() : animator.get();
    player->Play(clip);
    lastKey_ = keyName;
    lastClip_ = clip;
    return;
  }
}

void NPCAnimController::PlayEmoji(EmojiType type) {
  const AnimationData::EmojiSlot* found = nullptr;
  if (animData)
    for (const auto& slot : animData->EmojiKey)
      if (slot.emojiType == type && !found) found = &slot;
  for (auto& item : emojiItems) {
    if (!item) continue;
    if (item->emojiType != type) {
      item->HideEmoji();
    } else if (found) {
      item->Init(*found);
    } else {
      // Without a table row there is no slot to pass on, so the item is just told to show.
      item->ShowEmoji();
    }
  }
}
