#pragma once
// The kinds' companions: what each kind shows beyond the common body, bubble and ring.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "game/npc/npc_base_item.h"

namespace eng {
class SpriteRenderer;
class WorldText;
}  // namespace eng
class EventItemData;
class MerchantData;

class CustomerNPCItem : public NPCBaseItem {
 public:
  // The common start, then one of the kind's dishes and its side-view body.
  void Initialize(std::shared_ptr<NPCItem> record) override;
  // Swaps both bodies to the record's seated pictures, or back to the standing ones.
  void ShowSeated(bool seated);
  static constexpr float kSatisfactionSeconds = 2.4f;
  // "+quantity" over the guest for a moment; the bonus marker only when a bonus was added.
  void ShowSatisfac(int quantity, int extra);
  void HideSatisfac();
  // Turns the guest about the vertical axis (180 mirrors it).
  void RatateRabbit(int rotateValue);

  eng::Ref<eng::GameObject> satisfactionAnim;
  eng::Ref<eng::WorldText> countText;
  eng::Ref<eng::GameObject> extraAnima;
  eng::Ref<eng::SpriteRenderer> foodRenderer;
  eng::Ref<eng::GameObject> rabbitObject;      // front-view body
  eng::Ref<eng::GameObject> rabbitSideObject;  // side-view body
  eng::Ref<eng::SpriteRenderer> sideSprite;
  std::string foodSprite;  // the dish this visit will order
  int _rotateValue = 0;

 protected:
  // Keeps the gain and the bubble readable on a mirrored guest.
  void Update() override;

 private:
  float satisfactionLeft_ = 0;
};

class AssistantNPCItem : public NPCBaseItem {
 public:
  // The dish carried over the assistant's head.
  void ShowIcon(bool shown, const std::string& foodIcon);

  eng::Ref<eng::SpriteRenderer> foodIcon;
};

class CatNPCItem : public NPCBaseItem {};

// The merchant's companion: its record and its own home event, which it shows once it stands
// at its stall.
class MerchantNPCItem : public NPCBaseItem {
 public:
  // Keeps the record, readies its event, shows its skin and sends it off to the stand.
  void Init(std::shared_ptr<MerchantData> record);
  // Shows the merchant's event (its bubble), once per visit.
  void ShowEvent();

  eng::Ref<EventItemData> eventItemData;
  std::shared_ptr<MerchantData> merchantData;
  bool eventShow = false;

 protected:
  void Awake() override;
};

class RabbitNPCItem : public NPCBaseItem {};
