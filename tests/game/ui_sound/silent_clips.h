// Short silent clips of our own in place of the content's sounds (whose loading is the content's
// business): enough for the audio system to know each clip's length.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "game/ui/sound_controller.h"

namespace sound_test {

// A silent mono 16-bit PCM WAV of `seconds`.
inline std::vector<uint8_t> SilentWav(float seconds) {
  const uint32_t rate = 8000, samples = static_cast<uint32_t>(rate * seconds), data = samples * 2;
  std::vector<uint8_t> b(44 + data, 0);
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  auto put16 = [&](size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
  std::memcpy(&b[0], "RIFF", 4);
  put32(4, 36 + data);
  std::memcpy(&b[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);  // PCM
  put16(22, 1);  // mono
  put32(24, rate);
  put32(28, rate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&b[36], "data", 4);
  put32(40, data);
  return b;
}

// Replaces the controller's four music clips (named as the fixture wants to see them) and thirteen
// effects with silent ones.
inline void UseSilentClips(SoundController& c, eng::AudioSystem& audio, float musicSeconds,
                           float effectSeconds,
                           const std::vector<std::string>& musicNames = {"Main", "Find", "Imagine",
                                                                         "Puzzle"}) {
  c.audioBackgroundClips.clear();
  c.audioSoundEffectClips.clear();
  for (const std::string& n : musicNames)
    c.audioBackgroundClips.push_back(audio.LoadClipFromBytes(n, SilentWav(musicSeconds)));
  for (int i = 0; i < 13; ++i)
    c.audioSoundEffectClips.push_back(
        audio.LoadClipFromBytes("fx" + std::to_string(i), SilentWav(effectSeconds)));
}

}  // namespace sound_test
