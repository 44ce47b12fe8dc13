/*
 * Takes one home event from offer to reward. Initialize keeps the record and may offer the item to
 * the event manager, which later calls Show; the bubble's callback leads to FinishEvent, which
 * does the work of the event's type, hides the item, recycles it and pays. CaptureCat and Merchant
 * leave that path early, because a panel opened by FinishByType carries them on. The record must
 * be set before the rest, and the manager's list of shown events decides whether a finish counts.
 */
#include "game/events/event_item_data.h"

#include <exception>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/world/sprite_renderer.h"
#include "game/daily/task_manager.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "game/events/event_manager.h"
#include "game/events/home_npc_links.h"
#include "game/guidance/tutorial_manager.h"
#include "game/home/event_interaction.h"
#include "game/home/home_sprites.h"
#include "game/npc/customer_controller.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/drop_reward_manager.h"
#include "game/services/tga_event.h"
#include "game/ui/sound_controller.h"
#include "game/ui/top_canvas_manager.h"
#include "game/util/scene_object_pool.h"

namespace {

constexpr int kClearTutorialStep = 30;
constexpr int kCaptureShownTutorialStep = 403;
constexpr int kCaptureDoneTutorialStep = 404;
constexpr int kMerchantTutorialStep = 503;

void CompleteTutorial(int step) {
  if (TutorialManager* tutorial = TutorialManager::Instance.get()) tutorial->CompleteTutorial(step);
}

void CountTask(const char* tag) {
  if (TaskManager* tasks = TaskManager::Instance.get()) tasks->TriggerTask(tag, 1);
}

// Needs a MerchantData record and a store to check its conditions; without either the answer is
// no.
bool MerchantCanCome(const HomeEventData& record) {
  const auto* merchant = dynamic_cast<const MerchantData*>(&record);
  GameDataManager* store = GameDataManager::Instance.get();
  return merchant && store && store->CheckUnlockCondition(merchant->unlockConditions);
}

}  // namespace

void EventItemData::Initialize(std::shared_ptr<HomeEventData> data) {
  eventData = std::move(data);
  if (!eventData) {
    eng::LogWarning("EventItemData: no event record on " + gameObject()->name());
    return;
  }
  // A guest or the merchant offers (or shows) its own event, and the tutorial's is never offered.
  EventManager* manager = EventManager::instance.get();
  // Both npcCarried and the manager's tutorial reference are read here, so they must be set before
  // Initialize runs.
  const bool ownOffer = npcCarried || (manager && manager->tutorial.get() == this);
  if (manager && !ownOffer &&
      (eventData->eventType != HomeEventType::Merchant || MerchantCanCome(*eventData)))
    manager->AddEventListener(this);
  SetRubbish(eventData->GetRubbish());
}

void EventItemData::SetRubbish(const std::string& sprite) {
  rubbishSprite = sprite;
  if (rubbishSprite.empty()) return;
  // The mess object is made once; a later call only swaps its picture and hides it again.
  if (!rubbish) {
    eng::GameObject* mess = eng::GameObject::Create("Rubbish", transform());
    mess->AddComponent<eng::SpriteRenderer>()->SetSortingOrder(kRubbishOrder);
    rubbish = mess;
  }
  if (auto* renderer = rubbish->GetComponent<eng::SpriteRenderer>())
    renderer->SetSprite(home_sprites::Get(rubbishSprite));
  rubbish->SetActive(false);
}

void EventItemData::ShowRubbish(bool shown) {
  if (rubbish) rubbish->SetActive(shown);
}

void EventItemData::Show() {
  ShowRubbish(true);
  // A bubble from an earlier show is reused, so MakeBubble and its tutorial step do not run again.
  if (eventInteraction) {
    eventInteraction->SetActive(true);
    return;
  }
  MakeBubble();
}

void EventItemData::MakeBubble() {
  if (!eventData) return;
  SceneObjectPool* pool = SceneObjectPool::Instance.get();
  const HomeEventType type = eventData->eventType;
  if (type == HomeEventType::CaptureCat) CompleteTutorial(kCaptureShownTutorialStep);
  const bool tapped = type == HomeEventType::Merchant;
  eng::GameObject* bubble =
      pool ? pool->GetObject(tapped ? kTapPool : kBubblePool, transform()) : nullptr;
  // Without a bubble eventInteraction stays null, so the next Show tries again.
  if (!bubble) return;
  bubble->transform()->SetLocalPosition(eventData->offset);
  eventInteraction = bubble;
  if (tapped) {
    // The merchant answers a tap; its bubble still shows what it brings.
    if (eng::Transform* icon = bubble->transform()->Find("Icon"))
      if (auto* renderer = icon->gameObject()->GetComponent<eng::SpriteRenderer>())
        renderer->SetSprite(home_sprites::Get(eventData->icon));
    return;
  }
  auto* hold = bubble->GetComponent<EventInteraction>();
  if (!hold) return;
  const bool framed = type != HomeEventType::CatAttraction && type != HomeEventType::CaptureCat;
  hold->Init(
      kHoldAnimation, eng::WeakBind(this, [](EventItemData& self) { self.FinishEvent(); }),
      home_sprites::Get(eventData->icon),
      framed && !eventData->frameIcon.empty() ? home_sprites::Get(eventData->frameIcon) : nullptr);
  // CatAttraction and CaptureCat get their frame cleared outright, on top of the null passed to
  // Init; a framed type with an empty frameIcon is left to what Init does with null.
  if (!framed && hold->frame) hold->frame->SetSprite(nullptr);
}

void EventItemData::Hide() {
  ShowRubbish(false);
  if (eventInteraction) eventInteraction->SetActive(false);
}

void EventItemData::FinishEvent() {
  if (!eventData) return;
  // Only a shown event can be finished: a second press on a bubble on its way out pays nothing.
  EventManager* events = EventManager::instance.get();
  // Without a manager the check is skipped and the event still finishes.
  if (events && !events->IsShown(this)) return;
  eng::LogInfo("完成事件*---------------" + eventData->eventName);
  if (SoundController* sound = SoundController::Instance.get())
    sound->PlaySoundEffect(SoundEffect::EventFinish);
  // A failure in tracking is logged and must not keep the player from the reward.
  try {
    TGAEvent::TrackEvent("Home_Event", AnalyticsDict{{"eventName", eventData->eventName}});
  } catch (const std::exception& e) {
    eng::LogError(std::string("track event Error ---- ") + e.what());
  }
  // False means a panel has taken over: the event stays in the shown list, and nothing is hidden,
  // recycled or paid here.
  if (!FinishByType()) return;
  Hide();
  // Recycling comes before the payout and takes the item off the shown list, so a further
  // FinishEvent stops at the check above.
  if (events) events->RecycleEvent(this);
  GetRewards();
}

bool EventItemData::FinishByType() {
  switch (eventData->eventType) {
    case HomeEventType::Cat:
      CountTask("Home_Event5");
      return true;
    case HomeEventType::Clear:
      CompleteTutorial(kClearTutorialStep);
      CountTask("Home_Event2");
      return true;
    case HomeEventType::Repair:
      CountTask("Home_Event1");
      return true;
    case HomeEventType::Interflow:
      CountTask("Home_Event3");
      if (auto* guest = GetComponent<CustomerController>()) guest->EventFinish();
      return true;
    case HomeEventType::CatAttraction:
      HomeNpcLinks::SpawnVagrancyCats();
      return true;
    case HomeEventType::CaptureCat:
      HomeNpcLinks::OpenPetCatPanel(this, [] { CompleteTutorial(kCaptureDoneTutorialStep); });
      return false;
    case HomeEventType::Merchant: {
      CompleteTutorial(kMerchantTutorialStep);
      // The item may be gone by the time the panel calls back, so the callback tests this
      // reference first.
      eng::Ref<EventItemData> self = this;
      HomeNpcLinks::OpenMerchantGifts(std::dynamic_pointer_cast<MerchantData>(eventData), [self] {
        if (!self) return;
        self->Hide();
        CountTask("Home_Event4");
        if (EventManager* manager = EventManager::instance.get()) manager->RecycleEvent(self.get());
        // Comes last, once the bubble is hidden and the event recycled, as both steps still use
        // the item.
        HomeNpcLinks::SendMerchantAway(self.get());
      });
      return false;
    }
  }
  return true;
}

void EventItemData::GetRewards() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store || !store->staticGameData || !eventData) return;
  std::vector<RewardItemData> lines =
      store->staticGameData->GetRewardItemDatas(eventData->probabilityRewards);
  if (eventData->baseReward.reaward) {
    // SetNum runs on a copy, which leaves the record's baseReward for the next time.
    RewardItemData base = eventData->baseReward;
    base.SetNum();
    lines.push_back(base);
  }
  if (lines.empty()) return;
  // The grant covers all lines before any pickup is made, so it does not depend on the drop
  // manager or the top bar being there.
  store->SetRewardItemDatas(lines, DataSource::Event_Drops);
  DropRewardManager* drops = DropRewardManager::Instance.get();
  TopCanvasManager* top = TopCanvasManager::Instance.get();
  const eng::Vec3 at = transform()->position();
  for (const RewardItemData& line : lines) {
    if (!line.reaward) continue;
    // Hearts have no pickup in the home: the top bar shows what came, as a guest's payment does.
    if (line.reaward->itemType == ItemType::Satisfaction) {
      // A quantity of 5 with an extra of 2 shows as 7.
      if (top) top->ShowGetReward(ItemType::Satisfaction, line.quantity + line.extra);
    } else if (drops) {
      drops->CreateReward(line, at);
    }
  }
}
