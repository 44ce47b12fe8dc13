#pragma once
// The rabbit host of the café: it walks to the cash desk and keeps it, standing by with a breath,
// now and then a livelier turn of five seconds, and a speech bubble every ten seconds.
//
// It starts idle where the scene put it; `WalkToCashtable()` (the home's start, or the G
// developer key) sends it to the desk.
#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/npc/npc_controller.h"

class RabbitNPCItem;

enum class RabbitStates { Idle = 0, WalkToCashtable = 1, Standby = 2, NextStandby = 3 };

class RabbitController : public NPCController<RabbitStates, RabbitController> {
 public:
  static constexpr float kPopSeconds = 10.f;
  static constexpr float kLivelySeconds = 5.f;
  // Out of 100 draws, below this many give the livelier turn.
  static constexpr int kLivelyChance = 30;

  RabbitController();

  // Sends the rabbit to the cash desk (from wherever it stands).
  void WalkToCashtable();

  eng::Vec3 cashTable;
  eng::Ref<RabbitNPCItem> rabbitItem;
  float detectionTime = 15.f;
  float standbyTimer = 0;
  float nextStandbyTimer = 0;
  float temps = 0;

  void WalkToCashtable_Enter();
  void WalkToCashtable_Update();
  void Standby_Enter();
  void Standby_Update();
  void NextStandby_Enter();
  void NextStandby_Update();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // Every ten seconds of walking or standing by, a line in the bubble.
  void CountPop();
  bool started_ = false;
};
