#pragma once
// Field readers for records read from JSON (save files, static data). Save files come from disk
// and may have been edited or damaged, so every field is checked: an absent (or null) field keeps
// the record's default, and a field of the wrong type or out of range throws JsonFieldError,
// which the file reader turns into "this file cannot be read".
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;

class JsonFieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace json_fields {

inline const Json* Find(const Json& in, const char* key) {
  if (!in.is_object()) throw JsonFieldError("expected an object");
  auto it = in.find(key);
  if (it == in.end() || it->is_null()) return nullptr;
  return &*it;
}

inline int ToInt(const Json& v, const char* key) {
  if (v.is_number_integer()) {
    auto n = v.get<int64_t>();
    if (v.is_number_unsigned() && v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
      throw JsonFieldError(std::string(key) + ": out of range");
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
      throw JsonFieldError(std::string(key) + ": out of range");
    return static_cast<int>(n);
  }
  if (v.is_number_float()) {  // 3.0 is an integer written by a lenient writer
    double d = v.get<double>();
    if (std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
        d <= std::numeric_limits<int>::max())
      return static_cast<int>(d);
  }
  throw JsonFieldError(std::string(key) + ": not an integer");
}

inline void Read(const Json& in, const char* key, int& out) {
  if (auto* v = Find(in, key)) out = ToInt(*v, key);
}

template <class E>
requires std::is_enum_v<E>
inline void Read(const Json& in, const char* key, E& out) {
  if (auto* v = Find(in, key)) out = static_cast<E>(ToInt(*v, key));
}

inline void Read(const Json& in, const char* key, bool& out) {
  if (auto* v = Find(in, key)) {
    if (!v->is_boolean()) throw JsonFieldError(std::string(key) + ": not a bool");
    out = v->get<bool>();
  }
}

inline void Read(const Json& in, const char* key, float& out) {
  if (auto* v = Find(in, key)) {
    if (!v->is_number()) throw JsonFieldError(std::string(key) + ": not a number");
    const double d = v->get<double>();
    if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
      throw JsonFieldError(std::string(key) + ": out of range");
    out = static_cast<float>(d);
  }
}

inline void Read(const Json& in, const char* key, std::string& out) {
  if (auto* v = Find(in, key)) {
    if (!v->is_string()) throw JsonFieldError(std::string(key) + ": not a string");
    out = v->get<std::string>();
  }
}

inline void Read(const Json& in, const char* key, std::optional<std::string>& out) {
  auto it = in.find(key);
  if (it == in.end()) return;
  if (it->is_null()) {
    out.reset();
    return;
  }
  if (!it->is_string()) throw JsonFieldError(std::string(key) + ": not a string");
  out = it->get<std::string>();
}

inline void ReadInts(const Json& v, const char* key, std::vector<int>& out) {
  if (!v.is_array()) throw JsonFieldError(std::string(key) + ": not a list");
  out.clear();
  for (auto& e : v) out.push_back(ToInt(e, key));
}

inline void Read(const Json& in, const char* key, std::vector<int>& out) {
  if (auto* v = Find(in, key)) ReadInts(*v, key, out);
}

// A JSON array of records read as `T`; a null element is skipped, anything else must be an object.
template <class T, class Make>
inline void ReadArray(const Json& v, const char* key, std::vector<T>& out, Make make) {
  if (!v.is_array()) throw JsonFieldError(std::string(key) + ": not a list");
  out.clear();
  for (auto& e : v) {
    if (e.is_null()) continue;
    if (!e.is_object()) throw JsonFieldError(std::string(key) + ": element is not an object");
    out.push_back(make(e));
  }
}

template <class T, class Make>
inline void ReadList(const Json& in, const char* key, std::vector<T>& out, Make make) {
  if (auto* v = Find(in, key)) ReadArray(*v, key, out, make);
}

// Floats are written through double, which holds every float exactly, so they read back equal.
inline Json FloatValue(float f) {
  return Json(static_cast<double>(f));
}

// Writing. Records put their fields straight onto the object's member list: every key is
// written once, so the lookup that operator[] would make for each one is wasted work, and saves
// happen after nearly every player action.
inline Json Object(size_t fields) {
  Json j = Json::object();
  j.get_ref<Json::object_t&>().reserve(fields);
  return j;
}
inline Json Array(size_t elements) {
  Json j = Json::array();
  j.get_ref<Json::array_t&>().reserve(elements);
  return j;
}
template <class V>
inline void Put(Json& object, const char* key, V&& value) {
  object.get_ref<Json::object_t&>().emplace_back(key, Json(std::forward<V>(value)));
}
inline void Append(Json& array, Json value) {
  array.get_ref<Json::array_t&>().push_back(std::move(value));
}

}  // namespace json_fields
