// Colouring an object tree: a locked room greyed out with every piece in it, and put back.
#include "engine/world/hierarchy_tint.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/testing/harness.h"
#include "engine/world/world_text.h"
#include "world_fixtures.h"

using namespace eng;
using eng::testing::SolidSprite;
using eng::testing::SpriteObject;

namespace {

constexpr Color kGrey{0.3608f, 0.3608f, 0.3608f, 1};

// A chair with its back as a child piece (hidden for now) and a price text under the back.
struct Chair {
  GameObject* root;
  SpriteRenderer* seat;
  SpriteRenderer* back;
  WorldText* price;
  explicit Chair(Color seatColour) {
    auto sprite = SolidSprite(10, 10);
    root = SpriteObject("Chair", sprite, {0, 0, 0});
    seat = root->GetComponent<SpriteRenderer>();
    seat->SetColor(seatColour);
    GameObject* backGo = SpriteObject("Back", sprite, {0, 0.5f, 0}, 1, root->transform());
    backGo->SetActive(false);
    back = backGo->GetComponent<SpriteRenderer>();
    GameObject* label = GameObject::Create("Price", backGo->transform());
    price = label->AddComponent<WorldText>();
    price->SetText("x3");
  }
};

TEST(HierarchyTint, SetColourReachesEveryPieceHiddenOnesIncluded) {
  Harness h;
  Chair chair(Color::Rgba8(200, 100, 50));
  EXPECT_EQ(SetHierarchyColor(*chair.root, kGrey), 3);
  EXPECT_EQ(chair.seat->color(), kGrey);
  EXPECT_EQ(chair.back->color(), kGrey);  // shown later, already grey
  EXPECT_EQ(chair.price->color(), kGrey);
  EXPECT_EQ(SetHierarchyColor(*chair.root, Color::White()), 3);
  EXPECT_EQ(chair.seat->color(), Color::White());
}

TEST(HierarchyTint, TintsMultiplyOnceAndRestoreTheOwnColours) {
  Harness h;
  const Color seatColour{0.8f, 0.4f, 0.2f, 1};
  Chair chair(seatColour);
  HierarchyTint tint;
  tint.Apply(*chair.root, {0.5f, 0.5f, 0.5f, 1});
  EXPECT_TRUE(tint.tinted());
  EXPECT_EQ(chair.seat->color(), (Color{0.4f, 0.2f, 0.1f, 1}));
  EXPECT_EQ(chair.price->color(), (Color{0.5f, 0.5f, 0.5f, 1}));
  // A second tint replaces the first instead of darkening further.
  tint.Apply(*chair.root, {1, 0, 0, 1});
  EXPECT_EQ(chair.seat->color(), (Color{0.8f, 0, 0, 1}));
  EXPECT_EQ(chair.back->color(), (Color{1, 0, 0, 1}));
  // A piece destroyed while tinted is skipped; the rest get their own colours back.
  GameObject::Destroy(chair.back->gameObject());
  h.Step();
  tint.Restore();
  EXPECT_FALSE(tint.tinted());
  EXPECT_EQ(chair.seat->color(), seatColour);
  tint.Restore();  // nothing left to restore: a no-op
  EXPECT_EQ(chair.seat->color(), seatColour);
}

TEST(HierarchyTint, APieceMovedOutOfTheTreeGetsItsColourBackOnReapply) {
  Harness h;
  Chair chair(Color::White());
  HierarchyTint tint;
  tint.Apply(*chair.root, kGrey);
  chair.back->transform()->SetParent(nullptr);
  tint.Apply(*chair.root, kGrey);
  EXPECT_EQ(chair.back->color(), Color::White());
  EXPECT_EQ(chair.seat->color(), kGrey);
}

}  // namespace
