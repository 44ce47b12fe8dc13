#pragma once
// The component that carries one home event on a furniture slot, an area point, a guest or the
// merchant. While its event is shown it puts up a bubble (and a mess, for a tidying event); the
// bubble is made the first time and kept, hidden and shown again, for the life of the item.
// Finishing the event pays its rewards, counts it for the daily tasks and gives it back to the
// event manager as a candidate.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "game/data/home_event_data.h"

class EventItemData : public eng::Component {
 public:
  // Pooled bubble objects: the long-press bubble of most events, the tap bubble of the merchant.
  static constexpr const char* kBubblePool = "EventInteraction";
  static constexpr const char* kTapPool = "EventOnClick";
  // The hold animation every event bubble plays.
  static constexpr const char* kHoldAnimation = "test";
  // The mess lies on the floor under its bubble, above the furniture around it.
  static constexpr int kRubbishOrder = 900;

  // Keeps the record and offers it to the event manager (a merchant only while one of its
  // kind can come; never an NPC's or the tutorial's); a record with mess pictures gets one of
  // them on its mess object.
  void Initialize(std::shared_ptr<HomeEventData> data);
  // Puts this mess picture on the mess object (made when missing), hidden until the event shows.
  void SetRubbish(const std::string& sprite);
  void Show();
  void Hide();
  // The player completed the event (the bubble's long press, or the merchant's tap).
  void FinishEvent();
  // Rolls the event's rewards, grants them and drops them at the item.
  void GetRewards();

  std::shared_ptr<HomeEventData> eventData;
  eng::Ref<eng::GameObject> eventInteraction;
  eng::Ref<eng::GameObject> rubbish;
  // Carried by a guest or the merchant (set before Initialize): its holder offers or shows it
  // while it can be answered, so neither Initialize nor finishing offers it (a guest on its way
  // out cannot be chatted with).
  bool npcCarried = false;
  // The mess picture chosen at Initialize; empty without one.
  std::string rubbishSprite;

 private:
  void MakeBubble();
  void ShowRubbish(bool shown);
  // What finishing does beyond the rewards, by type; false when the event ends here (its panel
  // takes it from there).
  bool FinishByType();
};
