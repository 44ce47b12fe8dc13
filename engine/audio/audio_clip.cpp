/*
 * Keeps a sound's encoded bytes together with the SDL_mixer objects decoded from them, and tells
 * WAV from Ogg by the leading bytes.
 */
#include "engine/audio/audio_clip.h"

#include <SDL2/SDL_mixer.h>

#include <cstring>

namespace eng {

AudioClip::AudioClip(std::string name, AudioFormat format, std::vector<uint8_t> bytes)
    : name_(std::move(name)), format_(format), bytes_(std::move(bytes)) {}

AudioClip::~AudioClip() {
  ReleaseNative();
}

// Nulling both pointers makes a repeat call harmless: AudioSystem::Close may free them while the
// clip lives on, and the destructor comes here again later.
void AudioClip::ReleaseNative() {
  if (chunk_) Mix_FreeChunk(chunk_);
  if (music_) Mix_FreeMusic(music_);
  chunk_ = nullptr;
  music_ = nullptr;
}

bool AudioClip::Sniff(const std::vector<uint8_t>& b, AudioFormat& format) {
  // Bytes 4 to 7 hold the RIFF size, which differs per file, so the test skips them.
  if (b.size() >= 12 && std::memcmp(b.data(), "RIFF", 4) == 0 &&
      std::memcmp(b.data() + 8, "WAVE", 4) == 0) {
    format = AudioFormat::Wav;
    return true;
  }
  if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) {
    format = AudioFormat::Ogg;
    return true;
  }
  return false;
}

}  // namespace eng
