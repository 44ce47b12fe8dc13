#pragma once
// The way from a tap on the home's fixed objects to their features. Every call is recorded in
// `calls`. The cat home's is real (home_tap_links_cattery.cpp):
//   OpenCattery(onOpened)         CatteryPanel.InitPanel with `onOpened` run once it is open
//
// SHELL for the cashier desk's assistant panel, not in the game yet, which must fill:
//   OpenAssistantPanel()          AssistantPanel.InitPanel(), as the top bar's waiter button
#include <functional>
#include <string>

#include "game/util/shell_calls.h"

class HomeTapLinks {
 public:
  static void OpenAssistantPanel() { calls.Record("OpenAssistantPanel"); }
  static void OpenCattery(const std::function<void()>& onOpened);

  static inline ShellCalls calls;
};
