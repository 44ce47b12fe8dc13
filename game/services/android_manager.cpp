/*
 * Caches the current activity together with the serial of the bridge it was read from, and derives
 * the application context from it.
 */
#include "game/services/android_manager.h"

eng::AndroidJavaObject AndroidManager::currentlyActivity;
uint64_t AndroidManager::bridgeSerial_ = 0;

eng::AndroidJavaObject AndroidManager::GetCurrentlyActivity() {
  eng::JavaBridge* bridge = eng::JavaBridge::Current();
  uint64_t serial = bridge ? bridge->serial() : 0;
  // A changed serial drops the cached activity; a null one is looked up again on each call while a
  // bridge exists. With no bridge from the start, 0 equals 0 and the null object is returned.
  if (serial != bridgeSerial_ || (bridge && currentlyActivity.isNull())) {
    bridgeSerial_ = serial;
    currentlyActivity = {};
    eng::AndroidJavaClass player(eng::JavaBridge::kPlayerClass);
    if (!player.isNull())
      currentlyActivity = player.GetStatic<eng::AndroidJavaObject>("currentActivity");
  }
  return currentlyActivity;
}

eng::AndroidJavaObject AndroidManager::GetContext() {
  eng::AndroidJavaObject activity = GetCurrentlyActivity();
  if (activity.isNull()) return {};
  return activity.Call<eng::AndroidJavaObject>("getApplicationContext");
}
