/*
 * Pins the order in which component hooks run, when destroyed objects disappear, how transforms
 * combine through a hierarchy, and how frames turn into fixed steps. The lifecycle cases each
 * drive a fresh Harness, while Probe components append their hooks to one global log that is
 * compared as a whole. A missing, extra or reordered hook therefore fails the case. Destruction is
 * deferred throughout, so the tests step a frame before they expect anything to be gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"

using namespace eng;

namespace {

// Shared by all probes. A test that compares it must clear it first, since entries from earlier
// tests stay.
std::vector<std::string> g_log;

// Writes "tag:Hook" for each hook it receives, so that the log shows both the order of hooks and
// the order of objects.
class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  // Optional action, run after the Update entry has been logged. It lets a case change the scene
  // from the middle of a frame.
  std::function<void(Probe*)> onUpdate;

 protected:
  void Awake() override { g_log.push_back(tag_ + ":Awake"); }
  void OnEnable() override { g_log.push_back(tag_ + ":OnEnable"); }
  void Start() override { g_log.push_back(tag_ + ":Start"); }
  void FixedUpdate() override { g_log.push_back(tag_ + ":FixedUpdate"); }
  void Update() override {
    g_log.push_back(tag_ + ":Update");
    if (onUpdate) onUpdate(this);
  }
  void LateUpdate() override { g_log.push_back(tag_ + ":LateUpdate"); }
  void OnDisable() override { g_log.push_back(tag_ + ":OnDisable"); }
  void OnDestroy() override { g_log.push_back(tag_ + ":OnDestroy"); }

 private:
  std::string tag_;
};

using Log = std::vector<std::string>;

// One scenario: run drives the harness, and expected is the complete log it must leave, including
// any separators the case writes itself.
struct LifecycleCase {
  const char* name;
  std::function<void(Harness&)> run;
  Log expected;
};

// gtest finds this through the argument's namespace and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const LifecycleCase& c, std::ostream* os) {
  *os << c.name;
}

class LifecycleTest : public ::testing::TestWithParam<LifecycleCase> {};

// The log is compared while the harness is still alive, so hooks that its teardown may run are not
// part of the expected lists.
TEST_P(LifecycleTest, HooksRunInOrder) {
  Harness h;
  g_log.clear();
  GetParam().run(h);
  EXPECT_EQ(g_log, GetParam().expected);
}

// One 0.02 s frame runs exactly one fixed step.
constexpr double kFrame = 0.02;

// Each case must have a unique name made of letters, digits or underscores, because the lambda at
// the end uses it as the gtest test name.
INSTANTIATE_TEST_SUITE_P(
    Orders, LifecycleTest,
    ::testing::Values(LifecycleCase{"CreateActive",
                                    [](Harness& h) {
                                      // Awake and OnEnable run inside AddComponent when the object
                                      // is active; Start waits for the first frame and comes
                                      // before that frame's fixed step.
                                      GameObject::Create("a")->AddComponent<Probe>("a");
                                      h.Step(1, kFrame);
                                    },
                                    {"a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate",
                                     "a:Update", "a:LateUpdate"}},
                      LifecycleCase{"CreateInactiveThenActivate",
                                    [](Harness& h) {
                                      auto* go = GameObject::Create("a");
                                      // Deactivated before the component is added, so even Awake
                                      // is held back until activation.
                                      go->SetActive(false);
                                      go->AddComponent<Probe>("a");
                                      h.Step(1, kFrame);
                                      // The separator proves that nothing was logged before it:
                                      // the expected list begins with "--".
                                      g_log.push_back("--");
                                      go->SetActive(true);
                                      h.Step(1, kFrame);
                                    },
                                    {"--", "a:Awake", "a:OnEnable", "a:Start", "a:FixedUpdate",
                                     "a:Update", "a:LateUpdate"}},
                      LifecycleCase{"DeactivateParentDisablesChildren",
                                    [](Harness& h) {
                                      auto* parent = GameObject::Create("p");
                                      parent->AddComponent<Probe>("p");
                                      auto* child = GameObject::Create("c", parent->transform());
                                      child->AddComponent<Probe>("c");
                                      // Drops the Awake and OnEnable entries of both probes,
                                      // leaving only what the toggling causes.
                                      g_log.clear();
                                      parent->SetActive(false);
                                      h.Step(1, kFrame);  // nothing updates while inactive
                                      // Awake is not repeated on reactivation. No frame follows,
                                      // so the list ends with OnEnable, parent before child.
                                      parent->SetActive(true);
                                    },
                                    {"p:OnDisable", "c:OnDisable", "p:OnEnable", "c:OnEnable"}},
                      LifecycleCase{"InactiveChildStaysQuietWhenParentActivates",
                                    [](Harness&) {
                                      auto* parent = GameObject::Create("p");
                                      auto* child = GameObject::Create("c", parent->transform());
                                      // The child's own flag stays off, so toggling the parent
                                      // never makes it active and not even its Awake runs.
                                      child->SetActive(false);
                                      child->AddComponent<Probe>("c");
                                      parent->SetActive(false);
                                      parent->SetActive(true);
                                    },
                                    {}},
                      LifecycleCase{"DestroyDuringUpdateIsDeferredChildrenFirst",
                                    [](Harness& h) {
                                      auto* parent = GameObject::Create("p");
                                      auto* pp = parent->AddComponent<Probe>("p");
                                      auto* child = GameObject::Create("c", parent->transform());
                                      child->AddComponent<Probe>("c");
                                      // Gets Awake, OnEnable and Start out of the way, so the list
                                      // begins with the next frame's FixedUpdate.
                                      h.Step(1, kFrame);
                                      g_log.clear();
                                      // The parent destroys itself in its own Update. That Update
                                      // is finished, but the child's Update and both LateUpdates
                                      // are skipped, and the teardown hooks follow with the child
                                      // before the parent.
                                      pp->onUpdate = [parent](Probe*) {
                                        GameObject::Destroy(parent);
                                      };
                                      h.Step(1, kFrame);
                                      h.Step(1, kFrame);  // gone: nothing more
                                    },
                                    // Once queued, the subtree gets no more updates in this frame.
                                    {"p:FixedUpdate", "c:FixedUpdate", "p:Update", "c:OnDisable",
                                     "c:OnDestroy", "p:OnDisable", "p:OnDestroy"}},
                      LifecycleCase{"DisabledComponentDoesNotUpdate",
                                    [](Harness& h) {
                                      auto* p = GameObject::Create("a")->AddComponent<Probe>("a");
                                      // Disabled after OnEnable but before the first frame. Start
                                      // is therefore still owed, and it runs once the component
                                      // has been enabled again.
                                      p->SetEnabled(false);
                                      h.Step(1, kFrame);
                                      p->SetEnabled(true);
                                      h.Step(1, kFrame);
                                    },
                                    {"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnEnable",
                                     "a:Start", "a:FixedUpdate", "a:Update", "a:LateUpdate"}},
                      LifecycleCase{"DestroyTwiceCallsHooksOnce",
                                    [](Harness& h) {
                                      auto* go = GameObject::Create("a");
                                      go->AddComponent<Probe>("a");
                                      g_log.clear();
                                      GameObject::Destroy(go);
                                      // The object is already queued, so the second call must add
                                      // nothing.
                                      GameObject::Destroy(go);
                                      // A 0.001 s frame is shorter than a fixed step. The object
                                      // was queued before its first frame, so it never gets Start
                                      // either.
                                      h.Step(1, 0.001);
                                    },
                                    {"a:OnDisable", "a:OnDestroy"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A Ref does not keep its object alive. It turns empty when the object is really removed, not when
// Destroy is called, and this holds for a Ref converted to a base type as well.
TEST(WeakRef, EmptyOnceDestroyedAtEndOfFrame) {
  Harness h;
  auto* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>("a");
  Ref<GameObject> rg(go);
  Ref<Probe> rp(p);
  Ref<Component> rc = rp;  // upcast keeps the link
  GameObject::Destroy(go);
  EXPECT_TRUE(rg);  // still there until the frame ends
  h.Step();
  EXPECT_FALSE(rg);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(rc);
  EXPECT_EQ(rp.get(), nullptr);
}

TEST(WeakRef, DestroyingAComponentLeavesTheObject) {
  Harness h;
  auto* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>("a");
  Ref<Probe> rp(p);
  // Given a component, Destroy removes only that one; the count below shows that the object itself
  // stays.
  GameObject::Destroy(p);
  h.Step();
  EXPECT_FALSE(rp);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(h.app().objectCount(), 1u);
}

TEST(Hierarchy, PathsSiblingsAndWorldPositions) {
  Harness h;
  auto* root = GameObject::Create("Root");
  auto* bottom = GameObject::Create("Bottom", root->transform());
  auto* slider = GameObject::Create("slider", bottom->transform());
  auto* image = GameObject::Create("Image", slider->transform());
  auto* other = GameObject::Create("Other", root->transform());
  EXPECT_EQ(root->transform()->Find("Bottom/slider/Image"), image->transform());
  EXPECT_EQ(root->transform()->Find("Bottom/missing/Image"), nullptr);
  // Sibling indices start at 0 and follow creation order, so Bottom is 0 and Other is 1.
  EXPECT_EQ(other->transform()->GetSiblingIndex(), 1);
  other->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), other->transform());

  root->transform()->SetLocalPosition({10, 0, 0});
  root->transform()->SetLocalRotation(90);
  root->transform()->SetLocalScale({2, 2, 1});
  bottom->transform()->SetLocalPosition({1, 0, 0});
  // The parent's scale is applied first, then its rotation, then its position: (1, 0) becomes (2,
  // 0), turns by 90 degrees to (0, 2) and moves to (10, 2).
  Vec3 p = bottom->transform()->position();
  EXPECT_NEAR(p.x, 10, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  Vec3 back = root->transform()->InverseTransformPoint(p);
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, 0, 1e-4);

  // Re-parenting keeping the world position, then keeping the local one.
  bottom->transform()->SetParent(nullptr, true);
  // With true, the world position and scale are kept and the local values are rewritten: without a
  // parent, Bottom itself has to carry the scale of 2.
  EXPECT_NEAR(bottom->transform()->position().x, 10, 1e-4);
  EXPECT_NEAR(bottom->transform()->position().y, 2, 1e-4);
  EXPECT_NEAR(bottom->transform()->lossyScale().x, 2, 1e-4);
  // With false, the local values are kept instead. The local x is still 10, although Bottom now
  // sits under Other and inherits Root's transform again.
  bottom->transform()->SetParent(other->transform(), false);
  EXPECT_NEAR(bottom->transform()->localPosition().x, 10, 1e-4);
  // Image moved along with its ancestors: Bottom is under Other, which is still under Root.
  EXPECT_EQ(image->transform()->root(), root->transform());
}

TEST(Hierarchy, ComponentLookupAcrossChildrenAndParents) {
  Harness h;
  auto* root = GameObject::Create("Root");
  auto* mid = GameObject::Create("Mid", root->transform());
  auto* leaf = GameObject::Create("Leaf", mid->transform());
  auto* p = mid->AddComponent<Probe>("m");
  // The component sits on the middle object, so one search has to go down to it and the other up.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), p);
  EXPECT_EQ(leaf->GetComponentInParent<Probe>(), p);
  mid->SetActive(false);
  // Searching children skips inactive objects unless true is passed.
  EXPECT_EQ(root->GetComponentInChildren<Probe>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Probe>(true), p);
  // Leaf's own flag is still on; it is inactive only through its parent, and so it comes back
  // without being touched itself.
  EXPECT_FALSE(leaf->activeInHierarchy());
  EXPECT_TRUE(leaf->activeSelf());
  EXPECT_EQ(GameObject::Find("Leaf"), nullptr);  // inactive objects are not found
  mid->SetActive(true);
  EXPECT_EQ(GameObject::Find("Leaf"), leaf);
}

TEST(Time, FixedStepsComeFromAnAccumulatorWithACap) {
  Harness h;
  int fixed = 0;
  // Counts fixed steps into an int owned by the test, so the total can be read without looking up
  // the component.
  struct Counter : Component {
    int* n;
    explicit Counter(int* c) : n(c) {}
    void FixedUpdate() override { ++*n; }
  };
  GameObject::Create("c")->AddComponent<Counter>(&fixed);
  // Fixed steps are 0.02 s long, so 0.05 s gives two and carries 0.01 s into the next frame.
  h.Step(1, 0.05);  // 2 steps, 0.01 left over
  EXPECT_EQ(fixed, 2);
  h.Step(1, 0.01);  // the leftover completes a third
  EXPECT_EQ(fixed, 3);
  // A third of a second would hold 16 steps, so it is the cap of 8 that decides the count here.
  h.Step(1, 10.0);  // clamped to a third of a second, and at most 8 steps
  EXPECT_EQ(fixed, 3 + 8);
  // Game time still advances by the whole clamped frame: 0.05 + 0.01 + 1/3. The cap limits the
  // number of fixed steps, not the clock.
  EXPECT_NEAR(h.app().time().time, 0.06 + 1.0 / 3.0, 1e-6);
  EXPECT_EQ(h.app().time().frameCount, 3u);
}

}  // namespace
