#pragma once

// Index into the music track list.
enum class BackgroundMusic {
  MainBackgroundMusic = 0,   // the home
  GameBackgroundMusic1 = 1,  // find levels
  GameBackgroundMusic2 = 2,  // imagination levels
  GameBackgroundMusic3 = 3,  // puzzle levels
};
