#pragma once
// The base of every NPC kind's behaviour: one state machine over the kind's `States`, built with
// the controller (so an NPC can be given its record before its object first wakes), and the
// NPC's walker, animation player and companion taken from its own object.
//
//   class CatController : public NPCController<CatStates, CatController> {
//     CatController() : NPCController(*this, kCatTable, eng::NamesFrom(kCatNames), "Cat") {}
//     void Walk_Enter(); ...
//   };
#include <span>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/state_machine.h"
#include "engine/path/path_mover.h"
#include "game/npc/npc_anim_controller.h"
#include "game/npc/npc_base_item.h"

template <class States, class Driver>
class NPCController : public eng::Component {
 public:
  using Fsm = eng::StateMachine<States, Driver>;

  void ChangeState(States next) { fsm.ChangeState(next); }
  States state() const { return fsm.state(); }
  std::string stateName() const { return fsm.stateName(); }

  eng::Ref<eng::PathMover> aiLerp;
  eng::Ref<NPCAnimController> npcAnimController;
  eng::Ref<NPCBaseItem> npcItem;
  Fsm fsm;

 protected:
  // `self` is the kind's controller handing itself in from its own constructor: this base cannot
  // cast itself to the kind while the kind is not built yet.
  NPCController(Driver& self, std::span<const typename Fsm::Row> table,
                std::function<std::string(States)> names, std::string logName)
      : fsm(self, table, std::move(names), std::move(logName)) {}

  // The parts live on the NPC's own object; a controller added before them finds them on its
  // first use.
  void Link() {
    if (!aiLerp) aiLerp = gameObject()->template GetComponent<eng::PathMover>();
    if (!npcAnimController)
      npcAnimController = gameObject()->template GetComponent<NPCAnimController>();
    if (!npcItem) {
      npcItem = gameObject()->template GetComponent<NPCBaseItem>();
      if (npcItem) {
        eng::Ref<NPCController> self = this;
        npcItem->stateOf = [self] { return self ? self->stateName() : std::string(); };
      }
    }
  }
  void Awake() override { Link(); }
  void Update() override { fsm.Update(); }
  void FixedUpdate() override { fsm.FixedUpdate(); }

  void Play(const std::string& key, bool isDown = false) {
    if (npcAnimController) npcAnimController->PlayAnimation(key, isDown);
  }
};
