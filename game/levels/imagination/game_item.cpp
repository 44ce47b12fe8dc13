/*
 * Builds one picture from its level-file data and plays its reactions. InitGameItem adds only the
 * components the data asks for; after that, taps arrive as FindItem, MoveTo or TurnTo, and contact
 * with a partner arrives through the trigger callbacks and leads to Combine. A find pulses first
 * and then hands position, sprite and text to the controller. found_ and combined_ are one-way
 * latches that keep each of those outcomes to a single time.
 */
#include "game/levels/imagination/game_item.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/world/collider2d.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/rigidbody2d.h"
#include "engine/world/sprite_renderer.h"
#include "game/levels/imagination/base_game.h"
#include "game/levels/imagination/drag_move.h"
#include "game/levels/imagination/game_imagination_controller.h"

void GameItem::InitGameItem(const GameItemData& data, std::shared_ptr<eng::Sprite> sprite,
                            eng::SpriteMask* lens) {
  gameItemData = data;
  // The object's name is what a partner's OnTriggerEnter2D compares with its dragEachName.
  gameObject()->SetName(data.itemName);
  gameObject()->SetTag(kTag);
  transform()->SetLocalPosition(data.locPos.GetVector3());
  eng::SpriteRenderer* sr = spriteRenderer.get();
  if (!sr) {
    sr = gameObject()->AddComponent<eng::SpriteRenderer>();
    spriteRenderer = sr;
  }
  sr->SetSprite(sprite);
  sr->SetSortingOrder(data.sortingOrder);
  if (data.needMagnigier) sr->SetMaskInside(lens);
  // The collider serves both taps and partner contact, so a draggable item without isCanOnClick
  // gets none here. As a trigger it reports overlaps without pushing other items away.
  if (data.isCanOnClick && sprite) {
    auto* shape = gameObject()->AddComponent<eng::PolygonCollider2D>();
    shape->CreateFromSprite(*sprite);
    shape->SetIsTrigger(true);
  }
  if (data.isDrag) {
    gameObject()->AddComponent<DragMove>();
    // Zero gravity keeps the body from falling once it is let go.
    gameObject()->AddComponent<eng::Rigidbody2D>()->SetGravityScale(0);
  }
  if (data.isStartHide) gameObject()->SetActive(false);
}

void GameItem::FindItem() {
  if (found_) return;
  found_ = true;
  gameItemData.isTargetItem = false;
  // Each find puts the hint reminder 15 s off again, as in the other picture levels.
  if (GameImaginationController* hud = GameImaginationController::instance.get())
    hud->UpdataUsePropTips();
  StartCoroutine(Pulse());
}

eng::Routine GameItem::Pulse() {
  // The found effect: the picture swells and settles before its copy leaves for the strip.
  const eng::Vec3 base = transform()->localScale();
  for (float t = 0; t < kFoundEffectSeconds; t += eng::Time::deltaTime()) {
    // Half a sine wave: the scale factor rises from 1 to 1.25 at 0.2 s and returns to 1 at 0.4 s.
    const float s = 1 + 0.25f * std::sin(t / kFoundEffectSeconds * 3.14159265f);
    transform()->SetLocalScale(base * s);
    co_await eng::NextFrame();
  }
  // Frame steps rarely end exactly on the last instant, so the starting scale is put back
  // explicitly.
  transform()->SetLocalScale(base);
  if (GameImaginationController* hud = GameImaginationController::instance.get()) {
    eng::SpriteRenderer* sr = spriteRenderer.get();
    hud->ChangeListViewIndex(transform()->position(), sr ? sr->sprite() : nullptr, ItemDes());
  }
}

void GameItem::MoveTo(eng::Vec3 world) {
  StartCoroutine(Glide(world));
}

void GameItem::TurnTo(eng::Vec3 euler) {
  StartCoroutine(Turn(euler.z));
}

eng::Routine GameItem::Glide(eng::Vec3 to) {
  const eng::Vec3 from = transform()->position();
  for (float t = 0; t < kTurnSeconds; t += eng::Time::deltaTime()) {
    transform()->SetPosition(from + (to - from) * (t / kTurnSeconds));
    co_await eng::NextFrame();
  }
  transform()->SetPosition(to);
}

eng::Routine GameItem::Turn(float toZ) {
  const float from = transform()->localRotation();
  // Along the shortest way round.
  float by = std::fmod(toZ - from, 360.f);
  // fmod leaves a value between -360 and 360, and these two lines bring it within half a turn.
  // From 350 to 10 it is -340, which becomes 20, so the item turns on to 370, the same angle as
  // 10.
  if (by > 180) by -= 360;
  if (by < -180) by += 360;
  for (float t = 0; t < kTurnSeconds; t += eng::Time::deltaTime()) {
    transform()->SetLocalRotation(from + by * (t / kTurnSeconds));
    co_await eng::NextFrame();
  }
  transform()->SetLocalRotation(from + by);
}

bool GameItem::Combine() {
  if (combined_ || !IsDrag()) return false;
  // Set before ResponseList runs, so that a contact caused by the toggling finds the item already
  // combined.
  combined_ = true;
  if (BaseGame* game = BaseGame::Instance.get()) game->ResponseList(DragEachOtherList());
  return true;
}

void GameItem::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  const std::string& name = other->gameObject()->name();
  eng::LogInfo(name);
  // The empty test keeps an item with no partner from matching an object that has no name.
  if (DragEachName().empty() || name != DragEachName()) return;
  isDragEachName = true;
  // The camera stays still while the finger still holds the item; letting go (or the item
  // hiding itself as it combines) gives the pan back.
  Combine();
}

void GameItem::OnTriggerExit2D(eng::Collider2D* other) {
  if (other && other->gameObject()->name() == DragEachName()) isDragEachName = false;
}
