/*
 * Adds what customers, assistants and merchants show on top of the common NPC body. A customer
 * draws its dish when it gets its record, swaps pictures when seated and runs a short timer for
 * the satisfaction display. A merchant turns its own record into an event and a plain NPC record,
 * then goes through the common Initialize, which starts its behaviour.
 */
#include "game/npc/npc_kind_items.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/world/animation_player.h"
#include "engine/world/speech_bubble.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"
#include "game/data/home_event_data.h"
#include "game/data/npc_item.h"
#include "game/events/event_item_data.h"
#include "game/events/event_manager.h"
#include "game/home/home_sprites.h"

void CustomerNPCItem::Initialize(std::shared_ptr<NPCItem> record) {
  // The base call already starts the kind's behaviour, so that start runs before this visit's dish
  // and side picture are set below.
  NPCBaseItem::Initialize(record);
  auto* kind = dynamic_cast<CustomerData*>(record.get());
  if (!kind) return;
  if (kind->foodSprites.empty()) {
    static bool told = false;
    if (!told) eng::LogWarning("CustomerNPCItem: customer " + kind->itemName + " has no dishes");
    told = true;
    // A reused guest would otherwise keep the dish of its last visit.
    foodSprite.clear();
  } else {
    foodSprite = kind->foodSprites[static_cast<size_t>(
        eng::Random::Range(0, static_cast<int>(kind->foodSprites.size())))];
  }
  if (foodRenderer) foodRenderer->SetSprite(home_sprites::Get(foodSprite));
  if (sideSprite) sideSprite->SetSprite(home_sprites::Get(kind->sideSprite));
}

// Front and side are chosen apart: a record with a seated front picture but no seated side picture
// keeps the standing side one. Needs a CustomerData record; with another kind the pictures stay as
// they are.
void CustomerNPCItem::ShowSeated(bool seated) {
  auto* kind = dynamic_cast<CustomerData*>(npcItem.get());
  if (!kind) return;
  const std::string& front =
      seated && !kind->sitSprite.empty() ? kind->sitSprite : kind->skinSprite;
  const std::string& side =
      seated && !kind->sitSideSprite.empty() ? kind->sitSideSprite : kind->sideSprite;
  if (skinSprite) skinSprite->SetSprite(home_sprites::Get(front));
  if (sideSprite) sideSprite->SetSprite(home_sprites::Get(side));
}

void CustomerNPCItem::ShowSatisfac(int quantity, int extra) {
  if (satisfactionAnim) satisfactionAnim->SetActive(true);
  if (extraAnima) extraAnima->SetActive(extra > 0);
  if (countText) countText->SetText("+" + std::to_string(quantity));
  if (satisfactionAnim)
    if (auto* anim = satisfactionAnim->GetComponent<eng::AnimationPlayer>())
      anim->Play("showSatisfa");
  // A second gain while the first is still up starts the full time again.
  satisfactionLeft_ = kSatisfactionSeconds;
}

void CustomerNPCItem::HideSatisfac() {
  if (satisfactionAnim) satisfactionAnim->SetActive(false);
  if (extraAnima) extraAnima->SetActive(false);
  satisfactionLeft_ = 0;
}

void CustomerNPCItem::RatateRabbit(int rotateValue) {
  _rotateValue = rotateValue;
  SetFacing(rotateValue);
}

void CustomerNPCItem::Update() {
  if (satisfactionLeft_ > 0) {
    satisfactionLeft_ -= eng::Time::deltaTime();
    // HideSatisfac sets the time to 0, so the check above fails from the next frame and the hiding
    // is done once.
    if (satisfactionLeft_ <= 0) HideSatisfac();
  }
  // The body mirrors by flipping its sprites; the side body and the bubble's tail follow, the
  // texts never do.
  const bool mirrored = facing() == 180;
  // Set again every frame, so a turn made through SetFacing directly reaches the side body too.
  if (sideSprite) sideSprite->SetFlipX(mirrored);
  if (pop && pop->background) pop->background->SetFlipX(mirrored);
}

void AssistantNPCItem::ShowIcon(bool shown, const std::string& icon) {
  if (!foodIcon) return;
  foodIcon->gameObject()->SetActive(shown);
  foodIcon->SetSprite(home_sprites::Get(icon));
}

void MerchantNPCItem::Awake() {
  NPCBaseItem::Awake();
  if (!eventItemData) eventItemData = gameObject()->GetComponent<EventItemData>();
}

void MerchantNPCItem::Init(std::shared_ptr<MerchantData> record) {
  if (!record) return;
  // Looked up here as well as in Awake, so Init does not depend on Awake having run.
  if (!eventItemData) eventItemData = gameObject()->GetComponent<EventItemData>();
  merchantData = record;
  // A pooled merchant comes back for a new visit: its bubble has not been shown yet.
  eventShow = false;
  if (eventItemData) {
    // The merchant offers its own event when it stands at its stall, never as a candidate.
    eventItemData->npcCarried = true;
    // The event gets its record before Initialize below starts the merchant's behaviour, which may
    // then find the event ready.
    eventItemData->Initialize(record);
  }
  // The common body takes an NPCItem, so one is made from the merchant's name and skin. Its type
  // is what lets EnterState find the merchant's start.
  auto body = std::make_shared<NPCItem>();
  body->type = NPCType::Merchant;
  body->itemName = record->merchantName;
  body->saveId = record->merchantName;
  body->icon = body->skinSprite = record->MerchantSkin;
  Initialize(body);
}

void MerchantNPCItem::ShowEvent() {
  if (eventShow) return;
  eventShow = true;
  if (EventManager* events = EventManager::instance.get()) events->ShowEvent(eventItemData.get());
}
