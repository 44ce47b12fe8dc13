/*
 * Creates UI objects from code: Canvas makes a root, Rect and Fill make placed or stretched
 * children, and Image and Label add a graphic to an object that already exists. The last two
 * return the new component, so the caller can adjust it further.
 */
#include "game/scenes/ui_builder.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace ui_builder {

eng::GameObject* Canvas(const std::string& name, int sortingOrder) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name);
  auto* canvas = go->AddComponent<eng::Canvas>();
  canvas->SetScaleMode(eng::ScaleMode::ScaleWithScreenSize);
  canvas->SetReferenceResolution(kReference);
  // At 1 only the height sets the scale: a 1080 x 2400 screen gives 2400 / 1920 = 1.25, leaving
  // 864 units of width.
  canvas->SetMatchWidthOrHeight(1);
  canvas->SetSortingOrder(sortingOrder);
  go->AddComponent<eng::GraphicRaycaster>();
  return go;
}

eng::GameObject* Rect(const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                      eng::Vec2 size, eng::Vec2 position) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
  // The cast holds because CreateWith made the object with a RectTransform.
  static_cast<eng::RectTransform*>(go->transform())->Place(anchor, size, position);
  return go;
}

eng::GameObject* Fill(const std::string& name, eng::Transform* parent) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
  static_cast<eng::RectTransform*>(go->transform())->Stretch();
  return go;
}

eng::UiImage* Image(eng::GameObject* go, eng::Color color) {
  auto* image = go->AddComponent<eng::UiImage>();
  image->SetColor(color);
  return image;
}

eng::Text* Label(eng::GameObject* go, const std::string& text, int fontSize, eng::Color color,
                 eng::TextAnchor alignment) {
  auto* label = go->AddComponent<eng::Text>();
  label->SetText(text);
  label->SetFontSize(fontSize);
  label->SetColor(color);
  label->SetAlignment(alignment);
  // Keeps the text out of pointer hits, so a tap on a caption reaches the graphic behind it.
  label->SetRaycastTarget(false);
  return label;
}

}  // namespace ui_builder
