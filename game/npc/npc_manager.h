#pragma once
// The home's NPCs: it makes them from their templates (kept in a pool and reused), sends in a
// customer every ten seconds, starts the owned assistants and adopted cats, and keeps the spots
// they take — chairs, cooking places and the merchant's stand filed by the furniture slots,
// waiting spots and stray cats' spots set by the scene — and the points where NPCs come and go.
//
// The kinds' behaviours are started through npc_kinds (their controllers install themselves
// there); `Spawned()` lists every NPC out in the home.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "game/base/ya_single_mono.h"
#include "game/data/npc_item.h"
#include "game/util/object_template.h"
#include "game/util/shell_calls.h"

namespace eng {
class GameObject;
}
class AssistantController;
class CountDown;
class GameDataManager;
class StaticGameData;
class MerchantData;
class NPCBaseItem;
class Placeholder;

// Where NPCs enter and leave: a position and the way they face there (degrees; 180 mirrors).
struct BornPoint {
  eng::Vec3 position;
  int rotate = 0;
};

class NPCManager : public eng::Component {
 public:
  static inline eng::Ref<NPCManager> Instance;
  static constexpr const char* kCustomerCountDown = "CustomerCreate ";
  static constexpr float kCustomerInterval = 10.f;
  // Copies of each template made when the manager is created.
  static constexpr int kPooledCustomers = 20;
  static constexpr int kPooledAssistants = 5;
  static constexpr int kPooledMerchants = 1;
  static constexpr int kPooledCats = 20;

  // Starts the owned assistants and adopted cats, then the customers' arrivals.
  void Init();

  NPCBaseItem* SpawnCustomer();
  NPCBaseItem* SpawnAssistant(std::shared_ptr<NPCItem> record, Placeholder* spot);
  NPCBaseItem* SpawnCat(std::shared_ptr<CatItemData> record, bool isvagrancy, bool isTutorial);
  // A cat-attraction event was completed: strays come in, each to a stray spot of its own. A cat
  // already waiting there is not drawn again, and never more come than there are free spots.
  void SpawnVagrancyCats();
  // Adopts the cat: it is saved with its progress, becomes a resident and every other stray leaves.
  void UnlockCat(std::shared_ptr<CatItemData> record);
  // The stray of `id` (none for an empty id) stays as a resident; every other stray walks out.
  void Capture(const std::string& id);
  // Sends the merchant of `record` in from a door to the first free stand; none without a free
  // stand (nothing spawns, nobody walks in).
  NPCBaseItem* SpawnMerchant(std::shared_ptr<MerchantData> record);
  // The tutorial's merchant, standing inside at the first free stand already.
  NPCBaseItem* SpawnTutorialMerchant();
  // Hires a waiter: saved as owned, its perk kept as a lasting bonus, moved to the owned list and
  // sent in from the door. An already owned (or unknown) record is refused: false, nothing taken.
  bool UnlockAssistant(std::shared_ptr<AssistantData> record);
  // Puts an NPC back in the pool at the end of its life.
  void Release(eng::GameObject* npc);

  // Files an unlocked slot's spots by type: chairs, cooking places, merchant's stands.
  void AddPlaceholder(Placeholder* spot);

  // A free chair, each free one passed over with even odds; none is a real answer.
  Placeholder* GetContainerChair();
  Placeholder* GetContainerAssistants();
  Placeholder* FindCooking();
  // The first waiter (in hiring order) with no guest; none when all are busy.
  AssistantController* FindAssistant();
  Placeholder* FindMerchants();
  Placeholder* FindVagrancyCatPos();
  // A random born point; the manager's own place when the scene gave none.
  BornPoint GetBornPoint();
  // A random walkable point of the café's grid; the manager's place without one.
  eng::Vec3 GetRandomNode();

  // Every NPC out in the home, in spawn order.
  std::vector<NPCBaseItem*> Spawned() const;
  // Parked copies of a template.
  int Parked(const std::string& templateName) const;

  // Templates (set by the scene).
  ObjectTemplate customer, assistant, merchant, cat;
  eng::Ref<CountDown> countDown;

  std::vector<eng::Ref<NPCBaseItem>> Assistants;
  std::vector<std::shared_ptr<AssistantData>> unlockassistantDatas, noUnlockassistantDatas;
  std::vector<eng::Ref<NPCBaseItem>> Cats, VagrancyCats;
  std::vector<std::shared_ptr<CatItemData>> UnlockCatItemData, LockCatItemData, NoUnlockCatData;

  std::vector<eng::Ref<Placeholder>> ChairContainers, CookContainers, Merchants;
  std::vector<eng::Ref<Placeholder>> AssistantsContainers, VagrancyCatPos;
  std::vector<BornPoint> bornPoints;

  // The café's host, placed by the scene rather than spawned; `Init` sends it to its desk.
  eng::Ref<NPCBaseItem> rabbit;
  std::shared_ptr<CatItemData> tutorialCat;
  std::shared_ptr<MerchantData> tutorialMerchant;
  eng::Vec3 catTutorialPos;
  std::shared_ptr<CatItemData> testItem;
  // The furniture slot the rabbit keeps as the cash desk: a tap on it opens the waiters' panel.
  std::string cashierDesk;
  // The scene names these two cats by `saveId`; Init finds their records.
  std::string tutorialCatId, testItemId;
  int j = 0;
  // "Init" when the store's start reached the manager, in the run-wide order of the managers'
  // start logs.
  ShellCalls calls;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // `prepare` sets the NPC up after it is placed and before it is given its record.
  NPCBaseItem* Spawn(const ObjectTemplate& prefab, eng::Vec3 at, int rotate,
                     std::shared_ptr<NPCItem> record);
  // A pooled (or new) copy of the template, out in the home, not yet given a record.
  NPCBaseItem* Place(const ObjectTemplate& prefab, eng::Vec3 at, int rotate);
  NPCBaseItem* StartMerchant(NPCBaseItem* item, std::shared_ptr<MerchantData> record);
  // Fills the pool once, when the templates are known (start or Init, whichever comes first).
  void Prefill();
  void StartCustomerArrivals();
  void MakeCashierDeskTappable();
  // A saved waiter the data no longer lists is only logged: nothing to start, nothing lost.
  void WarnOfUnknownWaiters(GameDataManager& store, const StaticGameData& data);

  std::map<std::string, std::deque<eng::Ref<eng::GameObject>>> parked_;
  std::vector<eng::Ref<NPCBaseItem>> spawned_;
  bool prefilled_ = false;
  int visits_ = 0;
};
