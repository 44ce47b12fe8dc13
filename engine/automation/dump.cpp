// The object tree as JSON for the automation driver's "dump" command.
#include <cxxabi.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"
#include "engine/world/world_text.h"

namespace eng {

namespace {

// typeid on a reference to a polymorphic object gives its real class, not Component. If demangling
// fails, the raw name is used. The demangled text is malloc'ed and must be freed here, and free
// accepts null. A leading "eng::" is dropped, so engine types show by their short name while other
// namespaces stay visible.
std::string TypeName(const Component& c) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string s = status == 0 && d ? d : typeid(c).name();
  std::free(d);
  if (s.rfind("eng::", 0) == 0) s = s.substr(5);
  return s;
}

// "#RRGGBBAA", as prefabs write colours.
std::string ColorText(Color c) {
  // Clamping first keeps each channel to two hex digits, even for colours brighter than 1. For
  // example, 0.5 gives 127.5, which rounds to 128 and prints as 80.
  auto byte = [](float v) {
    return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
  };
  char text[16];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

// Builds the entry for one object and calls itself for the children, handing its own path down as
// their prefix. Roots get an empty prefix, so their paths start with a single "/". Fields such as
// "rect", "text" and "children" are left out when they do not apply, so readers must test for
// them.
nlohmann::json Node(const GameObject* go, const std::string& parentPath) {
  nlohmann::json j;
  std::string path = parentPath + "/" + go->name();
  j["name"] = go->name();
  j["path"] = path;
  j["active"] = go->activeSelf();
  j["activeInHierarchy"] = go->activeInHierarchy();
  nlohmann::json comps = nlohmann::json::array();
  for (auto& c : go->components()) {
    // Every object has a transform, so a plain one is not worth listing; a RectTransform is kept
    // because it marks a UI element.
    if (c.get() == go->transform() && !dynamic_cast<RectTransform*>(c.get())) continue;
    comps.push_back(TypeName(*c));
  }
  j["components"] = comps;
  auto r = AutomationDriver::ScreenRectOf(go);
  // Rounded to a tenth of a pixel, so 12.34 is written as 12.3.
  if (r)
    j["rect"] = {std::round(r->x * 10) / 10, std::round(r->y * 10) / 10,
                 std::round(r->width * 10) / 10, std::round(r->height * 10) / 10};
  const float alpha = CanvasGroup::Resolve(go).alpha;
  // The alpha is that of the canvas groups alone; the graphic's own alpha is in the last two
  // digits of "color".
  if (dynamic_cast<const RectTransform*>(go->transform()))
    j["alpha"] = std::round(alpha * 1000) / 1000;
  if (r) j["onScreen"] = AutomationDriver::OnScreenPart(*r).has_value();
  j["visible"] = AutomationDriver::IsShown(go);
  if (auto* rt = dynamic_cast<const RectTransform*>(go->transform()))
    if (Graphic* g = rt->graphic()) {
      std::string t = g->displayText();
      if (!t.empty()) j["text"] = t;
      j["color"] = ColorText(g->color());
    }
  // Text from a UI graphic wins; the world text is used only when no "text" has been written yet.
  if (auto* wt = go->GetComponent<WorldText>(); wt && !j.contains("text"))
    if (std::string t = wt->displayText(); !t.empty()) j["text"] = t;
  if (auto* s = go->GetComponent<Selectable>()) j["interactable"] = s->IsInteractable();
  if (auto* t = go->GetComponent<Toggle>()) j["isOn"] = t->isOn();
  nlohmann::json kids = nlohmann::json::array();
  for (Transform* c : go->transform()->children()) kids.push_back(Node(c->gameObject(), path));
  if (!kids.empty()) j["children"] = kids;
  return j;
}

}  // namespace

// Without an App the result still has a "scenes" member, an empty array, but neither "frame" nor
// "time".
std::string AutomationDriver::DumpTree(int indent) {
  nlohmann::json out;
  App* app = App::Current();
  nlohmann::json scenes = nlohmann::json::array();
  if (app) {
    std::vector<Scene*> list = app->scenes().loadedScenes();
    // The scene of kept-alive objects is added by hand after the loaded ones. It may be null,
    // which the loop skips.
    list.push_back(app->scenes().dontDestroyScene());
    for (Scene* s : list) {
      if (!s) continue;
      nlohmann::json sj;
      sj["scene"] = s->name();
      nlohmann::json roots = nlohmann::json::array();
      for (GameObject* r : s->GetRootGameObjects()) roots.push_back(Node(r, ""));
      sj["roots"] = roots;
      scenes.push_back(sj);
    }
    out["frame"] = app->time().frameCount;
    out["time"] = app->time().time;
  }
  out["scenes"] = scenes;
  // With the `replace` handler, invalid UTF-8 in a name or text becomes a replacement character;
  // the default handler would throw.
  return out.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Intersects the rectangle with the screen. On a 100x100 screen, x -20, y 10, width 50, height 30
// gives x0 0 and x1 30, so the part is 0, 10, 30, 30. A rectangle that only touches an edge, or
// has no area, gives nullopt.
std::optional<Rect> AutomationDriver::OnScreenPart(const Rect& r) {
  float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
  float x1 = std::min(r.x + r.width, static_cast<float>(Screen::width()));
  float y1 = std::min(r.y + r.height, static_cast<float>(Screen::height()));
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Null counts as not shown. An object without a screen rectangle cannot be tested against the
// screen, so it counts as shown once it is active and not faded out.
bool AutomationDriver::IsShown(const GameObject* go) {
  if (!go || !go->activeInHierarchy()) return false;
  if (CanvasGroup::Resolve(go).alpha <= 0) return false;
  auto r = ScreenRectOf(go);
  return !r || OnScreenPart(*r).has_value();
}

}  // namespace eng
