// The cattery and the cat details as a player reaches them from the top bar: nests owned and for
// sale, buying one with stars, diamonds or an advert (and not having enough), the advert button's
// twelve-nest rule, feeding from the stock or by advert, and the milestones with the perk.
#include <gtest/gtest.h>

#include "engine/platform/preference_store.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/toggle.h"
#include "game/base/game_platform.h"
#include "game/guidance/tutorial_manager.h"
#include "game/npc/cat_describe_panel.h"
#include "game/npc/cat_food.h"
#include "game/npc/cat_reward.h"
#include "game/npc/cattery_item.h"
#include "game/npc/cattery_panel.h"
#include "tests/game/cats/cat_game.h"

namespace {

using cats_test::CatGame;
using cats_test::kAdopted;

// Goes in through the top bar button as a player would. The check is EXPECT because ASSERT needs a
// function returning void, so the panel is handed back even when it did not open.
CatteryPanel* OpenCattery(CatGame& game) {
  game.shell->Tap(game.shell->top->cattery_button.get());
  game.env.h().Advance(1);
  CatteryPanel* cattery = game.shell->panels->cattery_panel.get();
  EXPECT_TRUE(cattery->IsShown());
  return cattery;
}

// Finds a row by its nest's save id rather than by position, since owned nests sort ahead of those
// for sale. Rows without a record are passed over. Callers use the result at once, so the id must
// be one the panel lists.
CatteryItem* RowOf(CatteryPanel* cattery, const std::string& nest) {
  for (auto& row : cattery->catteryItems)
    if (row->nestRecord && row->nestRecord->saveId == nest) return row.get();
  return nullptr;
}

TEST(Cattery, OwnedNestsShowTheAdoptedCatsAndTheRestAreForSale) {
  CatGame game;
  // No nests are written to the save, so the two owned ones counted below come from the game
  // itself.
  game.WriteHome({{"Cat_Tabby", kAdopted}, {"Cat_Black", kAdopted}});
  game.Launch();
  CatteryPanel* cattery = OpenCattery(game);
  // Owned nests and nests for sale share this one list: 2 owned and 12 for sale here.
  ASSERT_EQ(cattery->catteryItems.size(), 14u);
  // The two free nests are owned and hold the two cats, in adoption order.
  CatteryItem* first = RowOf(cattery, "CatNest_1");
  CatteryItem* second = RowOf(cattery, "CatNest_2");
  // Tabby is first in the saved list and so gets the first nest; Black gets the second.
  EXPECT_EQ(game.shell->Text(first->catName), "小橘");
  EXPECT_EQ(game.shell->Text(second->catName), "煤球");
  EXPECT_TRUE(first->catIcon->gameObject()->activeSelf());
  EXPECT_FALSE(first->catUnclock->gameObject()->activeSelf());
  // A nest for sale shows its price and sits after the owned ones.
  CatteryItem* third = RowOf(cattery, "CatNest_3");
  EXPECT_TRUE(third->catUnclock->gameObject()->activeSelf());
  EXPECT_EQ(game.shell->Text(third->costText), "10");
  EXPECT_FALSE(third->nest->gameObject()->activeSelf());
  // Order is read from the sibling index, the row's place under its parent, not from its place in
  // catteryItems.
  EXPECT_GT(third->transform()->GetSiblingIndex(), second->transform()->GetSiblingIndex());
  EXPECT_EQ(cattery->OwnedNests(), 2);
  // Closing hides the cats' pictures with the panel.
  cattery->Close();
  EXPECT_FALSE(first->catIcon->gameObject()->activeSelf());
}

// One purchase attempt: the balances before it and what must hold after it. For "Stars", 15 stars
// against a price of 10 leave 5 and log "Star -10".
struct BuyCase {
  const char* name;
  const char* nest;
  int stars, diamonds;
  bool bought;
  int starsAfter, diamondsAfter;
  const char* spent;  // the logged spend with source Unlock_catNest, "" for none
  ItemType prompt;    // None: no prompt
  // Running short of stars closes the cattery behind the prompt; running short of diamonds leaves
  // it open.
  bool catteryStaysOpen;
};

class CatteryBuy : public ::testing::TestWithParam<BuyCase> {};

// The tap is the same for each case; the nest decides whether stars, diamonds or an advert pay for
// it. Both balances are checked each time, so a charge to the wrong currency fails too.
TEST_P(CatteryBuy, ANestIsPaidOnceOrTheShortCurrencyIsPrompted) {
  const BuyCase& c = GetParam();
  CatGame game;
  game.WriteHome({{"Cat_Tabby", kAdopted}}, c.stars, c.diamonds);
  game.Launch();
  CatteryPanel* cattery = OpenCattery(game);
  CatteryItem* row = RowOf(cattery, c.nest);
  game.shell->Tap(row->catUnclock.get());
  game.env.h().Advance(3);  // an advert plays for a second
  // SavedItem gives 0 for a nest the save does not hold, so a refused purchase must leave no owned
  // record behind.
  EXPECT_EQ(game.SavedItem("CatNest", c.nest), c.bought ? 1 : 0);
  // The row was fetched before the tap, so this also needs the purchase to update that same row in
  // place.
  EXPECT_EQ(row->nest->gameObject()->activeSelf(), c.bought);
  EXPECT_EQ(game.Home()["star"].get<int>(), c.starsAfter);
  EXPECT_EQ(game.Home()["gemstone"].get<int>(), c.diamondsAfter);
  const auto spends = game.Moves("Spend_Item", "Unlock_catNest");
  // Looks at the first character, so a case without a spend must give "" and not a null pointer.
  // The advert case is one of these: the nest is gained but no spend is logged.
  if (*c.spent)
    EXPECT_EQ(spends, std::vector<std::string>{c.spent});
  else
    EXPECT_TRUE(spends.empty());
  IAAPanel* prompt = game.shell->prompt;
  EXPECT_EQ(prompt->IsShown(), c.prompt != ItemType::None);
  EXPECT_EQ(cattery->IsShown(), c.catteryStaysOpen);
}

// The refused cases sit one below the price, 9 of 10 stars and 19 of 20 diamonds. The names become
// part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Cats, CatteryBuy,
    ::testing::Values(
        BuyCase{"Stars", "CatNest_3", 15, 0, true, 5, 0, "Star -10", ItemType::None, true},
        BuyCase{"TooFewStars", "CatNest_3", 9, 0, false, 9, 0, "", ItemType::Star, false},
        BuyCase{"Diamonds", "CatNest_5", 0, 25, true, 0, 5, "Diamond -20", ItemType::None, true},
        BuyCase{"TooFewDiamonds", "CatNest_5", 0, 19, false, 0, 19, "", ItemType::Diamond, true},
        BuyCase{"Advert", "CatNest_4", 0, 0, true, 0, 0, "", ItemType::None, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CatteryAdvert, TheAdvertButtonGivesTheFirstNestForSaleUpToTwelveOwned) {
  // Both sides of the limit: with 12 owned the advert still gives a nest, with 13 it does not.
  for (int owned : {12, 13}) {
    CatGame game;
    std::vector<std::string> nests;
    // Nests 1 and 2 are owned without being saved, so the list starts at 3. For 12 owned it holds
    // 3 to 12, ten records.
    for (int i = 3; i <= owned; ++i) nests.push_back("CatNest_" + std::to_string(i));
    game.WriteHome({{"Cat_Tabby", kAdopted}}, 0, 0, {}, nests);
    game.Launch();
    CatteryPanel* cattery = OpenCattery(game);
    ASSERT_EQ(cattery->OwnedNests(), owned);
    game.shell->Tap(cattery->ad_button.get());
    game.env.h().Advance(3);
    // With 13 owned, CatNest_14 is still for sale, so the refusal comes from the limit and not
    // from having nothing left to give.
    const std::string next = "CatNest_" + std::to_string(owned + 1);
    EXPECT_EQ(game.SavedItem("CatNest", next), owned <= 12 ? 1 : 0) << owned << " owned";
    // Past the limit the tap must not even start a video.
    EXPECT_EQ(game.Events({"ShowAD"}).size(), owned <= 12 ? 1u : 0u);
  }
}

// Launching waits for Open because each test needs its own saved closeness. Until Open has run,
// cattery and details are null.
class CatDetails : public ::testing::Test {
 protected:
  // Tabby adopted with `closeness`, two fish in stock and no cans.
  void Open(int closeness) {
    game.WriteHome({{"Cat_Tabby", kAdopted, closeness}}, 0, 0, {{"CatFood_Fish", 2}});
    game.Launch();
    cattery = OpenCattery(game);
    // Tapping the row of an owned nest opens its cat's details; buying goes through catUnclock
    // instead.
    game.shell->Tap(RowOf(cattery, "CatNest_1"));
    game.env.h().Advance(1);
    details = game.shell->panels->catDescribe_panel.get();
    ASSERT_TRUE(details->IsShown());
    ASSERT_EQ(details->catFoods.size(), 2u);
    ASSERT_EQ(details->catRewards.size(), 3u);
  }
  CatFood* Food(const std::string& id) {
    for (auto& f : details->catFoods)
      if (f->catFood->saveId == id) return f.get();
    return nullptr;
  }
  // The short wait is enough for food from the stock. When an advert has to play, the test
  // advances further itself.
  void Choose(CatFood* food) {
    game.shell->Tap(food);
    game.env.h().Advance(0.2);
  }

  CatGame game;
  CatteryPanel* cattery = nullptr;
  CatDescribePanel* details = nullptr;
};

TEST_F(CatDetails, FeedingFromTheStockAndByAdvertRaisesTheSavedFavourability) {
  Open(0);
  EXPECT_FALSE(RowOf(cattery, "CatNest_1")->catIcon->gameObject()->activeSelf())
      << "the nest's cat is hidden under the details";
  CatFood* fish = Food("CatFood_Fish");
  CatFood* can = Food("CatFood_Can");
  EXPECT_FALSE(fish->ad->activeSelf());
  EXPECT_FALSE(can->ad->activeSelf()) << "the can cannot be replaced by an advert";
  Choose(fish);
  Choose(fish);
  EXPECT_EQ(game.SavedItem("CatFood", "CatFood_Fish"), 0);
  // Each fish adds 5: 0, 5, 10. The one fed by advert below adds the same and makes 15.
  EXPECT_EQ(game.SavedCloseness("Cat_Tabby"), 10);
  EXPECT_EQ(game.Moves("Spend_Item", "Cat_feed"),
            (std::vector<std::string>{"CatFood -1", "CatFood -1"}));
  EXPECT_EQ(game.shell->Text(fish->foodNum), "0");
  EXPECT_TRUE(fish->ad->activeSelf());
  // No fish left: a video feeds it; no can and no advert for cans: nothing happens.
  Choose(fish);
  game.env.h().Advance(3);
  EXPECT_EQ(game.SavedCloseness("Cat_Tabby"), 15);
  Choose(can);
  game.env.h().Advance(3);
  EXPECT_EQ(game.SavedCloseness("Cat_Tabby"), 15);
  // Just the fish's video finished; choosing the can added none.
  EXPECT_EQ(game.Events({"FinishAD"}).size(), 1u);
  EXPECT_EQ(TutorialManager::Instance->calls.Lines().back(), "CompleteTutorial 410");
  // Closing the details brings the nest's cat back.
  details->Close();
  game.env.h().Advance(1);
  EXPECT_TRUE(RowOf(cattery, "CatNest_1")->catIcon->gameObject()->activeSelf());
}

TEST_F(CatDetails, MilestonesPayOnceAndTheSecondGrantsThePerkWhichStaysShown) {
  // 25 lies between the first two milestones, 10 and 30, so one can be claimed on opening and the
  // other cannot.
  Open(25);
  CatReward* ten = details->catRewards[0].get();
  CatReward* thirty = details->catRewards[1].get();
  EXPECT_TRUE(ten->canGet);
  EXPECT_FALSE(thirty->canGet);
  EXPECT_FALSE(details->property_text->gameObject()->activeSelf());
  Choose(Food("CatFood_Fish"));  // 30
  // 25 + 5 is exactly 30, so reaching a milestone is enough; it need not be passed. The perk's
  // text appears now, before the claim.
  EXPECT_TRUE(thirty->canGet);
  EXPECT_TRUE(details->property_text->gameObject()->activeSelf());
  EXPECT_EQ(game.shell->Text(details->property_text), "客人掉落的爱心 +10%");

  game.shell->Tap(ten);
  game.shell->Tap(thirty);
  game.shell->Tap(thirty);  // once only
  // The whole list is compared, so a second payment for the repeated tap would show up as a third
  // entry.
  EXPECT_EQ(game.Moves("Gain_Item", "Cat_Rewards"),
            (std::vector<std::string>{"Star 5", "Diamond 5"}));
  // A claim is stored under the cat's name followed by the milestone, which keeps the claims of
  // differently named cats apart.
  EXPECT_EQ(GamePrefs().GetString("小橘10"), "true");
  EXPECT_EQ(GamePrefs().GetString("小橘30"), "true");
  const nlohmann::json mods = game.Home()["saveModifier"];
  // One entry after both claims: the first milestone adds no modifier and the repeated tap does
  // not add another.
  ASSERT_EQ(mods.size(), 1u);
  EXPECT_EQ(mods[0]["modifierType"], 1);
  // Claimed, the perk is the cat's for good: its text stays.
  EXPECT_TRUE(details->property_text->gameObject()->activeSelf());

  // Opened again, the claimed rows are not shown; the perk still is.
  details->Close();
  game.env.h().Advance(1);
  game.shell->Tap(RowOf(cattery, "CatNest_1"));
  game.env.h().Advance(1);
  // The pointers date from the first opening, so the panel must reuse its rows rather than build
  // new ones.
  EXPECT_FALSE(ten->gameObject()->activeSelf());
  EXPECT_FALSE(thirty->gameObject()->activeSelf());
  EXPECT_TRUE(details->catRewards[2]->gameObject()->activeSelf());
  EXPECT_TRUE(details->property_text->gameObject()->activeSelf());
}

TEST_F(CatDetails, FeedingPastTheMaximumKeepsCountingAndTheFoodsStopTakingInput) {
  Open(98);
  EXPECT_TRUE(details->foods->interactable());
  Choose(Food("CatFood_Fish"));
  // 98 + 5 is saved as 103, not cut down to the maximum.
  EXPECT_EQ(game.SavedCloseness("Cat_Tabby"), 103);
  EXPECT_FALSE(details->foods->interactable());
  // This tap lands on foods that no longer take input, so one of the two fish stays in stock.
  Choose(Food("CatFood_Fish"));
  EXPECT_EQ(game.SavedItem("CatFood", "CatFood_Fish"), 1) << "a full cat takes no more food";
}

TEST(CatMilestoneKeys, ACatWithoutANameKeepsItsClaimsUnderItsId) {
  CatGame game;
  game.WriteHome({{"Cat_Tabby", kAdopted, 12}});
  game.Launch();
  // The name must go before the details open and the claim is made, since the key is built from
  // it. Tabby is the sole adopted cat, hence index 0.
  game.npcs->UnlockCatItemData[0]->itemName.clear();
  CatteryPanel* cattery = OpenCattery(game);
  game.shell->Tap(RowOf(cattery, "CatNest_1"));
  game.env.h().Advance(1);
  CatReward* ten = game.shell->panels->catDescribe_panel->catRewards[0].get();
  game.shell->Tap(ten);
  EXPECT_EQ(ten->key(), "Cat_Tabby10");
  EXPECT_EQ(GamePrefs().GetString("Cat_Tabby10"), "true");
  // Without the id the key would be a bare "10", shared by every nameless cat, and one cat's claim
  // would count for the others.
  EXPECT_EQ(GamePrefs().GetString("10"), "");
}

}  // namespace
