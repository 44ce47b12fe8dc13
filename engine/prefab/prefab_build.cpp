/*
 * Turns prefab JSON into a tree of game objects in two passes. BuildTop opens the file and Node
 * walks it depth first, making each object, then its components, then its children; an entry with
 * a "prefab" key goes through Nested, which builds the other file in place and then applies the
 * entry's adjustments. Two parallel stacks, files_ and roots_, tell which file errors and paths
 * belong to. References between objects are only queued on the way, and BindAll resolves them once
 * the tree exists. Errors are collected rather than thrown, so one run can report many.
 */
#include "engine/prefab/prefab_build.h"

#include <algorithm>

#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefabs.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/rect_transform.h"

namespace eng {

namespace {

std::optional<Vec2> Pair(const PrefabJson& v) {
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return std::nullopt;
  return Vec2{v[0].get<float>(), v[1].get<float>()};
}

// A number (uniform), [x, y] or [x, y, z].
std::optional<Vec3> Vector3(const PrefabJson& v, float fillZ) {
  // A plain number fills all three parts, so 2 gives (2, 2, 2). With two numbers fillZ supplies
  // the third: [2, 3] gives (2, 3, 1) for a scale, where callers pass 1, and (2, 3, 0) for a
  // position, where they pass 0.
  if (v.is_number()) {
    float f = v.get<float>();
    return Vec3{f, f, f};
  }
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return std::nullopt;
  for (const auto& e : v)
    if (!e.is_number()) return std::nullopt;
  return Vec3{v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : fillZ};
}

std::string Show(Vec2 v) {
  // to_string writes six decimals, so 1.5 arrives as "1.500000" and is cut to "1.5", while 2
  // becomes "2." and then loses the point as well. The point stops the zero trimming, so 10 keeps
  // its own zero.
  auto num = [](float f) {
    std::string s = std::to_string(f);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  };
  return "(" + num(v.x) + ", " + num(v.y) + ")";
}

// "Prefabs/Settings.json" gives "Settings". A name that is nothing but ".json" is kept whole, so
// that the result does not end up empty.
std::string BaseName(std::string_view address) {
  size_t slash = address.find_last_of('/');
  std::string_view base = slash == std::string_view::npos ? address : address.substr(slash + 1);
  if (base.size() > 5 && base.substr(base.size() - 5) == ".json")
    base = base.substr(0, base.size() - 5);
  return std::string(base);
}

}  // namespace

// The error is charged to the innermost open file, or to an empty file name when none is open.
void PrefabBuild::Error(std::string path, std::string message) {
  errors_.push_back(
      {files_.empty() ? std::string() : files_.back(), std::move(path), std::move(message)});
}

void PrefabBuild::AddBinding(std::string jsonPath, GameObject* from, std::string target,
                             std::type_index kind, std::function<bool(GameObject*)> bind) {
  // File and root are copied now because both stacks will have been popped by the time BindAll
  // runs. The root decides what a target starting with "/" means.
  bindings_.push_back({files_.empty() ? std::string() : files_.back(), std::move(jsonPath), from,
                       roots_.empty() ? nullptr : roots_.back(), std::move(target), kind,
                       std::move(bind)});
}

bool PrefabBuild::PushFile(const std::string& address, const std::string& path) {
  // Only the open chain is searched, so a file may be included many times side by side. A
  // including B including A is refused with "A -> B -> A", which also stops the recursion.
  if (std::find(files_.begin(), files_.end(), address) != files_.end()) {
    std::string chain;
    for (const std::string& f : files_) chain += f + " -> ";
    Error(path, "prefab includes itself: " + chain + address);
    return false;
  }
  PrefabErrors loadErrors;
  bool missing = false;
  if (!prefabs_.Document(address, &loadErrors, &missing)) {
    // A file that is not there is the including entry's fault; a malformed one is its own.
    if (missing && !files_.empty())
      for (PrefabError& e : loadErrors)
        Error(path, "cannot load prefab \"" + address + "\": " + e.message);
    else
      errors_.insert(errors_.end(), loadErrors.begin(), loadErrors.end());
    return false;
  }
  files_.push_back(address);
  // A placeholder that keeps both stacks the same height; Node fills it with the first object it
  // makes for this file.
  roots_.push_back(nullptr);
  return true;
}

GameObject* PrefabBuild::BuildTop(std::string_view address, Transform* parent) {
  if (!PushFile(std::string(address), "")) return nullptr;
  // PushFile has just had this document found or loaded, so the second lookup is answered from the
  // stored copy and needs no error list.
  GameObject* go = Node(*prefabs_.Document(address, nullptr), "", parent, true);
  files_.pop_back();
  roots_.pop_back();
  return go;
}

void PrefabBuild::Unknown(const PrefabJson& node, const std::string& path,
                          std::initializer_list<std::string_view> known) {
  for (auto& [key, value] : node.items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      Error(path + "/" + key, "unknown key \"" + key + "\"");
}

const std::string* PrefabBuild::StringKey(const PrefabJson& node, const char* key,
                                          const std::string& path) {
  auto it = node.find(key);
  if (it == node.end()) return nullptr;
  // The pointer leads into the JSON document itself, so it is good only while that document stays
  // unchanged.
  if (it->is_string()) return &it->get_ref<const std::string&>();
  Error(path + "/" + key, "expected a string");
  return nullptr;
}

const std::string* PrefabBuild::KeyOfEntry(const PrefabJson& entry, const char* key,
                                           const std::string& path) {
  // Looking up a key is meaningful only on an object; any other JSON value goes straight to end()
  // and so to the error below.
  auto it = entry.is_object() ? entry.find(key) : entry.end();
  if (it != entry.end() && it->is_string()) return &it->get_ref<const std::string&>();
  Error(path, std::string("expected an object with a \"") + key + "\"");
  return nullptr;
}

// Without the key the state is left alone. For a top object that is itself an include this runs
// once for the inner file and again for the including entry, so the outer value wins: false inside
// and true outside leaves topActive_ true.
void PrefabBuild::ApplyActive(GameObject* go, const PrefabJson& node, const std::string& path,
                              bool top) {
  auto it = node.find("active");
  if (it == node.end()) return;
  if (!it->is_boolean())
    Error(path + "/active", "expected true or false");
  else if (top)
    topActive_ = it->get<bool>();  // the top object wakes only once the whole tree is built
  else
    go->SetActive(it->get<bool>());
}

GameObject* PrefabBuild::Node(const PrefabJson& node, const std::string& path, Transform* parent,
                              bool top) {
  if (!node.is_object()) {
    Error(path, "expected an object");
    return nullptr;
  }
  // An include entry makes no object of its own; the other file's root stands in its place.
  if (node.contains("prefab")) return Nested(node, path, parent, top);

  std::string name = path.empty() ? BaseName(files_.back()) : "GameObject";
  if (const std::string* n = StringKey(node, "name", path)) name = *n;
  const bool hasRect = node.contains("rect");
  if (hasRect && node.contains("transform"))
    Error(path + "/transform", "an object has either \"rect\" or \"transform\", not both");
  // A node with neither key follows its parent: under a rect it becomes a rect too, otherwise a
  // plain transform. When both keys are present the error is reported, the rect wins and
  // "transform" is not applied.
  const bool rect = hasRect || (!node.contains("transform") && AsRect(parent) != nullptr);
  GameObject* go = rect ? GameObject::CreateWith<RectTransform>(std::move(name), parent)
                        : GameObject::Create(std::move(name), parent);
  if (top) go->SetActive(false);  // nothing wakes before the whole tree is there
  // Parents are made before their children, so the first object made for a file is its root. It
  // has to be set before the components are read, since their bindings record it.
  if (roots_.back() == nullptr) roots_.back() = go;

  ApplyActive(go, node, path, top);
  if (const std::string* t = StringKey(node, "tag", path)) go->SetTag(*t);
  if (auto it = node.find("layer"); it != node.end()) {
    if (it->is_number_integer())
      go->SetLayer(it->get<int>());
    else
      Error(path + "/layer", "expected a whole number");
  }
  if (auto it = node.find("rect"); it != node.end())
    ApplyRect(AsRect(go->transform()), *it, path + "/rect");
  if (auto it = node.find("transform"); it != node.end() && !hasRect)
    ApplyTransform(go->transform(), *it, path + "/transform");
  if (auto it = node.find("components"); it != node.end())
    Components(go, *it, path + "/components");
  if (auto it = node.find("children"); it != node.end()) {
    if (!it->is_array()) {
      Error(path + "/children", "expected an array of objects");
    } else {
      // The index goes into the path, so the third child's errors start with "/children/2". A
      // child that cannot be made returns null after its error and its siblings are still built.
      for (size_t i = 0; i < it->size(); ++i)
        Node((*it)[i], path + "/children/" + std::to_string(i), go->transform(), false);
    }
  }
  Unknown(node, path,
          {"name", "active", "tag", "layer", "rect", "transform", "components", "children"});
  return go;
}

GameObject* PrefabBuild::Nested(const PrefabJson& node, const std::string& path, Transform* parent,
                                bool top) {
  const PrefabJson& ref = node["prefab"];
  // An empty address is refused here, before it can be looked up as a file.
  if (!ref.is_string() || ref.get<std::string>().empty()) {
    Error(path + "/prefab", "expected the address of a prefab");
    return nullptr;
  }
  const std::string address = ref.get<std::string>();
  if (!PushFile(address, path + "/prefab")) return nullptr;
  // The path starts again at "" because errors are now charged to the included file. top is passed
  // on, so an include at the very top still yields an inactive root.
  GameObject* go = Node(*prefabs_.Document(address, nullptr), "", parent, top);
  // Both stacks are popped before the null check, so they stay in step even when the included root
  // could not be made. From here on errors belong to the including file again.
  files_.pop_back();
  roots_.pop_back();
  if (!go) return nullptr;
  // A file whose root is itself an include: that object is the file's root for its paths.
  if (roots_.back() == nullptr) roots_.back() = go;

  // The including entry may rename, switch, place and adjust what it includes.
  if (const std::string* n = StringKey(node, "name", path)) go->SetName(*n);
  // This comes after the included file has applied its own values, so what the including entry
  // says takes precedence.
  ApplyActive(go, node, path, top);
  if (auto it = node.find("rect"); it != node.end()) {
    if (RectTransform* rt = AsRect(go->transform()))
      ApplyRect(rt, *it, path + "/rect");
    else
      Error(path + "/rect", "the included prefab's root has no rect");
  }
  if (auto it = node.find("transform"); it != node.end())
    ApplyTransform(go->transform(), *it, path + "/transform");
  if (auto it = node.find("set"); it != node.end()) {
    // Overrides are read in the including file, relative to the included root.
    roots_.push_back(go);
    Overrides(go, *it, path + "/set");
    roots_.pop_back();
  }
  // "tag", "layer", "components" and "children" are not accepted beside "prefab", so they are
  // reported as unknown.
  Unknown(node, path, {"prefab", "name", "active", "rect", "transform", "set"});
  return go;
}

// Settings are applied in the order of this code, whatever the order of the keys in the file, so
// broad shorthands come first and specific keys can refine them. A bad value is reported and
// skipped while the rest still apply.
void PrefabBuild::ApplyRect(RectTransform* rt, const PrefabJson& rect, const std::string& path) {
  if (!rect.is_object()) {
    Error(path, "expected an object");
    return;
  }
  auto pair = [&](const char* key) -> std::optional<Vec2> {
    auto it = rect.find(key);
    if (it == rect.end()) return std::nullopt;
    auto v = Pair(*it);
    if (!v) Error(path + "/" + key, "expected [x, y]");
    return v;
  };
  auto anchor = [&](const char* key) -> std::optional<Vec2> {
    auto v = pair(key);
    // Both ends of the range are allowed: 0 and 1 pass, 1.5 is reported and then treated as if the
    // key were absent.
    if (v && (v->x < 0 || v->x > 1 || v->y < 0 || v->y > 1)) {
      Error(path + "/" + key, "anchor " + Show(*v) + " outside 0..1");
      return std::nullopt;
    }
    return v;
  };
  if (auto it = rect.find("stretch"); it != rect.end()) {
    if (!it->is_boolean())
      Error(path + "/stretch", "expected true or false");
    else if (it->get<bool>())
      rt->Stretch();
  }
  // Shorthand for a single point: [0, 1] puts both anchors and the pivot at (0, 1). The explicit
  // keys below can still change each of them.
  if (auto a = anchor("anchor")) {
    rt->SetAnchors(*a, *a);
    rt->SetPivot(*a);
  }
  auto min = anchor("anchorMin");
  auto max = anchor("anchorMax");
  // A missing side keeps its current value, so the check covers the pair as it would end up. After
  // "anchor": [0.5, 0.5], an "anchorMax" of [0.2, 0.2] alone is refused, because it falls below
  // the minimum of 0.5. Equal values are fine and mean a point.
  Vec2 lo = min.value_or(rt->anchorMin()), hi = max.value_or(rt->anchorMax());
  if (lo.x > hi.x || lo.y > hi.y)
    Error(path + (max ? "/anchorMax" : "/anchorMin"),
          "anchorMax " + Show(hi) + " below anchorMin " + Show(lo));
  else if (min || max)
    rt->SetAnchors(lo, hi);
  if (auto p = pair("pivot")) rt->SetPivot(*p);
  if (auto s = pair("size")) rt->SetSizeDelta(*s);
  if (auto p = pair("position")) rt->SetAnchoredPosition(*p);
  if (auto o = pair("offsetMin")) rt->SetOffsetMin(*o);
  if (auto o = pair("offsetMax")) rt->SetOffsetMax(*o);
  if (auto it = rect.find("rotation"); it != rect.end()) {
    if (it->is_number())
      rt->SetLocalRotation(it->get<float>());
    else
      Error(path + "/rotation", "expected degrees");
  }
  if (auto it = rect.find("scale"); it != rect.end()) {
    if (auto s = Vector3(*it, 1))
      rt->SetLocalScale(*s);
    else
      Error(path + "/scale", "expected a number, [x, y] or [x, y, z]");
  }
  Unknown(rect, path,
          {"stretch", "anchor", "anchorMin", "anchorMax", "pivot", "size", "position", "offsetMin",
           "offsetMax", "rotation", "scale"});
}

void PrefabBuild::ApplyTransform(Transform* t, const PrefabJson& tr, const std::string& path) {
  if (!tr.is_object()) {
    Error(path, "expected an object");
    return;
  }
  if (auto it = tr.find("position"); it != tr.end()) {
    // Vector3 would accept a plain number and spread it over x, y and z, which makes sense for a
    // scale but not for a place, so it is turned down here.
    if (auto p = Vector3(*it, 0); p && !it->is_number())
      t->SetLocalPosition(*p);
    else
      Error(path + "/position", "expected [x, y] or [x, y, z]");
  }
  if (auto it = tr.find("rotation"); it != tr.end()) {
    if (it->is_number())
      t->SetLocalRotation(it->get<float>());
    else
      Error(path + "/rotation", "expected degrees");
  }
  if (auto it = tr.find("scale"); it != tr.end()) {
    if (auto s = Vector3(*it, 1))
      t->SetLocalScale(*s);
    else
      Error(path + "/scale", "expected a number, [x, y] or [x, y, z]");
  }
  Unknown(tr, path, {"position", "rotation", "scale"});
}

// typeName must be registered, since the lookup is not checked again; both callers have found the
// type already. The steps share one reader, which keeps track of the keys that were read, so the
// unknown-property check has to come last.
void PrefabBuild::ReadComponent(Component& c, const PrefabJson& entry, const std::string& path,
                                std::string_view typeName, bool withDefaults) {
  const ComponentType* type = prefabs_.registry().Find(typeName);
  PropertyReader r(*this, entry, path, c.gameObject());
  // The caller has used "type" to choose the component, so it must not be reported as an unknown
  // property.
  r.MarkRead("type");
  if (type->read) type->read(c, r);
  if (auto on = r.GetBool("enabled")) c.SetEnabled(*on);
  // Add-ons act even when their property is absent, so running them for an override too would
  // apply them to the same component twice.
  if (withDefaults) prefabs_.registry().ApplyDefaults(c, r);
  for (const std::string& key : r.UnreadKeys())
    Error(path + "/" + key, "unknown property \"" + key + "\" of " + std::string(typeName));
}

void PrefabBuild::Components(GameObject* go, const PrefabJson& list, const std::string& path) {
  if (!list.is_array()) {
    Error(path, "expected an array of components");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const PrefabJson& entry = list[i];
    const std::string at = path + "/" + std::to_string(i);
    const std::string* type = KeyOfEntry(entry, "type", at);
    // A faulty entry costs only itself: its error is recorded and the loop goes on with the next
    // component.
    if (!type) continue;
    const std::string& name = *type;
    const ComponentType* t = prefabs_.registry().Find(name);
    if (!t) {
      Error(at + "/type", "unknown component type \"" + name + "\"");
      continue;
    }
    Component* c = t->add(*go);
    if (!c) {
      Error(at + "/type", "cannot add " + name + " here");
      continue;
    }
    ReadComponent(*c, entry, at, name, true);
  }
}

void PrefabBuild::Overrides(GameObject* root, const PrefabJson& list, const std::string& path) {
  if (!list.is_array()) {
    Error(path, "expected an array of overrides");
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const PrefabJson& entry = list[i];
    const std::string at = path + "/" + std::to_string(i);
    const std::string* target = KeyOfEntry(entry, "path", at);
    if (!target) continue;
    const std::string& p = *target;
    // "." means the included root itself; other paths are searched from that root.
    Transform* t = p == "." ? root->transform() : root->transform()->Find(p);
    if (!t) {
      Error(at + "/path", "no object at \"" + p + "\" in the included prefab");
      continue;
    }
    GameObject* go = t->gameObject();
    ApplyActive(go, entry, at, false);
    if (auto it = entry.find("rect"); it != entry.end()) {
      if (RectTransform* rt = AsRect(t))
        ApplyRect(rt, *it, at + "/rect");
      else
        Error(at + "/rect", "\"" + p + "\" has no rect");
    }
    // An entry without "type" adjusts just the object, so any key beyond these three is reported.
    // With a type, the remaining keys are taken as properties of that component.
    auto type = entry.find("type");
    if (type == entry.end()) {
      Unknown(entry, at, {"path", "active", "rect"});
      continue;
    }
    // A type that is not a string gives null as well, and dump() then shows the value as written,
    // for instance 7.
    const ComponentType* ct =
        type->is_string() ? prefabs_.registry().Find(type->get<std::string>()) : nullptr;
    if (!ct) {
      Error(at + "/type", "unknown component type " + type->dump());
      continue;
    }
    // An override changes a component that is already there and adds none. A type registered
    // without a find function is reported in the same way as a missing component.
    Component* c = ct->find ? ct->find(*go) : nullptr;
    if (!c) {
      Error(at + "/type", "\"" + p + "\" has no " + ct->name);
      continue;
    }
    // The override's own keys are not the component's properties.
    PrefabJson props = entry;
    // Only the copy loses these keys; the stored document serves later builds and must stay whole.
    // "type" may remain because ReadComponent marks it as read.
    props.erase("path");
    props.erase("active");
    props.erase("rect");
    ReadComponent(*c, props, at, ct->name, false);
  }
}

// Call this once the whole tree is built, since a target may come later in the file than the
// component naming it. "." is the component's own object, "/" its file's root, "/list/item" is
// looked up from that root as "list/item", and anything else from the component's own object.
void PrefabBuild::BindAll() {
  for (Binding& b : bindings_) {
    GameObject* target = nullptr;
    if (b.target == ".") {
      target = b.from;
    } else if (!b.target.empty() && b.target[0] == '/') {
      if (b.target == "/")
        target = b.fileRoot;
      else if (Transform* t =
                   b.fileRoot ? b.fileRoot->transform()->Find(b.target.substr(1)) : nullptr)
        target = t->gameObject();
    } else if (Transform* t = b.from->transform()->Find(b.target)) {
      target = t->gameObject();
    }
    // The stacks are empty by now, so the error takes the file remembered in the binding instead
    // of going through Error.
    auto fail = [&](std::string message) {
      errors_.push_back({b.file, b.jsonPath, std::move(message)});
    };
    if (!target) {
      fail("no object at \"" + b.target + "\"");
      continue;
    }
    // bind returns false when the object was found but lacks what the property needs. The
    // registered name is shown if there is one.
    if (!b.bind(target)) {
      std::string_view kind = prefabs_.registry().NameOf(b.kind);
      fail("\"" + b.target + "\" has no " +
           (kind.empty() ? std::string("such component") : std::string(kind)));
    }
  }
  bindings_.clear();
}

}  // namespace eng
