#pragma once
// Synthetic identity numbers for tests: region code 999999 exists nowhere, so no number made
// here can be a real person's; the check character is computed as the real ones are.
#include <string>

#include "game/verification/identity_checks.h"

namespace synthetic_ids {

inline std::string Make(const std::string& birth8, const std::string& seq3 = "001",
                        const std::string& region = "999999") {
  std::string first17 = region + birth8 + seq3;
  return first17 + identity_checks::CheckCharacter(first17);
}

// The same number with a check character it does not call for.
inline std::string WithWrongCheck(const std::string& number) {
  std::string bad = number;
  bad[17] = bad[17] == '0' ? '1' : '0';
  return bad;
}

}  // namespace synthetic_ids
