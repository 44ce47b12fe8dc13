/*
 * Turns the entries in gameItems into scene objects and answers taps on them. InitGame records
 * each object in itemList and gameItemsDic, and the targets also in curPuzzleTargetItemList. Each
 * frame Update calls CheckClick, which casts a ray from the pointer, stores the hit in `item`,
 * calls the FindTargetItem hook if CanFind agrees, and then lets the item react. A tap on the lens
 * takes another path and searches under it for the targets that need it.
 */
#include "game/levels/imagination/base_game.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/sprite.h"
#include "engine/ui/event_system.h"
#include "engine/world/camera.h"
#include "engine/world/camera_follower.h"
#include "engine/world/collider2d.h"
#include "engine/world/physics2d.h"
#include "engine/world/sprite_renderer.h"
#include "game/base/ya_single_mono.h"
#include "game/levels/find/game_camera_move.h"
#include "game/levels/imagination/game_item.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sprite_lookup.h"

void BaseGame::Awake() {
  ClaimFirst(Instance, this);
}

void BaseGame::OnDestroy() {
  if (levelBundle) {
    levelBundle->Unload();
    levelBundle.reset();
  }
}

// With abPath "Imagination" and level 7 this is "Assets/ImaginationLevels/Imagination7/".
std::string BaseGame::PackageFolder() const {
  const std::string n = std::to_string(curLevelNum);
  return "Assets/" + abPath + "Levels/" + abPath + n + "/";
}

// Pictures come from the level's bundle when one is loaded, else from the game's own sprites. A
// missing picture is only logged: the null goes back to the caller, and InitGame still creates the
// item.
std::shared_ptr<eng::Sprite> BaseGame::GetSprite(const std::string& name) {
  std::shared_ptr<eng::Sprite> sprite =
      levelBundle ? levelBundle->LoadSprite(PackageFolder() + name + ".png")
                  : LookupSprite("imagination/" + name);
  if (!sprite)
    eng::LogWarning("Imagination level " + std::to_string(curLevelNum) + " has no picture " + name);
  return sprite;
}

void BaseGame::InitGame() {
  // A static switch, so a value left by an earlier level would carry over if it were not set here.
  GameCameraMove::IsMove = true;
  eng::Transform* parent = itemParent ? itemParent.get() : transform();
  for (const GameItemData& data : gameItems) {
    // The tips entry gets no object. It is kept apart so that GetGameItemData can write it back;
    // if there are several, the last one stays.
    if (data.IsTips()) {
      tipsData = data;
      continue;
    }
    eng::GameObject* go = itemTemplate ? itemTemplate.build(parent) : nullptr;
    if (!go) go = eng::GameObject::Create(data.itemName, parent);
    GameItem* made = go->GetComponent<GameItem>();
    if (!made) made = go->AddComponent<GameItem>();
    std::shared_ptr<eng::Sprite> sprite = GetSprite(data.itemName);
    made->InitGameItem(data, sprite, lensMask.get());
    // Targets of all the puzzles go into this one list; CanFind picks out the current ones by
    // AnswerIndex.
    if (data.isTargetItem) curPuzzleTargetItemList.emplace_back(made);
    itemList.emplace_back(made);
    // If two entries share a name, the later one wins in this map, while itemList holds both.
    gameItemsDic[data.itemName] = made;
    if (data.IsBackground() && sprite)
      if (eng::CameraFollower* follower = cameraMoveOut.get()) {
        eng::SpriteRenderer* sr = made->spriteRenderer.get();
        if (sr) follower->SetSceneBounds(sr->bounds());
      }
  }
}

GameItem* BaseGame::Find(const std::string& name) const {
  auto it = gameItemsDic.find(name);
  return it == gameItemsDic.end() ? nullptr : it->second.get();
}

// Names without an item are skipped. A name listed twice is toggled twice and ends as it began.
void BaseGame::ResponseList(const std::vector<std::string>& names) {
  for (const std::string& name : names)
    if (GameItem* other = Find(name))
      other->gameObject()->SetActive(!other->gameObject()->activeSelf());
}

eng::Camera* BaseGame::TapCamera() const {
  if (eng::Camera* c = levelCamera.get()) return c;
  PanelManager* panels = PanelManager::Instance.get();
  eng::Camera* c = panels ? panels->GetCurrentCamera() : nullptr;
  return c ? c : eng::Camera::main();
}

// While a finger is down the mouse is ignored. A cancelled touch counts as Ended, so that a
// release is still seen when the system breaks the gesture off. For the mouse, a phase other than
// Began is read as the button going up.
bool BaseGame::PointerPhase(eng::TouchPhase phase, eng::Vec2* screen) {
  // The first finger (the desktop mouse drives one too); a mouse without touches as a fallback.
  if (eng::Input::touchCount() > 0) {
    const eng::Touch first = eng::Input::GetTouch(0);
    *screen = first.position;
    return first.phase == phase ||
           (phase == eng::TouchPhase::Ended && first.phase == eng::TouchPhase::Canceled);
  }
  *screen = eng::Input::mousePosition();
  return phase == eng::TouchPhase::Began ? eng::Input::GetMouseButtonDown(0)
                                         : eng::Input::GetMouseButtonUp(0);
}

bool BaseGame::TapDown(eng::Vec2* screen) const {
  if (!acceptsTaps || !PointerPhase(eng::TouchPhase::Began, screen)) return false;
  // A press on the head-up display (hint, exit, strip) is not a tap on the picture.
  eng::EventSystem* events = eng::EventSystem::current();
  return !(events && events->IsPointerOverUI(*screen));
}

bool BaseGame::CanFind(const GameItem& candidate) const {
  if (!candidate.IsTargetItem() || candidate.AnswerIndex() != curPuzzle) return false;
  // Compares names, not objects, so a twin of a listed target is accepted too. Once no target of
  // that name is left in the list, the item can no longer be found.
  return std::any_of(
      curPuzzleTargetItemList.begin(), curPuzzleTargetItemList.end(),
      [&](const eng::Ref<GameItem>& t) { return t && t->ItemName() == candidate.ItemName(); });
}

// The three reactions are independent: one tap can toggle other items, move this one and turn it.
void BaseGame::React(GameItem& tapped) {
  if (tapped.IsResponseObj()) ResponseList(tapped.ResponseObjList());
  if (tapped.IsMove()) tapped.MoveTo(tapped.MovePos());
  if (tapped.IsRotate()) tapped.TurnTo(tapped.RotatePos());
}

void BaseGame::CheckClick() {
  eng::Vec2 screen;
  if (!TapDown(&screen)) return;
  eng::Camera* cam = TapCamera();
  if (!cam) return;
  eng::RaycastHit2D hit = eng::Physics2D::GetRayIntersection(cam->ScreenPointToRay(screen),
                                                             eng::Physics2D::kInfinity, tapLayers);
  if (!hit) return;
  eng::GameObject* hitObject = hit.collider->gameObject();
  if (hitObject->CompareTag(GameItem::kTag)) {
    GameItem* tapped = hitObject->GetComponent<GameItem>();
    if (!tapped) return;
    // Must be set before FindTargetItem, which takes no argument and reads the found item from
    // here.
    item = tapped;
    // An item that needs the lens is not found by a direct tap, but it still reacts.
    if (!tapped->NeedMagnigier() && CanFind(*tapped)) FindTargetItem();
    React(*tapped);
    return;
  }
  if (!hitObject->CompareTag(kLensTag)) return;
  // Through the lens: what lies under it at that point, the lens-only targets among them.
  const eng::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  // One tap can find several items. CanFind is asked anew for each, so it sees the list as the
  // previous find left it. Items found this way do not react.
  for (eng::Collider2D* c : eng::Physics2D::OverlapPointAll({world.x, world.y}, tapLayers)) {
    GameItem* under = c->gameObject()->GetComponent<GameItem>();
    if (!under || !under->NeedMagnigier() || !CanFind(*under)) continue;
    item = under;
    FindTargetItem();
  }
}

std::vector<GameItemData> BaseGame::GetGameItemData() const {
  std::vector<GameItemData> out;
  if (!tipsData.itemName.empty() || tipsData.IsTips()) out.push_back(tipsData);
  for (const auto& ref : itemList)
    if (GameItem* it = ref.get()) {
      GameItemData d = it->gameItemData;
      // Only the position is read back from the scene; the other fields stay as the entry gave
      // them.
      d.locPos.Set(it->transform()->localPosition());
      out.push_back(d);
    }
  return out;
}
