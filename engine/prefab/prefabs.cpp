/*
 * Finds and caches what prefabs are made from, and runs the builds. Document looks among the
 * defined documents first, then the loaded ones, and only then asks the assets; sprites and fonts
 * are cached by address in the same way. Instantiate hands itself to a PrefabBuild, binds the
 * paths and wakes the root only if no error turned up, while Check does the same work just for its
 * errors and throws the tree away.
 */
#include "engine/prefab/prefabs.h"

#include "engine/assets/addressables.h"
#include "engine/core/log.h"
#include "engine/prefab/prefab_build.h"
#include "engine/text/font.h"

namespace eng {

Prefabs::Prefabs(Addressables* assets, const ComponentRegistry* registry)
    : assets_(assets), registry_(registry ? registry : &ComponentRegistry::Global()) {}

void Prefabs::Define(std::string address, PrefabJson doc) {
  // The loaded copy is dropped because the defined document now answers for this address.
  files_.erase(address);
  defined_[std::move(address)] = std::move(doc);
}

// The pointer is into the cache, so do not keep it across ForgetCache or a new Define. Failures
// are not stored, and the next call tries again.
const PrefabJson* Prefabs::Document(std::string_view address, PrefabErrors* errors, bool* missing) {
  const std::string key(address);
  if (auto it = defined_.find(key); it != defined_.end()) return &it->second;
  if (auto it = files_.find(key); it != files_.end()) return &it->second;
  auto fail = [&](std::string message, bool notThere) {
    if (errors) errors->push_back({key, "", std::move(message)});
    if (missing) *missing = notThere;
    return nullptr;
  };
  if (!assets_) return fail("no prefab at this address", true);
  std::string why;
  std::optional<std::string> text = assets_->LoadTextNow(address, &why);
  if (!text) return fail(why.empty() ? "no prefab at this address" : why, true);
  // Parsing runs without exceptions and yields a discarded value on bad input. That is reported as
  // not missing, so PrefabBuild blames the file itself and not the entry including it.
  PrefabJson doc = PrefabJson::parse(*text, nullptr, false);
  if (doc.is_discarded()) return fail("not valid JSON", false);
  return &files_.emplace(key, std::move(doc)).first->second;
}

std::shared_ptr<Sprite> Prefabs::LoadSprite(const std::string& address, std::string* error) {
  if (auto it = sprites_.find(address); it != sprites_.end()) return it->second;
  if (!assets_) {
    if (error) *error = "no addressable assets";
    return nullptr;
  }
  std::shared_ptr<Sprite> sprite = assets_->LoadSpriteNow(address, error);
  // Only successes are cached, so a sprite that failed is asked for again next time.
  if (sprite) sprites_[address] = sprite;
  return sprite;
}

std::shared_ptr<Font> Prefabs::LoadFont(const std::string& address, std::string* error) {
  if (auto it = fonts_.find(address); it != fonts_.end()) return it->second;
  std::optional<std::string> path = assets_ ? assets_->FontPathNow(address, error) : std::nullopt;
  if (!path) {
    if (error && !assets_) *error = "no addressable assets";
    return nullptr;
  }
  std::shared_ptr<Font> font = Font::Load(*path);
  if (!font) {
    if (error) *error = "not a font: " + *path;
    return nullptr;
  }
  fonts_[address] = font;
  return font;
}

// Documents given to Define stay, as there is nothing to reload them from. Sprites and fonts still
// held elsewhere live on through their shared pointers.
void Prefabs::ForgetCache() {
  files_.clear();
  sprites_.clear();
  fonts_.clear();
}

void Prefabs::Fail(std::string_view address, std::string message, PrefabErrors* errors) {
  PrefabError e{std::string(address), "", std::move(message)};
  LogError("Prefab " + e.ToString());
  if (errors) errors->push_back(std::move(e));
}

// All or nothing: a single error anywhere in the tree gives nullptr, even if a root was made.
GameObject* Prefabs::Instantiate(std::string_view address, Transform* parent,
                                 PrefabErrors* errors) {
  PrefabErrors found;
  PrefabBuild build(*this, found);
  GameObject* root = build.BuildTop(address, parent);
  // Bindings are resolved even after other errors, so that one run reports everything.
  if (root) build.BindAll();
  if (!found.empty() || !root) {
    for (const PrefabError& e : found) LogError("Prefab " + e.ToString());
    if (root) {
      // Off the parent at once, so that not even this frame's searches meet the broken tree.
      root->transform()->SetParent(nullptr, false);
      GameObject::Destroy(root);
    }
    // Appended, so the caller can gather the errors of several calls in one list.
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    return nullptr;
  }
  // Waking comes last, when the references between components are already bound.
  root->SetActive(build.topActive());
  return root;
}

// Unlike Instantiate, this logs nothing itself and leaves out the final activation. An empty
// result means the prefab builds and its paths resolve.
PrefabErrors Prefabs::Check(std::string_view address) {
  PrefabErrors found;
  PrefabBuild build(*this, found);
  GameObject* root = build.BuildTop(address, nullptr);
  if (root) {
    build.BindAll();
    GameObject::Destroy(root);
  }
  return found;
}

}  // namespace eng
