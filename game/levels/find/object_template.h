#pragma once
// What a scene keeps as an object template: a function that builds a fresh copy of the object
// under a parent, as instantiating a saved object would.
#include <functional>

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

using ObjectTemplate = std::function<eng::GameObject*(eng::Transform* parent)>;
