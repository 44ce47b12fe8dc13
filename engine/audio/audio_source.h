#pragma once
// A sound player on an object. An effect source plays its clip on one voice (a new Play cuts off
// the one before) and throws extra one-shots that overlap; a music source (`music` on) plays on
// the audio system's single music channel, taking it over from whoever had it. Disabling or
// destroying the source stops what it plays.
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

namespace eng {

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  bool music = false;
  bool playOnAwake = false;  // plays when the object starts and each time it is enabled again
  std::string outputGroup = AudioMixer::kSfx;

  float volume() const { return volume_; }
  void SetVolume(float v);

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  // Plays `oneShot` over whatever this source plays; it is not stopped by Play or Stop.
  void PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale = 1);
  bool isPlaying() const;  // paused counts as not playing
  bool isPaused() const { return paused_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool OwnsMusic(const AudioSystem& audio) const;
  float volume_ = 1;
  VoiceId voice_ = 0;
  bool paused_ = false;
  bool started_ = false;
};

}  // namespace eng
