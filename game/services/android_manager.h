#pragma once
// Holds the current activity of the engine's player class, for the SDK calls that take it.
#include <cstdint>

#include "engine/platform/java_bridge.h"

class AndroidManager {
 public:
  // Read from the player class's static "currentActivity" when first used (and again if the
  // bridge it came from has gone, or it was not there yet).
  static eng::AndroidJavaObject currentlyActivity;

  static eng::AndroidJavaObject GetCurrentlyActivity();
  // The activity's "getApplicationContext".
  static eng::AndroidJavaObject GetContext();

 private:
  static uint64_t bridgeSerial_;
};
