/*
 * Keeps a record of the music and the effect voices and mirrors it to SDL_mixer when a device is
 * open. Play calls decode the clip if needed, write the record and start a channel; OnLateUpdate
 * removes what has finished. Without a device the same records run on the clock and the clips'
 * lengths instead. Loudness is the sound's own volume times its group's factor, pushed again by
 * ApplyVolumes whenever the mixer reports a change. Close has to free the clips' decoded forms
 * before the device goes away.
 */
#include "engine/audio/audio_system.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace eng {

namespace {
constexpr size_t kEffectLogSize = 64;

int MixVolume(float linear) {
  // MIX_MAX_VOLUME is 128, so 0.5 becomes 64. Gains over 1 are cut here: a boost can lift a quiet
  // sound but cannot go past full volume.
  return static_cast<int>(std::lround(std::clamp(linear, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Length of a WAV without an audio device (SDL's own WAV reader needs none).
float WavSeconds(const std::vector<uint8_t>& bytes) {
  SDL_AudioSpec spec;
  Uint8* buf = nullptr;
  Uint32 len = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL close rw itself, on failure as well.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) return 0;
  SDL_FreeWAV(buf);
  // Bytes per sample times channels: 16-bit stereo has 4-byte frames, so at 44100 Hz 176400 bytes
  // last one second.
  int frame = spec.channels * (SDL_AUDIO_BITSIZE(spec.format) / 8);
  return frame > 0 && spec.freq > 0
             ? static_cast<float>(len) / static_cast<float>(frame * spec.freq)
             : 0;
}
}  // namespace

AudioSystem::AudioSystem(AudioOptions options) : options_(options) {
  // Capturing this is fine as long as the mixer stays a member and the system is neither copied
  // nor moved.
  mixer_.onChange = [this] { ApplyVolumes(); };
  if (!options_.openDevice) return;
  // Only a subsystem started here is shut down again in Close; one that was already running
  // belongs to someone else.
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogWarning(std::string("Audio: no audio device, sound stays silent (") + SDL_GetError() +
                 ")");
      return;
    }
    ownsSubsystem_ = true;
  }
  // Not fatal, since WAV clips still play without the Ogg decoder.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    LogWarning(std::string("Audio: Ogg Vorbis decoding unavailable (") + Mix_GetError() + ")");
  if (Mix_OpenAudio(options_.frequency, MIX_DEFAULT_FORMAT, 2, options_.bufferSamples) != 0) {
    LogWarning(std::string("Audio: cannot open the audio device, sound stays silent (") +
               Mix_GetError() + ")");
    // Undoes the steps above in reverse. open_ stays false, so the system carries on with its
    // records alone.
    Mix_Quit();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsSubsystem_ = false;
    return;
  }
  open_ = true;
  Uint16 format = 0;
  // The device may not run at the requested format, so the real one is read back; EnsureChunk
  // needs it to work out lengths.
  Mix_QuerySpec(&outFrequency_, &format, &outChannels_);
  outBytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  Mix_AllocateChannels(options_.voices);
}

AudioSystem::~AudioSystem() {
  Close();
}

void AudioSystem::OnShutdown() {
  Close();
}

// Can run twice, from OnShutdown and then from the destructor; the second time open_ is false and
// it returns early. The order matters: playback is halted, then decoded sounds are freed, and only
// then is the library closed, as freeing them needs it open.
void AudioSystem::Close() {
  // Dropping these references may destroy clips, which free their decoded forms here while the
  // device is still open.
  voices_.clear();
  music_ = {};
  if (!open_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  // Clips may outlive the device (components still hold them): free their decoded forms now.
  for (auto& w : clips_)
    if (auto c = w.lock()) c->ReleaseNative();
  clips_.clear();
  Mix_CloseAudio();
  Mix_Quit();
  if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  ownsSubsystem_ = false;
  open_ = false;
}

AudioSystem* AudioSystem::Find() {
  App* app = App::Current();
  return app ? app->GetSystem<AudioSystem>() : nullptr;
}

AudioSystem* AudioSystem::Get() {
  App* app = App::Current();
  if (!app) return nullptr;
  if (auto* a = app->GetSystem<AudioSystem>()) return a;
  return app->AddSystem(std::make_unique<AudioSystem>());
}

double AudioSystem::Now() const {
  App* app = App::Current();
  // Unscaled time, because sounds keep their normal speed when game time is slowed or stopped.
  return app ? app->time().unscaledTime : 0;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& path) {
  // The cache holds weak pointers and keeps no clip alive. Once the last user lets go, the lock
  // fails, the file is read again and its entry is replaced.
  auto cached = byPath_.find(path);
  if (cached != byPath_.end())
    if (auto c = cached->second.lock()) return c;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    LogError("Audio: clip not found: " + path);
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  auto clip = LoadClipFromBytes(path, std::move(bytes));
  if (clip) byPath_[path] = clip;
  return clip;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClipFromBytes(std::string name,
                                                          std::vector<uint8_t> bytes) {
  AudioFormat format;
  if (!AudioClip::Sniff(bytes, format)) {
    LogError("Audio: " + name + " is neither WAV nor Ogg Vorbis");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(std::move(name), format, std::move(bytes));
  // An Ogg clip's length stays 0 until EnsureChunk or EnsureMusic has decoded it.
  if (format == AudioFormat::Wav) clip->length_ = WavSeconds(clip->bytes_);
  // Clears out dead entries so the list does not grow with each load. It exists so that Close can
  // reach the clips still in use.
  std::erase_if(clips_, [](const std::weak_ptr<AudioClip>& w) { return w.expired(); });
  clips_.push_back(clip);
  return clip;
}

// Decodes once and remembers a failure, so a broken clip logs one error and is then refused
// quietly. With no device it returns true while chunk_ may be null, so callers must check open_
// before using chunk_.
bool AudioSystem::EnsureChunk(AudioClip& clip) {
  if (!open_) return true;  // nothing to decode into; the state is what counts
  if (clip.chunk_) return true;
  if (clip.chunkFailed_) return false;
  SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes_.data(), static_cast<int>(clip.bytes_.size()));
  clip.chunk_ = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!clip.chunk_) {
    clip.chunkFailed_ = true;
    LogError("Audio: cannot decode " + clip.name() + " (" + Mix_GetError() + ")");
    return false;
  }
  // SDL_mixer converts a chunk to the device's format on loading, so its byte count is divided by
  // the device's frame size and rate, not the file's.
  int frame = outChannels_ * outBytesPerSample_;
  if (frame > 0 && outFrequency_ > 0)
    clip.length_ =
        static_cast<float>(clip.chunk_->alen) / static_cast<float>(frame * outFrequency_);
  return true;
}

bool AudioSystem::EnsureMusic(AudioClip& clip) {
  if (!open_) return true;
  if (clip.music_) return true;
  if (clip.musicFailed_) return false;
  // Wraps the clip's own bytes without copying them. The stream reads them during playback, so
  // bytes_ must stay unchanged while music_ exists.
  SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes_.data(), static_cast<int>(clip.bytes_.size()));
  clip.music_ = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
  if (!clip.music_) {
    clip.musicFailed_ = true;
    LogError("Audio: cannot stream " + clip.name() + " (" + Mix_GetError() + ")");
    return false;
  }
  // The duration is negative when SDL_mixer cannot tell; a length already known from the WAV
  // header is then kept.
  double d = Mix_MusicDuration(clip.music_);
  if (d > 0) clip.length_ = static_cast<float>(d);
  return true;
}

// ---- music ----

void AudioSystem::PlayMusic(std::shared_ptr<AudioClip> clip, bool loop, float volume,
                            std::string group, const void* owner) {
  // Runs before the new clip is checked, so a null or undecodable clip leaves the channel stopped
  // with no owner. It also halts the old stream before its clip reference is replaced below.
  StopMusic();
  if (!clip || !EnsureMusic(*clip)) return;
  music_.clip = std::move(clip);
  music_.playing = true;
  music_.paused = false;
  music_.loop = loop;
  music_.volume = std::clamp(volume, 0.0f, 1.0f);
  music_.group = std::move(group);
  music_.owner = owner;
  music_.startedAt = Now();
  if (open_) {
    Mix_VolumeMusic(MixVolume(music_.volume * mixer_.EffectiveLinear(music_.group)));
    // Here 1 means play once, whereas Mix_PlayChannel counts extra repeats and takes 0 for once.
    // In both, -1 loops without end.
    if (Mix_PlayMusic(music_.clip->music_, loop ? -1 : 1) != 0)
      LogWarning("Audio: cannot play " + music_.clip->name() + " (" + Mix_GetError() + ")");
  }
}

// The clip stays in music_, so its decoded stream is kept until the next successful PlayMusic or
// Close.
void AudioSystem::StopMusic() {
  if (open_ && music_.playing) Mix_HaltMusic();
  music_.playing = false;
  music_.paused = false;
  music_.owner = nullptr;
}

void AudioSystem::PauseMusic() {
  if (!music_.playing || music_.paused) return;
  music_.paused = true;
  if (open_) Mix_PauseMusic();
}

void AudioSystem::ResumeMusic() {
  if (!music_.playing || !music_.paused) return;
  music_.paused = false;
  if (open_) Mix_ResumeMusic();
}

void AudioSystem::SetMusicVolume(float volume) {
  music_.volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

float AudioSystem::musicLoudness() const {
  if (!music_.playing || music_.paused) return 0;
  return music_.volume * mixer_.EffectiveLinear(music_.group);
}

// ---- effects ----

int AudioSystem::FreeChannel() {
  // Picks the lowest channel that no record claims. A voice's index cannot serve as its channel,
  // since indexes shift whenever an older voice is erased.
  for (int ch = 0; ch < options_.voices; ++ch)
    if (std::none_of(voices_.begin(), voices_.end(),
                     [&](const Voice& v) { return v.channel == ch; }))
      return ch;
  return -1;
}

VoiceId AudioSystem::PlayEffect(std::shared_ptr<AudioClip> clip, float volume, std::string group,
                                bool loop) {
  if (!clip || !EnsureChunk(*clip)) return 0;
  // New voices are appended and erasing keeps the order, so index 0 is the oldest, even if it
  // loops or is paused. With 16 voices allowed, the 17th sound ends the first.
  if (static_cast<int>(voices_.size()) >= options_.voices && !voices_.empty())
    EndVoice(0);  // the oldest
  Voice v;
  // Ids only go up from 1, so an old id never matches a newer voice and 0 can mean none.
  v.id = nextVoice_++;
  v.clip = std::move(clip);
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.group = std::move(group);
  v.loop = loop;
  v.startedAt = Now();
  if (open_) {
    v.channel = FreeChannel();
    // A failure returns before the voice is recorded or logged, though a voice cut off above stays
    // ended.
    if (v.channel < 0 || Mix_PlayChannel(v.channel, v.clip->chunk_, loop ? -1 : 0) < 0) {
      LogWarning("Audio: cannot play " + v.clip->name() + " (" + Mix_GetError() + ")");
      return 0;
    }
    // A channel keeps the volume of whatever used it last, so it is set for each new voice.
    Mix_Volume(v.channel, MixVolume(v.volume * mixer_.EffectiveLinear(v.group)));
  }
  effectLog_.push_back(v.clip->name());
  if (effectLog_.size() > kEffectLogSize) effectLog_.pop_front();
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

const AudioSystem::Voice* AudioSystem::GetVoice(VoiceId id) const {
  for (auto& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

void AudioSystem::EndVoice(size_t i) {
  // Halted before the erase, which may drop the last reference to the clip whose samples the
  // channel is reading.
  if (open_ && voices_[i].channel >= 0) Mix_HaltChannel(voices_[i].channel);
  voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
}

void AudioSystem::StopVoice(VoiceId id) {
  // An id that has ended, or 0, matches nothing and the call has no effect.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].id == id) return EndVoice(i);
}

void AudioSystem::StopAllEffects() {
  while (!voices_.empty()) EndVoice(voices_.size() - 1);
}

void AudioSystem::PauseVoice(VoiceId id, bool paused) {
  // The check for a real change matters: a second pause would overwrite pausedAt and lose the time
  // already spent paused. A voice started at 10, paused at 12 and resumed at 15 gets startedAt 13,
  // so its elapsed time is still 2.
  for (auto& v : voices_)
    if (v.id == id && v.paused != paused) {
      v.paused = paused;
      if (paused)
        v.pausedAt = Now();
      else
        v.startedAt += Now() - v.pausedAt;
      if (open_ && v.channel >= 0) paused ? Mix_Pause(v.channel) : Mix_Resume(v.channel);
    }
}

void AudioSystem::SetVoiceVolume(VoiceId id, float volume) {
  for (auto& v : voices_)
    if (v.id == id) v.volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyVolumes();
}

float AudioSystem::Loudness(VoiceId id) const {
  const Voice* v = GetVoice(id);
  return v && !v->paused ? v->volume * mixer_.EffectiveLinear(v->group) : 0;
}

// Recomputes each sound because a change to the master affects them all. With no device there is
// nothing to push; Loudness and musicLoudness work from the records when asked.
void AudioSystem::ApplyVolumes() {
  if (!open_) return;
  for (auto& v : voices_)
    if (v.channel >= 0)
      Mix_Volume(v.channel, MixVolume(v.volume * mixer_.EffectiveLinear(v.group)));
  if (music_.playing)
    Mix_VolumeMusic(MixVolume(music_.volume * mixer_.EffectiveLinear(music_.group)));
}

void AudioSystem::OnLateUpdate() {
  double now = Now();
  // Goes backwards so that an erase does not shift voices still to be visited.
  for (size_t i = voices_.size(); i-- > 0;) {
    const Voice& v = voices_[i];
    // Looping voices end only when stopped or cut off. Paused ones are skipped because startedAt
    // is not moved on until they resume, so the clock test would end them early.
    if (v.loop || v.paused) continue;
    // Without a device, a clip of unknown length counts as 0 seconds long and its voice ends at
    // the next late update.
    bool ended = open_ ? Mix_Playing(v.channel) == 0 : now - v.startedAt >= v.clip->length();
    if (ended) voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  if (music_.playing && !music_.paused && !music_.loop) {
    // Unlike an effect, music of unknown length is not ended by the clock without a device; it
    // lasts until stopped.
    bool ended = open_
                     ? Mix_PlayingMusic() == 0
                     : music_.clip->length() > 0 && now - music_.startedAt >= music_.clip->length();
    if (ended) {
      music_.playing = false;
      music_.owner = nullptr;
    }
  }
}

}  // namespace eng
