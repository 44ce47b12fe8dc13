#pragma once
// SHELL: stands in for the home events until they are built. It holds the manager's place and
// slot in the main scene so the store's start sequence calls it in its turn; its start-up is
// empty until then, and the call is recorded in `calls` for tests.
//
// The home events must fill this interface:
//   Init()    start the event countdown and restore the events of the save (once, at the
//             store's start, after the tasks and before the NPCs)
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/base/ya_single_mono.h"
#include "game/util/shell_calls.h"

class EventManager : public eng::Component {
 public:
  static inline eng::Ref<EventManager> instance;

  void Init() { calls.Record("Init"); }

  ShellCalls calls;

 protected:
  void Awake() override { ClaimFirst(instance, this); }
};
