#pragma once
// The game's two sound channels, background music and effects, each switchable by the player.
// The switches live in the preference store ("Music_on", "Sound_on"; 1 on, 0 off, absent on) and
// act on the mixer only: music switched off keeps playing silently, so switching it on again makes
// the running track audible where it is.
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/ui/background_music.h"
#include "game/ui/sound_channel.h"
#include "game/ui/sound_effect.h"

namespace eng {
class Transform;
}

class SoundController : public eng::Component {
 public:
  // The first live instance.
  static inline eng::Ref<SoundController> Instance;

  // Indexed by BackgroundMusic and SoundEffect.
  std::vector<std::shared_ptr<eng::AudioClip>> audioBackgroundClips;
  std::vector<std::shared_ptr<eng::AudioClip>> audioSoundEffectClips;
  // The audio system's mixer, with "MusicVolume" and "SfxVolume" in decibels.
  eng::AudioMixer* audioMixer = nullptr;
  // The sources on the children named "Music" and "SoundEffect".
  eng::Ref<SoundChannel> Music;
  eng::Ref<SoundChannel> SoundEffect;

  bool IsMusic = true;
  bool IsSoundEffect = true;

  // Puts the track on the music source and plays it from the start, even when music is off.
  void PlayMusic(BackgroundMusic kind);
  void PauseMusic();
  void ContinueMusic();
  void CloseMusic();
  // Plays the effect when effects are on (cutting off the one still sounding); else nothing.
  void PlaySoundEffect(::SoundEffect kind);
  // Set the switch, store it (written at once) and apply it to the mixer.
  void MusicSwich(bool on);
  void SoundEffectSwich(bool on);
  // Applies both stored switches again.
  void InitSound();

  static constexpr float kOnDecibels = 0.0f;
  static constexpr float kOffDecibels = -80.0f;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// The sound controller's object as the main scene holds it: "SoundController" with its "Music"
// (looping) and "SoundEffect" sources, and the clips loaded from the content's Audio/ folder.
SoundController* BuildSoundController(eng::Transform* parent = nullptr);
