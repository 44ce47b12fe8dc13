/*
 * Puts a finger, a ring and a tap-catching mask over whatever a guidance step points at.
 * ShowTutorial remembers the target, makes the canvas group visible, picks the ring's picture and
 * starts the tweens; Place converts the target's screen position into the canvas's local space and
 * cuts the mask's hole there. LateUpdate repeats Place while shown_ is set, so the overlay keeps
 * up with a moving target. Close undoes this and runs the caller's completion event last.
 */
#include "game/guidance/tutorial_panel.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"
#include "game/guidance/tutorial_manager.h"
#include "game/guidance/tutorial_mask.h"
#include "game/startup/panel_manager.h"

namespace {

// Where `target` is on the screen, in pixels: a UI element's bounds, or a world object's
// position through the camera that shows it (then of no size).
std::optional<eng::Rect> ScreenRectOf(eng::Transform* target) {
  if (auto* rt = dynamic_cast<eng::RectTransform*>(target)) {
    eng::Canvas* canvas = rt->gameObject()->GetComponentInParent<eng::Canvas>();
    const eng::Camera* camera = canvas && canvas->renderMode() == eng::RenderMode::ScreenSpaceCamera
                                    ? canvas->worldCamera()
                                    : nullptr;
    return rt->ScreenRect(camera);
  }
  PanelManager* panels = PanelManager::Instance.get();
  eng::Camera* camera = panels ? panels->GetCurrentCamera() : nullptr;
  if (!camera) return std::nullopt;
  const eng::Vec3 p = camera->WorldToScreenPoint(target->position());
  // Without a size of its own, the target gets a hole as large as the ring in Place.
  return eng::Rect{p.x, p.y, 0, 0};
}

std::shared_ptr<eng::Sprite> OwnPicture(eng::Transform* target) {
  if (auto* image = target->gameObject()->GetComponent<eng::UiImage>()) return image->sprite();
  if (auto* r = target->gameObject()->GetComponent<eng::SpriteRenderer>()) return r->sprite();
  return nullptr;
}

}  // namespace

void TutorialPanel::Awake() {
  BasePanel::Awake();
  if (!canvasTran) canvasTran = dynamic_cast<eng::RectTransform*>(transform());
  if (eng::Button* skip = skipButton.get())
    skip->onClick.Add(this, [] {
      if (TutorialManager* tutorial = TutorialManager::Instance.get())
        tutorial->SkipCurrentTutorial();
    });
}

// May be called again while shown: shown_ keeps the open-panel count at one, and the tweens are
// killed and restarted.
void TutorialPanel::ShowTutorial(eng::Transform* target, bool self) {
  if (!target) return;
  target_ = target;
  if (eng::CanvasGroup* group = canvasGroup.get()) {
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
  }
  if (!shown_) {
    shown_ = true;
    if (PanelManager* panels = PanelManager::Instance.get()) panels->ChangeOpenPanel(1);
  }
  if (eng::RectTransform* ring = aperture.get())
    if (auto* image = ring->gameObject()->GetComponent<eng::UiImage>()) {
      // Set before Place runs, because SetNativeSize changes the ring size that Place uses for the
      // hole. A target without a picture of its own gets the default sprite.
      std::shared_ptr<eng::Sprite> own = self ? OwnPicture(target) : nullptr;
      image->SetSprite(own ? own : sprite);
      image->SetNativeSize();
    }
  if (eng::GameObject* skip = skipButton ? skipButton->gameObject() : nullptr) {
    TutorialManager* tutorial = TutorialManager::Instance.get();
    skip->SetActive(tutorial && tutorial->CanSkip());
  }
  Place();
  if (eng::RectTransform* f = finger.get()) {
    eng::Tweens::Kill(f);
    // The scale is reset because a killed pulse may leave the finger anywhere between 1 and 0.8.
    f->SetLocalScale({1, 1, 1});
    eng::Tweens::Scale(f, kPulseScale, kPulseSeconds).SetLoops(-1, eng::LoopType::Yoyo);
  }
  if (eng::RectTransform* ring = aperture.get()) {
    eng::Tweens::Kill(ring);
    ring->SetLocalScale({kRingStartScale, kRingStartScale, 1});
    eng::Tweens::Scale(ring, 1, kRingSeconds);
  }
}

void TutorialPanel::Place() {
  eng::Transform* target = target_.get();
  eng::RectTransform* root = canvasTran.get();
  if (!target || !root) return;
  std::optional<eng::Rect> screen = ScreenRectOf(target);
  eng::Vec2 local;
  if (!screen || !eng::RectTransform::ScreenPointToLocalPointInRectangle(root, screen->center(),
                                                                         nullptr, &local))
    return;
  if (eng::RectTransform* f = finger.get()) f->SetLocalPosition({local.x, local.y, 0});
  eng::Vec2 hole{0, 0};
  if (eng::RectTransform* ring = aperture.get()) {
    ring->SetLocalPosition({local.x, local.y, 0});
    hole = ring->size();
  }
  if (TutorialMask* m = mask.get()) {
    eng::Canvas* canvas = root->gameObject()->GetComponentInParent<eng::Canvas>();
    // Screen pixels become canvas units, and each side of the hole takes the larger of ring and
    // target. With a 100 by 100 ring, a 300 by 90 pixel target and a scale of 2, the target is 150
    // by 45 and the hole 150 by 100, centred on the target.
    const float k = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
    hole.x = std::max(hole.x, screen->width / k);
    hole.y = std::max(hole.y, screen->height / k);
    m->SetHole({local.x - hole.x / 2, local.y - hole.y / 2, hole.x, hole.y});
  }
}

void TutorialPanel::LateUpdate() {
  if (shown_) Place();
}

// Current only after Place has run; ExecuteCurrentTutorial reads it right after ShowTutorial.
float TutorialPanel::GetPosY() const {
  const eng::RectTransform* f = finger.get();
  return f ? f->position().y : 0;
}

void TutorialPanel::Close(CompleteEvent completeEvent) {
  target_ = {};
  if (eng::CanvasGroup* group = canvasGroup.get()) {
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
  }
  if (eng::RectTransform* f = finger.get()) eng::Tweens::Kill(f);
  if (eng::RectTransform* ring = aperture.get()) eng::Tweens::Kill(ring);
  // An empty hole catches every tap, so it is the canvas group switched off above that lets taps
  // through again.
  if (TutorialMask* m = mask.get()) m->SetHole({});
  // Counted out only when it was counted in: features may complete a step that never showed.
  if (shown_) {
    // Cleared before the count drops, so a ShowTutorial call made in response counts itself in
    // again.
    shown_ = false;
    if (PanelManager* panels = PanelManager::Instance.get()) panels->ChangeOpenPanel(-1);
  }
  if (completeEvent) completeEvent();
}
