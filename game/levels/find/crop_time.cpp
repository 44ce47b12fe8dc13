/*
 * Runs a countdown shown as text: InitCrop sets the time and shows the object, then Update lowers
 * it each frame and hides the object at zero.
 */
#include "game/levels/find/crop_time.h"

#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/text.h"

std::string CropTime::Format(float seconds) {
  // Fractions are dropped and negatives become 0; 3725.9 gives 3725, shown as 01:02:05. Hours do
  // not wrap into days.
  long long total = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  char out[48];
  std::snprintf(out, sizeof out, "%02lld:%02lld:%02lld", total / 3600, (total / 60) % 60,
                total % 60);
  return out;
}

void CropTime::InitCrop(const std::string& name, float seconds) {
  SetNameInfo(name);
  remaining = seconds;
  running = true;
  gameObject()->SetActive(true);
  SettimeInfo(Format(remaining));
}

void CropTime::SetNameInfo(const std::string& name) {
  if (eng::Text* t = nameText.get()) t->SetText(name);
}

void CropTime::SettimeInfo(const std::string& time) {
  if (eng::Text* t = timeText.get()) t->SetText(time);
}

void CropTime::Update() {
  if (!running) return;
  // At the default Speed of 2, 60 seconds are gone after 30.
  remaining -= eng::Time::deltaTime() * Speed;
  if (remaining <= 0) {
    remaining = 0;
    running = false;
    SettimeInfo(Format(0));
    gameObject()->SetActive(false);
    return;
  }
  SettimeInfo(Format(remaining));
}
