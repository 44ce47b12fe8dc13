#include "game/timers/count_down_manager.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/player/game_data_manager.h"
#include "game/timers/count_down.h"

namespace {

// Fifty fixed steps of 0.02 s add up to a little under 1 in single precision; without some slack
// every "second" would take 51 steps.
constexpr float kSecondSlack = 1e-3f;

}  // namespace

void CountDownManager::Activate(CountDown* c) {
  if (!c) return;
  std::erase_if(countDowns, [](const eng::Ref<CountDown>& r) { return !r; });
  for (auto& r : countDowns)
    if (r->countDownName == c->countDownName) return;
  countDowns.emplace_back(c);
}

void CountDownManager::ClearCountDown(CountDown* c) {
  std::erase_if(countDowns, [&](const eng::Ref<CountDown>& r) { return !r || r.get() == c; });
}

CountDown* CountDownManager::GetCountDown(const std::string& name) const {
  for (auto& r : countDowns)
    if (r && r->countDownName == name) return r.get();
  return nullptr;
}

bool CountDownManager::HasFinish(const std::string& name) const {
  CountDown* c = GetCountDown(name);
  return c && c->HasFinish();
}

void CountDownManager::AddCountDownUI(const std::string& name, eng::Text* text,
                                      std::function<void()> action) {
  if (CountDown* c = GetCountDown(name)) c->AddText(text, std::move(action));
}

void CountDownManager::AddCountDownUI(const std::string& name, eng::UiImage* image) {
  if (CountDown* c = GetCountDown(name)) c->AddBar(image);
}

void CountDownManager::TimeChange(float seconds) {
  // A finish callback may stop, pause or start timers; each one is looked at as it comes up.
  std::vector<eng::Ref<CountDown>> snapshot = countDowns;
  for (auto& r : snapshot) {
    CountDown* c = r.get();
    if (!c || !c->isOpen) continue;
    if (std::find(countDowns.begin(), countDowns.end(), r) == countDowns.end()) continue;
    c->TimeChange(seconds);
  }
}

void CountDownManager::Start() {
  if (Instance.get() != this) return;
  auto* store = GameDataManager::Instance.get();
  if (!store) return;
  // Boxes put up to open resume from their stored end times.
  for (auto& box : store->mossgateData.treasures) {
    if (!box) continue;
    auto* timer = gameObject()->AddComponent<CountDown>();
    timer->ActivateCountDown(box->id, eng::TimeSpan(), [timer] { timer->PauseCountDown(); });
  }
}

void CountDownManager::FixedUpdate() {
  if (!countDownSwitch) return;
  interval += eng::Time::fixedDeltaTime();
  if (interval + kSecondSlack < 1) return;
  interval = 0;
  TimeChange(1);
}
