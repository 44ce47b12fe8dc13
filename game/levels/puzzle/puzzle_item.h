#pragma once
// One piece of a puzzle picture. A loose piece waits hidden until the supply button hands it
// out, is dragged by the player inside the piece container and snaps into place when dropped
// within kSnapDistance of it; background and shown pieces sit in place from the start. A placed
// piece goes into its background, keeping its place on screen, drawn in the file's order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "engine/ui/pointer_events.h"
#include "game/levels/puzzle/puzzle_item_data.h"

namespace eng {
class Canvas;
class RectTransform;
class UiImage;
}  // namespace eng

// How a piece is drawn: a tint, so a loose piece, a placed piece and a line piece can differ.
struct PieceMaterial {
  eng::Color tint = eng::Color::White();
};

// Where a piece's local position may go so that its rectangle stays inside its container's, in
// the container's own units (any pivot of either, any canvas scale).
struct DragLimits {
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  eng::Vec2 Clamp(eng::Vec2 p) const;
};
DragLimits ComputeDragLimits(const eng::RectTransform& piece, const eng::RectTransform& container);

class PuzzleItem : public eng::Component,
                   public eng::IBeginDragHandler,
                   public eng::IDragHandler,
                   public eng::IEndDragHandler {
 public:
  static constexpr float kSnapDistance = 50;
  static constexpr float kLooseTilt = 30;
  static constexpr float kSnapMoveSeconds = 0.25f;
  static constexpr float kSnapTurnSeconds = 0.25f;
  static constexpr float kHandOutSeconds = 0.5f;
  // How far above the supply button a handed-out piece comes to rest, container units.
  static constexpr float kHandOutRise = 260;

  std::shared_ptr<PuzzleItemData> puzzleItemData;
  std::string itemName;
  eng::Ref<PuzzleItem> pan;
  eng::Vec3 localPosition{};
  bool puzzleSuccess = false;
  PieceMaterial defaultMaterial, puzzleMaterial, lineMaterial;
  // 0..1: how strongly the piece flashes (the landing glow); written into the tint every frame.
  float flashAmount = 0;
  // Set in the template; a piece named "<a>_x_<b>" takes its own name's parts instead, which
  // marks it as a line piece (second part "x"): drawn with lineMaterial and not counted.
  std::vector<std::string> nameArray;
  eng::TweenHandle SuccessSequence;
  eng::Ref<eng::Canvas> canvas;
  eng::Ref<eng::RectTransform> LimitContainer;
  eng::Ref<eng::RectTransform> rt;
  float minX = 0, maxX = 0, minY = 0, maxY = 0;

  void InitData(std::shared_ptr<PuzzleItemData> data);
  // Hands the piece out at `from` (the supply button's world position).
  void Ecptoma(eng::Vec3 from);
  void PuzzleSuccessAnim();
  // On a background: takes in a placed piece.
  void Fill(PuzzleItem* piece);
  // True for a loose piece that counts towards the progress and the stars.
  bool Counted() const;
  bool IsLinePiece() const { return nameArray.size() >= 2 && nameArray[1] == "x"; }
  int orderLayer() const { return puzzleItemData ? puzzleItemData->orderLayer : 0; }
  // The local position a drop is measured from.
  eng::Vec3 CurrentLocal() const;
  void ComputeLimits();

  void OnBeginDrag(eng::PointerEventData& e) override;
  void OnDrag(eng::PointerEventData& e) override;
  void OnEndDrag(eng::PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  bool Draggable() const;
  eng::UiImage* image_ = nullptr;
  PieceMaterial* material_ = &defaultMaterial;
  bool limitsReady_ = false;
};
