#pragma once
// Shared pieces of the UI shell builders (private to game/ui).
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/text/text_layout.h"

namespace eng {
class Button;
class RectTransform;
class Text;
class Transform;
class UiImage;
}  // namespace eng
class TopCanvasManager;
struct ObjectTemplate;

namespace ui_shell {

using Json = nlohmann::ordered_json;

namespace palette {
const eng::Color kInk = eng::Color::Rgba8(92, 58, 33);
const eng::Color kPaper = eng::Color::Rgba8(255, 250, 238);
const eng::Color kWhite = eng::Color::White();
const eng::Color kOutline = eng::Color::Rgba8(60, 36, 20);
const eng::Color kDim = {0, 0, 0, 0.55f};
}  // namespace palette

// A text from the shell's settings, or `fallback`.
std::string TextOf(const Json& settings, const char* key, const char* fallback);

eng::RectTransform* RectOf(eng::GameObject* go);
// An image showing the UI sprite "Assets/ProjectRes/UI/<name>.png" (sliced when `border` > 0).
eng::UiImage* Sprite(eng::GameObject* go, const std::string& name, float border = 0);
// An image showing the sprite at a full address.
eng::UiImage* SpriteAt(eng::GameObject* go, const std::string& address);
// A button on `go` whose target graphic is the object's image.
eng::Button* MakeButton(eng::GameObject* go);
// A sprite button with a centred label.
eng::Button* LabelledButton(const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                            eng::Vec2 size, eng::Vec2 pos, const std::string& sprite,
                            const std::string& label, int fontSize);
// An icon button with a caption under it (the top bar's feature buttons).
eng::Button* IconButton(const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                        eng::Vec2 pos, const std::string& sprite, const std::string& caption);

TopCanvasManager* BuildTopBar(eng::Transform* homeCanvas, const Json& settings);

// Pool templates.
ObjectTemplate DropRewardTemplate();
ObjectTemplate DropRewardItemUITemplate();
ObjectTemplate TreasureTemplate();

}  // namespace ui_shell
