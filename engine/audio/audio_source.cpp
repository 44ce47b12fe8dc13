/*
 * Plays sound for one object by driving the shared audio system, keeping just a voice id and a
 * volume of its own. Who holds the music channel is asked of the audio system each time, so a
 * source notices when another has taken it over. Play and PlayOneShot create the audio system if
 * there is none; the other calls do nothing to it when it is absent.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

namespace eng {

bool AudioSource::OwnsMusic(const AudioSystem& audio) const {
  return audio.music().playing && audio.music().owner == this;
}

void AudioSource::SetVolume(float v) {
  // Stored even with no audio system, so a later Play starts at this volume.
  volume_ = std::clamp(v, 0.0f, 1.0f);
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return;
  if (music && OwnsMusic(*audio))
    audio->SetMusicVolume(volume_);
  else if (voice_)
    audio->SetVoiceVolume(voice_, volume_);
}

void AudioSource::Play() {
  AudioSystem* audio = AudioSystem::Get();
  if (!audio) return;
  // Comes before the clip check, so Play without a clip still silences the previous sound.
  Stop();
  if (!clip) return;
  paused_ = false;
  if (music)
    audio->PlayMusic(clip, loop, volume_, outputGroup, this);
  else
    voice_ = audio->PlayEffect(clip, volume_, outputGroup, loop);
}

void AudioSource::Stop() {
  paused_ = false;
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return;
  // Tests ownership rather than the music flag: the flag may have been switched since Play, and
  // another source's music must be left alone.
  if (OwnsMusic(*audio)) audio->StopMusic();
  if (voice_) audio->StopVoice(voice_);
  voice_ = 0;
}

void AudioSource::Pause() {
  AudioSystem* audio = AudioSystem::Find();
  if (!audio || !isPlaying()) return;
  paused_ = true;
  if (OwnsMusic(*audio))
    audio->PauseMusic();
  else
    audio->PauseVoice(voice_, true);
}

void AudioSource::UnPause() {
  AudioSystem* audio = AudioSystem::Find();
  if (!audio || !paused_) return;
  paused_ = false;
  if (OwnsMusic(*audio))
    audio->ResumeMusic();
  else if (voice_)
    audio->PauseVoice(voice_, false);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot, float volumeScale) {
  if (!oneShot) return;
  // The voice id is dropped, so Stop and SetVolume cannot reach a one-shot. A source at 0.5 with a
  // scale of 0.5 plays it at 0.25.
  if (AudioSystem* audio = AudioSystem::Get())
    audio->PlayEffect(oneShot, volume_ * std::clamp(volumeScale, 0.0f, 1.0f), outputGroup, false);
}

bool AudioSource::isPlaying() const {
  if (paused_) return false;
  AudioSystem* audio = AudioSystem::Find();
  if (!audio) return false;
  // voice_ may name a voice that has already ended; ids are not reused, so the lookup then finds
  // nothing.
  return music ? OwnsMusic(*audio) : audio->IsPlaying(voice_);
}

// Start, not Awake: the scene code sets the clip after adding the component.
void AudioSource::Start() {
  started_ = true;
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  // An enable before Start is ignored, because Start makes that first Play itself.
  if (started_ && playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}
void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace eng
