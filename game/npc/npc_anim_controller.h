#pragma once
// Plays an NPC's poses by key ("walk", "down", "side" ...) from its animation table, on the front
// or the side body, and shows one of its emojis.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/data/panel_data.h"

namespace eng {
class AnimationPlayer;
}
class EmojiItem;

class NPCAnimController : public eng::Component {
 public:
  // One clip of the key's slot, drawn at random; `isDown` plays it on the side body when there is
  // one. Nothing without a main animator.
  void PlayAnimation(const std::string& keyName, bool isDown);
  // Shows the emoji of that type and hides the others.
  void PlayEmoji(EmojiType type);

  // The key and clip played last (empty before the first), for the driver's view.
  const std::string& lastKey() const { return lastKey_; }
  const std::string& lastClip() const { return lastClip_; }

  std::shared_ptr<AnimationData> animData;
  eng::Ref<eng::AnimationPlayer> animator;
  eng::Ref<eng::AnimationPlayer> animatorSide;
  std::vector<eng::Ref<EmojiItem>> emojiItems;

 private:
  std::string lastKey_;
  std::string lastClip_;
};
