#pragma once
// The home's pictures are painted at 200 px per world unit, twice the engine's default, so they
// stay sharp when the camera zooms in; this gives them to the world at that scale.
#include <memory>
#include <string>
#include <vector>

namespace eng {
class PolygonCollider2D;
class SpriteRenderer;
struct Sprite;
}  // namespace eng

namespace home_sprites {

constexpr float kPixelsPerUnit = 200;
// The outlines traced when the content was made, beside the pictures.
constexpr const char* kOutlineFile = "Assets/ProjectRes/Home/outlines.json";

// The sprite at `address` scaled for the home world, shared by every user; nullptr (logged by
// the lookup) when it is missing.
std::shared_ptr<eng::Sprite> Get(const std::string& address);
// Decodes the pictures at these addresses side by side, so that the Get calls of a home being
// built find them ready. Missing ones are logged and left for Get to report again.
void Preload(const std::vector<std::string>& addresses);
// Adds a polygon collider shaped from the outline of the sprite `renderer` shows (the sprite at
// `address`). The outline is traced once per picture and shared: tracing is most of what
// building the home costs. Without a sprite the collider keeps its default shape.
eng::PolygonCollider2D* AddOutlineCollider(eng::SpriteRenderer& renderer,
                                           const std::string& address);
// Forgets every scaled sprite and traced outline (a new scene or test starts from a clean slate).
void Clear();

}  // namespace home_sprites
