/*
 * Replaces each code point with one asterisk, so multi-byte characters count once.
 */
#include "game/verification/masked_text.h"

#include "engine/platform/utf8.h"

std::string MaskedText::displayText() const {
  size_t n = eng::Utf8Length(text());
  std::string out;
  for (size_t i = 0; i < n; ++i) out += "*";
  return out;
}
