#pragma once
// The way from a tap on the home's fixed objects to the features behind them. The cashier desk
// opens the waiters' panel, as the top bar's waiter button does (home_tap_links.cpp); the cat
// home opens the cattery (home_tap_links_cattery.cpp), whose calls are recorded in `calls`:
//   OpenCattery(onOpened)         CatteryPanel.InitPanel with `onOpened` run once it is open
#include <functional>
#include <string>

#include "game/util/shell_calls.h"

class HomeTapLinks {
 public:
  // AssistantPanel.InitPanel() of the main scene's panels.
  static void OpenAssistantPanel();
  static void OpenCattery(const std::function<void()>& onOpened);

  static inline ShellCalls calls;
};
