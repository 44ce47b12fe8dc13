#pragma once
// What a component's reader sees of its prefab entry: typed getters that report a wrong value
// with the file and the JSON path, and bindings of children by path. Every key a reader asks for
// counts as known; any other key of the entry is reported as an unknown property.
//
// Values:
//   numbers, booleans, strings as they are; Vec2 [x, y]; Vec3 [x, y] or [x, y, z];
//   colours "#RRGGBB", "#RRGGBBAA" or "@name" (theme); font sizes 32 or "@name";
//   sprites "Assets/ProjectRes/UI/panel.png" or "@name" (theme);
//   texts "literal" or {"key": "text.key"} (text table); enums by value name ("MiddleCenter").
// Paths (Bind): "Label" or "Body/List/Content" below the component's object, "." for the object
// itself, "/Body/Close" from the root of the prefab file.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/prefab/prefab_error.h"

namespace eng {

class Font;
class PrefabBuild;
struct Sprite;

class PropertyReader {
 public:
  PropertyReader(PrefabBuild& build, const PrefabJson& entry, std::string path, GameObject* go);

  GameObject* gameObject() const { return go_; }
  // JSON pointer of the entry ("/children/1/components/0").
  const std::string& path() const { return path_; }

  // The raw value, or nullptr when absent; marks the key as known.
  const PrefabJson* Raw(std::string_view key);
  bool Has(std::string_view key) const;

  std::optional<float> GetFloat(std::string_view key);
  std::optional<int> GetInt(std::string_view key);
  std::optional<bool> GetBool(std::string_view key);
  std::optional<std::string> GetString(std::string_view key);
  std::optional<Vec2> GetVec2(std::string_view key);
  std::optional<Vec3> GetVec3(std::string_view key);
  std::optional<Color> GetColor(std::string_view key);
  std::optional<int> GetFontSize(std::string_view key);
  // The loaded sprite; a missing file is an error.
  std::optional<std::shared_ptr<Sprite>> GetSprite(std::string_view key);
  std::optional<std::shared_ptr<Font>> GetFont(std::string_view key);
  // A literal, or the text table's text for {"key": ...}; an unknown key is an error.
  std::optional<std::string> GetText(std::string_view key);
  // An array of such texts, in order; nothing when any of them is wrong (each one reported).
  std::optional<std::vector<std::string>> GetTexts(std::string_view key);
  template <class E, size_t N>
  std::optional<E> GetEnum(std::string_view key, const EnumNames<E, N>& names) {
    const PrefabJson* v = Raw(key);
    if (!v) return std::nullopt;
    if (v->is_string())
      if (auto e = names.Parse(v->get_ref<const std::string&>())) return e;
    Error(key, "expected one of " + names.List());
    return std::nullopt;
  }

  // Into a field when present: float, int, bool, std::string, Vec2, Vec3, Color.
  template <class T>
  bool Read(std::string_view key, T& field) {
    std::optional<T> v;
    if constexpr (std::is_same_v<T, float>)
      v = GetFloat(key);
    else if constexpr (std::is_same_v<T, int>)
      v = GetInt(key);
    else if constexpr (std::is_same_v<T, bool>)
      v = GetBool(key);
    else if constexpr (std::is_same_v<T, std::string>)
      v = GetString(key);
    else if constexpr (std::is_same_v<T, Vec2>)
      v = GetVec2(key);
    else if constexpr (std::is_same_v<T, Vec3>)
      v = GetVec3(key);
    else if constexpr (std::is_same_v<T, Color>)
      v = GetColor(key);
    else
      static_assert(sizeof(T) == 0, "no prefab reading for this field type");
    if (v) field = *v;
    return v.has_value();
  }
  template <class E, size_t N>
  bool ReadEnum(std::string_view key, E& field, const EnumNames<E, N>& names) {
    auto v = GetEnum(key, names);
    if (v) field = *v;
    return v.has_value();
  }

  // Binds the object (GameObject), its transform, or its component T at the path in `key` once
  // the whole prefab is built; a missing object or component is an error.
  template <class T>
  void Bind(std::string_view key, std::function<void(T*)> set) {
    const PrefabJson* v = Raw(key);
    if (!v) return;
    if (!v->is_string()) {
      Error(key, "expected a path to a child (\"Body/Label\")");
      return;
    }
    BindPath<T>(key, -1, v->get<std::string>(), std::move(set));
  }
  template <class T>
  void Bind(std::string_view key, Ref<T>& field) {
    Bind<T>(key, std::function<void(T*)>([&field](T* t) { field = t; }));
  }
  // An array of paths into a list of handles (in the array's order).
  template <class T>
  void BindList(std::string_view key, std::vector<Ref<T>>& field) {
    const PrefabJson* v = Raw(key);
    if (!v) return;
    if (!v->is_array()) {
      Error(key, "expected an array of paths");
      return;
    }
    field.assign(v->size(), Ref<T>());
    BindPaths<T>(key, *v, [&field](size_t i, T* t) { field[i] = t; });
  }

  // Calls `set` with each object (or its component T) named by `key`: one path or an array of
  // paths (several buttons bound to one handler).
  template <class T>
  void BindEach(std::string_view key, std::function<void(T*)> set) {
    const PrefabJson* v = Raw(key);
    if (!v) return;
    if (v->is_string()) {
      Bind<T>(key, std::move(set));
      return;
    }
    if (!v->is_array()) {
      Error(key, "expected a path or an array of paths");
      return;
    }
    BindPaths<T>(key, *v, [set](size_t, T* t) { set(t); });
  }

  // Reports a problem with the property `key` (element `index` of an array value, if >= 0).
  void Error(std::string_view key, std::string message, int index = -1);
  // Keys of the entry no reader asked for.
  std::vector<std::string> UnreadKeys() const;
  // Marks keys handled by the caller (such as "type").
  void MarkRead(std::string_view key) { read_.emplace_back(key); }

 private:
  std::optional<std::string> TextOf(const PrefabJson& v, std::string_view key, int index);
  // The object at `target` (element `index` of the value of `key`) to `set` once the prefab is
  // built.
  template <class T>
  void BindPath(std::string_view key, int index, std::string target, std::function<void(T*)> set) {
    Defer(key, index, std::move(target), typeid(T), [set = std::move(set)](GameObject* go) {
      T* t = Pick<T>(go);
      if (t) set(t);
      return t != nullptr;
    });
  }
  // Each path of the array `paths` to `set` with its position; an element that is no path is an
  // error.
  template <class T, class Set>
  void BindPaths(std::string_view key, const PrefabJson& paths, Set set) {
    for (size_t i = 0; i < paths.size(); ++i) {
      if (!paths[i].is_string()) {
        Error(key, "expected a path", static_cast<int>(i));
        continue;
      }
      BindPath<T>(key, static_cast<int>(i), paths[i].get<std::string>(),
                  std::function<void(T*)>([set, i](T* t) { set(i, t); }));
    }
  }
  template <class T>
  static T* Pick(GameObject* go) {
    if constexpr (std::is_same_v<T, GameObject>)
      return go;
    else if constexpr (std::is_base_of_v<Transform, T>)
      return dynamic_cast<T*>(go->transform());
    else
      return go->GetComponent<T>();
  }
  void Defer(std::string_view key, int index, std::string target, std::type_index kind,
             std::function<bool(GameObject*)> bind);

  PrefabBuild& build_;
  const PrefabJson& entry_;
  std::string path_;
  GameObject* go_;
  std::vector<std::string> read_;
};

}  // namespace eng
