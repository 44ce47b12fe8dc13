#pragma once

// Index into the sound-effect list.
enum class SoundEffect {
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
