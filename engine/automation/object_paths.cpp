// Finding objects by path and where they are on the screen, for the driver's commands.
#include <algorithm>
#include <cmath>

#include "engine/automation/command_args.h"
#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/renderer2d.h"

namespace eng {

using automation::ParseFloat;

// Splits the path at its second slash: "/UI/Panel/Ok" gives the root name "UI" and the tail
// "Panel/Ok", while "/UI" gives an empty tail and returns the root itself. Several roots may share
// a name, so one that lacks the tail does not end the search. The loaded scenes are tried in order
// and the dont-destroy scene last. With no app, or a path not starting with a slash, the result is
// nullptr.
GameObject* AutomationDriver::FindByPath(const std::string& path) {
  App* app = App::Current();
  if (!app || path.empty() || path[0] != '/') return nullptr;
  std::string rest = path.substr(1);
  size_t slash = rest.find('/');
  std::string rootName = rest.substr(0, slash);
  std::string tail = slash == std::string::npos ? "" : rest.substr(slash + 1);
  std::vector<Scene*> scenes = app->scenes().loadedScenes();
  scenes.push_back(app->scenes().dontDestroyScene());
  for (Scene* s : scenes) {
    if (!s) continue;
    for (GameObject* root : s->GetRootGameObjects()) {
      if (root->name() != rootName || root->destroyQueued()) continue;
      if (tail.empty()) return root;
      if (Transform* t = root->transform()->Find(tail)) return t->gameObject();
    }
  }
  return nullptr;
}

// Walks from the object up to its root, putting each name in front, so the root ends up first. A
// null object gives an empty string. When names repeat, FindByPath on the result may return
// another object with the same path.
std::string AutomationDriver::PathOf(const GameObject* go) {
  std::string p;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    p = "/" + t->gameObject()->name() + p;
  return p;
}

std::optional<Rect> AutomationDriver::ScreenRectOf(const GameObject* go) {
  if (!go) return std::nullopt;
  if (auto* rt = dynamic_cast<const RectTransform*>(go->transform())) {
    Canvas* c = go->GetComponentInParent<Canvas>();
    // A RectTransform is measured only through its canvas's event camera, so one with no canvas
    // above it has no screen rectangle.
    if (!c) return std::nullopt;
    return rt->ScreenRect(c->eventCamera());
  }
  if (auto* r = go->GetComponent<Renderer2D>()) {
    Camera* cam = Camera::main();
    if (!cam) {
      auto all = Camera::allCameras();
      if (all.empty()) return std::nullopt;
      // With no main camera, the last one in the list stands in for it.
      cam = all.back();
    }
    Rect b = r->bounds();
    Vec3 a = cam->WorldToScreenPoint({b.xMin(), b.yMin(), 0});
    Vec3 z = cam->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
    // The projected corners may come out in either order, so the rectangle is put together from
    // minimums and absolute differences: x values 300 and 100 give x 100 and width 200.
    return Rect{std::min(a.x, z.x), std::min(a.y, z.y), std::fabs(z.x - a.x), std::fabs(z.y - a.y)};
  }
  return std::nullopt;
}

// Returns how many arguments the point took up: 1 for an object path, 2 for x and y, 0 on failure
// with `error` set. `*out` is written only on success.
int AutomationDriver::ParsePoint(const Args& args, size_t first, Vec2* out, std::string& error) {
  if (first >= args.size()) {
    error = "missing object path or x y";
    return 0;
  }
  if (!args[first].empty() && args[first][0] == '/') {
    GameObject* go = FindByPath(args[first]);
    if (!go) {
      error = "no object at " + args[first];
      return 0;
    }
    if (!go->activeInHierarchy()) {
      error = args[first] + " is not active";
      return 0;
    }
    auto r = ScreenRectOf(go);
    if (!r) {
      error = args[first] + " has no screen rectangle";
      return 0;
    }
    // A finger can only reach the part on the screen; an object wholly off it cannot be tapped.
    auto part = OnScreenPart(*r);
    if (!part) {
      error = args[first] + " is off screen";
      return 0;
    }
    // Nor can a player aim at what a canvas group has faded out: the tap would land on whatever
    // shows through.
    if (CanvasGroup::Resolve(go).alpha <= 0) {
      error = args[first] + " is hidden (canvas-group alpha 0)";
      return 0;
    }
    *out = part->center();
    return 1;
  }
  float x = 0, y = 0;
  // The count is tested first, so args[first + 1] is not read past the end.
  if (first + 1 >= args.size() || !ParseFloat(args[first], &x) ||
      !ParseFloat(args[first + 1], &y)) {
    error = "expected an object path or two numbers";
    return 0;
  }
  *out = {x, y};
  return 2;
}

}  // namespace eng
