// Every widget kind a prefab can make, with the properties it sets; included prefabs; add-ons.
#include <gtest/gtest.h>

#include "engine/path/path_mover.h"
#include "engine/prefab/property_reader.h"
#include "engine/prefab/widget_readers.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/camera.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/polygon_collider2d.h"
#include "engine/world/rigidbody2d.h"
#include "engine/world/speech_bubble.h"
#include "engine/world/sprite_renderer.h"
#include "engine/world/world_text.h"
#include "tests/engine/prefab/prefab_fixture.h"

namespace eng::testing {
namespace {

using PrefabWidgets = PrefabTest;

// Reads the properties of the three drawing components, Image, RawImage and Text, and checks them
// on the objects built.
TEST_F(PrefabWidgets, Graphics) {
  PrefabErrors errors;
  GameObject* root = Make(R"({"children": [
    {"name": "Sliced", "components": [{"type": "Image", "sprite": "@panel", "slice": 30,
                                       "color": "#FF000080", "raycastTarget": false}]},
    {"name": "Framed", "components": [{"type": "Image", "sprite": "Assets/ui/panel.png",
                                       "slice": [1, 2, 3, 4], "preserveAspect": true}]},
    {"name": "Filled", "components": [{"type": "Image", "sprite": "@panel",
        "fill": {"method": "Horizontal", "origin": 1, "amount": 0.25, "clockwise": false}}]},
    {"name": "Raw", "components": [{"type": "RawImage", "texture": "Assets/ui/star.png",
                                    "uvRect": [0, 0, 0.5, 1], "nativeSize": true}]},
    {"name": "Label", "components": [{"type": "Text", "text": "你好", "size": 40,
        "horizontalOverflow": "Overflow", "verticalOverflow": "Truncate", "lineSpacing": 1.5,
        "bestFit": [12, 30], "alignment": "LowerRight"}]}
  ]})",
                          &errors);
  ASSERT_NE(root, nullptr) << Describe(errors);
  auto* sliced = At<UiImage>(root, "Sliced");
  // The JSON names no type: giving "slice" is what makes the image sliced, just as "fill" makes
  // the one further down filled.
  EXPECT_EQ(sliced->type(), ImageType::Sliced);
  // Corners of half the 40 px sprite or more would leave no middle: cut to 19.
  EXPECT_FLOAT_EQ(sliced->border().left, 19);
  EXPECT_FLOAT_EQ(sliced->border().top, 19);
  // Eight hex digits carry the alpha last: 0x80 is 128.
  EXPECT_EQ(sliced->color(), Color::Rgba8(255, 0, 0, 128));
  EXPECT_FALSE(sliced->raycastTarget());
  EXPECT_EQ(sliced->sprite()->rect.width, 40);
  auto* framed = At<UiImage>(root, "Framed");
  EXPECT_EQ(framed->sprite(), sliced->sprite());  // one texture for one address
  // The four numbers of "slice" stand for left, bottom, right and top, in that order.
  EXPECT_FLOAT_EQ(framed->border().left, 1);
  EXPECT_FLOAT_EQ(framed->border().bottom, 2);
  EXPECT_FLOAT_EQ(framed->border().right, 3);
  EXPECT_FLOAT_EQ(framed->border().top, 4);
  EXPECT_TRUE(framed->preserveAspect());
  auto* filled = At<UiImage>(root, "Filled");
  EXPECT_EQ(filled->type(), ImageType::Filled);
  EXPECT_EQ(filled->fillMethod(), FillMethod::Horizontal);
  EXPECT_EQ(filled->fillOrigin(), 1);
  EXPECT_FLOAT_EQ(filled->fillAmount(), 0.25f);
  EXPECT_FALSE(filled->fillClockwise());
  auto* raw = At<RawImage>(root, "Raw");
  EXPECT_NE(raw->texture(), nullptr);
  // The four numbers are x, y, width and height, so [0, 0, 0.5, 1] shows the left half of the
  // texture.
  EXPECT_FLOAT_EQ(raw->uvRect().width, 0.5f);
  auto* label = At<Text>(root, "Label");
  EXPECT_EQ(label->text(), "你好");
  EXPECT_EQ(label->fontSize(), 40);
  EXPECT_EQ(label->horizontalOverflow(), HorizontalWrapMode::Overflow);
  EXPECT_EQ(label->verticalOverflow(), VerticalWrapMode::Truncate);
  EXPECT_FLOAT_EQ(label->lineSpacing(), 1.5f);
  // The pair [12, 30] also switches best fit on; there is no separate flag in the JSON.
  EXPECT_TRUE(label->resizeTextForBestFit());
  EXPECT_EQ(label->alignment(), TextAnchor::LowerRight);
}

// Builds the interactive widgets in two rounds. The first contains one bad path and must report
// only that; the second repairs the path in the stored document, builds it again and checks the
// result.
TEST_F(PrefabWidgets, SelectablesAndGroups) {
  PrefabErrors errors;
  // Bindings come in several forms here: "Check" is a child of the component's own object, "/" is
  // the prefab's root, and "../Ok" tries to climb to a sibling.
  GameObject* root = Make(R"({"components": [{"type": "ToggleGroup", "allowSwitchOff": true},
                                             {"type": "CanvasGroup", "interactable": false,
                                              "blocksRaycasts": false, "ignoreParentGroups": true}],
    "children": [
      {"name": "Ok", "rect": {"size": [200, 80]},
       "components": [{"type": "Image"}, {"type": "Button", "transition": "None"}],
       "children": [{"name": "Glow", "components": [{"type": "Image"}]}]},
      {"name": "Other", "components": [{"type": "Image"},
          {"type": "Button", "targetGraphic": "../Ok", "interactable": false}]},
      {"name": "Music", "components": [{"type": "Image"},
          {"type": "Toggle", "isOn": true, "graphic": "Check", "group": "/",
           "colors": {"pressed": "#102030", "fadeDuration": 0.5}}],
       "children": [{"name": "Check", "components": [{"type": "Image"}]}]},
      {"name": "Name", "components": [{"type": "Image"},
          {"type": "InputField", "textComponent": "Text", "placeholder": "Hint",
           "characterLimit": 8, "lineType": "MultiLine", "readOnly": true, "text": "ab"}],
       "children": [{"name": "Text", "components": [{"type": "Text"}]},
                    {"name": "Hint", "components": [{"type": "Text", "text": "名字"}]}]}
    ]})",
                          &errors);
  // "../Ok" is not a child path: the only error.
  ASSERT_EQ(errors.size(), 1u) << Describe(errors);
  // Child 1 is "Other" and its component 1 is the Button, after the Image at index 0.
  EXPECT_EQ(errors[0].path, "/children/1/components/1/targetGraphic");
  // The list is appended to, so the old error has to go before the second attempt.
  errors.clear();
  // A copy, so editing it leaves the stored document alone until Define() replaces it.
  PrefabJson doc = *prefabs->Document("Test/P", nullptr);
  // A leading slash starts at the prefab's root, which is how a binding reaches an object outside
  // its own branch.
  doc["children"][1]["components"][1]["targetGraphic"] = "/Ok/Glow";
  prefabs->Define("Test/P", doc);
  // The first attempt built nothing, so root is set only now and the checks below all look at this
  // second tree.
  root = prefabs->Instantiate("Test/P", canvas->transform(), &errors);
  ASSERT_NE(root, nullptr) << Describe(errors);

  auto* ok = At<Button>(root, "Ok");
  EXPECT_EQ(ok->targetGraphic(), At<UiImage>(root, "Ok"));  // its own picture by default
  EXPECT_EQ(ok->transition, Transition::None);
  auto* other = At<Button>(root, "Other");
  // Ok/Glow lies in a sibling's branch; the button's own Image would have been the default.
  EXPECT_EQ(other->targetGraphic(), At<UiImage>(root, "Ok/Glow"));
  EXPECT_FALSE(other->interactable());
  auto* toggle = At<Toggle>(root, "Music");
  EXPECT_TRUE(toggle->isOn());
  EXPECT_EQ(toggle->graphic(), At<UiImage>(root, "Music/Check"));
  // "/" alone names the root itself, where the ToggleGroup sits.
  EXPECT_EQ(toggle->group(), root->GetComponent<ToggleGroup>());
  // The "colors" object sets only the members it names; 0x10, 0x20 and 0x30 are 16, 32 and 48.
  EXPECT_EQ(toggle->colors.pressedColor, Color::Rgba8(16, 32, 48));
  EXPECT_FLOAT_EQ(toggle->colors.fadeDuration, 0.5f);
  EXPECT_TRUE(root->GetComponent<ToggleGroup>()->allowSwitchOff);
  auto* group = root->GetComponent<CanvasGroup>();
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());
  EXPECT_TRUE(group->ignoreParentGroups());
  auto* field = At<InputField>(root, "Name");
  // Both Text parts are children of the field's object and are bound by their plain names.
  EXPECT_EQ(field->textComponent(), At<Text>(root, "Name/Text"));
  EXPECT_EQ(field->placeholder(), At<Text>(root, "Name/Hint"));
  EXPECT_EQ(field->characterLimit, 8);
  EXPECT_EQ(field->lineType, InputField::LineType::MultiLine);
  EXPECT_TRUE(field->readOnly);
  EXPECT_EQ(field->text(), "ab");
}

// The smallest RecyclingList that can be built, with one property of its own, to show how a game's
// list type joins the prefab format.
struct Rows : RecyclingList {
  int rowHeight = 0;

 protected:
  // Each row is an empty rect placed under the list's content object, which must therefore be
  // bound before rows are made.
  std::unique_ptr<ViewsHolder> CreateViewsHolder(int) override {
    auto vh = std::make_unique<ViewsHolder>();
    vh->root = RectOf(GameObject::CreateWith<RectTransform>("Row", content()->transform()));
    return vh;
  }
  // Nothing to fill in: this test looks at the list's settings and not at its rows.
  void UpdateViewsHolder(ViewsHolder&) override {}
  // The same height for each index, taken from the JSON's rowHeight.
  float ItemSize(int) const override { return float(rowHeight); }
};

// Covers the layout groups, the scroll view, the masks and a list type registered by the test.
TEST_F(PrefabWidgets, LayoutScrollingAndMasks) {
  // ReadRecyclingList takes the properties that lists share, such as content, viewport and
  // spacing; the reader of a derived type calls it and then reads what it adds itself.
  registry.Register<Rows>("Rows", [](Rows& rows, PropertyReader& r) {
    ReadRecyclingList(rows, r);
    r.Read("rowHeight", rows.rowHeight);
  });
  PrefabErrors errors;
  // "Row" and "Cell" are laid out by different components, but both only have their settings read:
  // no frame runs before the checks.
  GameObject* root = Make(R"({"children": [
    {"name": "Row", "components": [{"type": "HorizontalLayoutGroup", "padding": [1, 2, 3, 4],
        "spacing": 6, "childAlignment": "MiddleCenter", "childControlWidth": true,
        "childForceExpandHeight": true, "reverseArrangement": true},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]},
    {"name": "Column", "components": [{"type": "VerticalLayoutGroup", "padding": 5,
        "childControlHeight": true}]},
    {"name": "Grid", "components": [{"type": "GridLayoutGroup", "cellSize": [120, 90],
        "spacing": [4, 8], "startAxis": "Vertical", "constraint": "FixedColumnCount",
        "constraintCount": 3}]},
    {"name": "Cell", "components": [{"type": "LayoutElement", "preferredWidth": 50,
        "flexibleHeight": 1, "ignoreLayout": true}]},
    {"name": "View", "components": [{"type": "Image"}, {"type": "Mask", "showMaskGraphic": false},
        {"type": "ScrollRect", "content": "Content", "horizontal": true, "vertical": false,
         "movementType": "Clamped", "inertia": false, "elasticity": 0.3}],
     "children": [{"name": "Content"}]},
    {"name": "List", "components": [{"type": "RectMask2D"},
        {"type": "Rows", "content": "Content", "viewport": ".", "spacing": 12,
         "paddingTop": 20, "twinPassSizes": true, "rowHeight": 64}],
     "children": [{"name": "Content"}]}
  ]})",
                          &errors);
  ASSERT_NE(root, nullptr) << Describe(errors);
  auto* row = At<HorizontalLayoutGroup>(root, "Row");
  // Four numbers start with left and end with bottom. That is not the order of an image's "slice",
  // where bottom comes second.
  EXPECT_FLOAT_EQ(row->padding.left, 1);
  EXPECT_FLOAT_EQ(row->padding.bottom, 4);
  EXPECT_FLOAT_EQ(row->spacing, 6);
  EXPECT_EQ(row->childAlignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(row->childControlWidth && row->childForceExpandHeight && row->reverseArrangement);
  // Not named in the JSON, so it stays off, although its counterpart for the width was switched
  // on.
  EXPECT_FALSE(row->childControlHeight);
  EXPECT_EQ(At<ContentSizeFitter>(root, "Row")->horizontalFit,
            ContentSizeFitter::FitMode::PreferredSize);
  // One number stands for all the sides.
  EXPECT_FLOAT_EQ(At<VerticalLayoutGroup>(root, "Column")->padding.top, 5);
  auto* grid = At<GridLayoutGroup>(root, "Grid");
  // A grid takes its spacing as a pair, across and down, where the row above takes a single
  // number.
  EXPECT_EQ(grid->cellSize, (Vec2{120, 90}));
  EXPECT_EQ(grid->spacing, (Vec2{4, 8}));
  EXPECT_EQ(grid->startAxis, GridLayoutGroup::Axis::Vertical);
  EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(grid->constraintCount, 3);
  auto* cell = At<LayoutElement>(root, "Cell");
  EXPECT_FLOAT_EQ(cell->preferredWidth, 50);
  EXPECT_FLOAT_EQ(cell->flexibleHeight, 1);
  EXPECT_TRUE(cell->ignoreLayout);
  EXPECT_FALSE(At<Mask>(root, "View")->showMaskGraphic());
  auto* scroll = At<ScrollRect>(root, "View");
  // ScrollRect binds the RectTransform of the object it names: "Content" is empty, with no
  // component of its own in the JSON.
  EXPECT_EQ(scroll->content(), RectOf(root->transform()->Find("View/Content")->gameObject()));
  EXPECT_TRUE(scroll->horizontal);
  EXPECT_FALSE(scroll->vertical);
  EXPECT_EQ(scroll->movementType, MovementType::Clamped);
  EXPECT_FALSE(scroll->inertia);
  EXPECT_FLOAT_EQ(scroll->elasticity, 0.3f);
  auto* rows = At<Rows>(root, "List");
  EXPECT_NE(At<RectMask2D>(root, "List"), nullptr);
  // The path "." is the component's own object, so the list is its own viewport.
  EXPECT_EQ(rows->viewport(), RectOf(rows));
  EXPECT_FLOAT_EQ(rows->spacing, 12);
  EXPECT_FLOAT_EQ(rows->paddingTop, 20);
  EXPECT_TRUE(rows->twinPassSizes);
  // Read by the lambda registered above, after the shared properties.
  EXPECT_EQ(rows->rowHeight, 64);
}

// Builds components of the game world under a plain parent: sprites, colliders, a body, text, a
// path walker, a speech bubble and finally a camera without a parent.
TEST_F(PrefabWidgets, WorldObjects) {
  // Has a plain Transform, so the children take "transform" instead of "rect".
  GameObject* holder = GameObject::Create("Level");
  prefabs->Define("Test/World", PrefabJson::parse(R"({"children": [
    {"name": "Cup", "transform": {"position": [3, 4]},
     "components": [{"type": "SpriteRenderer", "sprite": "Assets/ui/star.png", "color": "@ink",
                     "flipX": true, "sortingOrder": 5},
                    {"type": "BoxCollider2D", "size": [2, 1], "offset": [0.5, 0], "isTrigger": true},
                    {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 0}]},
    {"name": "Ball", "components": [{"type": "CircleCollider2D", "radius": 0.75}]},
    {"name": "Shape", "components": [{"type": "PolygonCollider2D",
        "points": [[0, 0], [1, 0], [0, 1]], "autoShapeFromSprite": false}]},
    {"name": "Price", "components": [{"type": "WorldText", "text": "x<color=red>25</color>",
        "fontSize": 0.5, "pixelsPerUnit": 120, "alignment": "LowerLeft", "wrapWidth": 3,
        "lineSpacing": 1.2, "color": "#00FF00", "sortingLayer": "Marks", "sortingOrder": 7}]},
    {"name": "Ring", "components": [{"type": "SpriteRenderer", "sprite": "Assets/ui/star.png",
        "radialFill": 0.4, "fillOrigin": 1, "fillClockwise": false}]},
    {"name": "Walker", "components": [{"type": "PathMover", "graph": "roam", "speed": 0.8,
        "shortenPaths": false, "canMove": false}],
     "children": [
       {"name": "Bubble", "components": [{"type": "SpeechBubble", "background": "Art",
           "text": "Line", "padding": [0.2, 0.05], "textOffset": [0, 0.1]}],
        "children": [
          {"name": "Art", "components": [{"type": "SpriteRenderer", "sprite": "Assets/ui/star.png"}]},
          {"name": "Line", "components": [{"type": "WorldText"}]}]}]}
  ]})"));
  PrefabErrors errors;
  GameObject* root = prefabs->Instantiate("Test/World", holder->transform(), &errors);
  ASSERT_NE(root, nullptr) << Describe(errors);
  auto* cup = At<SpriteRenderer>(root, "Cup");
  // The star sprite is 16 pixels wide, which shows that the address was resolved to the right
  // image.
  EXPECT_EQ(cup->sprite()->rect.width, 16);
  EXPECT_EQ(cup->color(), Color::Rgba8(92, 58, 33));
  EXPECT_TRUE(cup->flipX());
  EXPECT_EQ(cup->sortingOrder(), 5);
  auto* box = At<BoxCollider2D>(root, "Cup");
  EXPECT_EQ(box->size(), (Vec2{2, 1}));
  EXPECT_EQ(box->offset(), (Vec2{0.5f, 0}));
  EXPECT_TRUE(box->isTrigger());
  EXPECT_EQ(At<Rigidbody2D>(root, "Cup")->bodyType(), RigidbodyType2D::Kinematic);
  EXPECT_FLOAT_EQ(At<CircleCollider2D>(root, "Ball")->radius(), 0.75f);
  auto* shape = At<PolygonCollider2D>(root, "Shape");
  // Fatal, since the points read next belong to that single path.
  ASSERT_EQ(shape->pathCount(), 1);
  EXPECT_EQ(shape->points().size(), 3u);
  // Cup stands at (3, 4) and the offset moves the box by 0.5, so its centre is (3.5, 4).
  EXPECT_TRUE(box->OverlapPoint({3.5f, 4}));  // the shape follows the object
  auto* price = At<WorldText>(root, "Price");
  // The colour tags in the JSON's text are markup and drop out of what is shown.
  EXPECT_EQ(price->displayText(), "x25");
  EXPECT_FLOAT_EQ(price->fontSize(), 0.5f);
  EXPECT_FLOAT_EQ(price->pixelsPerUnit(), 120);
  EXPECT_EQ(price->alignment(), TextAnchor::LowerLeft);
  EXPECT_FLOAT_EQ(price->wrapWidth(), 3);
  EXPECT_FLOAT_EQ(price->lineSpacing(), 1.2f);
  EXPECT_EQ(price->color(), Color::Rgba8(0, 255, 0));
  EXPECT_EQ(price->sortingLayerName(), "Marks");
  EXPECT_EQ(price->sortingOrder(), 7);
  auto* ring = At<SpriteRenderer>(root, "Ring");
  EXPECT_FLOAT_EQ(ring->radialFill(), 0.4f);
  EXPECT_EQ(ring->fillOrigin(), 1);
  EXPECT_FALSE(ring->fillClockwise());
  auto* walker = At<PathMover>(root, "Walker");
  EXPECT_EQ(walker->graphName, "roam");
  EXPECT_FLOAT_EQ(walker->speed, 0.8f);
  EXPECT_FALSE(walker->shortenPaths);
  // canMove is reached through a method, while its neighbours speed and shortenPaths are plain
  // fields; the JSON treats them alike.
  EXPECT_FALSE(walker->canMove());
  auto* bubble = At<SpeechBubble>(root, "Walker/Bubble");
  // "Art" and "Line" are paths from the bubble's own object, one level below Walker.
  EXPECT_EQ(bubble->background.get(), At<SpriteRenderer>(root, "Walker/Bubble/Art"));
  EXPECT_EQ(bubble->text.get(), At<WorldText>(root, "Walker/Bubble/Line"));
  EXPECT_EQ(bubble->padding, (Vec2{0.2f, 0.05f}));
  EXPECT_EQ(bubble->textOffset, (Vec2{0, 0.1f}));

  prefabs->Define("Test/Camera", PrefabJson::parse(R"({"transform": {"position": [0, 0, -10]},
    "components": [{"type": "Camera", "orthographicSize": 9.6, "depth": 1,
                    "backgroundColor": "#102030"}]})"));
  // Instantiates the prefab and returns the named component of its root. A null parent puts the
  // object at the top of the scene.
  auto* cam = prefabs->InstantiateAs<Camera>("Test/Camera", nullptr, &errors);
  ASSERT_NE(cam, nullptr) << Describe(errors);
  EXPECT_FLOAT_EQ(cam->orthographicSize(), 9.6f);
  EXPECT_FLOAT_EQ(cam->depth(), 1);
  EXPECT_EQ(cam->backgroundColor(), Color::Rgba8(16, 32, 48));
  // The prefab is good, but its root has no such component: the result is null and the reason is
  // added to the list.
  EXPECT_EQ(prefabs->InstantiateAs<BoxCollider2D>("Test/Camera", nullptr, &errors), nullptr);
  // The newest error is the last one, so the list need not be cleared first.
  EXPECT_EQ(errors.back().message, "the root has no BoxCollider2D");
}

TEST_F(PrefabWidgets, IncludedPrefabsArePlacedRenamedAndAdjusted) {
  // A dialog frame: bindings inside it ("/Close") are read against the frame's own root.
  prefabs->Define("Test/Frame", PrefabJson::parse(R"({"name": "Frame",
    "rect": {"stretch": true},
    "components": [{"type": "Image", "color": "#00000080"},
                   {"type": "Button", "targetGraphic": "/Close"}],
    "children": [
      {"name": "Title", "components": [{"type": "Text", "text": "标题", "size": 40}]},
      {"name": "Close", "components": [{"type": "Image"}]}]})"));
  PrefabErrors errors;
  // The first include gets a new name, one changed rect value and two overrides; the second only
  // starts inactive. Both come from the same definition, so a change that leaked from one to the
  // other would show in the second.
  GameObject* root = Make(R"({"children": [
    {"prefab": "Test/Frame", "name": "Settings", "rect": {"offsetMin": [40, 120]},
     "set": [{"path": "Title", "type": "Text", "text": {"key": "panel.title"}, "color": "@ink"},
             {"path": "Close", "active": false}]},
    {"prefab": "Test/Frame", "active": false}
  ]})",
                          &errors);
  ASSERT_NE(root, nullptr) << Describe(errors);
  ASSERT_EQ(root->transform()->childCount(), 2);
  GameObject* settings = root->transform()->GetChild(0)->gameObject();
  EXPECT_EQ(settings->name(), "Settings");
  EXPECT_EQ(RectOf(settings)->anchorMax(), (Vec2{1, 1}));  // the frame's own stretch kept
  // Only offsetMin is given, so the override is laid over the frame's rect instead of replacing
  // it.
  EXPECT_EQ(RectOf(settings)->offsetMin(), (Vec2{40, 120}));
  auto* title = At<Text>(settings, "Title");
  EXPECT_EQ(title->text(), "设置");
  // The override names text and color only; the size of 40 comes from the frame.
  EXPECT_EQ(title->fontSize(), 40);
  EXPECT_EQ(title->color(), Color::Rgba8(92, 58, 33));
  // A "set" entry without a type changes the object itself, here switching it off.
  EXPECT_FALSE(settings->transform()->Find("Close")->gameObject()->activeSelf());
  // "/Close" leads to this copy's own button picture although the frame is no longer the root of
  // what was built, and the binding holds even though that object is inactive.
  EXPECT_EQ(settings->GetComponent<Button>()->targetGraphic(), At<UiImage>(settings, "Close"));
  GameObject* second = root->transform()->GetChild(1)->gameObject();
  EXPECT_EQ(second->name(), "Frame");
  EXPECT_FALSE(second->activeSelf());
  EXPECT_EQ(At<Text>(second, "Title")->text(), "标题");  // the override touched one copy only
  EXPECT_EQ(second->GetComponent<Button>()->targetGraphic(), At<UiImage>(second, "Close"));

  // A file whose root is another prefab: a variant, switched off at the top.
  prefabs->Define("Test/Variant", PrefabJson::parse(R"({"prefab": "Test/Frame", "name": "Quiet",
      "active": false, "set": [{"path": "Title", "type": "Text", "size": "@title"}]})"));
  // The outer file adds no object of its own: its name, active flag and overrides apply to the
  // frame's root.
  GameObject* variant = prefabs->Instantiate("Test/Variant", canvas->transform(), &errors);
  ASSERT_NE(variant, nullptr) << Describe(errors);
  EXPECT_EQ(variant->name(), "Quiet");
  EXPECT_FALSE(variant->activeSelf());
  // The theme's "title" size, 52, replaces the 40 written in the frame.
  EXPECT_EQ(At<Text>(variant, "Title")->fontSize(), 52);
}

// Adds nothing to Button: it exists so that the test has a derived type registered under its own
// name.
struct FancyButton : Button {};
// What the add-on attaches, keeping the chosen sound name so that the test can read it.
struct ClickSound : Component {
  std::string kind;
};

// An add-on is registered once for a base type and then also runs for the types derived from it,
// reading its own key from the component's JSON.
TEST_F(PrefabWidgets, AddOnsReachEveryButtonUnlessSwitchedOff) {
  // The derived type needs its own reader, which reuses the shared one for selectable widgets; the
  // sound is left to the add-on.
  registry.Register<FancyButton>("FancyButton",
                                 [](FancyButton& b, PropertyReader& r) { ReadSelectable(b, r); });
  registry.AddDefault<Button>("sound", [](Button& b, PropertyReader& r) {
    // Null when the key is absent, so each test of v below checks the pointer first.
    const PrefabJson* v = r.Raw("sound");
    // Only the boolean false switches the add-on off; true goes on and gets the default sound.
    if (v && v->is_boolean() && !v->get<bool>()) return;
    // A string picks the sound. An absent key, like a value of another type, falls back to
    // "UIClick".
    std::string kind = v && v->is_string() ? v->get<std::string>() : "UIClick";
    // Takes an existing ClickSound if the object has one, so an object does not end up with two.
    b.gameObject()->GetOrAddComponent<ClickSound>()->kind = kind;
  });
  PrefabErrors errors;
  GameObject* root = Make(R"({"children": [
    {"name": "Plain", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Silent", "components": [{"type": "Image"}, {"type": "Button", "sound": false}]},
    {"name": "Fancy", "components": [{"type": "Image"}, {"type": "FancyButton", "sound": "Pop"}]},
    {"name": "Picture", "components": [{"type": "Image"}]}
  ]})",
                          &errors);
  ASSERT_NE(root, nullptr) << Describe(errors);
  ASSERT_NE(At<ClickSound>(root, "Plain"), nullptr);
  EXPECT_EQ(At<ClickSound>(root, "Plain")->kind, "UIClick");
  EXPECT_EQ(At<ClickSound>(root, "Silent"), nullptr);
  ASSERT_NE(At<ClickSound>(root, "Fancy"), nullptr);
  // FancyButton was registered before the add-on and never mentions it, yet it gets one as a
  // Button.
  EXPECT_EQ(At<ClickSound>(root, "Fancy")->kind, "Pop");
  EXPECT_EQ(At<ClickSound>(root, "Picture"), nullptr);
  // An image has no such add-on: the key is unknown there.
  EXPECT_EQ(Make(R"({"components": [{"type": "Image", "sound": false}]})", &errors), nullptr);
  EXPECT_EQ(errors.back().ToString(),
            "Test/P:/components/0/sound: unknown property \"sound\" of Image");
}

// Goes from JSON to a click: a prefab with only an Image and a Button must take taps with no
// further set-up in code.
TEST_F(PrefabWidgets, APrefabButtonClicksWhenTapped) {
  GameObject* root = Make(R"({"rect": {"size": [300, 200]},
    "components": [{"type": "Image"}, {"type": "Button"}]})");
  ASSERT_NE(root, nullptr);
  int clicks = 0;
  root->GetComponent<Button>()->onClick.Add([&] { ++clicks; });
  h.Step();
  // The rect reaches 150 to each side of its middle and 100 up and down, so (100, 50) hits it and
  // x = 200 lies past its edge.
  Tap(S({100, 50}));
  Tap(S({200, 0}));  // outside
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace eng::testing
