#pragma once
// Sound through SDL_mixer: one music channel (a streamed clip, usually looping) and a set of effect
// voices. Volumes pass through the mixer's groups (decibels). The system keeps its own record of
// what plays, so it works the same without sound: when the device cannot be opened (no audio
// hardware, or opening turned off for tests) it still tracks music and voices, ending a voice
// after its clip's length when that is known.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/app.h"

namespace eng {

struct AudioOptions {
  bool openDevice = true;  // false: never touch the audio device (state only)
  int voices = 16;         // effects playing at once; the oldest is cut off when all are busy
  int frequency = 44100;
  int bufferSamples = 1024;
};

using VoiceId = uint64_t;  // 0: none

class AudioSystem : public System {
 public:
  explicit AudioSystem(AudioOptions options = {});
  ~AudioSystem() override;

  // The current App's audio, opened with default options on first use.
  static AudioSystem* Get();
  static AudioSystem* Find();

  bool deviceOpen() const { return open_; }
  AudioMixer& mixer() { return mixer_; }

  // Loads a WAV or Ogg file (cached by path while in use). nullptr and a log line when the file
  // is missing or is neither format.
  std::shared_ptr<AudioClip> LoadClip(const std::string& path);
  std::shared_ptr<AudioClip> LoadClipFromBytes(std::string name, std::vector<uint8_t> bytes);

  struct MusicState {
    std::shared_ptr<AudioClip> clip;
    bool playing = false;  // started and not stopped or ended (true while paused)
    bool paused = false;
    bool loop = true;
    float volume = 1;  // 0..1 before the mixer
    std::string group = AudioMixer::kMusic;
    const void* owner = nullptr;  // the source that started it, if any
    double startedAt = 0;
  };
  // Replaces whatever the music channel plays and starts `clip` from its beginning.
  void PlayMusic(std::shared_ptr<AudioClip> clip, bool loop = true, float volume = 1,
                 std::string group = AudioMixer::kMusic, const void* owner = nullptr);
  void StopMusic();
  void PauseMusic();
  void ResumeMusic();  // carries on where it paused
  void SetMusicVolume(float volume);
  const MusicState& music() const { return music_; }
  // What the listener hears of the music: volume x mixer, 0 when paused or stopped.
  float musicLoudness() const;

  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    std::string group;
    bool loop = false;
    bool paused = false;
    double startedAt = 0;  // unscaled seconds, moved on by the time spent paused
    double pausedAt = 0;
    int channel = -1;  // mixer channel while the device is open
  };
  // Starts an effect voice; 0 (and a log line) when the clip cannot be decoded.
  VoiceId PlayEffect(std::shared_ptr<AudioClip> clip, float volume = 1,
                     std::string group = AudioMixer::kSfx, bool loop = false);
  void StopVoice(VoiceId id);
  void PauseVoice(VoiceId id, bool paused);
  void SetVoiceVolume(VoiceId id, float volume);
  bool IsPlaying(VoiceId id) const { return GetVoice(id) != nullptr; }
  const Voice* GetVoice(VoiceId id) const;
  const std::vector<Voice>& voices() const { return voices_; }
  float Loudness(VoiceId id) const;
  void StopAllEffects();
  // Names of the last effect clips started, oldest first (at most 64): what would have been
  // heard, for tests and the automation driver.
  const std::deque<std::string>& effectLog() const { return effectLog_; }

  void OnLateUpdate() override;
  void OnShutdown() override;

 private:
  double Now() const;
  void Close();
  void ApplyVolumes();
  bool EnsureChunk(AudioClip& clip);
  bool EnsureMusic(AudioClip& clip);
  int FreeChannel();
  void EndVoice(size_t index);

  AudioOptions options_;
  bool open_ = false;
  bool ownsSubsystem_ = false;
  int outFrequency_ = 0, outChannels_ = 0, outBytesPerSample_ = 0;
  AudioMixer mixer_;
  MusicState music_;
  std::vector<Voice> voices_;
  VoiceId nextVoice_ = 1;
  std::deque<std::string> effectLog_;
  std::map<std::string, std::weak_ptr<AudioClip>> byPath_;
  std::vector<std::weak_ptr<AudioClip>> clips_;
};

}  // namespace eng
