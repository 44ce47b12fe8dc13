#pragma once
// One picture of an imagination or story level, made from its level-file entry: it may be a
// target, be seen only through the lens, toggle other items, move or turn when tapped, or be
// dragged onto a partner to change the scene. Once its partner has been met the item is done:
// it combines once, and neither letting go over the partner nor touching it again undoes that.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/world/trigger_handler2d.h"
#include "game/levels/imagination/game_item_data.h"

namespace eng {
class SpriteRenderer;
class SpriteMask;
struct Sprite;
}  // namespace eng

class GameItem : public eng::Component, public eng::TriggerHandler2D {
 public:
  static constexpr const char* kTag = "story";
  static constexpr float kTurnSeconds = 1.0f;
  static constexpr float kFoundEffectSeconds = 0.4f;

  GameItemData gameItemData;
  // The item is touching its partner now (set on contact, cleared when it leaves).
  bool isDragEachName = false;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;

  bool IsTargetItem() const { return gameItemData.isTargetItem; }
  bool NeedMagnigier() const { return gameItemData.needMagnigier; }
  int AnswerIndex() const { return gameItemData.answerIndex; }
  bool IsResponseObj() const { return gameItemData.isResponseObj; }
  const std::vector<std::string>& ResponseObjList() const { return gameItemData.responseObjList; }
  bool IsMove() const { return gameItemData.isMove; }
  eng::Vec3 MovePos() const { return gameItemData.movePos.GetVector3(); }
  bool IsRotate() const { return gameItemData.isRotate; }
  eng::Vec3 RotatePos() const { return gameItemData.rotatePos.GetVector3(); }
  const std::string& ItemName() const { return gameItemData.itemName; }
  const std::string& ItemDes() const { return gameItemData.itemDes; }
  bool IsStartHide() const { return gameItemData.isStartHide; }
  bool IsDrag() const { return gameItemData.isDrag; }
  const std::string& DragEachName() const { return gameItemData.dragEachName; }
  const std::vector<std::string>& DragEachOtherList() const {
    return gameItemData.dragEachOtherList;
  }

  // Makes the item what `data` says. `sprite` may be null (a missing picture: the item shows
  // nothing and has no outline); `lens` is the window a lens-only item is seen through.
  void InitGameItem(const GameItemData& data, std::shared_ptr<eng::Sprite> sprite,
                    eng::SpriteMask* lens);
  // Found: no longer a target; a short pulse, then the copy flies to the strip.
  void FindItem();
  // The tap's reactions besides finding: move and turn over a second.
  void MoveTo(eng::Vec3 world);
  void TurnTo(eng::Vec3 euler);
  // Meets the partner: the listed items toggle, once in the item's life.
  bool Combine();
  bool combined() const { return combined_; }
  bool found() const { return found_; }

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

 private:
  eng::Routine Pulse();
  eng::Routine Glide(eng::Vec3 to);
  eng::Routine Turn(float toZ);
  bool combined_ = false;
  bool found_ = false;
};
