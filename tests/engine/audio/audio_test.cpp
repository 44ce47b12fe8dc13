#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/backend/sdl_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"

using namespace eng;

namespace {

// A mono 16-bit PCM WAV of silence lasting `seconds` at 8 kHz, built for the test.
std::vector<uint8_t> SilentWav(float seconds) {
  const uint32_t rate = 8000, samples = static_cast<uint32_t>(seconds * rate), data = samples * 2;
  std::vector<uint8_t> b;
  auto put = [&](const void* p, size_t n) {
    b.insert(b.end(), (const uint8_t*)p, (const uint8_t*)p + n);
  };
  auto u32 = [&](uint32_t v) { put(&v, 4); };
  auto u16 = [&](uint16_t v) { put(&v, 2); };
  put("RIFF", 4), u32(36 + data), put("WAVE", 4);
  put("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  put("data", 4), u32(data);
  b.resize(b.size() + data, 0);
  return b;
}

TEST(AudioMixer, DecibelsMapToLinearVolumeWithSilenceAtMinus80) {
  struct Case {
    float db, linear;
  } cases[] = {{0, 1},   {-6.0206f, 0.5f}, {-20, 0.1f}, {-40, 0.01f}, {-79.9f, 1.0116e-4f},
               {-80, 0}, {-200, 0},        {6.0206f, 2}};
  for (auto& c : cases) {
    SCOPED_TRACE(c.db);
    EXPECT_NEAR(DecibelsToLinear(c.db), c.linear, c.linear * 1e-3 + 1e-9);
    if (c.linear > 0) {
      EXPECT_NEAR(LinearToDecibels(c.linear), c.db, 1e-3);
    }
  }
  EXPECT_EQ(LinearToDecibels(0), -80);
  EXPECT_EQ(DecibelsToLinear(NAN), 0);

  AudioMixer m;
  EXPECT_TRUE(m.SetFloat("MusicVolume", -6.0206f));
  EXPECT_TRUE(m.SetFloat("MasterVolume", -20));
  EXPECT_NEAR(m.EffectiveLinear(AudioMixer::kMusic), 0.05f, 1e-4);  // the group times the master
  EXPECT_NEAR(m.EffectiveLinear(AudioMixer::kSfx), 0.1f, 1e-4);
  float db = 0;
  EXPECT_TRUE(m.GetFloat("MusicVolume", db));
  EXPECT_NEAR(db, -6.0206f, 1e-4);
  EXPECT_FALSE(m.SetFloat("NoSuchVolume", 0));
  EXPECT_FALSE(m.GetFloat("NoSuchVolume", db));
  m.SetFloat("SfxVolume", -500);  // clamped to silence
  EXPECT_TRUE(m.GetFloat("SfxVolume", db));
  EXPECT_EQ(db, -80);
  EXPECT_EQ(m.EffectiveLinear(AudioMixer::kSfx), 0);
  m.SetMute(AudioMixer::kMaster, true);
  EXPECT_EQ(m.EffectiveLinear(AudioMixer::kMusic), 0);
}

TEST(AudioSystem, WithoutADeviceKeepsTheStateOfWhatWouldPlay) {
  Harness h;
  auto* audio = h.app().AddSystem(
      std::make_unique<AudioSystem>(AudioOptions{.openDevice = false, .voices = 2}));
  EXPECT_EQ(AudioSystem::Get(), audio);
  EXPECT_FALSE(audio->deviceOpen());
  auto click = audio->LoadClipFromBytes("click", SilentWav(0.5f));
  ASSERT_TRUE(click);
  EXPECT_NEAR(click->length(), 0.5f, 1e-3);

  VoiceId a = audio->PlayEffect(click, 0.5f);
  EXPECT_TRUE(audio->IsPlaying(a));
  EXPECT_NEAR(audio->Loudness(a), 0.5f, 1e-5);
  audio->mixer().SetFloat("SfxVolume", -6.0206f);
  EXPECT_NEAR(audio->Loudness(a), 0.25f, 1e-4);
  h.Advance(0.3);
  VoiceId b = audio->PlayEffect(click);
  VoiceId c = audio->PlayEffect(click);  // two voices only: the oldest is cut off
  EXPECT_FALSE(audio->IsPlaying(a));
  EXPECT_TRUE(audio->IsPlaying(b) && audio->IsPlaying(c));
  EXPECT_EQ(audio->effectLog().size(), 3u);
  audio->PauseVoice(c, true);
  h.Advance(0.6);  // b has run its half second; c is held while paused
  EXPECT_FALSE(audio->IsPlaying(b));
  EXPECT_TRUE(audio->IsPlaying(c));
  audio->PauseVoice(c, false);
  h.Advance(0.6);
  EXPECT_FALSE(audio->IsPlaying(c));

  // Music plays on even when its group is silenced; pausing keeps the track.
  auto song = audio->LoadClipFromBytes("home", SilentWav(0.25f));
  audio->PlayMusic(song, true, 0.8f);
  audio->mixer().SetFloat("MusicVolume", -80);
  h.Advance(1.0);
  EXPECT_TRUE(audio->music().playing);
  EXPECT_EQ(audio->music().clip, song);
  EXPECT_EQ(audio->musicLoudness(), 0);
  audio->mixer().SetFloat("MusicVolume", 0);
  EXPECT_NEAR(audio->musicLoudness(), 0.8f, 1e-5);
  audio->PauseMusic();
  EXPECT_TRUE(audio->music().paused);
  EXPECT_EQ(audio->musicLoudness(), 0);
  audio->ResumeMusic();
  EXPECT_NEAR(audio->musicLoudness(), 0.8f, 1e-5);
  audio->PlayMusic(song, false);  // not looping: ends after its length
  h.Advance(0.5);
  EXPECT_FALSE(audio->music().playing);
}

TEST(AudioSystem, RejectsMissingAndUnknownFilesWithALogLine) {
  Harness h;
  auto* audio = h.app().AddSystem(std::make_unique<AudioSystem>(AudioOptions{.openDevice = false}));
  LogCapture cap;
  EXPECT_EQ(audio->LoadClip("/nonexistent/dir/tune.ogg"), nullptr);
  EXPECT_TRUE(cap.Contains("/nonexistent/dir/tune.ogg"));
  EXPECT_EQ(audio->LoadClipFromBytes("junk", {'I', 'D', '3', 0, 0, 0, 0, 0, 0, 0, 0, 0}), nullptr);
  EXPECT_TRUE(cap.Contains("junk is neither WAV nor Ogg"));
  EXPECT_EQ(audio->PlayEffect(nullptr), 0u);

  // A file on disk loads once and is shared while in use.
  std::string path = (std::filesystem::temp_directory_path() /
                      ("mossgate-audio-test-click-" + std::to_string(::getpid()) + ".wav"))
                         .string();
  {
    auto bytes = SilentWav(0.1f);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  auto first = audio->LoadClip(path);
  ASSERT_TRUE(first);
  EXPECT_EQ(audio->LoadClip(path), first);
  EXPECT_EQ(first->format(), AudioFormat::Wav);
  std::remove(path.c_str());
}

TEST(AudioSource, EffectSourceCutsItsOwnSoundOneShotsOverlapMusicTakesTheChannel) {
  Harness h;
  auto* audio = h.app().AddSystem(std::make_unique<AudioSystem>(AudioOptions{.openDevice = false}));
  auto clip = audio->LoadClipFromBytes("found", SilentWav(1));
  auto other = audio->LoadClipFromBytes("win", SilentWav(1));

  GameObject* go = GameObject::Create("SoundEffect");
  auto* fx = go->AddComponent<AudioSource>();
  fx->clip = clip;
  fx->Play();
  fx->clip = other;
  fx->Play();  // a new effect cuts off the one playing
  EXPECT_EQ(audio->voices().size(), 1u);
  EXPECT_EQ(audio->voices()[0].clip, other);
  fx->PlayOneShot(clip, 0.5f);
  EXPECT_EQ(audio->voices().size(), 2u);
  fx->Stop();
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(audio->voices().size(), 1u);  // the one-shot plays on

  GameObject* m1 = GameObject::Create("Music");
  auto* home = m1->AddComponent<AudioSource>();
  home->music = true;
  home->loop = true;
  home->outputGroup = AudioMixer::kMusic;
  home->clip = clip;
  home->playOnAwake = true;
  h.Step();  // plays as the object starts
  EXPECT_TRUE(home->isPlaying());
  EXPECT_EQ(audio->music().clip, clip);
  home->Pause();
  EXPECT_FALSE(home->isPlaying());
  EXPECT_TRUE(audio->music().paused);
  home->UnPause();
  EXPECT_TRUE(home->isPlaying());

  GameObject* m2 = GameObject::Create("LevelMusic");
  auto* level = m2->AddComponent<AudioSource>();
  level->music = true;
  level->clip = other;
  level->Play();
  EXPECT_FALSE(home->isPlaying());  // one music channel
  EXPECT_TRUE(level->isPlaying());
  home->Stop();  // stopping the old owner leaves the new track alone
  EXPECT_TRUE(level->isPlaying());
  m2->SetActive(false);
  EXPECT_FALSE(audio->music().playing);
}

TEST(AudioSystem, OpensTheDummyDeviceAndPlaysThroughSdlMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Harness h;
  auto* audio = h.app().AddSystem(std::make_unique<AudioSystem>());
  ASSERT_TRUE(audio->deviceOpen());
  auto clip = audio->LoadClipFromBytes("chime", SilentWav(2));
  VoiceId v = audio->PlayEffect(clip, 1);
  ASSERT_NE(v, 0u);
  EXPECT_NEAR(clip->length(), 2, 0.01);  // from the decoded samples
  h.Step();
  EXPECT_TRUE(audio->IsPlaying(v));
  EXPECT_GE(audio->GetVoice(v)->channel, 0);
  audio->PlayMusic(audio->LoadClipFromBytes("song", SilentWav(2)), true);
  EXPECT_TRUE(audio->music().playing);
  audio->StopVoice(v);
  EXPECT_FALSE(audio->IsPlaying(v));
}

TEST(AudioSystem, StaysSilentButWorkingWhenNoDeviceCanOpen) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture cap;
  Harness h;
  auto* audio = h.app().AddSystem(std::make_unique<AudioSystem>());
  EXPECT_FALSE(audio->deviceOpen());
  EXPECT_TRUE(cap.Contains(LogLevel::Warning, "sound stays silent"));
  auto clip = audio->LoadClipFromBytes("tap", SilentWav(0.2f));
  EXPECT_TRUE(audio->IsPlaying(audio->PlayEffect(clip)));
  setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(AudioSystem, AHeadlessRunLeavesTheDeviceClosed) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that would open
  WindowOptions o;
  o.headless = true;
  o.width = 90;
  o.height = 160;
  Harness h(SdlBackend::Create(o));
  h.Step();
  // Sound asked for by the game gets the silent system the back end put there.
  AudioSystem* audio = AudioSystem::Get();
  ASSERT_TRUE(audio);
  EXPECT_FALSE(audio->deviceOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  auto clip = audio->LoadClipFromBytes("tap", SilentWav(0.2f));
  EXPECT_TRUE(audio->IsPlaying(audio->PlayEffect(clip)));  // still tracked for the driver
}

}  // namespace
