/*
 * Takes a puzzle piece from its layout data to its final place in the picture. InitData puts fixed
 * pieces in place and hides loose ones; Ecptoma shows a loose piece and flies it to a resting
 * point, and the drag handlers then move it within the limits from ComputeLimits. A drop close
 * enough to localPosition runs PuzzleSuccessAnim, whose tween ends in the background's Fill. The
 * puzzleSuccess flag ties these steps together: once it is set, the piece can no longer be
 * dragged.
 */
#include "game/levels/puzzle/puzzle_item.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/levels/find/find_links.h"
#include "game/levels/puzzle/game_puzzel_controller.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/levels/puzzle/puzzle_save_data.h"

namespace {

// Cuts at each underscore and keeps empty parts: "a_x_b" gives "a", "x", "b", and "_bg" gives ""
// and "bg". A name without an underscore comes back whole, so there is always at least one part.
std::vector<std::string> SplitName(const std::string& name) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t at; (at = name.find('_', start)) != std::string::npos; start = at + 1)
    parts.push_back(name.substr(start, at - start));
  parts.push_back(name.substr(start));
  return parts;
}

}  // namespace

eng::Vec2 DragLimits::Clamp(eng::Vec2 p) const {
  // A piece larger than its container has no room: it stays centred on the room there is.
  auto clamp = [](float v, float lo, float hi) {
    // std::clamp requires lo <= hi, hence the separate case: with lo 30 and hi -30 the result is 0
    // whatever v is.
    return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2;
  };
  return {clamp(p.x, minX, maxX), clamp(p.y, minY, maxY)};
}

DragLimits ComputeDragLimits(const eng::RectTransform& piece, const eng::RectTransform& container) {
  // Both rectangles in local units: the container's relative to its pivot (the origin of its
  // children's local positions), the piece's relative to its own pivot.
  const eng::Rect room = container.rect();
  const eng::Rect self = piece.rect();
  // With a container from -300 to 300 and a piece from -50 to 50 around its pivot, x may run from
  // -250 to 250.
  return {room.xMin() - self.xMin(), room.xMax() - self.xMax(), room.yMin() - self.yMin(),
          room.yMax() - self.yMax()};
}

void PuzzleItem::Awake() {
  rt = eng::RectOf(this);
  image_ = GetComponent<eng::UiImage>();
}

void PuzzleItem::OnEnable() {
  // Before InitData there is no data to work with, and a placed piece is not dragged, so neither
  // needs limits.
  if (!limitsReady_ && puzzleItemData && !puzzleSuccess) ComputeLimits();
}

void PuzzleItem::Update() {
  if (!image_) return;
  const eng::Color flash{1.0f, 0.95f, 0.6f, 1.0f};
  const float t = std::clamp(flashAmount, 0.0f, 1.0f);
  // Mixed afresh from the material's tint every frame, so a switch of material_ shows by itself
  // and the flash never accumulates. At flashAmount 0.5 a base blue of 1.0 becomes 0.8; alpha
  // stays the base's.
  const eng::Color base = material_->tint;
  image_->SetColor({base.r + (flash.r - base.r) * t, base.g + (flash.g - base.g) * t,
                    base.b + (flash.b - base.b) * t, base.a});
}

void PuzzleItem::ComputeLimits() {
  if (!canvas)
    if (eng::GameObject* ui = eng::GameObject::Find("PuzzleUI"))
      canvas = ui->GetComponent<eng::Canvas>();
  if (!LimitContainer && transform()->parent()) LimitContainer = eng::AsRect(transform()->parent());
  if (!rt) rt = eng::RectOf(this);
  // limitsReady_ stays false here, so a later OnEnable or Ecptoma tries again; until then the
  // limits keep their old values.
  if (!rt || !LimitContainer) return;
  DragLimits limits = ComputeDragLimits(*rt, *LimitContainer);
  minX = limits.minX, maxX = limits.maxX, minY = limits.minY, maxY = limits.maxY;
  limitsReady_ = true;
}

// The data must not be null, and pan has to be set beforehand for a shown piece to go into its
// background.
void PuzzleItem::InitData(std::shared_ptr<PuzzleItemData> data) {
  puzzleItemData = std::move(data);
  itemName = puzzleItemData->Name;
  std::vector<std::string> parts = SplitName(itemName);
  if (parts.size() >= 2 && parts[1] == "x") nameArray = parts;
  if (LoadPuzzleLevelData* loader = LoadPuzzleLevelData::instance.get())
    if (image_) {
      if (auto sprite = loader->GetSprite(itemName)) {
        image_->SetSprite(std::move(sprite));
        image_->SetNativeSize();
      }
    }
  // Kept for loose pieces too: it is the target that OnEndDrag measures against and
  // PuzzleSuccessAnim moves to.
  localPosition = {puzzleItemData->pos_x, puzzleItemData->pos_y, 0};
  if (puzzleItemData->IsLoose()) {
    gameObject()->SetActive(false);
    material_ = IsLinePiece() ? &lineMaterial : &defaultMaterial;
    // The tilt stays on while the piece is dragged; PuzzleSuccessAnim turns it back to 0.
    transform()->SetLocalRotation(kLooseTilt);
    return;
  }
  transform()->SetLocalPosition(localPosition);
  material_ = &puzzleMaterial;
  if (image_) image_->SetRaycastTarget(false);
  if (puzzleItemData->IsShown())
    if (PuzzleItem* background = pan.get()) background->Fill(this);
  // Backgrounds and shown pieces count as placed from the start, without the saving, sound and
  // progress check of a real success.
  puzzleSuccess = true;
}

void PuzzleItem::Ecptoma(eng::Vec3 from) {
  gameObject()->SetActive(true);
  transform()->SetAsLastSibling();
  if (!limitsReady_) ComputeLimits();
  // The start is a world position, while the flight and the limits use local units; setting it
  // first lets the local position be read back below.
  transform()->SetPosition(from);
  transform()->SetLocalScale({0.4f, 0.4f, 1});
  // Out of the supply button and up into the picture, where it can be taken at once.
  eng::Vec3 local = transform()->localPosition();
  // From a local y of -400 the piece would rest at -140; the clamp keeps that point inside the
  // container.
  eng::Vec2 rest = DragLimits{minX, maxX, minY, maxY}.Clamp({local.x, local.y + kHandOutRise});
  eng::Tweens::LocalMove(transform(), {rest.x, rest.y, 0}, kHandOutSeconds)
      .SetEase(eng::Ease::OutBack);
  eng::Tweens::Scale(transform(), {1, 1, 1}, kHandOutSeconds).SetEase(eng::Ease::OutBack);
}

bool PuzzleItem::Draggable() const {
  if (puzzleSuccess) return false;
  GamePuzzelController* controller = GamePuzzelController::Instance.get();
  // Without a controller there is no level end to respect, so an unplaced piece stays draggable.
  return !controller || !controller->LevelOver();
}

void PuzzleItem::OnBeginDrag(eng::PointerEventData&) {
  eng::LogInfo("开始拖拽");
  if (!Draggable()) return;
  // The hand-out flight ends where the finger takes the piece.
  eng::Tweens::Kill(transform());
  // Computed anew at each drag start, whatever limitsReady_ says, so a container resized since the
  // last drag is taken into account.
  ComputeLimits();
}

void PuzzleItem::OnDrag(eng::PointerEventData& e) {
  if (!Draggable() || !rt) return;
  eng::LogInfo("拖拽");
  // The finger's movement in the container's own units: the canvas scale and any scaling of
  // the picture frame in between (the frame shrinks on narrow screens) both count.
  float scale = canvas ? canvas->scaleFactor() : 1.0f;
  // The parent's world scale replaces the canvas factor instead of multiplying it. At a scale of
  // 0.5, a finger movement of 10 becomes 20 local units, so the piece keeps up with the finger.
  if (eng::Transform* parent = transform()->parent()) scale = parent->lossyScale().x;
  eng::Vec2 anchored = rt->anchoredPosition() + e.delta / (scale > 0 ? scale : 1.0f);
  rt->SetAnchoredPosition(anchored);
  // The movement is added to the anchored position, but the limits hold for the local position, so
  // that is read back and clamped.
  eng::Vec3 local = transform()->localPosition();
  eng::Vec2 clamped = DragLimits{minX, maxX, minY, maxY}.Clamp({local.x, local.y});
  transform()->SetLocalPosition({clamped.x, clamped.y, local.z});
  char line[96];
  std::snprintf(line, sizeof line, "<color=#0000FF>(%.1f, %.1f)</color>",
                static_cast<double>(clamped.x), static_cast<double>(clamped.y));
  eng::LogInfo(line);
}

eng::Vec3 PuzzleItem::CurrentLocal() const {
  return transform()->localPosition();
}

void PuzzleItem::OnEndDrag(eng::PointerEventData&) {
  if (!Draggable()) return;
  const eng::Vec3 at = CurrentLocal();
  const float dx = at.x - localPosition.x, dy = at.y - localPosition.y, dz = at.z - localPosition.z;
  // The limit itself still snaps: an offset of 30 by 40 is exactly 50 away and counts as a hit.
  if (std::sqrt(dx * dx + dy * dy + dz * dz) <= kSnapDistance) PuzzleSuccessAnim();
}

void PuzzleItem::PuzzleSuccessAnim() {
  if (puzzleSuccess) {
    eng::LogError("current puzzle has setted Success !");
    return;
  }
  // Set before anything else runs, so Draggable refuses the piece during the animation and a
  // second call stops at the check above.
  puzzleSuccess = true;
  GamePuzzelController* controller = GamePuzzelController::Instance.get();
  if (controller) controller->UpdataUsePropTips();
  LoadPuzzleLevelData* loader = LoadPuzzleLevelData::instance.get();
  // Saved before the animation starts, so the record does not depend on the tween reaching its
  // end.
  PuzzleSaveData::SaveSuccessPuzzleData(loader ? loader->currentLevel : 0, itemName);
  find_links::PlaySoundEffect(SoundEffect::FindOrPuzzleSuccess);
  if (image_) image_->SetRaycastTarget(false);
  // A hand-out flight still running would pull against the move to the final place.
  eng::Tweens::Kill(transform());
  SuccessSequence = eng::Tweens::Sequence();
  SuccessSequence.Append(eng::Tweens::LocalMove(transform(), localPosition, kSnapMoveSeconds))
      .Append(eng::Tweens::LocalRotate(transform(), 0, kSnapTurnSeconds))
      .OnComplete(eng::WeakBind(this, [](PuzzleItem& self) {
        // Joins the background only after the move: localPosition is in the container's units and
        // would mean another spot under a different parent.
        if (PuzzleItem* background = self.pan.get()) background->Fill(&self);
      }));
  material_ = &puzzleMaterial;
  // The landing glow fades as the piece settles.
  flashAmount = 1;
  eng::Tweens::Float(1, 0, kSnapMoveSeconds + kSnapTurnSeconds,
                     eng::WeakBind(this, [](PuzzleItem& self, float v) { self.flashAmount = v; }));
  // Runs right away, not after the animation; the flag and the save above are already done by
  // then.
  if (controller) controller->JudgeGameProgressOrLevel();
}

void PuzzleItem::Fill(PuzzleItem* piece) {
  if (!piece) return;
  // Into the background without a jump: the piece keeps where it is on screen.
  piece->transform()->SetParent(transform(), true);
  // With the piece last, the indexes of the other children are settled, and moving it to index i
  // puts it directly before child i.
  piece->transform()->SetAsLastSibling();
  const int count = transform()->childCount();
  for (int i = 0; i < count; ++i) {
    eng::Transform* child = transform()->GetChild(i);
    if (child == piece->transform()) continue;
    auto* other = child->gameObject()->GetComponent<PuzzleItem>();
    // Keeps the children in rising orderLayer: among 95 and 98, a piece with 97 goes to index 1,
    // before 98. Children that are not pieces are passed over, and if none is higher the piece
    // stays last.
    if (other && other->orderLayer() > piece->orderLayer()) {
      piece->transform()->SetSiblingIndex(i);
      break;
    }
  }
}

bool PuzzleItem::Counted() const {
  // A piece whose nameArray has fewer than two parts is not counted either.
  return puzzleItemData && puzzleItemData->IsLoose() && nameArray.size() >= 2 &&
         nameArray[1] != "x";
}
