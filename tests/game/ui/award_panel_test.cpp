// The reward panel of the home: what it grants, the frames it lays out and its take button.
#include "game/rewards/award_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/rewards/reward_frame.h"
#include "tests/game/ui/shell_fixture.h"

namespace {

using game_test::GameTestEnv;
using shell_test::Shell;

// The frames the row shows now, in order.
std::vector<RewardFrame*> ShownFrames(AwardPanel* panel) {
  // Follows sibling order, so frames[i] matches line i of the grant. Inactive children are skipped
  // because the panel keeps the frames of a longer list as hidden children.
  std::vector<RewardFrame*> frames;
  for (eng::Transform* child : panel->countTran->children())
    if (child->gameObject()->activeSelf())
      if (auto* frame = child->gameObject()->GetComponent<RewardFrame>()) frames.push_back(frame);
  return frames;
}

TEST(AwardPanel, GrantsAtOnceOpensLaterShowsAFramePerLineAndTheTakeButtonCloses) {
  GameTestEnv env;
  Shell s(env);
  AwardPanel* award = s.panels ? s.panels->award_panel.get() : nullptr;
  ASSERT_TRUE(award);
  // Read before OnEnter, which pays at once, so the checks below compare differences and don't
  // depend on the starting balance.
  const int stars = s.store->GetStar(), gems = s.store->GetGemstone();

  // The second argument delays the opening, not the grant: the balances rise before any time
  // passes, the panel is still hidden at 0.3 s and shown by 1.3 s.
  award->OnEnter({s.Line("Item_Star", 7), s.Line("Item_Diamond", 2)}, 0.5f);
  EXPECT_EQ(s.store->GetStar(), stars + 7);
  EXPECT_EQ(s.store->GetGemstone(), gems + 2);
  env.h().Advance(0.3);
  EXPECT_FALSE(award->IsShown());
  env.h().Advance(1.0);
  EXPECT_TRUE(award->IsShown());
  std::vector<RewardFrame*> frames = ShownFrames(award);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(s.Text(frames[0]->itemText), "7");
  EXPECT_EQ(s.Text(frames[1]->itemText), "2");
  for (RewardFrame* f : frames) EXPECT_NE(f->itemImage->sprite(), nullptr);

  eng::Transform* take = award->transform()->Find("PanelUi/Back");
  ASSERT_NE(take, nullptr);
  EXPECT_EQ(take->Find("Label")->gameObject()->GetComponent<eng::Text>()->text(), "领取");
  s.Tap(take->gameObject()->GetComponent<eng::Button>());
  env.h().Advance(0.6);
  EXPECT_FALSE(award->IsShown());

  // A shorter list reuses the first frames and hides the rest.
  award->OnEnter({s.Line("Item_Diamond", 3)}, 0);
  env.h().Advance(1.0);
  frames = ShownFrames(award);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(s.Text(frames[0]->itemText), "3");
  // Still two children after a one-line grant: the second frame from the first grant was hidden,
  // not destroyed, and no new one was made.
  EXPECT_EQ(award->countTran->childCount(), 2);
}

}  // namespace
