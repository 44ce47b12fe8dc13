/*
 * Brings NPCs into the home, takes them out again and finds them free spots. Bodies are pooled by
 * template name: Prefill parks the first ones, Place takes one out or builds a new one, and
 * Release parks it again. Init reads the save to sort waiters and cats into owned and not yet
 * owned, spawns the owned ones and starts the timer that brings customers. A body is placed first
 * and given its record afterwards, because the record starts the behaviour.
 */
#include "game/npc/npc_manager.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/path/path_graphs.h"
#include "engine/path/path_mover.h"
#include "game/data/home_event_data.h"
#include "game/data/static_game_data.h"
#include "game/home/create_home_scence.h"
#include "game/home/furniture_data.h"
#include "game/home/home_path_graph.h"
#include "game/home/on_click_event.h"
#include "game/home/sorting_trigger.h"
#include "game/npc/assistant_controller.h"
#include "game/npc/cat_controller.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/npc_kind_items.h"
#include "game/npc/npc_state.h"
#include "game/npc/placeholder.h"
#include "game/npc/rabbit_controller.h"
#include "game/player/game_data_manager.h"
#include "game/player/item_types.h"
#include "game/player/save_item_data.h"
#include "game/timers/count_down.h"
#include "game/util/dev_keys.h"

namespace {

// The first spot of the list that nobody holds.
Placeholder* FirstFree(const std::vector<eng::Ref<Placeholder>>& spots) {
  // List order decides, so earlier spots fill up first.
  for (const auto& s : spots)
    if (s && s->IsFree()) return s.get();
  return nullptr;
}

// The caller owns the flag. Each call site passes its own static one, so one warning does not
// silence another.
void WarnOnce(bool& told, const std::string& text) {
  if (!told) eng::LogWarning(text);
  told = true;
}

}  // namespace

void NPCManager::Awake() {
  ClaimFirst(Instance, this);
}

void NPCManager::Start() {
  Prefill();
  npc_state::Register(*this);
}

void NPCManager::OnDestroy() {
  // The destruction of a manager that does not hold Instance leaves the registration alone.
  if (Instance == this) npc_state::Unregister();
}

void NPCManager::Prefill() {
  // Start and Init both call this, and whichever comes first fills the pool.
  if (prefilled_) return;
  prefilled_ = true;
  const std::pair<const ObjectTemplate*, int> fills[] = {{&customer, kPooledCustomers},
                                                         {&assistant, kPooledAssistants},
                                                         {&merchant, kPooledMerchants},
                                                         {&cat, kPooledCats}};
  for (auto [prefab, count] : fills) {
    if (!*prefab) continue;
    for (int i = 0; i < count; ++i) {
      eng::GameObject* go = prefab->build(transform());
      // Parked bodies are switched off; Place turns them on once they are set up.
      go->SetActive(false);
      parked_[prefab->name].push_back(go);
    }
  }
}

void NPCManager::Init() {
  calls.Record("Init");
  Prefill();
  GameDataManager* store = GameDataManager::Instance.get();
  StaticGameData* data = store ? store->staticGameData.get() : nullptr;
  // Counts the hired waiters and doubles as the index of the record just pushed, which works as
  // long as unlockassistantDatas is empty at this point.
  j = 0;
  if (data) {
    WarnOfUnknownWaiters(*store, *data);
    if (!tutorialCatId.empty()) tutorialCat = data->GetCatItemData(tutorialCatId);
    if (!testItemId.empty()) testItem = data->GetCatItemData(testItemId);
    for (const auto& record : data->assistantDatas) {
      if (!record) continue;
      // A saved count above 0 means hired. The others go to the list that UnlockAssistant hires
      // from.
      if (store->GetSaveItemDataNum(ItemType::Assistant, record->saveId) > 0) {
        unlockassistantDatas.push_back(record);
        SpawnAssistant(unlockassistantDatas[static_cast<size_t>(j)], GetContainerAssistants());
        ++j;
      } else {
        noUnlockassistantDatas.push_back(record);
      }
    }
    const auto& saved = store->GetSaveCatItemDatas();
    if (saved.empty()) {
      // With no saved cats there is nothing to compare, so the whole static list counts as not yet
      // met.
      NoUnlockCatData.assign(data->catItemDatas.begin(), data->catItemDatas.end());
    } else {
      for (const auto& record : data->catItemDatas) {
        if (!record) continue;
        auto it = std::find_if(saved.begin(), saved.end(),
                               [&](const auto& s) { return s && s->saveId == record->saveId; });
        // Three outcomes for a cat with a maximum of 5: not in the save, it is not unlocked; saved
        // at 3, it is still being caught and keeps its progress; saved at 5, it is owned and
        // spawned as a resident.
        if (it == saved.end()) {
          NoUnlockCatData.push_back(record);
        } else if ((*it)->captureProgress < record->captureProgressMax) {
          // Written into the static data's own record, so whoever shares that record sees the
          // saved progress.
          record->captureProgress = (*it)->captureProgress;
          LockCatItemData.push_back(record);
        } else {
          record->currentFavorability = (*it)->closeness;
          UnlockCatItemData.push_back(record);
          SpawnCat(record, false, false);
        }
      }
    }
  }
  MakeCashierDeskTappable();
  StartCustomerArrivals();
  // The host goes to its desk as the café opens, so a player sees the desk kept.
  if (rabbit)
    if (auto* host = rabbit->gameObject()->GetComponent<RabbitController>())
      host->WalkToCashtable();
}

// Init walks the static records and asks the save about them, so a saved waiter without a static
// record would be skipped silently. This pass goes the other way, from the save to the static
// data, just to log such waiters.
void NPCManager::WarnOfUnknownWaiters(GameDataManager& store, const StaticGameData& data) {
  auto it = store.mossgateData.saveItemDatas.find(ItemType::Assistant);
  if (it == store.mossgateData.saveItemDatas.end()) return;
  for (const auto& saved : it->second) {
    if (!saved) continue;
    const bool known = std::any_of(data.assistantDatas.begin(), data.assistantDatas.end(),
                                   [&](const auto& r) { return r && r->saveId == saved->saveId; });
    if (!known)
      eng::LogWarning("NPCManager: the save hires waiter " + saved->saveId +
                      ", which the static data does not know; left out");
  }
}

void NPCManager::MakeCashierDeskTappable() {
  // An empty name means the scene asks for no tappable desk, so it is not worth a warning; a name
  // that the home does not have is.
  if (cashierDesk.empty()) return;
  CreateHomeScence* home = CreateHomeScence::Instance.get();
  FurnitureData* slot = nullptr;
  if (home)
    if (auto it = home->HomeObjectDic.find(cashierDesk); it != home->HomeObjectDic.end())
      slot = it->second.get();
  if (!slot) {
    eng::LogWarning("NPCManager: no cash desk " + cashierDesk + " in the home");
    return;
  }
  eng::GameObject* desk = slot->gameObject();
  // A click handler already on the desk is kept, type included, and calling this again adds no
  // second one.
  if (!desk->GetComponent<OnClickEvent>())
    desk->AddComponent<OnClickEvent>()->onClickEventType = OnClickEventType::CashierDesk;
}

void NPCManager::StartCustomerArrivals() {
  // The timer is kept between calls, so a repeated start uses the same component.
  if (!countDown) {
    auto* timer = gameObject()->AddComponent<CountDown>();
    // Arrivals count play time only: nobody queues at the door of a closed game.
    timer->forthwith = true;
    countDown = timer;
  }
  // The callback can outlive the manager, so it holds a reference it can test instead of a bare
  // this.
  eng::Ref<NPCManager> self = this;
  countDown->ActivateCountDown(
      kCustomerCountDown, eng::TimeSpan::FromSeconds(kCustomerInterval), [self] {
        if (!self) return;
        self->SpawnCustomer();
        // The countdown is renewed after each arrival, even if SpawnCustomer brought nobody, so
        // one missed guest does not end the arrivals.
        if (self->countDown)
          self->countDown->RecycleCountDown(eng::TimeSpan::FromSeconds(kCustomerInterval));
      });
}

void NPCManager::Update() {
  if (DevKeyDown(eng::Key::X)) SpawnCustomer();
  if (DevKeyDown(eng::Key::C) && testItem) SpawnCat(testItem, false, false);
}

NPCBaseItem* NPCManager::Spawn(const ObjectTemplate& prefab, eng::Vec3 at, int rotate,
                               std::shared_ptr<NPCItem> record) {
  // Checked before Place, so a missing record takes no body out of the pool.
  if (!record) return nullptr;
  NPCBaseItem* item = Place(prefab, at, rotate);
  if (item) item->Initialize(std::move(record));
  return item;
}

// Gives back a body that is on, placed and listed in spawned_, but has no new record yet. The
// caller has to follow with Initialize or, for merchants, Init; until then a reused body still
// carries its old record.
NPCBaseItem* NPCManager::Place(const ObjectTemplate& prefab, eng::Vec3 at, int rotate) {
  if (!prefab) return nullptr;
  eng::GameObject* go = nullptr;
  auto& queue = parked_[prefab.name];
  // The latest parked first: its pieces are the likeliest to still be warm in the caches.
  while (!queue.empty() && !go) {
    // A parked body that has since been destroyed reads as null; it is dropped and the next one is
    // tried.
    go = queue.back().get();
    queue.pop_back();
  }
  if (!go) {
    go = prefab.build(transform());
    // A new body is switched off so that it goes through the same steps as a parked one and is
    // turned on at its final place.
    go->SetActive(false);
  }
  go->transform()->SetParent(transform());
  go->transform()->SetPosition(at);
  auto* item = go->GetComponent<NPCBaseItem>();
  if (!item) {
    eng::LogError("NPCManager: template " + prefab.name + " has no NPCBaseItem");
    go->SetActive(true);
    return nullptr;
  }
  // A reused NPC starts outside, in the template's draw order, wherever it was last.
  item->ResetDrawOrder();
  item->SetFacing(rotate);
  if (auto* mover = go->GetComponent<eng::PathMover>()) {
    // The old destination is cleared before the move, so a reused walker does not set off for the
    // goal of its last visit.
    mover->ClearDestination();
    mover->SetCanMove(true);
    mover->Teleport(at);
  }
  go->SetActive(true);
  spawned_.push_back(item);
  // Numbers start at 1 and go up with each placed NPC, so code that holds on to a body can tell a
  // new visit from the old one.
  item->visit = ++visits_;
  return item;
}

void NPCManager::Release(eng::GameObject* npc) {
  if (!npc) return;
  auto* item = npc->GetComponent<NPCBaseItem>();
  // Entries whose NPC is gone are swept out at the same time.
  std::erase_if(spawned_, [&](const auto& r) { return !r || r.get() == item; });
  npc->SetActive(false);
  npc->transform()->SetParent(transform());
  // Parked under the object's name but looked up in Place by the template's name. The two must
  // match, so renaming a spawned NPC would keep it from being reused.
  parked_[npc->name()].push_back(npc);
}

NPCBaseItem* NPCManager::SpawnCustomer() {
  GameDataManager* store = GameDataManager::Instance.get();
  auto record = store && store->staticGameData ? store->staticGameData->GetCustomer() : nullptr;
  if (!record) {
    static bool told = false;
    WarnOnce(told, "NPCManager: no customer kinds in the static data; nobody comes in");
    return nullptr;
  }
  BornPoint at = GetBornPoint();
  return Spawn(customer, at.position, at.rotate, record);
}

NPCBaseItem* NPCManager::SpawnAssistant(std::shared_ptr<NPCItem> record, Placeholder* spot) {
  // Without a spot, because none was free or none was given, the waiter comes in at a born point.
  BornPoint at = spot ? BornPoint{spot->GetPos(PlaceholderType::Waiter),
                                  spot->GetRotate(PlaceholderType::Waiter)}
                      : GetBornPoint();
  NPCBaseItem* item = Spawn(assistant, at.position, at.rotate, std::move(record));
  if (item) Assistants.push_back(item);
  return item;
}

NPCBaseItem* NPCManager::SpawnCat(std::shared_ptr<CatItemData> record, bool isvagrancy,
                                  bool isTutorial) {
  // Strays come in at a born point and residents start somewhere on the walkable grid. The
  // tutorial position overrides both.
  eng::Vec3 at = isvagrancy ? GetBornPoint().position : GetRandomNode();
  if (isTutorial) at = catTutorialPos;
  if (!record) return nullptr;
  // Place is called directly instead of Spawn, because the controller has to be told about
  // isvagrancy between placing and Initialize.
  NPCBaseItem* item = Place(cat, at, 0);
  if (!item) return nullptr;
  // Stray or resident is known before the record starts the cat.
  if (auto* controller = item->gameObject()->GetComponent<CatController>())
    controller->isvagrancy = isvagrancy;
  item->Initialize(std::move(record));
  (isvagrancy ? VagrancyCats : Cats).push_back(item);
  // A cat placed past the café's door crossed no doorway: it takes the rooms' depth order.
  if (auto* door = gameObject()->GetComponentInChildren<SortingTrigger>())
    if (at.y > door->transform()->position().y)
      item->ChangeSortingGroup(door->layerData, NPCBaseItem::kInside);
  return item;
}

NPCBaseItem* NPCManager::SpawnMerchant(std::shared_ptr<MerchantData> record) {
  if (!record) return nullptr;
  // Without a free stand the merchant would have nowhere to stop: it does not come at all.
  if (!FindMerchants()) {
    eng::LogInfo("NPCManager: no free merchant's stand; no merchant comes");
    return nullptr;
  }
  // The free stand found above is not passed on or held here; the merchant starts at a born point,
  // not on the stand.
  BornPoint at = GetBornPoint();
  return StartMerchant(Place(merchant, at.position, at.rotate), std::move(record));
}

NPCBaseItem* NPCManager::SpawnTutorialMerchant() {
  Placeholder* stand = FindMerchants();
  if (!stand || !tutorialMerchant) return nullptr;
  NPCBaseItem* item = Place(merchant, stand->GetPos(PlaceholderType::Merchant),
                            stand->GetRotate(PlaceholderType::Merchant));
  // Has to follow Place, which resets the NPC to outside, and comes before the record so that the
  // behaviour starts with the merchant already in the room.
  if (item) item->SpanwRoom();
  return StartMerchant(item, tutorialMerchant);
}

// Accepts a null item, so callers can pass the result of Place straight in.
NPCBaseItem* NPCManager::StartMerchant(NPCBaseItem* item, std::shared_ptr<MerchantData> record) {
  if (!item) return nullptr;
  if (auto* visitor = dynamic_cast<MerchantNPCItem*>(item)) {
    visitor->Init(std::move(record));
    return item;
  }
  eng::LogError("NPCManager: the merchant's template has no MerchantNPCItem");
  // Place has already switched the body on and listed it, so it is handed back to the pool instead
  // of standing there without a behaviour.
  Release(item->gameObject());
  return nullptr;
}

void NPCManager::AddPlaceholder(Placeholder* spot) {
  if (!spot) return;
  // The spot joins a list once per entry: one with a chair and a cooking entry is in both lists,
  // and one with two chair entries is in the chair list twice.
  for (const PlaceholderData& d : spot->placeholderDatas) {
    switch (d.placeholderType) {
      case PlaceholderType::Chair:
        ChairContainers.push_back(spot);
        break;
      case PlaceholderType::Merchant:
        Merchants.push_back(spot);
        break;
      case PlaceholderType::Cooking:
        CookContainers.push_back(spot);
        break;
      default:
        break;  // waiting spots come from the scene
    }
  }
}

// Tosses a coin for each free chair in turn so that guests spread out. With two free chairs and an
// even draw, the first is taken half the time, the second a quarter, and a quarter of the calls
// return null. Null therefore does not mean that the café is full.
Placeholder* NPCManager::GetContainerChair() {
  for (const auto& chair : ChairContainers)
    if (chair && chair->IsFree() && eng::Random::Value() > 0.5f) return chair.get();
  return nullptr;
}

Placeholder* NPCManager::GetContainerAssistants() {
  return FirstFree(AssistantsContainers);
}
bool NPCManager::UnlockAssistant(std::shared_ptr<AssistantData> record) {
  // Compares pointers, not ids, so the record must be the very one that Init put in the list; a
  // copy with the same saveId is refused.
  auto it = std::find(noUnlockassistantDatas.begin(), noUnlockassistantDatas.end(), record);
  if (!record || it == noUnlockassistantDatas.end()) {
    eng::LogWarning("NPCManager: waiter " + (record ? record->saveId : std::string("(none)")) +
                    " is not for hire");
    return false;
  }
  if (GameDataManager* store = GameDataManager::Instance.get()) {
    // The hire goes into the save data, which Init reads to decide which waiters to bring back.
    store->SetSaveData(record->GetSaveData(1));
    if (record->unlockAttribute.modifierType != ModifierType::None)
      store->SaveModifier(record->unlockAttribute);
  }
  // The record was passed by value, so it stays alive after its list entry is erased.
  noUnlockassistantDatas.erase(it);
  unlockassistantDatas.push_back(record);
  // With no spot given, a newly hired waiter walks in from a born point, unlike those Init places
  // at a waiting spot.
  SpawnAssistant(record, nullptr);
  return true;
}

// The waiter hired earliest is asked first, so later ones get work when those before them are
// busy. Null means nobody is free now.
AssistantController* NPCManager::FindAssistant() {
  for (const auto& item : Assistants) {
    if (!item) continue;
    auto* waiter = item->gameObject()->GetComponent<AssistantController>();
    if (waiter && waiter->IsFree()) return waiter;
  }
  return nullptr;
}

Placeholder* NPCManager::FindMerchants() {
  return FirstFree(Merchants);
}
Placeholder* NPCManager::FindVagrancyCatPos() {
  return FirstFree(VagrancyCatPos);
}

// Gathers the free spots before drawing, so a spot is found whenever one is free, unlike in
// GetContainerChair. With 3 free spots the index is 0, 1 or 2.
Placeholder* NPCManager::FindCooking() {
  std::vector<Placeholder*> free;
  for (const auto& s : CookContainers)
    if (s && s->IsFree()) free.push_back(s.get());
  if (free.empty()) return nullptr;
  return free[static_cast<size_t>(eng::Random::Range(0, static_cast<int>(free.size())))];
}

BornPoint NPCManager::GetBornPoint() {
  if (bornPoints.empty()) {
    static bool told = false;
    WarnOnce(told, "NPCManager: the scene sets no born points; NPCs come and go at the manager");
    // The manager's own position stands in, so callers get a usable point even in a scene without
    // born points.
    return {transform()->position(), 0};
  }
  return bornPoints[static_cast<size_t>(
      eng::Random::Range(0, static_cast<int>(bornPoints.size())))];
}

eng::Vec3 NPCManager::GetRandomNode() {
  eng::PathGraphs* graphs = eng::PathGraphs::Find();
  eng::GridGraph* grid = graphs ? graphs->graph(HomePathGraph::kName) : nullptr;
  // A missing graph and a grid without a walkable node both end up as an empty node, and the
  // manager's position is used instead.
  auto node = grid ? grid->RandomWalkableNode(eng::App::Current()->random()) : std::nullopt;
  if (!node) return transform()->position();
  eng::Vec2 at = grid->NodeCenter(*node);
  return {at.x, at.y, 0};
}

// Skips NPCs that are gone or switched off, or whose parent is switched off, so the result can be
// shorter than spawned_. The pointers are plain ones, meant for use right away.
std::vector<NPCBaseItem*> NPCManager::Spawned() const {
  std::vector<NPCBaseItem*> out;
  for (const auto& r : spawned_)
    if (r && r->gameObject()->activeInHierarchy()) out.push_back(r.get());
  return out;
}

int NPCManager::Parked(const std::string& templateName) const {
  // Uses find, so asking about an unknown template gives 0 and adds no empty queue.
  auto it = parked_.find(templateName);
  return it == parked_.end() ? 0 : static_cast<int>(it->second.size());
}
