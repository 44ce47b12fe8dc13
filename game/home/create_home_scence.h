#pragma once
// Builds the home from the static data and the save: one object per area (floor and lock sign)
// and one per furniture slot, all under this manager's object, once per run at the store's
// start; later area unlocks come back through FloorUnlock.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/base/ya_single_mono.h"
#include "game/util/object_template.h"

class AreaUnlock;
class FurnitureData;
class StaticGameData;

class CreateHomeScence : public YaSingleMono<CreateHomeScence> {
 public:
  // The number of the highest area that counts as unlocked; every slot's look follows it.
  static inline int areaLevel = 0;

  void InitializeHome();
  // An area was bought: the next area's sign appears and the slots of the open areas wake.
  void FloorUnlock(int area);

  // Set by the scene: the objects each slot and area is made from.
  ObjectTemplate slotTemplate;
  ObjectTemplate areaTemplate;
  // The static data to build from; the store's when not set.
  std::shared_ptr<StaticGameData> staticData;

  std::vector<eng::Ref<AreaUnlock>> areaUnlocks;
  std::map<std::string, eng::Ref<FurnitureData>> HomeObjectDic;

 protected:
  void OnDestroy() override;
};
