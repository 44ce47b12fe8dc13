/*
 * Keeps the sound settings and the clip tables, and plays through two child channels, one for
 * music and one for effects. Clips are found by enum value, so the tables must follow the enums'
 * order. Each switch is saved to the preferences and applied as a mixer level.
 * BuildSoundController assembles the whole object, children first.
 */
#include "game/ui/sound_controller.h"

#include <string>

#include "engine/assets/addressables.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/base/game_platform.h"
#include "game/player/player_prefs_keys.h"

namespace {

template <class Kind>
std::shared_ptr<eng::AudioClip> ClipOf(const std::vector<std::shared_ptr<eng::AudioClip>>& clips,
                                       Kind kind) {
  // A negative value becomes a huge index and fails the same bounds check as one that is too
  // large. A clip that failed to load is null as well, so callers test for null alone.
  auto index = static_cast<size_t>(kind);
  return index < clips.size() ? clips[index] : nullptr;
}

SoundChannel* ChannelOn(eng::Component& owner, const char* childName) {
  eng::Transform* child = owner.transform()->Find(childName);
  return child ? child->gameObject()->GetComponent<SoundChannel>() : nullptr;
}

}  // namespace

void SoundController::Awake() {
  // The first controller to wake stays the instance. OnDestroy clears it only for that one, so a
  // later duplicate going away does not unset it.
  if (!Instance) Instance = this;
  Music = ChannelOn(*this, "Music");
  SoundEffect = ChannelOn(*this, "SoundEffect");
  if (!Music || !SoundEffect)
    eng::LogError("SoundController: the \"Music\" or \"SoundEffect\" source is missing");
  if (eng::AudioSystem* audio = eng::AudioSystem::Get()) audioMixer = &audio->mixer();
}

void SoundController::Start() {
  // A key not stored yet reads as 1, so both kinds of sound start switched on.
  IsMusic = GamePrefs().GetInt(PlayerPrefsKeys::Music_on, 1) > 0;
  IsSoundEffect = GamePrefs().GetInt(PlayerPrefsKeys::Sound_on, 1) > 0;
  // Going through the switches is what brings the loaded values to the mixer; they also write the
  // same values back.
  MusicSwich(IsMusic);
  SoundEffectSwich(IsSoundEffect);
}

void SoundController::OnDestroy() {
  if (Instance.get() == this) Instance.Reset();
}

void SoundController::PlayMusic(BackgroundMusic kind) {
  SoundChannel* music = Music.get();
  if (!music) return;
  auto clip = ClipOf(audioBackgroundClips, kind);
  // Returning here leaves the track that is now playing untouched.
  if (!clip) {
    eng::LogWarning("SoundController: no track " + std::to_string(static_cast<int>(kind)));
    return;
  }
  music->clip = clip;
  music->Play();
}

void SoundController::PauseMusic() {
  if (SoundChannel* music = Music.get()) music->Pause();
}

void SoundController::ContinueMusic() {
  if (SoundChannel* music = Music.get()) music->UnPause();
}

void SoundController::CloseMusic() {
  if (SoundChannel* music = Music.get()) music->Stop();
}

void SoundController::PlaySoundEffect(::SoundEffect kind) {
  // Keeps new effects from starting while they are off; one already sounding is handled by the
  // mixer level.
  if (!IsSoundEffect) return;
  SoundChannel* effects = SoundEffect.get();
  if (!effects) return;
  auto clip = ClipOf(audioSoundEffectClips, kind);
  if (!clip) {
    eng::LogWarning("SoundController: no effect " + std::to_string(static_cast<int>(kind)));
    return;
  }
  effects->clip = clip;
  effects->Play();
}

// Changes the level without pausing or stopping the track, and PlayMusic does not look at IsMusic,
// so tracks can still be started and changed while music is off.
void SoundController::MusicSwich(bool on) {
  IsMusic = on;
  GamePrefs().SetInt(PlayerPrefsKeys::Music_on, on ? 1 : 0);
  GamePrefs().Save();
  if (audioMixer) audioMixer->SetFloat("MusicVolume", on ? kOnDecibels : kOffDecibels);
}

void SoundController::SoundEffectSwich(bool on) {
  IsSoundEffect = on;
  GamePrefs().SetInt(PlayerPrefsKeys::Sound_on, on ? 1 : 0);
  GamePrefs().Save();
  if (audioMixer) audioMixer->SetFloat("SfxVolume", on ? kOnDecibels : kOffDecibels);
}

// Reads the stored settings afresh and applies them, as Start does, for use after the preferences
// have changed.
void SoundController::InitSound() {
  MusicSwich(GamePrefs().GetInt(PlayerPrefsKeys::Music_on, 1) > 0);
  SoundEffectSwich(GamePrefs().GetInt(PlayerPrefsKeys::Sound_on, 1) > 0);
}

namespace {

// The position is the BackgroundMusic value, so inserting or reordering names changes which track
// plays.
constexpr const char* kTracks[] = {"MainBackgroundMusic", "GameBackgroundMusic1",
                                   "GameBackgroundMusic2", "GameBackgroundMusic3"};
// The position is the SoundEffect value: 0 plays UIClick and 5 plays GetReward.
constexpr const char* kEffects[] = {
    "UIClick",     "FindFailed",       "FindOrPuzzleSuccess", "LevelFailed", "LevelWin",
    "GetReward",   "ReplaceFurniture", "TimeCountdown",       "Turntable",   "Prop",
    "Propbigfind", "EventFinish",      "GetTreasure"};

// Returns null when a system is missing or the address does not resolve, and logs only the latter.
std::shared_ptr<eng::AudioClip> LoadClip(const std::string& address) {
  eng::App* app = eng::App::Current();
  auto* assets = app ? app->GetSystem<eng::Addressables>() : nullptr;
  auto* audio = eng::AudioSystem::Get();
  if (!assets || !audio) return nullptr;
  std::string error;
  auto path = assets->ResolvePath(address, &error);
  if (!path) {
    eng::LogError("SoundController: " + error);
    return nullptr;
  }
  return audio->LoadClip(*path);
}

}  // namespace

SoundController* BuildSoundController(eng::Transform* parent) {
  eng::GameObject* root = eng::GameObject::Create("SoundController", parent);
  // The sources exist before the controller wakes, since it finds them then.
  auto* music = eng::GameObject::Create("Music", root->transform())->AddComponent<SoundChannel>();
  music->music = true;
  music->loop = true;
  // Both flags keep their default of false, so this channel plays single effect voices that do not
  // loop.
  eng::GameObject::Create("SoundEffect", root->transform())->AddComponent<SoundChannel>();
  auto* controller = root->AddComponent<SoundController>();
  // A failed load is pushed as null, not skipped; leaving it out would move every later clip down
  // one place and play the wrong sounds.
  for (const char* name : kTracks)
    controller->audioBackgroundClips.push_back(
        LoadClip(std::string("Audio/Music/") + name + ".wav"));
  for (const char* name : kEffects)
    controller->audioSoundEffectClips.push_back(
        LoadClip(std::string("Audio/Sfx/") + name + ".wav"));
  return controller;
}
