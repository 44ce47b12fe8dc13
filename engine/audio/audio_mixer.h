#pragma once
// Mixer groups with volumes in decibels, and named parameters exposed to the game ("MusicVolume",
// "SfxVolume", "MasterVolume" by default). A group's loudness is its own linear volume times the
// master's; −80 dB (or lower) is silence and 0 dB is full volume.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

constexpr float kSilentDecibels = -80.0f;
constexpr float kMaxDecibels = 20.0f;

// 10^(dB / 20); exactly 0 at or below −80 dB.
float DecibelsToLinear(float db);
// 20 log10(v), floored at −80 dB (and −80 for v <= 0).
float LinearToDecibels(float linear);

class AudioMixer {
 public:
  static constexpr const char* kMaster = "Master";
  static constexpr const char* kMusic = "Music";
  static constexpr const char* kSfx = "Sfx";

  AudioMixer();

  // Groups are made on first mention; an unknown group plays as an extra child of the master.
  void SetGroupVolume(std::string_view group, float db);
  float GroupVolume(std::string_view group) const;  // dB
  void SetMute(std::string_view group, bool muted);
  bool IsMuted(std::string_view group) const;
  // What a voice routed to `group` is multiplied by: 0..10 (above 1 only for gains over 0 dB).
  float EffectiveLinear(std::string_view group) const;

  // Exposed parameters: false when no parameter has that name.
  bool SetFloat(std::string_view parameter, float db);
  bool GetFloat(std::string_view parameter, float& db) const;
  void ExposeParameter(std::string name, std::string group);

  // Told after every change (the audio system re-applies volumes).
  std::function<void()> onChange;

 private:
  struct Group {
    float db = 0;
    bool muted = false;
  };
  const Group* Find(std::string_view name) const;
  Group& Ensure(std::string_view name);
  void Changed() const {
    if (onChange) onChange();
  }
  std::map<std::string, Group, std::less<>> groups_;
  std::map<std::string, std::string, std::less<>> parameters_;
};

}  // namespace eng
