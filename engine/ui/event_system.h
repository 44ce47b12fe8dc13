#pragma once
// Turns touches (and the hovering mouse) into pointer events on UI and world objects. Each frame,
// after input and before updates, it ray casts every active pointer through every enabled ray
// caster, picks the top-most hit and sends:
//   press → IPointerDownHandler (the nearest handler up from the hit; if none, the nearest click
//           handler takes the press), IInitializePotentialDragHandler on the drag handler;
//   move beyond the drag threshold → IBeginDragHandler, then IDragHandler each moving frame; the
//           press then no longer counts as a click, and the pressed object gets its release;
//   release → IPointerUpHandler; IPointerClickHandler when released over the object that took the
//           press and no drag happened; IDropHandler and IEndDragHandler after a drag;
//   wheel → IScrollHandler under the mouse; enter/exit as the pointer crosses objects.
#include <map>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class EventSystem : public System {
 public:
  EventSystem();
  ~EventSystem() override;
  static EventSystem* current();

  // Movement before a press becomes a drag: pixels at the reference density (96 dpi), scaled by
  // the screen's density.
  float pixelDragThreshold = 10;
  float dragThresholdPixels() const;
  // While false no pointer events are sent (input keeps flowing).
  bool enabled = true;

  void RegisterRaycaster(Raycaster* r);
  void UnregisterRaycaster(Raycaster* r);
  const std::vector<Raycaster*>& raycasters() const { return raycasters_; }
  // Every hit under the point, top-most first. Layout is as of this frame's start (the event
  // system refreshes it before sending events) or the caller's UiSystem::Refresh.
  void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results);

  // Whether the pointer's last ray cast hit anything (-1: the mouse; else a finger id).
  bool IsPointerOverGameObject(int pointerId = -1) const;
  // Whether a UI graphic (not a world object) lies under the screen point now.
  bool IsPointerOverUI(Vec2 screenPoint);
  const PointerEventData* GetPointerData(int pointerId) const;

  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go);

  void OnEarlyUpdate() override;
  void OnShutdown() override;

  // ---- sending events ----
  template <class H>
  static std::vector<H*> HandlersOn(GameObject* go) {
    std::vector<H*> out;
    if (!go || go->destroyQueued() || !go->activeInHierarchy()) return out;
    for (auto& c : go->components())
      if (c->isActiveAndEnabled())
        if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
  }
  template <class H, class Fn>
  static bool Execute(GameObject* go, Fn&& fn) {
    auto hs = HandlersOn<H>(go);
    for (H* h : hs) fn(*h);
    return !hs.empty();
  }
  // The nearest object from `go` up its parents that handles H.
  template <class H>
  static GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
      if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
    return nullptr;
  }
  template <class H, class Fn>
  static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
    GameObject* h = GetEventHandler<H>(go);
    if (h) Execute<H>(h, fn);
    return h;
  }

 private:
  PointerEventData& Pointer(int id);
  void ProcessTouch(const struct Touch& t);
  void ProcessPress(PointerEventData& e);
  void ProcessRelease(PointerEventData& e);
  void ProcessDrag(PointerEventData& e);
  void ProcessMouseHover();
  void EnterExit(PointerEventData& e, GameObject* newEnter);
  RaycastResult FirstHit(Vec2 screenPoint);

  std::vector<Raycaster*> raycasters_;
  std::map<int, PointerEventData> pointers_;
  std::vector<RaycastResult> scratch_;
  Ref<GameObject> selected_;
};

}  // namespace eng
