#pragma once
// SHELL: stands in for the home builder until the home is built. It holds the manager's place and
// slot in the main scene so the store's start sequence calls it in its turn; building the home is
// empty until then, and the call is recorded in `calls` for tests.
//
// The home must fill this interface:
//   InitializeHome()    build the home from the static data and the save (once, at the store's
//                       start, before the tutorial, tasks, events, NPCs and drops)
#include "game/base/ya_single_mono.h"
#include "game/util/shell_calls.h"

class CreateHomeScence : public YaSingleMono<CreateHomeScence> {
 public:
  void InitializeHome() { calls.Record("InitializeHome"); }

  ShellCalls calls;
};
