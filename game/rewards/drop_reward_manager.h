#pragma once
// Shows rewards after they have been granted: pickups that pop out in the home world, icons that
// fly from a panel to their counter on the top bar, and treasure boxes lying in the home. Its own
// object is the parent of every box and pickup lying in the home. Showing never changes the
// player's state, except that a box dropped by CreateReward is stored as lying in the home.
#include <memory>
#include <string>

#include "engine/core/callbacks.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/base/ya_single_mono.h"
#include "game/player/mossgate_data.h"
#include "game/player/reward_item_data.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng
class SaveTreasure;
class TreasureItemData;

class DropRewardManager : public YaSingleMono<DropRewardManager> {
 public:
  static constexpr const char* kTreasurePoolName = "Treasure";
  // Where the developer key drops its test box: open floor in the first room of the café, which
  // every player has, clear of the buttons drawn over the home.
  static constexpr eng::Vec3 kDeveloperBoxPos{-2.4f, -6.6f, 0};

  // The home save record's list of boxes lying in the home (the list itself), once initialised.
  RecordList<SaveTreasure>* saveTreasures = nullptr;
  // The UI canvas flying icons are placed under.
  eng::Ref<eng::Transform> canvasTrans;
  // The tutorial's box and where it drops.
  RewardItemData testBox;
  eng::Vec3 boxPos{};
  eng::Ref<eng::Transform> tutorial;
  // A box object was placed for a saved box: the treasure feature sets it up from here.
  eng::Callbacks<eng::GameObject*, const std::shared_ptr<TreasureItemData>&,
                 const std::shared_ptr<SaveTreasure>&>
      treasureCreated;

  // Puts the saved boxes back where they lay (once, at start).
  void Initializ();
  // A reward dropped in the home world.
  void CreateReward(const RewardItemData& line, eng::Vec3 position);
  // A reward shown from a panel: it flies to its counter (a box drops at the home's origin).
  void CreateRewardUI(const RewardItemData& line, eng::Vec3 position);
  eng::GameObject* CreateDropReward(const RewardItemData& line, eng::Vec3 position);
  eng::GameObject* CreateDropRewardUI(const RewardItemData& line, eng::Vec3 position);
  eng::GameObject* CreateTreasure(const std::shared_ptr<TreasureItemData>& asset,
                                  const std::shared_ptr<SaveTreasure>& box);
  // Drops the tutorial's box when nothing lies in the home.
  void TutorialTreasures();

  // A new box id: a random GUID as 32 hexadecimal digits.
  static std::string NewBoxId();

 protected:
  void Update() override;
};
