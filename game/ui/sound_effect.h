/*
 * Gives each of the thirteen sound effects a fixed number and a matching text name, so one value
 * works both as a list position and as a word in data.
 */
#pragma once

// Index into the sound-effect list.
enum class SoundEffect {
  // The numbers are positions in SoundController's audioSoundEffectClips, so a new effect goes at
  // the end, and kSoundEffectNames and its count of 13 grow with it.
  UIClick = 0,
  FindFailed = 1,
  FindOrPuzzleSuccess = 2,
  LevelFailed = 3,
  LevelWin = 4,
  GetReward = 5,
  ReplaceFurniture = 6,
  TimeCountdown = 7,
  Turntable = 8,
  Prop = 9,
  Propbigfind = 10,
  EventFinish = 11,
  GetTreasure = 12,
};

#include "engine/core/enum_names.h"

// The effects by name, as prefabs and logs write them ("sound": "Turntable").
inline constexpr eng::EnumNames<SoundEffect, 13> kSoundEffectNames{{{
    {SoundEffect::UIClick, "UIClick"},
    {SoundEffect::FindFailed, "FindFailed"},
    {SoundEffect::FindOrPuzzleSuccess, "FindOrPuzzleSuccess"},
    {SoundEffect::LevelFailed, "LevelFailed"},
    {SoundEffect::LevelWin, "LevelWin"},
    {SoundEffect::GetReward, "GetReward"},
    {SoundEffect::ReplaceFurniture, "ReplaceFurniture"},
    {SoundEffect::TimeCountdown, "TimeCountdown"},
    {SoundEffect::Turntable, "Turntable"},
    {SoundEffect::Prop, "Prop"},
    {SoundEffect::Propbigfind, "Propbigfind"},
    {SoundEffect::EventFinish, "EventFinish"},
    {SoundEffect::GetTreasure, "GetTreasure"},
}}};
