#include "game/guidance/typewriter.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/text/utf8.h"
#include "engine/ui/text.h"
#include "engine/world/world_text.h"

void Typewriter::Awake() {
  uiText_ = GetComponent<eng::Text>();
  if (!uiText_) worldText_ = GetComponent<eng::WorldText>();
}

void Typewriter::Start() {
  charsPerSecond = std::max(charsPerSecond, kFastest);
  // A line handed over before the first frame is typed as given.
  if (effectStarted_) return;
  if (eng::Text* t = uiText_.get()) words = t->text();
  if (eng::WorldText* t = worldText_.get()) words = t->text();
  Show({});
  // Switched on in the scene: the scene's own text is typed out.
  if (isActive) StartEffect(words);
}

void Typewriter::StartEffect(std::string s) {
  charsPerSecond = std::max(charsPerSecond, kFastest);
  effectStarted_ = true;
  words = std::move(s);
  length_ = eng::DecodeUtf8(words).size();
  timer = 0;
  currentPos = 0;
  isActive = true;
  Show({});
  if (length_ == 0) Finish();
}

void Typewriter::Finish() {
  isActive = false;
  timer = 0;
  currentPos = 0;
  Show(words);
}

void Typewriter::Update() {
  if (!isActive) return;
  timer += eng::Time::deltaTime();
  // A long frame types every character it covered.
  while (isActive && timer >= charsPerSecond) {
    timer -= charsPerSecond;
    ++currentPos;
    if (static_cast<size_t>(currentPos) >= length_)
      Finish();
    else
      Show(eng::Utf8Prefix(words, static_cast<size_t>(currentPos)));
  }
}

void Typewriter::Show(const std::string& s) {
  if (eng::Text* t = uiText_.get()) t->SetText(s);
  if (eng::WorldText* t = worldText_.get()) t->SetText(s);
}
