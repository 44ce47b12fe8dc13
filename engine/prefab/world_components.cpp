// The engine's world components as prefab component types.
#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/path/path_mover.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/camera.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/rigidbody2d.h"
#include "engine/world/sorting_group.h"
#include "engine/world/speech_bubble.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"

namespace eng {

namespace {

// The names a prefab can give for bodyType. The 3 in the type goes with the number of rows, so a
// new body type means changing both.
constexpr EnumNames<RigidbodyType2D, 3> kBodyTypes{{{
    {RigidbodyType2D::Dynamic, "Dynamic"},
    {RigidbodyType2D::Kinematic, "Kinematic"},
    {RigidbodyType2D::Static, "Static"},
}}};

// Shared by SpriteRenderer and WorldText through their common base. Each key is applied on its
// own, so a prefab that gives just sortingOrder keeps the renderer's current layer. SortingGroup
// reads the same two keys in its own reader.
void ReadSorting(Renderer2D& renderer, PropertyReader& r) {
  if (auto name = r.GetString("sortingLayer")) renderer.SetSortingLayerName(*name);
  if (auto order = r.GetInt("sortingOrder")) renderer.SetSortingOrder(*order);
}

// The part common to the box, circle and polygon readers, which call it before they read their own
// shape.
void ReadCollider(Collider2D& c, PropertyReader& r) {
  if (auto on = r.GetBool("isTrigger")) c.SetIsTrigger(*on);
  if (auto o = r.GetVec2("offset")) c.SetOffset(*o);
}

// [[x, y], ...]
std::optional<std::vector<Vec2>> Points(const PrefabJson& v) {
  // All or nothing: one bad entry rejects the whole list, so the caller never gets part of a
  // polygon. [[0, 0], [1, 0], [1]] gives nullopt because the third entry has one number, while []
  // is accepted and gives an empty list.
  if (!v.is_array()) return std::nullopt;
  std::vector<Vec2> out;
  for (const PrefabJson& p : v) {
    // The array and size tests come first because p[0] and p[1] may be indexed only once both are
    // known to exist.
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
      return std::nullopt;
    out.push_back({p[0].get<float>(), p[1].get<float>()});
  }
  return out;
}

}  // namespace

// Ties each prefab type name to a function that fills in a component of that type. The getters
// return an empty result when they have no value to give, and the setter is then skipped, so the
// component keeps what it already holds.
void RegisterWorldComponents(ComponentRegistry& reg) {
  reg.Register<Camera>("Camera", [](Camera& c, PropertyReader& r) {
    if (auto s = r.GetFloat("orthographicSize")) c.SetOrthographicSize(*s);
    if (auto d = r.GetFloat("depth")) c.SetDepth(*d);
    if (auto b = r.GetColor("backgroundColor")) c.SetBackgroundColor(*b);
    // The mask is read as a signed number and its bits are kept, so -1 turns into 0xFFFFFFFF, with
    // all 32 bits set.
    if (auto m = r.GetInt("cullingMask")) c.SetCullingMask(static_cast<uint32_t>(*m));
  });
  reg.Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& s, PropertyReader& r) {
    if (auto sprite = r.GetSprite("sprite")) s.SetSprite(*sprite);
    if (auto c = r.GetColor("color")) s.SetColor(*c);
    if (auto on = r.GetBool("flipX")) s.SetFlipX(*on);
    if (auto on = r.GetBool("flipY")) s.SetFlipY(*on);
    if (auto a = r.GetFloat("radialFill")) s.SetRadialFill(*a);
    if (auto o = r.GetInt("fillOrigin")) s.SetFillOrigin(*o);
    if (auto on = r.GetBool("fillClockwise")) s.SetFillClockwise(*on);
    ReadSorting(s, r);
  });
  reg.Register<WorldText>("WorldText", [](WorldText& t, PropertyReader& r) {
    if (auto text = r.GetText("text")) t.SetText(std::move(*text));
    if (auto f = r.GetFont("font")) t.SetFont(*f);
    if (auto s = r.GetFloat("fontSize")) t.SetFontSize(*s);
    if (auto ppu = r.GetFloat("pixelsPerUnit")) t.SetPixelsPerUnit(*ppu);
    if (auto a = r.GetEnum("alignment", kTextAnchorNames)) t.SetAlignment(*a);
    if (auto w = r.GetFloat("wrapWidth")) t.SetWrapWidth(*w);
    if (auto s = r.GetFloat("lineSpacing")) t.SetLineSpacing(*s);
    if (auto c = r.GetColor("color")) t.SetColor(*c);
    ReadSorting(t, r);
  });
  reg.Register<PathMover>("PathMover", [](PathMover& m, PropertyReader& r) {
    // Just the name is stored; no graph is looked up while reading.
    if (auto g = r.GetString("graph")) m.graphName = *g;
    if (auto s = r.GetFloat("speed")) m.speed = *s;
    r.Read("shortenPaths", m.shortenPaths);
    // Comes last, so SetCanMove runs on a mover that already has its graph name, speed and
    // shortenPaths.
    if (auto on = r.GetBool("canMove")) m.SetCanMove(*on);
  });
  reg.Register<SpeechBubble>("SpeechBubble", [](SpeechBubble& b, PropertyReader& r) {
    r.Bind("background", b.background);
    r.Bind("text", b.text);
    if (auto p = r.GetVec2("padding")) b.padding = *p;
    if (auto o = r.GetVec2("textOffset")) b.textOffset = *o;
  });
  reg.Register<SortingGroup>("SortingGroup", [](SortingGroup& g, PropertyReader& r) {
    if (auto name = r.GetString("sortingLayer")) g.SetSortingLayerName(*name);
    if (auto order = r.GetInt("sortingOrder")) g.SetSortingOrder(*order);
  });
  reg.Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, PropertyReader& r) {
    ReadCollider(c, r);
    if (auto s = r.GetVec2("size")) c.SetSize(*s);
  });
  reg.Register<CircleCollider2D>("CircleCollider2D", [](CircleCollider2D& c, PropertyReader& r) {
    ReadCollider(c, r);
    if (auto radius = r.GetFloat("radius")) c.SetRadius(*radius);
  });
  reg.Register<PolygonCollider2D>("PolygonCollider2D", [](PolygonCollider2D& c, PropertyReader& r) {
    ReadCollider(c, r);
    r.Read("autoShapeFromSprite", c.autoShapeFromSprite);
    // A null pointer skips both the shape and the error. A value of the wrong form is reported and
    // SetPoints is not called, so the collider keeps the points it had.
    if (const PrefabJson* v = r.Raw("points")) {
      if (auto pts = Points(*v))
        c.SetPoints(std::move(*pts));
      else
        r.Error("points", "expected [[x, y], ...]");
    }
  });
  reg.Register<Rigidbody2D>("Rigidbody2D", [](Rigidbody2D& b, PropertyReader& r) {
    if (auto t = r.GetEnum("bodyType", kBodyTypes)) b.SetBodyType(*t);
    if (auto g = r.GetFloat("gravityScale")) b.SetGravityScale(*g);
    if (auto on = r.GetBool("simulated")) b.SetSimulated(*on);
  });
}

}  // namespace eng
