#include "game/player/modifier_data.h"

#include <cmath>

#include "engine/core/random.h"

namespace {

float ChanceOfQuantity(const ModifierData& m) {
  return m.increment > eng::Random::Value() ? static_cast<float>(m.quantity) : 0.0f;
}

}  // namespace

float ModifierData::GetSubjoin(int num) const {
  switch (modifierType) {
    case ModifierType::CustomerDrop:
      return increment;
    case ModifierType::EventExtraDrop:
      return ChanceOfQuantity(*this);
    case ModifierType::CustomerExtraDrop:
      // Single precision on purpose: 0.1 x 10 is exactly 1 in float and must not round up to 2.
      if (itemType == ItemType::Satisfaction) return std::ceil(increment * static_cast<float>(num));
      return ChanceOfQuantity(*this);
    case ModifierType::None:
      break;
  }
  return 0;
}
