#pragma once
// A text that shows the player what they typed but tells the automation dump only how long it
// is: the name and identity number of the real-name form never leave the screen.
#include "engine/ui/text.h"

class MaskedText : public eng::Text {
 public:
  std::string displayText() const override;
};
