/*
 * Takes a bubble from pop-in through its typed line to a timed pop-out, and places it each frame
 * where its target appears on screen. Show and Hide work through callbacks: the first starts the
 * typewriter and schedules Hide, the second switches the object off, so the same bubble can be
 * shown again.
 */
#include "game/guidance/role_dialogue_window.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "game/guidance/typewriter.h"
#include "game/ui/sa_util.h"

void RoleDialogueWindow::Awake() {
  if (!text) text = GetComponentInChildren<eng::Text>();
  if (eng::Text* t = text.get()) {
    typewriter_ = t->gameObject()->GetComponent<Typewriter>();
    if (!typewriter_) typewriter_ = t->gameObject()->AddComponent<Typewriter>();
  }
}

void RoleDialogueWindow::Show(std::string line) {
  gameObject()->SetActive(true);
  // A Hide left pending by an earlier Show would cut the new line short.
  CancelInvoke("Hide");
  eng::Ref<RoleDialogueWindow> self(this);
  SAUtil::WindowScaleShow(transform(), kPopSeconds, [self, line = std::move(line)]() mutable {
    RoleDialogueWindow* me = self.get();
    if (!me) return;
    if (Typewriter* t = me->typewriter_.get()) t->StartEffect(std::move(line));
    // The count starts together with the typing, so a long line spends part of kShownSeconds still
    // being typed.
    me->Invoke("Hide", kShownSeconds, [self] {
      if (RoleDialogueWindow* w = self.get()) w->Hide();
    });
  });
}

void RoleDialogueWindow::Hide() {
  CancelInvoke("Hide");
  eng::Ref<RoleDialogueWindow> self(this);
  SAUtil::HideWindowScale(transform(), kPopSeconds, [self] {
    if (RoleDialogueWindow* me = self.get()) me->gameObject()->SetActive(false);
  });
}

void RoleDialogueWindow::LateUpdate() {
  eng::Transform* followed = target.get();
  auto* rect = dynamic_cast<eng::RectTransform*>(transform());
  if (!followed || !rect) return;
  // The offset is added before the conversion to the parent's space, which keeps it in screen
  // pixels.
  const eng::Vec2 screen =
      eng::RectTransform::WorldToScreenPoint(camera.get(), followed->position()) + offset;
  auto* parent = dynamic_cast<eng::RectTransform*>(rect->parent());
  eng::Vec2 local;
  if (parent &&
      eng::RectTransform::ScreenPointToLocalPointInRectangle(parent, screen, nullptr, &local))
    rect->SetLocalPosition({local.x, local.y, 0});
}
