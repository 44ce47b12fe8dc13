#pragma once
// A sound held as its file bytes (WAV or Ogg Vorbis). The audio system decodes it on first use:
// whole into memory when played as an effect, streamed when played as music. Clips come from
// AudioSystem::LoadClip / LoadClipFromBytes.
#include <cstdint>
#include <string>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;

namespace eng {

enum class AudioFormat { Wav, Ogg };

class AudioClip {
 public:
  AudioClip(std::string name, AudioFormat format, std::vector<uint8_t> bytes);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  AudioFormat format() const { return format_; }
  // Seconds; 0 while unknown (an Ogg clip that has not been decoded, or no audio device).
  float length() const { return length_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // Recognises the container from its first bytes; false for anything else.
  static bool Sniff(const std::vector<uint8_t>& bytes, AudioFormat& format);

 private:
  friend class AudioSystem;
  void ReleaseNative();

  std::string name_;
  AudioFormat format_;
  std::vector<uint8_t> bytes_;  // kept: streamed music reads from them while it plays
  float length_ = 0;
  Mix_Chunk* chunk_ = nullptr;
  _Mix_Music* music_ = nullptr;
  bool chunkFailed_ = false, musicFailed_ = false;
};

}  // namespace eng
