// Reading prefab descriptions: what a good one builds, and what a broken one reports.
#include <gtest/gtest.h>

#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "tests/engine/prefab/prefab_fixture.h"

namespace eng::testing {
namespace {

// Counts Awake calls over all Probes, including those of a build that failed and returned no
// object to ask. The fixture's constructor sets it back to zero.
int gProbesAwake = 0;
// A component with a property for each way of reading that these tests need: a plain value, one
// bound handle, a callback per target, a list of handles and a list of texts.
struct Probe : Component {
  int level = 0;
  Ref<Text> label;
  std::vector<std::string> each;  // the texts BindEach handed over, in order
  std::vector<Ref<Text>> list;
  std::vector<std::string> tips;
  void Awake() override { ++gProbesAwake; }
};

// Adds Probe to the registry that each test owns, so the type is known by name in the JSON of
// these tests.
class PrefabLoadTest : public PrefabTest {
 protected:
  PrefabLoadTest() {
    gProbesAwake = 0;
    registry.Register<Probe>("Probe", [](Probe& p, PropertyReader& r) {
      r.Read("level", p.level);
      r.Bind("label", p.label);
      // An empty result means the property gave no usable list, and tips then stays as it was.
      if (auto t = r.GetTexts("tips")) p.tips = std::move(*t);
      // Copies the text at the moment of binding, so the test also shows that the targets had
      // their own properties by then.
      r.BindEach<Text>("each",
                       std::function<void(Text*)>([&p](Text* t) { p.each.push_back(t->text()); }));
      r.BindList("list", p.list);
    });
  }

  struct BindingCase {
    std::string value;               // the property's JSON
    std::vector<std::string> texts;  // the texts of the targets as bound, in order
    std::string error;               // part of the error reported; empty when it builds
  };
  // A Probe with `key` set to each case's value, over two texts "A" ("a") and "B" ("b").
  void CheckBindings(const std::string& key, const std::vector<BindingCase>& cases) {
    // The targets are children of the Probe's object, so "A" and "B" are paths relative to it.
    const std::string children = R"("children": [
        {"name": "A", "components": [{"type": "Text", "text": "a"}]},
        {"name": "B", "components": [{"type": "Text", "text": "b"}]}])";
    for (const BindingCase& c : cases) {
      SCOPED_TRACE(key + ": " + c.value);
      PrefabErrors errors;
      // Splices key and value into the Probe's JSON: key each with value "B" gives {"type":
      // "Probe", "each": "B"}. The value is inserted as raw JSON, so strings need their own
      // quotes.
      GameObject* root = Make(R"({"rect": {}, "components": [{"type": "Probe", ")" + key +
                                  "\": " + c.value + "}], " + children + "}",
                              &errors);
      // A case that names an error must build nothing at all; the text is searched for as a part,
      // so the case need not spell out the file name.
      if (!c.error.empty()) {
        EXPECT_EQ(root, nullptr);
        EXPECT_NE(Describe(errors).find(c.error), std::string::npos) << Describe(errors);
        continue;
      }
      ASSERT_NE(root, nullptr) << Describe(errors);
      const Probe* probe = root->GetComponent<Probe>();
      // Only one of the two properties is set in a case, so joining both results lets one helper
      // check BindEach and BindList.
      std::vector<std::string> texts = probe->each;
      // An empty handle shows up as "(none)" in the comparison instead of being dereferenced.
      for (const Ref<Text>& t : probe->list) texts.push_back(t ? t->text() : "(none)");
      EXPECT_EQ(texts, c.texts);
    }
  }
};

TEST_F(PrefabLoadTest, BrokenDescriptionsReportFilePathAndReasonAndBuildNothing) {
  // Three faulty prefabs for the cases to include: one that contains itself, one with an unknown
  // component and, as a content file, one whose JSON breaks off.
  prefabs->Define("Test/Loop", PrefabJson::parse(R"({"children": [{"prefab": "Test/Loop"}]})"));
  prefabs->Define("Test/BadInner", PrefabJson::parse(R"({"components": [{"type": "Blob"}]})"));
  Put("Prefabs/Broken.json", "{\"name\": ");
  struct Case {
    const char* json;
    // Compared as prefixes, so an entry may stop before a detail that the test does not want to
    // pin down, as the "cannot load prefab" case does after its colon.
    std::vector<std::string> errors;  // each as reported, in order
  };
  // In each reported line the file comes first, then the JSON path within it, then the reason. A
  // fault inside an included prefab carries that prefab's name, while a fault in the including
  // entry, such as an unknown key or a bad "set" path, carries Test/P. The last case has one of
  // each.
  const Case cases[] = {
      {R"({"components": [{"type": "Blob"}]})",
       {"Test/P:/components/0/type: unknown component type \"Blob\""}},
      {R"({"components": [{"type": "Image", "sprite": "Assets/ui/nope.png"}]})",
       {"Test/P:/components/0/sprite: missing sprite \"Assets/ui/nope.png\""}},
      {R"({"components": [{"type": "Image", "sprite": "@nope"}]})",
       {"Test/P:/components/0/sprite: no theme sprite \"nope\""}},
      {R"({"rect": {"anchorMin": [1.5, 0]}})",
       {"Test/P:/rect/anchorMin: anchor (1.5, 0) outside 0..1"}},
      {R"({"rect": {"anchorMin": [0.5, 0], "anchorMax": [0.25, 1]}})",
       {"Test/P:/rect/anchorMax: anchorMax (0.25, 1) below anchorMin (0.5, 0)"}},
      {R"({"rect": {"anchor": [0.5]}})", {"Test/P:/rect/anchor: expected [x, y]"}},
      {R"({"children": [{"name": "L", "components": [{"type": "Text", "text": {"key": "nope"}}]}]})",
       {"Test/P:/children/0/components/0/text: missing text key \"nope\""}},
      {R"({"components": [{"type": "Image", "colour": "#FFFFFF"}]})",
       {"Test/P:/components/0/colour: unknown property \"colour\" of Image"}},
      {R"({"components": [{"type": "Text", "color": "@paper", "size": "big"}]})",
       {"Test/P:/components/0/color: no theme colour \"paper\"",
        "Test/P:/components/0/size: expected a positive font size or \"@name\""}},
      {R"({"components": [{"type": "Text", "alignment": "Centre"}]})",
       {"Test/P:/components/0/alignment: expected one of UpperLeft, UpperCenter, UpperRight, "
        "MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight"}},
      {R"({"components": [{"type": "Button", "targetGraphic": "Nope"}]})",
       {"Test/P:/components/0/targetGraphic: no object at \"Nope\""}},
      {R"({"components": [{"type": "Probe", "label": "Icon", "level": 1.5}],
           "children": [{"name": "Icon", "components": [{"type": "Image"}]}]})",
       {"Test/P:/components/0/level: expected a whole number",
        "Test/P:/components/0/label: \"Icon\" has no Text"}},
      {R"({"components": [{"type": "Probe", "label": "Icon"}],
           "children": [{"name": "Icon", "components": [{"type": "Image"}]}]})",
       {"Test/P:/components/0/label: \"Icon\" has no Text"}},
      {R"({"childs": []})", {"Test/P:/childs: unknown key \"childs\""}},
      {R"({"rect": {}, "transform": {}})",
       {"Test/P:/transform: an object has either \"rect\" or \"transform\", not both"}},
      {R"({"children": [{"prefab": "Test/Nope"}]})",
       {"Test/P:/children/0/prefab: cannot load prefab \"Test/Nope\": "}},
      {R"({"children": [{"prefab": "Test/Loop"}]})",
       {"Test/Loop:/children/0/prefab: prefab includes itself: Test/P -> Test/Loop -> Test/Loop"}},
      {R"({"children": [{"prefab": "Test/BadInner", "colour": 1}]})",
       {"Test/BadInner:/components/0/type: unknown component type \"Blob\"",
        "Test/P:/children/0/colour: unknown key \"colour\""}},
      {R"({"children": [{"prefab": "Prefabs/Broken"}]})", {"Prefabs/Broken:/: not valid JSON"}},
      {R"({"children": [{"prefab": "Test/Loop", "set": [{"path": "X"}]}]})",
       {"Test/Loop:/children/0/prefab: prefab includes itself: Test/P -> Test/Loop -> Test/Loop",
        "Test/P:/children/0/set/0/path: no object at \"X\" in the included prefab"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    PrefabErrors errors;
    // Every case carries a component that would count itself awake.
    PrefabJson doc = PrefabJson::parse(c.json);
    // Indexing creates the member when the case has none, and push_back turns that null into an
    // array. Adding at the end keeps the indices of the case's own components, so paths such as
    // /components/0 still hold.
    doc["components"].push_back({{"type", "Probe"}});
    // Replaces the previous case's definition under the same name, which the expected messages
    // contain.
    prefabs->Define("Test/P", doc);
    EXPECT_EQ(prefabs->Instantiate("Test/P", canvas->transform(), &errors), nullptr);
    // Fatal, because the loop below indexes both lists with the same i.
    ASSERT_EQ(errors.size(), c.errors.size()) << Describe(errors);
    for (size_t i = 0; i < errors.size(); ++i)
      EXPECT_EQ(errors[i].ToString().substr(0, c.errors[i].size()), c.errors[i]);
    EXPECT_EQ(canvas->transform()->childCount(), 0) << "a broken prefab left objects behind";
    // Gives a component left over from the failed build a frame in which it could wake, before the
    // count is checked.
    h.Step();
    EXPECT_EQ(gProbesAwake, 0) << "a component of a broken prefab woke up";
  }
}

// Four faults in different parts of one description: reading goes on after each one, so an author
// sees them all in one run.
TEST_F(PrefabLoadTest, ErrorsInOneFileAreAllReported) {
  PrefabErrors errors;
  EXPECT_EQ(Make(R"({"rect": {"anchor": [2, 0]},
                     "components": [{"type": "Blob"}, {"type": "Image", "sprite": "x.png"}],
                     "children": [{"components": [{"type": "Text", "text": {"key": "k"}}]}]})",
                 &errors),
            nullptr);
  std::vector<std::string> paths;
  for (const PrefabError& e : errors) paths.push_back(e.path);
  // The order is part of the check: the object's rect, then its components by index, then its
  // children.
  EXPECT_EQ(paths,
            (std::vector<std::string>{"/rect/anchor", "/components/0/type", "/components/1/sprite",
                                      "/children/0/components/0/text"}));
}

// One description that uses most of the format at once: names, rects, theme and text table
// references, a binding by path and an inactive child.
TEST_F(PrefabLoadTest, AGoodDescriptionBuildsTheTreeAwakeWithItsPathsBound) {
  PrefabErrors errors;
  GameObject* root = Make(R"({
    "name": "Panel",
    "rect": {"stretch": true},
    "components": [{"type": "CanvasGroup", "alpha": 0.5}, {"type": "Probe", "level": 3,
                    "label": "Body/Title"}],
    "children": [
      {"name": "Body", "rect": {"anchor": [0.5, 1], "size": [600, 400], "position": [0, -20]},
       "children": [
         {"name": "Title", "rect": {"anchorMin": [0, 0.5], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                    "offsetMin": [10, 0], "offsetMax": [-10, -5]},
          "components": [{"type": "Text", "text": {"key": "panel.title"}, "size": "@title",
                          "color": "@ink", "alignment": "MiddleCenter"}]},
         {"name": "Hidden", "active": false, "rect": {"rotation": 30, "scale": [2, 3]}}
       ]}
    ]})",
                          &errors);
  ASSERT_NE(root, nullptr) << Describe(errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(root->name(), "Panel");
  EXPECT_EQ(root->transform()->parent(), canvas->transform());
  EXPECT_TRUE(root->activeInHierarchy());
  // Exactly one Probe, and it is awake when Instantiate returns: no frame has run yet.
  EXPECT_EQ(gProbesAwake, 1);
  auto* probe = root->GetComponent<Probe>();
  EXPECT_EQ(probe->level, 3);
  ASSERT_TRUE(probe->label);
  // The label is bound by the path Body/Title. Its text, size and colour come from the fixture's
  // text table and theme: "panel.title", "@title" = 52 and "@ink".
  EXPECT_EQ(probe->label->text(), "设置");
  EXPECT_EQ(probe->label->fontSize(), 52);
  EXPECT_EQ(probe->label->color(), Color::Rgba8(92, 58, 33));
  EXPECT_EQ(probe->label->alignment(), TextAnchor::MiddleCenter);
  // The JSON does not mention raycastTarget: a Text made by a prefab does not catch taps unless
  // told to.
  EXPECT_FALSE(probe->label->raycastTarget());
  EXPECT_FLOAT_EQ(root->GetComponent<CanvasGroup>()->alpha(), 0.5f);

  auto* body = RectOf(root->transform()->Find("Body")->gameObject());
  EXPECT_EQ(body->anchorMin(), (Vec2{0.5f, 1}));
  // Body gives no pivot of its own; the short form "anchor" sets the pivot to the same point.
  EXPECT_EQ(body->pivot(), (Vec2{0.5f, 1}));
  EXPECT_EQ(body->sizeDelta(), (Vec2{600, 400}));
  EXPECT_EQ(body->anchoredPosition(), (Vec2{0, -20}));
  auto* title = RectOf(probe->label.get());
  EXPECT_EQ(title->offsetMin(), (Vec2{10, 0}));
  EXPECT_EQ(title->offsetMax(), (Vec2{-10, -5}));
  // The anchors span the full width and the upper half of the 600 x 400 parent, which is 600 x
  // 200. The offsets take 10 from the left, 10 from the right and 5 from the top, leaving 580 x
  // 195.
  EXPECT_EQ(title->size(), (Vec2{580, 195}));
  GameObject* hidden = root->transform()->Find("Body/Hidden")->gameObject();
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_FLOAT_EQ(hidden->transform()->localRotation(), 30);
  // A scale of two numbers leaves z at 1.
  EXPECT_EQ(hidden->transform()->localScale(), (Vec3{2, 3, 1}));
}

// One handler for several buttons: a single path or an array, each target handed over once; a
// missing one is reported like any other binding.
TEST_F(PrefabLoadTest, BindEachHandsOverEveryNamedObject) {
  // A single path counts as a list of one, and a path named twice is handed over twice. A bad
  // element is reported under its index, as in each/1, while a value of the wrong kind is reported
  // at the property itself.
  CheckBindings("each",
                {
                    {R"("B")", {"b"}, ""},
                    {R"(["A", "B", "A"])", {"a", "b", "a"}, ""},
                    {R"(["A", "C"])", {}, "/components/0/each/1: no object at \"C\""},
                    {R"(["A", 3])", {}, "/components/0/each/1: expected a path"},
                    {R"(3)", {}, "/components/0/each: expected a path or an array of paths"},
                });
}

// A list of handles holds its targets in the array's order, one per element; a bad element is
// reported where it stands and the build fails.
TEST_F(PrefabLoadTest, BindListHoldsEveryTargetInTheArraysOrder) {
  // Unlike BindEach, a lone string is refused here; an empty array is valid and gives an empty
  // list.
  CheckBindings("list", {
                            {R"(["B", "A", "B"])", {"b", "a", "b"}, ""},
                            {R"([])", {}, ""},
                            {R"(["A", "C"])", {}, "/components/0/list/1: no object at \"C\""},
                            {R"(["A", 3])", {}, "/components/0/list/1: expected a path"},
                            {R"("A")", {}, "/components/0/list: expected an array of paths"},
                        });
}

// A list of texts mixes literals and table keys; a wrong entry is reported where it stands.
TEST_F(PrefabLoadTest, AListOfTextsReadsLiteralsAndTableKeys) {
  // Each case gives the property's JSON, the texts expected from it, and a part of the error,
  // which is empty when the build should succeed.
  struct Case {
    std::string tips;
    std::vector<std::string> read;
    std::string error;
  } cases[] = {
      {R"(["一条", {"key": "panel.title"}])", {"一条", "设置"}, ""},
      {R"([])", {}, ""},
      {R"(["一条", {"key": "panel.nope"}])", {}, "/components/0/tips/1: missing text key"},
      {R"([3])", {}, "/components/0/tips/0: expected a text"},
      {R"("一条")", {}, "/components/0/tips: expected an array of texts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tips);
    PrefabErrors errors;
    // The prefab has no children: texts are read straight from the JSON and the text table and
    // bind to nothing.
    GameObject* root =
        Make(R"({"rect": {}, "components": [{"type": "Probe", "tips": )" + c.tips + "}]}", &errors);
    if (c.error.empty()) {
      ASSERT_NE(root, nullptr) << Describe(errors);
      // The key entry arrives already looked up, so the component holds plain strings.
      EXPECT_EQ(root->GetComponent<Probe>()->tips, c.read);
    } else {
      EXPECT_EQ(root, nullptr);
      EXPECT_NE(Describe(errors).find(c.error), std::string::npos) << Describe(errors);
    }
  }
}

TEST_F(PrefabLoadTest, ARootSwitchedOffStaysOffAndAPlainParentGetsAPlainTransform) {
  // Not under a canvas, so this parent has a plain Transform, and the built root must get one too.
  GameObject* holder = GameObject::Create("World");
  prefabs->Define("Test/World", PrefabJson::parse(R"({"active": false,
      "transform": {"position": [1, 2], "rotation": 90, "scale": 2},
      "children": [{"name": "Child", "transform": {"position": [0, 1, -3]}}]})"));
  GameObject* go = prefabs->Instantiate("Test/World", holder->transform());
  ASSERT_NE(go, nullptr);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(AsRect(go->transform()), nullptr);
  // A position of two numbers gets z = 0; the child gives three and keeps its own z.
  EXPECT_EQ(go->transform()->localPosition(), (Vec3{1, 2, 0}));
  // A single number scales all three axes, z included, unlike the two-number form.
  EXPECT_EQ(go->transform()->localScale(), (Vec3{2, 2, 2}));
  EXPECT_EQ(go->transform()->Find("Child")->localPosition(), (Vec3{0, 1, -3}));
  EXPECT_EQ(go->name(), "World");  // the file's own name when the root has none
}

TEST_F(PrefabLoadTest, PrefabsAreReadFromTheContentByAddress) {
  // The content file ends in .json, but the address used to load it does not.
  Put("Prefabs/Star.json", R"({"components": [{"type": "Image", "sprite": "Assets/ui/star.png",
                                               "nativeSize": true}]})");
  GameObject* go = prefabs->Instantiate("Prefabs/Star", canvas->transform());
  ASSERT_NE(go, nullptr);
  // The root has no name in the file, so it takes the last part of the address.
  EXPECT_EQ(go->name(), "Star");
  // nativeSize takes the size from the sprite, which the fixture wrote as 16 x 12 pixels.
  EXPECT_EQ(RectOf(go)->sizeDelta(), (Vec2{16, 12}));
  // The error list is optional: without one a missing prefab still gives a null result.
  EXPECT_EQ(prefabs->Instantiate("Prefabs/Missing", canvas->transform()), nullptr);
  // Check() reports a prefab's errors without a parent to build under, and an empty list means it
  // is good.
  PrefabErrors errors = prefabs->Check("Prefabs/Missing");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].file, "Prefabs/Missing");
  EXPECT_TRUE(prefabs->Check("Prefabs/Star").empty());
}

}  // namespace
}  // namespace eng::testing
