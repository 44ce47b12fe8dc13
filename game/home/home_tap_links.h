#pragma once
// SHELL: the way from a tap on the home's fixed objects to the features not yet in the game: the
// cashier desk's assistant panel and the cat home's cattery. Each call is only recorded in
// `calls`; the cattery's open-completion action runs at once, as the real panel runs it when its
// opening ends.
//
// The features must fill this interface:
//   OpenAssistantPanel()          AssistantPanel.InitPanel(), as the top bar's waiter button
//   OpenCattery(onOpened)         CatteryPanel.InitPanel with `onOpened` run once it is open
#include <functional>
#include <string>

#include "game/util/shell_calls.h"

class HomeTapLinks {
 public:
  static void OpenAssistantPanel() { calls.Record("OpenAssistantPanel"); }
  static void OpenCattery(const std::function<void()>& onOpened) {
    calls.Record("OpenCattery");
    if (onOpened) onOpened();
  }

  static inline ShellCalls calls;
};
