/*
 * Fills the minutes into the table's text and keeps the notice up for kShownSeconds of unscaled
 * time.
 */
#include "game/verification/closing_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"
#include "game/base/game_text.h"

namespace {
constexpr const char* kMinutes = "{0}";
}  // namespace

std::string ClosingNotice::TextFor(int minutes) {
  std::string text = GameText(kTextKey, kTextKey);
  const std::string number = std::to_string(minutes);
  // The search resumes behind the inserted number, so each placeholder is replaced once and
  // inserted text is not scanned again.
  for (size_t at = text.find(kMinutes); at != std::string::npos;
       at = text.find(kMinutes, at + number.size()))
    text.replace(at, std::string_view(kMinutes).size(), number);
  return text;
}

void ClosingNotice::Show(int minutes) {
  if (auto* t = label.get()) t->SetText(TextFor(minutes));
  // A second Show restarts the full time.
  left_ = kShownSeconds;
  gameObject()->SetActive(true);
}

void ClosingNotice::Update() {
  left_ -= eng::Time::unscaledDeltaTime();
  if (left_ <= 0) gameObject()->SetActive(false);
}
