#pragma once
// SHELL: the way from a furniture slot's long press to the furniture panels, until the unlock
// and replacement panels are built. Opening either only records the call (with the slot's name)
// in `calls`; the unlock panel's open-completion action runs at once, as the real panel runs it
// when its opening animation ends.
//
// The panels must fill this interface:
//   OpenReplace(slot)             the replacement panel for an unlocked slot
//                                 (ReplacePanel.InitReplaceGrid)
//   OpenUnlock(slot, onOpened)    the unlock panel for a locked slot (UnlockItemUIPanel.Init),
//                                 `onOpened` run once the panel is open
#include <functional>

#include "game/util/shell_calls.h"

class FurnitureData;

class FurniturePanels {
 public:
  static void OpenReplace(FurnitureData& slot);
  static void OpenUnlock(FurnitureData& slot, const std::function<void()>& onOpened);

  static inline ShellCalls calls;
};
