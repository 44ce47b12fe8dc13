// The object tree as JSON for the automation driver's "dump" command.
#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/toggle.h"

namespace eng {

namespace {

std::string TypeName(const Component& c) {
  int status = 0;
  char* d = abi::__cxa_demangle(typeid(c).name(), nullptr, nullptr, &status);
  std::string s = status == 0 && d ? d : typeid(c).name();
  std::free(d);
  if (s.rfind("eng::", 0) == 0) s = s.substr(5);
  return s;
}

nlohmann::json Node(const GameObject* go, const std::string& parentPath) {
  nlohmann::json j;
  std::string path = parentPath + "/" + go->name();
  j["name"] = go->name();
  j["path"] = path;
  j["active"] = go->activeSelf();
  j["activeInHierarchy"] = go->activeInHierarchy();
  nlohmann::json comps = nlohmann::json::array();
  for (auto& c : go->components()) {
    if (c.get() == go->transform() && !dynamic_cast<RectTransform*>(c.get())) continue;
    comps.push_back(TypeName(*c));
  }
  j["components"] = comps;
  if (auto r = AutomationDriver::ScreenRectOf(go))
    j["rect"] = {std::round(r->x * 10) / 10, std::round(r->y * 10) / 10,
                 std::round(r->width * 10) / 10, std::round(r->height * 10) / 10};
  if (auto* rt = dynamic_cast<const RectTransform*>(go->transform()))
    if (Graphic* g = rt->graphic()) {
      std::string t = g->displayText();
      if (!t.empty()) j["text"] = t;
    }
  if (auto* s = go->GetComponent<Selectable>()) j["interactable"] = s->IsInteractable();
  if (auto* t = go->GetComponent<Toggle>()) j["isOn"] = t->isOn();
  nlohmann::json kids = nlohmann::json::array();
  for (Transform* c : go->transform()->children()) kids.push_back(Node(c->gameObject(), path));
  if (!kids.empty()) j["children"] = kids;
  return j;
}

}  // namespace

std::string AutomationDriver::DumpTree() {
  nlohmann::json out;
  App* app = App::Current();
  nlohmann::json scenes = nlohmann::json::array();
  if (app) {
    std::vector<Scene*> list = app->scenes().loadedScenes();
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
  return out.dump(1);
}

}  // namespace eng
