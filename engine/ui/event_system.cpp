/*
 * Each frame refreshes layout, notifies the selected object, takes every touch through ray cast,
 * enter and exit, press, release or drag, and then handles mouse hover and wheel. One
 * PointerEventData per pointer id carries state between frames: finger ids for touches, -1 for the
 * mouse. A press fills in the pressed and drag targets, which the drag and release steps consume
 * and clear. Ray casters register themselves when enabled, and RaycastAll merges their hits into
 * one order whose first entry receives the events.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/input/input.h"
#include "engine/render/camera_view.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/ui_system.h"

namespace eng {

// ---- ray caster registration and ordering ----

void Raycaster::OnEnable() {
  if (EventSystem* es = EventSystem::current()) es->RegisterRaycaster(this);
}
void Raycaster::OnDisable() {
  if (EventSystem* es = EventSystem::current()) es->UnregisterRaycaster(this);
}

// Returns true when a lies in front of b. Hits from different casters compare camera depth first,
// if both have distinct cameras, then the two module priorities. Ties, and hits of the same
// caster, fall through to sorting layer, sorting order, depth and finally the smaller distance.
bool RaycastBefore(const RaycastResult& a, const RaycastResult& b) {
  if (a.module != b.module) {
    Camera* ca = a.module ? a.module->eventCamera() : nullptr;
    Camera* cb = b.module ? b.module->eventCamera() : nullptr;
    if (ca && cb && ca != cb) {
      float da = CameraDepth(ca), db = CameraDepth(cb);
      if (da != db) return da > db;
    }
    int pa = a.module ? a.module->sortOrderPriority() : INT_MIN;
    int pb = b.module ? b.module->sortOrderPriority() : INT_MIN;
    if (pa != pb) return pa > pb;
    pa = a.module ? a.module->renderOrderPriority() : INT_MIN;
    pb = b.module ? b.module->renderOrderPriority() : INT_MIN;
    if (pa != pb) return pa > pb;
  }
  if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
  if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
  if (a.depth != b.depth) return a.depth > b.depth;
  if (a.distance != b.distance) return a.distance < b.distance;
  // The index restarts at 0 for each caster, so two casters can still tie here; the stable sort
  // then keeps them in registration order.
  return a.index < b.index;
}

// ---- the system ----

EventSystem::EventSystem() = default;
EventSystem::~EventSystem() = default;

EventSystem* EventSystem::current() {
  App* app = App::Current();
  return app ? app->GetSystem<EventSystem>() : nullptr;
}

float EventSystem::dragThresholdPixels() const {
  // Dense screens raise the threshold but sparse ones do not lower it: a base of 10 gives 20 at
  // 192 dpi and stays 10 at 72 dpi.
  return pixelDragThreshold * std::max(1.0f, Screen::dpi() / Screen::kReferenceDpi);
}

void EventSystem::RegisterRaycaster(Raycaster* r) {
  if (std::find(raycasters_.begin(), raycasters_.end(), r) == raycasters_.end())
    raycasters_.push_back(r);
}
void EventSystem::UnregisterRaycaster(Raycaster* r) {
  std::erase(raycasters_, r);
}

void EventSystem::RaycastAll(Vec2 p, std::vector<RaycastResult>& results) {
  results.clear();
  auto casters = raycasters_;  // a caster may switch others off while casting
  for (Raycaster* r : casters) {
    if (!r->isActiveAndEnabled()) continue;
    size_t from = results.size();
    r->Raycast(p, results);
    // Stamps only the hits this caster just appended. The index preserves the caster's own order
    // as the last tie-break in RaycastBefore.
    for (size_t i = from; i < results.size(); ++i) {
      results[i].module = r;
      results[i].index = static_cast<int>(i - from);
      results[i].screenPosition = p;
    }
  }
  std::stable_sort(results.begin(), results.end(), RaycastBefore);
}

RaycastResult EventSystem::FirstHit(Vec2 p) {
  // The scratch list is shared with IsPointerOverUI and overwritten by each cast, so the hit is
  // returned by value.
  RaycastAll(p, scratch_);
  return scratch_.empty() ? RaycastResult{} : scratch_.front();
}

// Answers from the stored result without casting again; a pointer with no entry, such as a lifted
// finger, counts as over nothing.
bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() && pointerId == -1) {
    // The mouse is pressing: it drives finger 0.
    it = pointers_.find(0);
  }
  return it != pointers_.end() && it->second.pointerCurrentRaycast.gameObject != nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 p) {
  RaycastAll(p, scratch_);
  return std::any_of(scratch_.begin(), scratch_.end(), [](const RaycastResult& r) {
    return dynamic_cast<GraphicRaycaster*>(r.module) != nullptr;
  });
}

const PointerEventData* EventSystem::GetPointerData(int id) const {
  auto it = pointers_.find(id);
  return it == pointers_.end() ? nullptr : &it->second;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
  if (selected_.get() == go) return;
  GameObject* old = selected_.get();
  // Stored before the callbacks run, so a handler that asks for the selection already sees the new
  // object.
  selected_ = Ref<GameObject>(go);
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
  if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
}

PointerEventData& EventSystem::Pointer(int id) {
  // Map nodes stay put when other ids are added, so callers can hold the returned reference while
  // they handle one pointer.
  auto [it, fresh] = pointers_.try_emplace(id);
  if (fresh) it->second.pointerId = id;
  return it->second;
}

void EventSystem::OnEarlyUpdate() {
  // Skips the whole step, including the layout refresh and the update of the selected object.
  if (!enabled) return;
  // Layout once, so every ray cast of this frame sees the same rectangles.
  if (UiSystem* ui = UiSystem::Find()) ui->Refresh();
  if (GameObject* sel = selected_.get())
    Execute<IUpdateSelectedHandler>(sel, [](IUpdateSelectedHandler& h) { h.OnUpdateSelected(); });
  std::vector<Touch> touches = Input::touches();
  for (const Touch& t : touches) ProcessTouch(t);
  // Forget fingers that lifted.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    // Negative ids are not fingers, so the mouse entry survives. Ended touches can go now because
    // ProcessTouch has already sent their release events.
    bool live = it->first < 0 || std::any_of(touches.begin(), touches.end(), [&](const Touch& t) {
                  return t.fingerId == it->first && t.phase != TouchPhase::Ended &&
                         t.phase != TouchPhase::Canceled;
                });
    it = live ? std::next(it) : pointers_.erase(it);
  }
  ProcessMouseHover();
}

void EventSystem::ProcessTouch(const Touch& t) {
  PointerEventData& e = Pointer(t.fingerId);
  bool pressed = t.phase == TouchPhase::Began;
  bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  e.position = t.position;
  e.delta = pressed ? Vec2{} : t.deltaPosition;
  e.button = PointerButton::Left;
  e.pointerCurrentRaycast = FirstHit(t.position);
  if (pressed) {
    // Enter goes out before the press, so a widget learns that the pointer is over it before it
    // receives the down event.
    EnterExit(e, e.pointerCurrentRaycast.gameObject);
    ProcessPress(e);
  }
  if (released) {
    ProcessRelease(e);
    // A lifted finger is over nothing, so every object still entered gets its exit, after the up
    // and click events.
    EnterExit(e, nullptr);
    return;
  }
  if (!pressed) EnterExit(e, e.pointerCurrentRaycast.gameObject);
  ProcessDrag(e);
}

void EventSystem::ProcessPress(PointerEventData& e) {
  GameObject* hit = e.pointerCurrentRaycast.gameObject;
  e.eligibleForClick = true;
  e.delta = {};
  e.dragging = false;
  e.useDragThreshold = true;
  e.used = false;
  e.pressPosition = e.position;
  e.pointerPressRaycast = e.pointerCurrentRaycast;

  GameObject* selectable = GetEventHandler<ISelectHandler>(hit);
  // Pressing where no ancestor handles selection passes null here and so clears the current
  // selection.
  if (selectable != selected_.get()) SetSelectedGameObject(selectable);

  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
      hit, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  if (!pressed) pressed = GetEventHandler<IPointerClickHandler>(hit);

  float now = App::Current() ? static_cast<float>(App::Current()->time().unscaledTime) : 0;
  if (pressed && pressed == e.pointerPress.get() && now - e.clickTime < 0.3f)
    ++e.clickCount;
  else
    e.clickCount = 1;
  e.clickTime = now;

  e.pointerPress = Ref<GameObject>(pressed);
  e.rawPointerPress = Ref<GameObject>(hit);
  // Looked up from the hit separately from the pressed object, so a button inside a scroll view
  // can take the press while the view takes the drag.
  e.pointerDrag = Ref<GameObject>(GetEventHandler<IDragHandler>(hit));
  // Runs after useDragThreshold was set to true above, so a handler that clears it makes the first
  // movement start the drag.
  if (GameObject* d = e.pointerDrag.get())
    Execute<IInitializePotentialDragHandler>(
        d, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(e); });
}

void EventSystem::ProcessRelease(PointerEventData& e) {
  GameObject* hit = e.pointerCurrentRaycast.gameObject;
  // Empty when a drag on another object already took the press away in ProcessDrag; the up event
  // is then not sent twice.
  if (GameObject* p = e.pointerPress.get()) {
    Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    // The click handler is searched again under the release point, so pressing a button, sliding
    // off it and lifting elsewhere gives no click.
    GameObject* clickUnder = GetEventHandler<IPointerClickHandler>(hit);
    if (clickUnder == p && e.eligibleForClick)
      Execute<IPointerClickHandler>(p, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  }
  if (e.pointerDrag && e.dragging)
    ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(e); });
  e.eligibleForClick = false;
  e.pointerPress.Reset();
  e.rawPointerPress.Reset();
  // The press fields are already cleared, but the drag target and flag stay set until this handler
  // has run, so it still sees the drag in progress.
  if (GameObject* d = e.pointerDrag.get(); d && e.dragging)
    Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  e.dragging = false;
  e.pointerDrag.Reset();
}

void EventSystem::ProcessDrag(PointerEventData& e) {
  // A pointer that rests sends no drag events, even in the middle of a drag.
  if (!e.IsPointerMoving()) return;
  float threshold = dragThresholdPixels();
  // Compares squared lengths to avoid a square root: with a threshold of 10, a move of (6, 8)
  // gives 36 + 64 = 100 and counts as beyond.
  bool beyond =
      !e.useDragThreshold || (e.position - e.pressPosition).SqrLength() >= threshold * threshold;
  if (!e.dragging && beyond && e.pointerPress && !e.pointerDrag) {
    // A press that turns into a drag is no longer a tap, even with nothing to drag.
    e.eligibleForClick = false;
  }
  GameObject* drag = e.pointerDrag.get();
  if (!drag) return;
  if (!e.dragging && beyond) {
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
    e.dragging = true;
  }
  if (!e.dragging) return;
  // When press and drag targets differ, the pressed object is released as the drag takes over.
  // When they are the same object it stays pressed until the finger lifts.
  if (GameObject* p = e.pointerPress.get(); p && p != drag) {
    Execute<IPointerUpHandler>(p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    e.pointerPress.Reset();
    e.rawPointerPress.Reset();
  }
  e.eligibleForClick = false;
  // Read again because the handlers called above may have changed or cleared the drag target.
  if ((drag = e.pointerDrag.get()))
    Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
}

// Moving from button A to button B in one panel sends exit to A and enter to B, while the panel
// hears nothing. Both passes run from the deepest object upward, and pointerEnter changes between
// them, so exit handlers still see the old object.
void EventSystem::EnterExit(PointerEventData& e, GameObject* newEnter) {
  GameObject* old = e.pointerEnter.get();
  if (old == newEnter) return;
  // Exit what is no longer under the pointer, enter what newly is (shared ancestors stay).
  auto chain = [](GameObject* go) {
    std::vector<GameObject*> v;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
      v.push_back(t->gameObject());
    return v;
  };
  std::vector<GameObject*> oldChain = chain(old), newChain = chain(newEnter);
  for (GameObject* g : oldChain)
    if (std::find(newChain.begin(), newChain.end(), g) == newChain.end())
      Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  e.pointerEnter = Ref<GameObject>(newEnter);
  for (GameObject* g : newChain)
    if (std::find(oldChain.begin(), oldChain.end(), g) == oldChain.end())
      Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

void EventSystem::ProcessMouseHover() {
  if (!Input::mousePresent()) return;
  PointerEventData& m = Pointer(-1);
  Vec2 pos = Input::mousePosition();
  m.delta = pos - m.position;
  m.position = pos;
  m.pointerCurrentRaycast = FirstHit(pos);
  // The release frame counts as pressing too, since finger 0 still handles its own enter and exit
  // events then. Wheel events below are sent either way.
  bool pressing = Input::GetMouseButton(0) || Input::GetMouseButtonUp(0);
  if (!pressing) EnterExit(m, m.pointerCurrentRaycast.gameObject);
  Vec2 wheel = Input::mouseScrollDelta();
  if (wheel.SqrLength() > 0) {
    m.scrollDelta = wheel;
    ExecuteHierarchy<IScrollHandler>(m.pointerCurrentRaycast.gameObject,
                                     [&](IScrollHandler& h) { h.OnScroll(m); });
  }
}

void EventSystem::OnShutdown() {
  pointers_.clear();
  raycasters_.clear();
}

}  // namespace eng
