#pragma once
// Live objects counted by kind, a kind being an object's name under its parent's name
// ("Customer/Emoji", "SceneObjectPool/Treasure"; a root is its own name). A guest moving from
// the door to a chair keeps its kind, so a kind whose count climbs over a long run is what
// piles up. Every loaded scene and the kept-across-loads one are walked; objects no root
// reaches are counted as "<unreachable>".
#include <map>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

class ObjectKinds {
 public:
  // Every loaded scene and the one kept across loads.
  static std::vector<eng::Scene*> Scenes(eng::App& app) {
    std::vector<eng::Scene*> scenes = app.scenes().loadedScenes();
    if (eng::Scene* kept = app.scenes().dontDestroyScene()) scenes.push_back(kept);
    return scenes;
  }

  // Adds one reading of the app's objects to `into`.
  static void Count(eng::App& app, std::map<std::string, double>& into) {
    size_t reached = 0;
    for (eng::Scene* scene : Scenes(app))
      for (eng::GameObject* root : scene->GetRootGameObjects()) Under(*root, "", into, reached);
    into["<unreachable>"] += double(app.objectCount()) - double(reached);
  }

 private:
  static void Under(const eng::GameObject& go, const std::string& parent,
                    std::map<std::string, double>& into, size_t& reached) {
    ++reached;
    into[parent.empty() ? go.name() : parent + "/" + go.name()] += 1;
    for (eng::Transform* child : go.transform()->children())
      Under(*child->gameObject(), go.name(), into, reached);
  }
};
