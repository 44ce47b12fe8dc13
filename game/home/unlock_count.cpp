/*
 * Fills the counter's template with both numbers and marks the held one red when it is too small:
 * 3 of 5 is red, 5 of 5 is not.
 */
#include "game/home/unlock_count.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/util/value_fill.h"

namespace {

constexpr const char* kShortfallColour = "FF0000";  // pure red

}  // namespace

void UnlockCount::Init(int possess, int costCount, std::shared_ptr<eng::Sprite> sprite) {
  std::string have = std::to_string(possess);
  if (possess < costCount) have = "<color=#!Color!>" + have + "</color>";
  std::string text = FillValues(countent, {have, std::to_string(costCount)});
  // Runs on the filled text, so a colour placeholder written in the template is replaced too.
  for (size_t at = text.find("!Color!"); at != std::string::npos; at = text.find("!Color!", at))
    text.replace(at, 7, kShortfallColour);
  if (unlockCount) unlockCount->SetText(text);
  if (sprite && icon) icon->SetSprite(std::move(sprite));
}
