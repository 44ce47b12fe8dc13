/*
 * Runs a chest on the home floor as a small state machine. Init places the chest, gives it its
 * picture and enters Countdown; the floor timer, a tap or an accepted offer then moves it on, and
 * those ways out end in Release, which drops the chest's data and hands the object back to the
 * pool. The floor timer and the hatching timer go by the same chest id, so the first is stopped
 * before the second starts. Since the pool reuses objects, callbacks that may come late compare
 * the state and the id before they act.
 */
#include "game/treasures/treasure_item.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/world/animation_player.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "game/guidance/tutorial_manager.h"
#include "game/home/on_click_event.h"
#include "game/home/scene_bounds.h"
#include "game/player/game_data_manager.h"
#include "game/player/save_item_data.h"
#include "game/startup/panel_manager.h"
#include "game/timers/count_down.h"
#include "game/treasures/hatch_timer.h"
#include "game/treasures/treasure_clips.h"
#include "game/treasures/treasure_popup.h"
#include "game/ui/iaa_panel.h"
#include "game/ui/sa_util.h"
#include "game/ui/sprite_lookup.h"
#include "game/util/scene_object_pool.h"

namespace {

constexpr eng::EnumNames<TreasureItem::States, 3> kTreasureStateNames{
    {{{TreasureItem::States::Countdown, "Countdown"},
      {TreasureItem::States::Hatching, "Hatching"},
      {TreasureItem::States::Release, "Release"}}}};

// The rows name enter handlers alone: the work is done on entering a state, and the waiting in
// between is left to the timer, the popup and the prompt.
constexpr TreasureItem::Fsm::Row kTreasureTable[] = {
    {TreasureItem::States::Countdown, &TreasureItem::Countdown_Enter},
    {TreasureItem::States::Hatching, &TreasureItem::Hatching_Enter},
    {TreasureItem::States::Release, &TreasureItem::Release_Enter},
};

// How far inside the home's outline a chest is kept: half a chest, so all of it can be tapped.
constexpr float kEdgeMargin = 0.6f;

GameDataManager* Store() {
  return GameDataManager::Instance.get();
}

}  // namespace

// References that are already set are kept; a missing one is looked up on the object, and the
// timer, the animation player and the click handler are added when there is none to find.
void TreasureItem::Awake() {
  if (!countDownTimer) countDownTimer = GetComponent<CountDown>();
  if (!countDownTimer) countDownTimer = gameObject()->AddComponent<CountDown>();
  if (!skinSprite)
    if (eng::Transform* skin = transform()->Find(treasure_clips::kSkinPath))
      skinSprite = skin->gameObject()->GetComponent<eng::SpriteRenderer>();
  if (!animator) animator = treasure_clips::Ensure(gameObject());
  if (!GetComponent<OnClickEvent>())
    gameObject()->AddComponent<OnClickEvent>()->onClickEventType = OnClickEventType::Treasure;
}

void TreasureItem::Update() {
  if (fsm) fsm->Update();
}

std::optional<TreasureItem::States> TreasureItem::state() const {
  // There is a short time within Init when the machine exists but has entered no state; that
  // counts as no state too.
  if (!fsm || !fsm->started()) return std::nullopt;
  return fsm->state();
}

std::string TreasureItem::StateName() const {
  return fsm ? fsm->stateName() : std::string();
}

void TreasureItem::Init(std::shared_ptr<TreasureItemData> record,
                        std::shared_ptr<SaveTreasure> saved) {
  if (!record || !saved) {
    eng::LogError("TreasureItem: a chest needs its record and its saved entry");
    return;
  }
  treasureItemData = std::move(record);
  saveTreasure = std::move(saved);
  // The position has to be settled before PopUp, which takes the place where the chest stands as
  // the start and the landing point of its hop. Countdown is entered last, when the saved entry
  // its timer is named by is in place.
  KeepInsideHome();
  if (eng::SpriteRenderer* skin = skinSprite.get())
    skin->SetSprite(ItemSprite(treasureItemData->skin, ItemType::Treasure));
  // A fresh machine: a pooled object may come back from an earlier chest's release.
  fsm.emplace(*this, kTreasureTable, eng::NamesFrom(kTreasureStateNames), "TreasureItem");
  PopUp();
  fsm->ChangeState(States::Countdown);
}

void TreasureItem::PopUp() {
  eng::Transform* t = transform();
  t->SetLocalScale({0, 0, 0});
  const eng::Vec3 at = t->position();
  // The hop lands back where it began: exactly there, not a rounding error away.
  SAUtil::doBezierMove(
      t, at, at + eng::Vec3{0, 1, 0}, at, kPopSeconds, SAUtil::kDefaultBezierPoints,
      eng::Ease::OutCubic,
      eng::WeakBind(this, [at](TreasureItem& self) { self.transform()->SetPosition(at); }),
      kPopScale);
}

void TreasureItem::KeepInsideHome() {
  const eng::Vec3 dropped{saveTreasure->dropPosition_x, saveTreasure->dropPosition_y, 0};
  // Set before the bounds are looked up, so that without a panel manager, camera or bounds the
  // chest still lies where its save says.
  transform()->SetPosition(dropped);
  PanelManager* panels = PanelManager::Instance.get();
  eng::Camera* camera = panels ? panels->mainCamera.get() : nullptr;
  SceneBounds* bounds = camera ? camera->GetComponent<SceneBounds>() : nullptr;
  if (!bounds) return;
  const eng::Rect home = bounds->_sceneBounds;
  // The margin is capped at half the home's size, because std::clamp needs its lower limit not to
  // exceed the upper one. In a home 1 wide it becomes 0.5 and both limits meet in the middle; in
  // one reaching from 0 to 10 it stays 0.6, and a chest dropped at x = 12 is shown at 9.4.
  const float margin = std::min({kEdgeMargin, home.width / 2, home.height / 2});
  const eng::Vec3 shown{std::clamp(dropped.x, home.xMin() + margin, home.xMax() - margin),
                        std::clamp(dropped.y, home.yMin() + margin, home.yMax() - margin), 0};
  // An exact comparison is enough here: clamp hands back a value within the limits unchanged, and
  // z is 0 on both sides.
  if (shown == dropped) return;
  // Shown at the nearest point the player can reach; the save keeps what it said.
  eng::LogWarning("TreasureItem: chest " + saveTreasure->id + " lies outside the home at (" +
                  std::to_string(dropped.x) + ", " + std::to_string(dropped.y) +
                  "); shown at its edge");
  transform()->SetPosition(shown);
}

void TreasureItem::Countdown_Enter() {
  if (eng::AnimationPlayer* anim = animator.get()) anim->Play(treasure_clips::kStandby);
  if (CountDown* timer = countDownTimer.get())
    timer->ActivateCountDown(saveTreasure->id, eng::TimeSpan::FromMinutes(kFloorMinutes),
                             eng::WeakBind(this, &TreasureItem::FloorTimeUp));
}

void TreasureItem::FloorTimeUp() {
  eng::LogInfo("场景宝箱计时结束");
  if (CountDown* timer = countDownTimer.get()) timer->StopCountDown();
  // The scene entry is cleared while the chest still holds it: entering Release resets
  // saveTreasure.
  if (GameDataManager* store = Store()) store->ClearSceneSaveTreasureData(saveTreasure);
  fsm->ChangeState(States::Release);
}

// Both tests are needed. The id tells this chest from a later one in the same pooled object, and
// the state rules out the same chest once it has been tapped into the box.
bool TreasureItem::IsFloorChest(const std::string& id) const {
  return state() == States::Countdown && saveTreasure && saveTreasure->id == id;
}

void TreasureItem::OnClickSelf() {
  // Only a chest still waiting on the floor is picked up: a second tap while it flies to the box
  // would start a second hatching.
  if (state() != States::Countdown || !saveTreasure) {
    eng::LogInfo("TreasureItem: tap on a chest that is not waiting on the floor; ignored");
    return;
  }
  GameDataManager* store = Store();
  if (!store) return;
  if (store->GetSaveTreasureItemDatas().size() < kBoxPlaces) {
    // Stopped before Hatching is entered: hatch_timer::Start returns a timer already running under
    // the chest's id, and the floor timer bears that id.
    if (CountDown* timer = countDownTimer.get()) timer->StopCountDown();
    if (TutorialManager* tutorial = TutorialManager::Instance.get())
      tutorial->CompleteTutorial(kTappedTutorialStep);
    fsm->ChangeState(States::Hatching);
    return;
  }
  OfferToOpenAtOnce();
}

void TreasureItem::OfferToOpenAtOnce() {
  eng::LogInfo("展示宝箱已满的UIPanel ");
  GameDataManager* store = Store();
  PanelManager* panels = PanelManager::Instance.get();
  IAAPanel* prompt = panels ? panels->iaa_panel.get() : nullptr;
  // Without the store, its static data or the prompt the tap has no effect, and the chest goes on
  // waiting on the floor.
  if (!store || !store->staticGameData || !prompt) return;
  std::vector<RewardItemData> rewards =
      store->staticGameData->GetRewardItemDatas(treasureItemData->probabilityReward);
  // Copied now, because saveTreasure may be empty or belong to another chest by the time the
  // callback runs.
  const std::string id = saveTreasure->id;
  eng::Ref<TreasureItem> self(this);
  prompt->ShowIAACommon(ItemType::Treasure, std::move(rewards), [self, id] {
    // The offer may outlive the chest: its floor time can run out while the prompt is open, and
    // the pool may since have handed this object to another chest. Only this very chest, still
    // waiting, goes; the prompt pays either way.
    TreasureItem* chest = self.get();
    if (!chest || !chest->IsFloorChest(id)) return;
    if (CountDown* timer = chest->countDownTimer.get()) timer->StopCountDown();
    if (GameDataManager* s = Store()) s->ClearSceneSaveTreasureData(chest->saveTreasure);
    chest->fsm->ChangeState(States::Release);
  });
}

void TreasureItem::Hatching_Enter() {
  PanelManager* panels = PanelManager::Instance.get();
  TreasurePopup* popup = panels ? panels->treasure_popup.get() : nullptr;
  if (popup) popup->Open({});
  // The timer and the save are dealt with before the flight is shown, so the chest already belongs
  // to the box while the popup plays. It must also come before release(), which can run at once
  // and empties both records.
  hatch_timer::Start(saveTreasure->id, eng::TimeSpan::FromMinutes(treasureItemData->time));
  if (GameDataManager* store = Store()) {
    // The entry moves from the floor's data to the box's; the shared pointer held here keeps it
    // alive between the two calls.
    store->ClearSceneSaveTreasureData(saveTreasure);
    store->SetTreasuresData(saveTreasure);
  }
  const std::string id = saveTreasure->id;
  eng::Ref<TreasureItem> self(this);
  // Does its work once: a second call finds the chest no longer in Hatching and leaves it alone.
  auto release = [self, id] {
    TreasureItem* chest = self.get();
    if (chest && chest->state() == States::Hatching && chest->saveTreasure &&
        chest->saveTreasure->id == id)
      chest->fsm->ChangeState(States::Release);
  };
  // The popup receives its own share of the record and can go on using it after the chest has let
  // go. Without a popup there is no flight to wait for, so the chest leaves the floor at once.
  if (popup)
    popup->InitPanel(treasureItemData, release);
  else
    release();
}

// The records are dropped before the pool takes the object, so a chest waiting in the pool carries
// no old id that a late callback could match. Without a pool the object is just switched off.
void TreasureItem::Release_Enter() {
  treasureItemData.reset();
  saveTreasure.reset();
  if (SceneObjectPool* pool = SceneObjectPool::Instance.get())
    pool->PutObject(gameObject());
  else
    gameObject()->SetActive(false);
}
