/*
 * Turns group volumes in decibels into the linear factors that sounds are multiplied by.
 * Parameters are a second set of names that lead to groups, so setting one ends in the same
 * clamped write as setting its group. A volume or mute change calls onChange, which lets a
 * listener update what is already sounding.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace eng {

float DecibelsToLinear(float db) {
  if (!(db > kSilentDecibels)) return 0;  // NaN counts as silence too
  // -6 dB gives 10^(-0.3), about 0.5; the cap at 20 dB keeps the factor at 10 or less.
  return std::pow(10.0f, std::min(db, kMaxDecibels) / 20.0f);
}

float LinearToDecibels(float linear) {
  if (!(linear > 0)) return kSilentDecibels;
  return std::clamp(20.0f * std::log10(linear), kSilentDecibels, kMaxDecibels);
}

AudioMixer::AudioMixer() {
  for (const char* g : {kMaster, kMusic, kSfx}) groups_[g] = {};
  parameters_["MasterVolume"] = kMaster;
  parameters_["MusicVolume"] = kMusic;
  parameters_["SfxVolume"] = kSfx;
}

const AudioMixer::Group* AudioMixer::Find(std::string_view name) const {
  auto it = groups_.find(name);
  return it == groups_.end() ? nullptr : &it->second;
}

AudioMixer::Group& AudioMixer::Ensure(std::string_view name) {
  auto it = groups_.find(name);
  // A new group starts unmuted at 0 dB, a factor of 1, so creating it leaves its sounds as loud as
  // before.
  if (it == groups_.end()) it = groups_.emplace(std::string(name), Group{}).first;
  return it->second;
}

void AudioMixer::SetGroupVolume(std::string_view group, float db) {
  Ensure(group).db =
      std::isnan(db) ? kSilentDecibels : std::clamp(db, kSilentDecibels, kMaxDecibels);
  Changed();
}

float AudioMixer::GroupVolume(std::string_view group) const {
  const Group* g = Find(group);
  return g ? g->db : 0;
}

void AudioMixer::SetMute(std::string_view group, bool muted) {
  Ensure(group).muted = muted;
  Changed();
}

bool AudioMixer::IsMuted(std::string_view group) const {
  const Group* g = Find(group);
  return g && g->muted;
}

// With master and group both at -6 dB the result is about 0.5 x 0.5 = 0.25. A muted master
// silences every group.
float AudioMixer::EffectiveLinear(std::string_view group) const {
  const Group* master = Find(kMaster);
  float v = master && !master->muted ? DecibelsToLinear(master->db) : 0;
  // Without this return the master's volume would be multiplied in twice.
  if (group == kMaster) return v;
  const Group* g = Find(group);
  if (!g) return v;
  return g->muted ? 0 : v * DecibelsToLinear(g->db);
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  SetGroupVolume(it->second, db);
  return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
  auto it = parameters_.find(parameter);
  if (it == parameters_.end()) return false;
  db = GroupVolume(it->second);
  return true;
}

void AudioMixer::ExposeParameter(std::string name, std::string group) {
  // Must come before the next line, which moves the group name away.
  Ensure(group);
  parameters_[std::move(name)] = std::move(group);
}

}  // namespace eng
