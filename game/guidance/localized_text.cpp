/*
 * Replaces a UI text's words with those of the language file, in a coroutine that waits for the
 * language manager to succeed or fail.
 */
#include "game/guidance/localized_text.h"

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/guidance/lanaguage_manager.h"

void LocalizedText::Awake() {
  if (!selfText) selfText = GetComponent<eng::Text>();
}

void LocalizedText::SetLocalized() {
  StartCoroutine(Localize());
}

eng::Routine LocalizedText::Localize() {
  // A missing manager also ends the wait, which could otherwise last forever.
  co_await eng::WaitUntil([] {
    LanaguageManager* m = LanaguageManager::Instance.get();
    return !m || m->failed || m->isReady;
  });
  // Fetched afresh, since objects may have gone during the wait.
  LanaguageManager* m = LanaguageManager::Instance.get();
  eng::Text* text = selfText.get();
  if (!m || m->failed || !text || key.empty()) co_return;
  if (const std::string* words = m->Find(key)) text->SetText(*words);
}
