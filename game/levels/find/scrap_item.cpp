/*
 * Takes a level piece from set-up to its landing in the target strip, along with the pulsing
 * highlight around it. InitData loads the picture, sizes the highlight and binds the tap;
 * OnClickEvent then sorts blocked, wrong, repeated and right taps. A right tap runs FindSelfAnim,
 * a chain of callbacks through BaseStaticAnim and TopUIController that ends with the cell shown as
 * found.
 */
#include "game/levels/find/scrap_item.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "game/levels/find/find_links.h"
#include "game/levels/find/game_view_controller.h"
#include "game/levels/find/load_level_data.h"
#include "game/levels/find/top_scrap_item.h"
#include "game/levels/find/top_ui_controller.h"
#include "game/ui/base_static_anim.h"

// ---- ScrapHighlight ----

void ScrapHighlight::Play() {
  gameObject()->SetActive(true);
  // A repeated call has to end the running loop first, or two tweens would drive the same scale.
  // The reset to 1 undoes whatever size the old loop stopped at.
  pulse_.Kill();
  transform()->SetLocalScale({1, 1, 1});
  pulse_ = eng::Tweens::Scale(transform(), 1.25f, 0.5f)
               .SetEase(eng::Ease::InOutSine)
               .SetLoops(-1, eng::LoopType::Yoyo);
}

bool ScrapHighlight::playing() const {
  return gameObject()->activeInHierarchy() && pulse_.IsActive();
}

void ScrapHighlight::OnDisable() {
  // The pulse loops without end, so switching the object off, as a right tap does, has to stop it.
  pulse_.Kill();
}

// ---- ScrapItem ----

eng::Button* ScrapItem::button() const {
  return scrapImage ? scrapImage->GetComponent<eng::Button>() : nullptr;
}

eng::UiImage* ScrapItem::image() const {
  return scrapImage ? scrapImage->GetComponent<eng::UiImage>() : nullptr;
}

void ScrapItem::InitData(std::shared_ptr<LevelItemData> item) {
  levelItem = std::move(item);
  scrapName = levelItem ? levelItem->Name : std::string();
  if (eng::Button* b = button()) {
    b->onClick.Add(this, eng::WeakBind(this, &ScrapItem::OnClickEvent));
  }
  std::shared_ptr<eng::Sprite> sprite;
  if (auto* loader = LoadLevelData::instance.get())
    sprite = loader->LoadPiecePicture(scrapName);
  else
    eng::LogError("load bundle error !!! is shouldn't happened!!");
  if (eng::UiImage* img = image()) {
    img->SetSprite(sprite);
    if (sprite) img->SetNativeSize();
    // A piece without its picture keeps its place and size but shows nothing.
    else
      img->SetAlpha(0);
  }
  // Comes after SetNativeSize so that the ring fits the loaded picture: 200 by 120 gives a square
  // of 200 * 1.5 = 300.
  if (tipsAnimation && scrapImage) {
    eng::Vec2 size = scrapImage->size();
    float side = std::max(size.x, size.y) * 1.5f;
    if (auto* ring = eng::RectOf(tipsAnimation.get())) ring->SetSizeDelta({side, side});
  }
  if (levelItem) transform()->SetLocalPosition({levelItem->pos_x, levelItem->pos_y, 0});
}

void ScrapItem::OnClickEvent() {
  GameViewController* view = GameViewController::Instance.get();
  // A release that ends a pinch is not a tap.
  if (!view || view->IsClick || view->TapBlockedByPinch()) return;
  // Tested before `isCompleted`, which is not set for the backdrop: each tap on it that gets this
  // far counts as wrong.
  if (isBackdrop()) {
    view->LevelClickCoupleback(false);
    find_links::PlaySoundEffect(SoundEffect::FindFailed);
    return;
  }
  if (isCompleted) return;
  if (auto* top = TopUIController::instance.get()) top->UpdataUsePropTips();
  if (tipsAnimation) tipsAnimation->gameObject()->SetActive(false);
  FindSelfAnim();
  view->LevelClickCoupleback(true);
  find_links::PlaySoundEffect(SoundEffect::FindOrPuzzleSuccess);
  isCompleted = true;
}

void ScrapItem::FindSelfAnim() {
  TopUIController* top = TopUIController::instance.get();
  eng::RectTransform* picture = scrapImage.get();
  if (!top || !picture) return;
  // The found picture leaves the level picture, so panning and zooming no longer move it.
  if (auto* station = top->transferStation.get()) picture->SetParent(station, true);
  // A picture in flight is not a tap target; it would only shadow what lies below it.
  if (eng::UiImage* img = image()) img->SetRaycastTarget(false);
  TopScrapItem* cell = top->GetSomeObj(scrapName);
  if (!cell) return;
  // Set at the tap, while the cell changes its look only when `land` calls FindComplete.
  cell->Unlock = true;

  // The callbacks run later, when any of these objects may be gone, so they hold Refs and test
  // them again instead of keeping raw pointers.
  eng::Ref<TopUIController> topRef(top);
  eng::Ref<TopScrapItem> cellRef(cell);
  eng::Ref<eng::RectTransform> pictureRef(picture);
  std::string name = scrapName;
  auto land = [topRef, cellRef, pictureRef] {
    if (auto* t = topRef.get()) t->OpenGameimage();
    if (auto* p = pictureRef.get()) p->gameObject()->SetActive(false);
    // The null picture and empty name make the cell keep the ones it already shows.
    if (auto* c = cellRef.get()) c->FindComplete(nullptr, "");
    if (auto* t = topRef.get()) t->SuccessFindOne();
  };
  auto fly = [cellRef, pictureRef, land] {
    eng::RectTransform* p = pictureRef.get();
    TopScrapItem* c = cellRef.get();
    if (!p || !c || !c->itemImage) return;
    // Read when the flight starts and not at the tap, because ChangeListViewIndex comes in between
    // and the cell may have moved.
    eng::Vec3 target = c->itemImage->transform()->position();
    eng::Tweens::Move(p, target, 0.75f).OnComplete(land);
  };
  // The found item pops out (twice its size and back), then flies to its cell.
  BaseStaticAnim::LookingThings(picture, [topRef, name, fly] {
    if (auto* t = topRef.get()) t->ChangeListViewIndex(name, fly);
  });
}

void ScrapItem::ShowTips() {
  if (tipsAnimation) tipsAnimation->Play();
}

void ScrapItem::OnDestroy() {
  if (eng::Button* b = button()) b->onClick.Clear();
}
