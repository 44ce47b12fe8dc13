#pragma once
// The way from a tap on the home's fixed objects to the features behind them. The cashier desk
// opens the waiters' panel, as the top bar's waiter button does.
//
// SHELL (until its feature is in the game): the cat home's cattery. Its call is only recorded in
// `calls`; the cattery's open-completion action runs at once, as the real panel runs it when its
// opening ends.
//
// The feature must fill this interface:
//   OpenCattery(onOpened)         CatteryPanel.InitPanel with `onOpened` run once it is open
#include <functional>
#include <string>

#include "game/util/shell_calls.h"

class HomeTapLinks {
 public:
  // AssistantPanel.InitPanel() of the main scene's panels.
  static void OpenAssistantPanel();
  static void OpenCattery(const std::function<void()>& onOpened) {
    calls.Record("OpenCattery");
    if (onOpened) onOpened();
  }

  static inline ShellCalls calls;
};
