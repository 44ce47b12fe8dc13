#pragma once
// The find levels' calls into the rest of the game that are not the player store: the common
// prompt, the top bar and sound. Keeping them in one place lets
// the level code read as the design says while each of those parts settles in.
#include <functional>
#include <string>

#include "game/player/item_types.h"
#include "game/ui/background_music.h"
#include "game/ui/sound_effect.h"

namespace find_links {

// The common prompt in its configuration for `type`, with no reward list and no action.
void ShowCommonPrompt(ItemType type);
// Redraws every currency display.
void RefreshCurrencies();
void PlaySoundEffect(SoundEffect effect);
void PlayMusic(BackgroundMusic music);
// The top bar's stamina-spent marker; `done` runs when it has played (at once without a bar).
void SubtractPower(std::function<void()> done);

}  // namespace find_links
