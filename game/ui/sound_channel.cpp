/*
 * Turns a channel's play, pause, resume and stop into calls on the audio system, using the music
 * stream or an effect voice according to `music`. The stream is shared, so everything but Play
 * first checks that this channel owns it and otherwise leaves another channel's track alone. An
 * effect channel remembers its voice id, with 0 for none. Play alone may create the audio system.
 */
#include "game/ui/sound_channel.h"

#include "engine/core/log.h"

namespace {

// Only an audio system that exists already: a channel being torn down must not open one.
eng::AudioSystem* Audio(bool create) {
  return create ? eng::AudioSystem::Get() : eng::AudioSystem::Find();
}

}  // namespace

void SoundChannel::Play() {
  eng::AudioSystem* audio = Audio(true);
  if (!audio) return;
  if (!clip) {
    eng::LogWarning("SoundChannel \"" + name() + "\": no clip to play");
    return;
  }
  if (music) {
    audio->PlayMusic(clip, loop, 1, eng::AudioMixer::kMusic, this);
  } else {
    // Stopped before its id is overwritten; a looping voice would otherwise play on with no id
    // left to stop it.
    if (voice_) audio->StopVoice(voice_);
    voice_ = audio->PlayEffect(clip, 1, eng::AudioMixer::kSfx, loop);
  }
}

void SoundChannel::Pause() {
  eng::AudioSystem* audio = Audio(false);
  if (!audio) return;
  if (music) {
    if (audio->music().owner == this) audio->PauseMusic();
  } else if (voice_) {
    audio->PauseVoice(voice_, true);
  }
}

void SoundChannel::UnPause() {
  eng::AudioSystem* audio = Audio(false);
  if (!audio) return;
  if (music) {
    if (audio->music().owner == this) audio->ResumeMusic();
  } else if (voice_) {
    audio->PauseVoice(voice_, false);
  }
}

void SoundChannel::Stop() {
  eng::AudioSystem* audio = Audio(false);
  if (!audio) return;
  if (music) {
    if (audio->music().owner == this) audio->StopMusic();
  } else if (voice_) {
    audio->StopVoice(voice_);
    voice_ = 0;
  }
}

bool SoundChannel::isPlaying() const {
  eng::AudioSystem* audio = Audio(false);
  if (!audio) return false;
  if (music)
    return audio->music().owner == this && audio->music().playing && !audio->music().paused;
  // A nonzero id does not prove sound: Stop is what clears it, so a voice that ended by itself
  // leaves it set.
  return voice_ && audio->IsPlaying(voice_);
}
