#pragma once
// SHELL: stands in for the NPC framework until it is built. It holds the manager's place and
// slot in the main scene so the store's start sequence calls it in its turn; its start-up is
// empty until then, and the call is recorded in `calls` for tests.
//
// The NPC framework must fill this interface:
//   Init()                 gather the home's places and start spawning (once, at the store's
//                          start, after the home events and before the drops)
//   AddPlaceholder(spot)   file an unlocked slot's spots by type (chairs, cooking, merchant)
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/base/ya_single_mono.h"
#include "game/util/shell_calls.h"

class Placeholder;

class NPCManager : public eng::Component {
 public:
  static inline eng::Ref<NPCManager> Instance;

  void Init() { calls.Record("Init"); }
  // The detail is the slot object's name and the number of spots it offers.
  void AddPlaceholder(Placeholder* spot);

  ShellCalls calls;

 protected:
  void Awake() override { ClaimFirst(Instance, this); }
};
