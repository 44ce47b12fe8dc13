#pragma once
// Names of the player's switches in the preference store (values above 0 mean on).
class PlayerPrefsKeys {
 public:
  static constexpr const char* Music_on = "Music_on";
  static constexpr const char* Sound_on = "Sound_on";
  static constexpr const char* Vibrate_on = "Vibrate_on";
};
