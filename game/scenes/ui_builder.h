#pragma once
// Small helpers for building UI objects in scene builders: what an editor would have placed.
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/text/text_layout.h"

namespace eng {
class Canvas;
class RectTransform;
class Text;
class UiImage;
}  // namespace eng

namespace ui_builder {

// The portrait reference screen the layouts are made for.
constexpr eng::Vec2 kReference{1080, 1920};

// A root canvas scaled from the reference screen, with a graphic ray caster.
eng::GameObject* Canvas(const std::string& name, int sortingOrder);
// A UI object placed by Place(anchor, size, position) under `parent`.
eng::GameObject* Rect(const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                      eng::Vec2 size, eng::Vec2 position = {});
// A UI object that fills its parent.
eng::GameObject* Fill(const std::string& name, eng::Transform* parent);
eng::UiImage* Image(eng::GameObject* go, eng::Color color);
eng::Text* Label(eng::GameObject* go, const std::string& text, int fontSize, eng::Color color,
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter);

}  // namespace ui_builder
