#include "game/verification/closing_notice.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

std::string ClosingNotice::TextFor(int minutes) {
  return "未成年人游戏时间还剩" + std::to_string(minutes) + "分钟，时间到后游戏将自动保存并暂停";
}

void ClosingNotice::Show(int minutes) {
  if (auto* t = label.get()) t->SetText(TextFor(minutes));
  left_ = kShownSeconds;
  gameObject()->SetActive(true);
}

void ClosingNotice::Update() {
  left_ -= eng::Time::unscaledDeltaTime();
  if (left_ <= 0) gameObject()->SetActive(false);
}
