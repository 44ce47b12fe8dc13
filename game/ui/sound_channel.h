#pragma once
// One audio source of the sound controller: the clip put on it and the play, pause, resume and
// stop of that clip. The music channel plays through the audio system's music stream (one track
// at a time, resumable where it paused); an effect channel plays one effect voice at a time, and
// a new play cuts off the voice still sounding.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/component.h"

class SoundChannel : public eng::Component {
 public:
  std::shared_ptr<eng::AudioClip> clip;
  bool music = false;  // the music stream rather than an effect voice
  bool loop = false;

  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;

 protected:
  void OnDestroy() override { Stop(); }

 private:
  eng::VoiceId voice_ = 0;
};
