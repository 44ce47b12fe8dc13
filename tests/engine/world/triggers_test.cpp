#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/world/box_collider2d.h"
#include "engine/world/circle_collider2d.h"
#include "engine/world/rigidbody2d.h"
#include "engine/world/trigger_handler2d.h"

using namespace eng;

namespace {

// Records every notice as "<kind> <other object>".
class Recorder : public Component, public TriggerHandler2D {
 public:
  std::vector<std::string> log;
  int stays = 0;
  void OnTriggerEnter2D(Collider2D* other) override { log.push_back("enter " + other->name()); }
  void OnTriggerStay2D(Collider2D*) override { ++stays; }
  void OnTriggerExit2D(Collider2D* other) override { log.push_back("exit " + other->name()); }
};

struct Scene {
  GameObject* door;
  GameObject* walker;
  Recorder* doorLog;
  Recorder* walkerLog;
  Rigidbody2D* body;
};

// A trigger box at the origin and a moving circle with a kinematic body to the left of it.
Scene MakeScene() {
  Scene s;
  s.door = GameObject::Create("door");
  s.door->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  s.doorLog = s.door->AddComponent<Recorder>();
  s.walker = GameObject::Create("walker");
  s.walker->transform()->SetPosition({-3, 0, 0});
  s.walker->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
  s.body = s.walker->AddComponent<Rigidbody2D>();
  s.body->SetBodyType(RigidbodyType2D::Kinematic);
  s.walkerLog = s.walker->AddComponent<Recorder>();
  return s;
}

using Log = std::vector<std::string>;

TEST(Triggers, EnterStayAndExitReachBothSidesAsABodyWalksThrough) {
  Harness h;
  Scene s = MakeScene();
  s.body->SetVelocity({5, 0});  // crosses the 1-unit box in well under a second
  h.Advance(0.3);
  EXPECT_TRUE(s.doorLog->log.empty());
  h.Advance(0.3);  // walker near x = 0
  EXPECT_EQ(s.doorLog->log, Log{"enter walker"});
  EXPECT_EQ(s.walkerLog->log, Log{"enter door"});
  EXPECT_GT(s.doorLog->stays, 0);
  h.Advance(1.0);
  EXPECT_EQ(s.doorLog->log, (Log{"enter walker", "exit walker"}));
  EXPECT_EQ(s.walkerLog->log, (Log{"enter door", "exit door"}));
}

TEST(Triggers, NeedABodyAndATriggerAndIgnoreCollidersOfTheSameBody) {
  Harness h;
  // Two plain trigger boxes without bodies never notice each other.
  GameObject* a = GameObject::Create("a");
  a->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  auto* aLog = a->AddComponent<Recorder>();
  GameObject* b = GameObject::Create("b");
  b->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  h.Step(3);
  EXPECT_TRUE(aLog->log.empty());
  // Two solid colliders with a body do not trigger either.
  GameObject* c = GameObject::Create("c");
  c->AddComponent<BoxCollider2D>();
  c->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  GameObject* d = GameObject::Create("d");
  d->AddComponent<BoxCollider2D>();
  auto* cLog = c->AddComponent<Recorder>();
  h.Step(3);
  EXPECT_EQ(aLog->log, Log{"enter c"});  // the body made "a" and "c" a pair; "b" too:
  EXPECT_EQ(cLog->log, (Log{"enter a", "enter b"}));
  // A trigger child of "c" moves with c's body: it pairs with everything but c's own collider,
  // solid "d" included, and its notices also reach the body's object.
  GameObject* child = GameObject::Create("child", c->transform());
  child->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
  cLog->log.clear();
  h.Step(3);
  EXPECT_EQ(cLog->log, (Log{"enter a", "enter b", "enter d"}));
  EXPECT_EQ(aLog->log, (Log{"enter c", "enter child"}));
}

TEST(Triggers, ExitIsSentWhenAColliderIsDisabledDeactivatedOrDestroyed) {
  struct Case {
    const char* how;
    void (*end)(Scene&);
    bool walkerHearsExit;  // the side going away hears it only from live components
  } cases[] = {
      {"collider disabled",
       [](Scene& s) { s.walker->GetComponent<Collider2D>()->SetEnabled(false); }, true},
      {"object deactivated", [](Scene& s) { s.walker->SetActive(false); }, false},
      {"object destroyed", [](Scene& s) { GameObject::Destroy(s.walker); }, false},
      {"trigger destroyed",
       [](Scene& s) { GameObject::Destroy(s.door->GetComponent<Collider2D>()); }, true},
      {"body off", [](Scene& s) { s.body->SetSimulated(false); }, true},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.how);
    Harness h;
    Scene s = MakeScene();
    s.walker->transform()->SetPosition({0, 0, 0});
    h.Step(2);
    ASSERT_EQ(s.doorLog->log, Log{"enter walker"});
    Recorder* walkerLog = s.walkerLog;
    c.end(s);
    h.Step(2);
    EXPECT_EQ(s.doorLog->log, (Log{"enter walker", "exit walker"}));
    if (std::string(c.how) != "object destroyed") {
      EXPECT_EQ(walkerLog->log.size(), c.walkerHearsExit ? 2u : 1u);
    }
    // Nothing more once it is gone, even as frames pass.
    h.Step(5);
    EXPECT_EQ(s.doorLog->log.size(), 2u);
  }
}

TEST(Triggers, ReenableStartsANewPairAndHandlersMayDestroyDuringNotices) {
  Harness h;
  Scene s = MakeScene();
  s.walker->transform()->SetPosition({0, 0, 0});
  h.Step(2);
  s.walker->SetActive(false);
  s.walker->SetActive(true);
  h.Step(2);
  EXPECT_EQ(s.doorLog->log, (Log{"enter walker", "exit walker", "enter walker"}));

  // A handler that destroys the other object on enter: the exit follows at the end of the frame.
  class Eater : public Component, public TriggerHandler2D {
   public:
    void OnTriggerEnter2D(Collider2D* other) override { GameObject::Destroy(other->gameObject()); }
  };
  s.door->AddComponent<Eater>();
  GameObject* snack = GameObject::Create("snack");
  snack->AddComponent<CircleCollider2D>();
  snack->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
  h.Step(2);
  EXPECT_EQ(s.doorLog->log,
            (Log{"enter walker", "exit walker", "enter walker", "enter snack", "exit snack"}));
}

TEST(Rigidbody2D, DynamicBodiesFallKinematicOnesKeepTheirVelocity) {
  Harness h;
  GameObject* rock = GameObject::Create("rock");
  auto* rb = rock->AddComponent<Rigidbody2D>();
  GameObject* cloud = GameObject::Create("cloud");
  auto* kb = cloud->AddComponent<Rigidbody2D>();
  kb->SetBodyType(RigidbodyType2D::Kinematic);
  kb->SetVelocity({1, 0});
  GameObject* held = GameObject::Create("held");
  held->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  h.Advance(1.0);
  EXPECT_LT(rock->transform()->position().y, -4);  // about g/2 after a second
  EXPECT_LT(rb->velocity().y, -9);
  EXPECT_NEAR(cloud->transform()->position().x, 1, 0.05);
  EXPECT_EQ(held->transform()->position().y, 0);
}

}  // namespace
