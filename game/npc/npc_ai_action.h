#pragma once
// An NPC's idle life while it sits or stands about: every 10 to 14 seconds, now and then, it says
// one of its lines or shows a mood. Its owner switches it on (Start), holds it (Pause) or ends it
// (Stop).
#include "engine/core/enum_names.h"
#include "engine/core/object.h"
#include "engine/core/state_machine.h"
#include "game/npc/npc_anim_controller.h"
#include "game/npc/npc_base_item.h"

class NPCAIAction : public eng::Component {
 public:
  enum class States { Start = 0, Pause = 1, Stop = 2 };
  using Fsm = eng::StateMachine<States, NPCAIAction>;

  NPCAIAction();
  void ChangeState(States next) { fsm.ChangeState(next); }
  // Actions done so far (speech lines and moods), for the driver's view.
  int actions() const { return actions_; }

  eng::Ref<NPCBaseItem> baseItem;
  eng::Ref<NPCAnimController> nPCAnimControl;
  float aiTimer = 0;
  float cdTimer = 0;
  Fsm fsm;

  void Start_Enter();
  void Start_Update();
  void Stop_Enter();

 protected:
  void Awake() override;
  void Update() override { fsm.Update(); }

 private:
  void Act();
  int actions_ = 0;
};
