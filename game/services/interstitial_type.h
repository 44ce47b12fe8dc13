#pragma once

// What an interstitial advert was shown for; handed to the interstitial-closed listeners.
enum class InterstitialType {
  Exit = 0,
  Complete = 1,
};
