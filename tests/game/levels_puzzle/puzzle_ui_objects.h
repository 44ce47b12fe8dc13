#pragma once
// UI objects for the puzzle tests' small fixtures, placed the way the level's prefab places them:
// a portrait canvas scaled from the 1080x1920 reference screen, rectangles by anchor, size and
// position, filling children, plain images and labels.
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace puzzle_ui_test {

inline eng::GameObject* Canvas(const std::string& name, int sortingOrder) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name);
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->SetScaleMode(eng::ScaleMode::ScaleWithScreenSize);
  canvas->SetReferenceResolution({1080, 1920});
  canvas->SetMatchWidthOrHeight(1);
  canvas->SetSortingOrder(sortingOrder);
  go->AddComponent<eng::GraphicRaycaster>();
  return go;
}

inline eng::GameObject* Rect(const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                             eng::Vec2 size, eng::Vec2 position = {}) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
  eng::RectOf(go)->Place(anchor, size, position);
  return go;
}

inline eng::GameObject* Fill(const std::string& name, eng::Transform* parent) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
  eng::RectOf(go)->Stretch();
  return go;
}

inline eng::UiImage* Image(eng::GameObject* go, eng::Color color) {
  auto* image = go->AddComponent<eng::UiImage>();
  image->SetColor(color);
  return image;
}

inline eng::Text* Label(eng::GameObject* go, const std::string& text, int fontSize,
                        eng::Color color) {
  auto* label = go->AddComponent<eng::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(eng::TextAnchor::MiddleCenter);
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace puzzle_ui_test
