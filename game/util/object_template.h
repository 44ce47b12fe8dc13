#pragma once
// An object template as a scene author would place one: the name its copies carry and the
// function that builds one copy under a parent (the copy is returned active).
#include <functional>
#include <string>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

struct ObjectTemplate {
  std::string name;
  std::function<eng::GameObject*(eng::Transform* parent)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};
