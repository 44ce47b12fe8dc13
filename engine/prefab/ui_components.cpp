// The engine's UI widgets as prefab component types, with the properties a prefab may set.
#include <algorithm>

#include "engine/core/enum_names.h"
#include "engine/core/hex_color.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/property_reader.h"
#include "engine/prefab/widget_readers.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"

namespace eng {

namespace {

// The strings in these tables are the exact spellings a prefab may use, and the same tables supply
// the list of choices in error messages. Adding an enum value takes a new row and a larger count
// in the table's type.
constexpr const auto& kAnchors = kTextAnchorNames;
constexpr EnumNames<HorizontalWrapMode, 2> kHorizontalWrap{{{
    {HorizontalWrapMode::Wrap, "Wrap"},
    {HorizontalWrapMode::Overflow, "Overflow"},
}}};
constexpr EnumNames<VerticalWrapMode, 2> kVerticalWrap{{{
    {VerticalWrapMode::Truncate, "Truncate"},
    {VerticalWrapMode::Overflow, "Overflow"},
}}};
constexpr EnumNames<ImageType, 3> kImageTypes{{{
    {ImageType::Simple, "Simple"},
    {ImageType::Sliced, "Sliced"},
    {ImageType::Filled, "Filled"},
}}};
constexpr EnumNames<FillMethod, 3> kFillMethods{{{
    {FillMethod::Horizontal, "Horizontal"},
    {FillMethod::Vertical, "Vertical"},
    {FillMethod::Radial360, "Radial360"},
}}};
constexpr EnumNames<Transition, 2> kTransitions{{{
    {Transition::None, "None"},
    {Transition::ColorTint, "ColorTint"},
}}};
constexpr EnumNames<ContentSizeFitter::FitMode, 2> kFitModes{{{
    {ContentSizeFitter::FitMode::Unconstrained, "Unconstrained"},
    {ContentSizeFitter::FitMode::PreferredSize, "PreferredSize"},
}}};
constexpr EnumNames<GridLayoutGroup::Axis, 2> kGridAxes{{{
    {GridLayoutGroup::Axis::Horizontal, "Horizontal"},
    {GridLayoutGroup::Axis::Vertical, "Vertical"},
}}};
constexpr EnumNames<GridLayoutGroup::Constraint, 3> kGridConstraints{{{
    {GridLayoutGroup::Constraint::Flexible, "Flexible"},
    {GridLayoutGroup::Constraint::FixedColumnCount, "FixedColumnCount"},
    {GridLayoutGroup::Constraint::FixedRowCount, "FixedRowCount"},
}}};
constexpr EnumNames<InputField::LineType, 2> kLineTypes{{{
    {InputField::LineType::SingleLine, "SingleLine"},
    {InputField::LineType::MultiLine, "MultiLine"},
}}};
constexpr EnumNames<RenderMode, 2> kRenderModes{{{
    {RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
    {RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
}}};
constexpr EnumNames<ScaleMode, 2> kScaleModes{{{
    {ScaleMode::ConstantPixelSize, "ConstantPixelSize"},
    {ScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"},
}}};

// 12, or [left, right, top, bottom].
std::optional<RectOffset> Padding(PropertyReader& r, std::string_view key) {
  const PrefabJson* v = r.Raw(key);
  if (!v) return std::nullopt;
  // A single number applies to all four sides: 12 gives {12, 12, 12, 12}. The array order here is
  // left, right, top, bottom, which differs from the left, bottom, right, top order of an image's
  // "slice".
  if (v->is_number()) {
    float p = v->get<float>();
    return RectOffset{p, p, p, p};
  }
  if (v->is_array() && v->size() == 4 &&
      std::all_of(v->begin(), v->end(), [](const PrefabJson& e) { return e.is_number(); }))
    return RectOffset{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(),
                      (*v)[3].get<float>()};
  r.Error(key, "expected a number or [left, right, top, bottom]");
  return std::nullopt;
}

// Shared by images, raw images and texts. An absent property makes no call, so whatever the caller
// or the widget set beforehand stays in place.
void ReadGraphic(Graphic& g, PropertyReader& r) {
  if (auto c = r.GetColor("color")) g.SetColor(*c);
  if (auto on = r.GetBool("raycastTarget")) g.SetRaycastTarget(*on);
}

// The order of the steps matters. The sprite is set first because the slice border is limited by
// its size. "slice" and "fill" each choose an image type as a side effect, so with both present
// "fill" wins, and an explicit "imageType" comes after them and overrides either. "nativeSize" is
// applied last, once the sprite and type are settled.
void ReadImage(UiImage& image, PropertyReader& r) {
  ReadGraphic(image, r);
  if (auto s = r.GetSprite("sprite")) image.SetSprite(*s);
  if (const PrefabJson* slice = r.Raw("slice")) {
    SliceBorder b;
    if (slice->is_number()) {
      float n = slice->get<float>();
      b = {n, n, n, n};
    } else if (slice->is_array() && slice->size() == 4 &&
               std::all_of(slice->begin(), slice->end(),
                           [](const PrefabJson& e) { return e.is_number(); })) {
      b = {(*slice)[0].get<float>(), (*slice)[1].get<float>(), (*slice)[2].get<float>(),
           (*slice)[3].get<float>()};
    } else {
      r.Error("slice", "expected a border or [left, bottom, right, top]");
    }
    // A border of half the sprite or more would leave no middle to stretch (a hollow slab).
    if (const auto& sprite = image.sprite()) {
      // Each border is held to half the sprite minus one pixel, which leaves at least two pixels
      // in the middle. For a sprite 64 wide and 40 high the limits are 31 and 19, so a slice of 24
      // becomes 24 at the left and right and 19 at the top and bottom. Without a sprite there is
      // nothing to measure and the border is kept as written.
      const float bx = sprite->rect.width / 2.0f - 1, by = sprite->rect.height / 2.0f - 1;
      b = {std::min(b.left, bx), std::min(b.bottom, by), std::min(b.right, bx),
           std::min(b.top, by)};
    }
    image.SetType(ImageType::Sliced);
    image.SetBorder(b);
  }
  if (const PrefabJson* fill = r.Raw("fill")) {
    if (!fill->is_object()) {
      r.Error("fill", "expected {\"method\", \"origin\", \"amount\", \"clockwise\"}");
    } else {
      image.SetType(ImageType::Filled);
      // Each member must match both a name and a type to be applied. An unknown name, a wrong type
      // or an unknown method falls to the last branch, which reports it under "fill" and carries
      // on with the remaining members.
      for (auto& [k, v] : fill->items()) {
        if (k == "method" && v.is_string() && kFillMethods.Parse(v.get<std::string>()))
          image.SetFillMethod(*kFillMethods.Parse(v.get<std::string>()));
        else if (k == "origin" && v.is_number_integer())
          image.SetFillOrigin(v.get<int>());
        else if (k == "amount" && v.is_number())
          image.SetFillAmount(v.get<float>());
        else if (k == "clockwise" && v.is_boolean())
          image.SetFillClockwise(v.get<bool>());
        else
          r.Error("fill", "bad fill \"" + k + "\" (method " + kFillMethods.List() +
                              ", origin, amount 0..1, clockwise)");
      }
    }
  }
  if (auto t = r.GetEnum("imageType", kImageTypes)) image.SetType(*t);
  if (auto on = r.GetBool("preserveAspect")) image.SetPreserveAspect(*on);
  if (auto on = r.GetBool("nativeSize"); on && *on) image.SetNativeSize();
}

void ReadText(Text& text, PropertyReader& r) {
  // Labels sit on buttons and panels; they should not swallow the taps meant for those.
  text.SetRaycastTarget(false);
  ReadGraphic(text, r);
  if (auto t = r.GetText("text")) text.SetText(std::move(*t));
  if (auto s = r.GetFontSize("size")) text.SetFontSize(*s);
  if (auto f = r.GetFont("font")) text.SetFont(*f);
  if (auto a = r.GetEnum("alignment", kAnchors)) text.SetAlignment(*a);
  if (auto m = r.GetEnum("horizontalOverflow", kHorizontalWrap)) text.SetHorizontalOverflow(*m);
  if (auto m = r.GetEnum("verticalOverflow", kVerticalWrap)) text.SetVerticalOverflow(*m);
  if (auto s = r.GetFloat("lineSpacing")) text.SetLineSpacing(*s);
  // The pair is [smallest, largest] as passed to the range setter, and its presence alone switches
  // best fit on. Fractions are cut off: [18.9, 40] gives 18 and 40.
  if (auto range = r.GetVec2("bestFit")) {
    text.SetResizeTextForBestFit(true);
    text.SetBestFitRange(int(range->x), int(range->y));
  }
}

// Each property is independent and an absent one leaves the canvas as it was constructed.
void ReadCanvas(Canvas& canvas, PropertyReader& r) {
  if (auto m = r.GetEnum("renderMode", kRenderModes)) canvas.SetRenderMode(*m);
  if (auto m = r.GetEnum("scaleMode", kScaleModes)) canvas.SetScaleMode(*m);
  if (auto v = r.GetVec2("referenceResolution")) canvas.SetReferenceResolution(*v);
  if (auto m = r.GetFloat("match")) canvas.SetMatchWidthOrHeight(*m);
  if (auto o = r.GetInt("sortingOrder")) canvas.SetSortingOrder(*o);
  if (auto o = r.GetBool("overrideSorting")) canvas.SetOverrideSorting(*o);
}

// The part common to line and grid groups. Spacing is left to the callers, and the grid reads its
// own rather than going through ReadLine.
void ReadLayoutGroup(LayoutGroup& g, PropertyReader& r) {
  if (auto p = Padding(r, "padding")) g.padding = *p;
  r.ReadEnum("childAlignment", g.childAlignment, kAnchors);
}

// Fields are written in place by Read, which leaves the current value alone when the property is
// absent or wrong, so the defaults are those of the layout class.
void ReadLine(HorizontalOrVerticalLayoutGroup& g, PropertyReader& r) {
  ReadLayoutGroup(g, r);
  r.Read("spacing", g.spacing);
  r.Read("childControlWidth", g.childControlWidth);
  r.Read("childControlHeight", g.childControlHeight);
  r.Read("childForceExpandWidth", g.childForceExpandWidth);
  r.Read("childForceExpandHeight", g.childForceExpandHeight);
  r.Read("reverseArrangement", g.reverseArrangement);
}

}  // namespace

// Button, Toggle and InputField all start with this, so their tint and interaction properties
// behave alike. It has external linkage, as do the scroll readers below, so readers in other files
// can build on it.
void ReadSelectable(Selectable& s, PropertyReader& r) {
  // The object's own picture is what a tap tints, unless the prefab names another.
  if (Graphic* own = s.gameObject()->GetComponent<Graphic>()) s.SetTargetGraphic(own);
  // The binding runs after this function has returned, so it captures a handle instead of the
  // reference `s`. If the handle is empty by then, the binding does nothing.
  Ref<Selectable> self(&s);
  r.Bind<Graphic>("targetGraphic", [self](Graphic* g) {
    if (self) self->SetTargetGraphic(g);
  });
  if (auto on = r.GetBool("interactable")) s.SetInteractable(*on);
  r.ReadEnum("transition", s.transition, kTransitions);
  if (const PrefabJson* colors = r.Raw("colors")) {
    if (!colors->is_object()) {
      r.Error("colors", "expected {\"normal\", \"highlighted\", \"pressed\", \"disabled\"}");
    } else {
      for (auto& [k, v] : colors->items()) {
        // Maps the JSON name to the field it fills. "fadeDuration" is a number and not a colour,
        // so it gets no slot here and is picked up by its own branch below.
        Color* slot = k == "normal"        ? &s.colors.normalColor
                      : k == "highlighted" ? &s.colors.highlightedColor
                      : k == "pressed"     ? &s.colors.pressedColor
                      : k == "selected"    ? &s.colors.selectedColor
                      : k == "disabled"    ? &s.colors.disabledColor
                                           : nullptr;
        // Tints are handed straight to the hex parser, without the theme lookup that GetColor
        // does. A known name whose colour does not parse ends in the error branch, and its slot
        // keeps the value it had.
        std::optional<Color> c = v.is_string() ? ParseHexColor(v.get<std::string>()) : std::nullopt;
        if (slot && c)
          *slot = *c;
        else if (k == "fadeDuration" && v.is_number())
          s.colors.fadeDuration = v.get<float>();
        else
          r.Error("colors", "bad tint \"" + k + "\"");
      }
    }
  }
}

void ReadScrollRect(ScrollRect& s, PropertyReader& r) {
  Ref<ScrollRect> self(&s);
  // Content and viewport are usually children of this object, so they are bound by path once the
  // tree exists. Everything after these two bindings is written at once.
  r.Bind<RectTransform>("content", [self](RectTransform* rt) {
    if (self) self->SetContent(rt);
  });
  r.Bind<RectTransform>("viewport", [self](RectTransform* rt) {
    if (self) self->SetViewport(rt);
  });
  r.Read("horizontal", s.horizontal);
  r.Read("vertical", s.vertical);
  r.ReadEnum("movementType", s.movementType,
             EnumNames<MovementType, 3>{{{{MovementType::Unrestricted, "Unrestricted"},
                                          {MovementType::Elastic, "Elastic"},
                                          {MovementType::Clamped, "Clamped"}}}});
  r.Read("elasticity", s.elasticity);
  r.Read("inertia", s.inertia);
  r.Read("decelerationRate", s.decelerationRate);
  r.Read("scrollSensitivity", s.scrollSensitivity);
}

void ReadRecyclingList(RecyclingList& list, PropertyReader& r) {
  // A recycling list is read as a scroll rect first, so a prefab can give it "content", "viewport"
  // and the scrolling properties as well as the ones below.
  ReadScrollRect(list, r);
  r.Read("spacing", list.spacing);
  r.Read("paddingTop", list.paddingTop);
  r.Read("paddingBottom", list.paddingBottom);
  r.Read("preloadMargin", list.preloadMargin);
  r.Read("twinPassSizes", list.twinPassSizes);
}

// Ties each "type" name used in prefabs to a component class and, where there are properties to
// set, to the function that reads them. The names are part of the file format: renaming one breaks
// every prefab that uses it. A type registered without a reader, such as "GraphicRaycaster", takes
// no properties of its own here.
void RegisterUiComponents(ComponentRegistry& reg) {
  reg.Register<UiImage>("Image", ReadImage);
  reg.Register<RawImage>("RawImage", [](RawImage& image, PropertyReader& r) {
    ReadGraphic(image, r);
    // The property goes through the sprite loader, so theme names work here too, but just the
    // sprite's texture is kept. Its rectangle is dropped, and "uvRect" is the way to show a part.
    // GetSprite never returns an empty pointer inside its optional, which makes the double
    // dereference valid.
    if (auto s = r.GetSprite("texture")) image.SetTexture((*s)->texture);
    if (const PrefabJson* uv = r.Raw("uvRect")) {
      if (uv->is_array() && uv->size() == 4 &&
          std::all_of(uv->begin(), uv->end(), [](const PrefabJson& e) { return e.is_number(); }))
        image.SetUVRect({(*uv)[0].get<float>(), (*uv)[1].get<float>(), (*uv)[2].get<float>(),
                         (*uv)[3].get<float>()});
      else
        r.Error("uvRect", "expected [x, y, width, height]");
    }
    // Comes after the texture is set. Writing false is the same as leaving the property out.
    if (auto on = r.GetBool("nativeSize"); on && *on) image.SetNativeSize();
  });
  reg.Register<Text>("Text", ReadText);
  reg.Register<Button>("Button", [](Button& b, PropertyReader& r) { ReadSelectable(b, r); });
  reg.Register<Toggle>("Toggle", [](Toggle& t, PropertyReader& r) {
    ReadSelectable(t, r);
    Ref<Toggle> self(&t);
    // The graphic and the group are connected after the build, so the "isOn" below is applied
    // while neither binding has run yet.
    r.Bind<Graphic>("graphic", [self](Graphic* g) {
      if (self) self->SetGraphic(g);
    });
    r.Bind<ToggleGroup>("group", [self](ToggleGroup* g) {
      if (self) self->SetGroup(g);
    });
    if (auto on = r.GetBool("isOn")) t.SetIsOnWithoutNotify(*on);
  });
  reg.Register<ToggleGroup>("ToggleGroup", [](ToggleGroup& g, PropertyReader& r) {
    r.Read("allowSwitchOff", g.allowSwitchOff);
  });
  reg.Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, PropertyReader& r) {
    if (auto a = r.GetFloat("alpha")) g.SetAlpha(*a);
    if (auto on = r.GetBool("interactable")) g.SetInteractable(*on);
    if (auto on = r.GetBool("blocksRaycasts")) g.SetBlocksRaycasts(*on);
    if (auto on = r.GetBool("ignoreParentGroups")) g.SetIgnoreParentGroups(*on);
  });
  reg.Register<Canvas>("Canvas", ReadCanvas);
  reg.Register<GraphicRaycaster>("GraphicRaycaster");
  // The lambda passes the concrete group on to ReadLine, which works on the base class shared with
  // the vertical group. Both therefore accept exactly the same properties.
  reg.Register<HorizontalLayoutGroup>(
      "HorizontalLayoutGroup", [](HorizontalLayoutGroup& g, PropertyReader& r) { ReadLine(g, r); });
  reg.Register<VerticalLayoutGroup>(
      "VerticalLayoutGroup", [](VerticalLayoutGroup& g, PropertyReader& r) { ReadLine(g, r); });
  reg.Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& g, PropertyReader& r) {
    // Takes padding and child alignment from the shared reader; the cell, axis and constraint
    // properties belong to the grid alone.
    ReadLayoutGroup(g, r);
    r.Read("cellSize", g.cellSize);
    r.Read("spacing", g.spacing);
    r.ReadEnum("startAxis", g.startAxis, kGridAxes);
    r.ReadEnum("constraint", g.constraint, kGridConstraints);
    r.Read("constraintCount", g.constraintCount);
  });
  reg.Register<ContentSizeFitter>("ContentSizeFitter", [](ContentSizeFitter& f, PropertyReader& r) {
    r.ReadEnum("horizontalFit", f.horizontalFit, kFitModes);
    r.ReadEnum("verticalFit", f.verticalFit, kFitModes);
  });
  reg.Register<LayoutElement>("LayoutElement", [](LayoutElement& e, PropertyReader& r) {
    r.Read("ignoreLayout", e.ignoreLayout);
    r.Read("preferredWidth", e.preferredWidth);
    r.Read("preferredHeight", e.preferredHeight);
    r.Read("flexibleWidth", e.flexibleWidth);
    r.Read("flexibleHeight", e.flexibleHeight);
  });
  reg.Register<ScrollRect>("ScrollRect", ReadScrollRect);
  // Combines the selectable properties with its own. The text and placeholder objects are bound
  // after the build, while the limits, line type and initial text are applied straight away,
  // before either is connected.
  reg.Register<InputField>("InputField", [](InputField& f, PropertyReader& r) {
    ReadSelectable(f, r);
    Ref<InputField> self(&f);
    r.Bind<Text>("textComponent", [self](Text* t) {
      if (self) self->SetTextComponent(t);
    });
    r.Bind<Graphic>("placeholder", [self](Graphic* g) {
      if (self) self->SetPlaceholder(g);
    });
    r.Read("characterLimit", f.characterLimit);
    r.ReadEnum("lineType", f.lineType, kLineTypes);
    r.Read("readOnly", f.readOnly);
    // Read on a Color field goes through GetColor, so the caret accepts "@name" as well as a hex
    // colour, unlike the tints in "colors".
    r.Read("caretColor", f.caretColor);
    // The initial text may be a literal or a {"key": ...} reference, which is looked up once here;
    // the field receives the resulting text, not the key.
    if (auto t = r.GetText("text")) f.SetTextWithoutNotify(*t);
  });
  reg.Register<RectMask2D>("RectMask2D");
  reg.Register<Mask>("Mask", [](Mask& m, PropertyReader& r) {
    if (auto on = r.GetBool("showMaskGraphic")) m.SetShowMaskGraphic(*on);
  });
}

}  // namespace eng
