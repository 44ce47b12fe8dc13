/*
 * Holds the lists of canvases and layout controllers, sorts canvases for drawing and runs the
 * layout pass. Refresh updates the canvas roots first and then applies layouts from the top of the
 * hierarchy down. The lists hold plain pointers, so a component must be unregistered before it is
 * destroyed. InstallUi adds the systems and then enters components that were already active.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"

namespace eng {

UiSystem* UiSystem::Get() {
  App* app = App::Current();
  if (!app) return nullptr;
  // Get creates the system on first use, whereas Find returns null if there is none.
  if (UiSystem* ui = app->GetSystem<UiSystem>()) return ui;
  return app->AddSystem(std::make_unique<UiSystem>());
}

UiSystem* UiSystem::Find() {
  App* app = App::Current();
  return app ? app->GetSystem<UiSystem>() : nullptr;
}

void UiSystem::Register(Canvas* c) {
  if (std::find(canvases_.begin(), canvases_.end(), c) == canvases_.end()) canvases_.push_back(c);
}
void UiSystem::Unregister(Canvas* c) {
  std::erase(canvases_, c);
}
void UiSystem::Register(LayoutController* l) {
  if (std::find(layouts_.begin(), layouts_.end(), l) == layouts_.end()) layouts_.push_back(l);
}
void UiSystem::Unregister(LayoutController* l) {
  std::erase(layouts_, l);
}

std::vector<Canvas*> UiSystem::DrawOrder() const {
  std::vector<Canvas*> out;
  for (Canvas* c : canvases_)
    if (c->isActiveAndEnabled() && (c->isRootCanvas() || c->overrideSorting())) out.push_back(c);
  // Stable, so canvases equal in layer and order keep the order in which they registered.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    bool oa = a->eventCamera() == nullptr, ob = b->eventCamera() == nullptr;
    if (oa != ob) return !oa;  // camera canvases first, overlays on top
    if (a->sortingLayer() != b->sortingLayer()) return a->sortingLayer() < b->sortingLayer();
    return a->sortingOrder() < b->sortingOrder();
  });
  return out;
}

namespace {
int Depth(const Component* c) {
  int d = 0;
  for (const Transform* t = c->transform(); t; t = t->parent()) ++d;
  return d;
}
}  // namespace

void UiSystem::Refresh() {
  Vec2 screen = Screen::size();
  // Iterates over a copy, so canvases_ may change during an update without breaking the loop.
  for (Canvas* c : std::vector<Canvas*>(canvases_))
    if (c->isActiveAndEnabled()) c->UpdateRoot(screen);
  std::vector<std::pair<std::pair<int, int>, LayoutController*>> order;
  order.reserve(layouts_.size());
  for (LayoutController* l : layouts_)
    if (l->isActiveAndEnabled()) order.push_back({{Depth(l), l->order()}, l});
  // The key is depth, then the controller's own order, so parents are laid out before their
  // children: (2, 5) runs before (3, 0).
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [key, l] : order) l->ApplyLayout();
}

namespace {
template <class T>
void ForEachExisting(App& app, void (*fn)(T*)) {
  std::vector<Scene*> scenes = app.scenes().loadedScenes();
  scenes.push_back(app.scenes().dontDestroyScene());
  for (Scene* s : scenes)
    if (s)
      for (GameObject* root : s->GetRootGameObjects())
        for (T* t : root->GetComponentsInChildren<T>()) fn(t);
}
}  // namespace

void InstallUi(App& app) {
  // Each system is added only if absent, so a repeated call creates no second one.
  if (!app.GetSystem<Screen>()) app.AddSystem(std::make_unique<Screen>());
  if (!app.GetSystem<Input>()) app.AddSystem(std::make_unique<Input>());
  if (!app.GetSystem<UiSystem>()) app.AddSystem(std::make_unique<UiSystem>());
  if (!app.GetSystem<EventSystem>()) app.AddSystem(std::make_unique<EventSystem>());
  if (!app.GetSystem<FrameRenderer>()) app.AddSystem(std::make_unique<FrameRenderer>());
  // Components enabled earlier may have missed registration. Those already in the canvas and
  // layout lists are not added twice.
  ForEachExisting<Canvas>(app, [](Canvas* c) {
    if (c->isActiveAndEnabled()) UiSystem::Get()->Register(c);
  });
  ForEachExisting<LayoutController>(app, [](LayoutController* l) {
    if (l->isActiveAndEnabled()) UiSystem::Get()->Register(l);
  });
  ForEachExisting<Raycaster>(app, [](Raycaster* r) {
    if (r->isActiveAndEnabled()) EventSystem::current()->RegisterRaycaster(r);
  });
}

}  // namespace eng
