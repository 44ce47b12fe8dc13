// The merchant's gift panel in the real main scene, opened the way a tapped bubble opens it: the
// rows it shows for pools of two, one and no random gifts, paid exactly as shown after the
// advert; a bonus that is paid but not shown; closing without the advert pays nothing and ends
// the visit once; B rolls the open panel afresh. Results are read from the save file.
#include <gtest/gtest.h>

#include <set>

#include "engine/input/input.h"
#include "engine/ui/ui_image.h"
#include "game/data/home_event_data.h"
#include "game/events/home_npc_links.h"
#include "game/npc/merchant_gifts_item.h"
#include "game/npc/merchant_gifts_panel.h"
#include "tests/game/daily/daily_fixture.h"

namespace {

using daily_test::Gained;
using daily_test::Held;
using game_test::GameTestEnv;
using shell_test::Shell;

class GiftDesk {
 public:
  explicit GiftDesk(Shell& s) : s(s), panel(s.panels->merchantGifts_panel.get()) {}

  std::shared_ptr<MerchantData> Record(RewardItemData fixed, std::vector<RewardItemData> pool) {
    auto record = std::make_shared<MerchantData>();
    record->eventName = "阿福来访";
    record->eventType = HomeEventType::Merchant;
    record->merchantName = "茶叶商人阿福";
    record->MerchantSkin = "Assets/ProjectRes/Home/guest_merchanttea.png";
    record->baseReward = std::move(fixed);
    if (!pool.empty()) {
      record->probabilityRewards.emplace_back();
      record->probabilityRewards[0].probability = 1;
      record->probabilityRewards[0].reawardItemDatas = std::move(pool);
    }
    return record;
  }
  void Open(std::shared_ptr<MerchantData> record) {
    HomeNpcLinks::OpenMerchantGifts(record, [this] { ++ended; });
    s.env.h().Advance(BasePanel::kSlideSeconds + 0.1);
  }
  MerchantGiftsItem* Row(int i) const { return panel->merchantGiftsList.at(i).get(); }
  bool Shown(int i) const { return Row(i)->gameObject()->activeSelf(); }
  // What the shown rows promise, by kind, read from their texts.
  std::map<ItemType, int> Promised() const {
    std::map<ItemType, int> out;
    for (int i = 0; i < 3; ++i)
      if (Shown(i))
        out[Row(i)->rewardItemData.reaward->itemType] +=
            std::stoi(s.Text(Row(i)->item_count).substr(1));
    return out;
  }
  void Take() {
    s.Tap(panel->getButton.get());
    s.env.h().Advance(BasePanel::kSlideSeconds + 0.2);
  }

  Shell& s;
  MerchantGiftsPanel* panel;
  int ended = 0;
};

TEST(MerchantGifts, ShowsTheRowsItsPoolCanFillAndPaysThemAsShownAfterTheAdvert) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> pool;
    std::vector<bool> rows;
  };
  const Case cases[] = {
      {"two in the pool", {{"Item_Diamond", 2}, {"Item_TipsProp", 1}}, {true, true, true}},
      {"one in the pool", {{"Item_Diamond", 2}}, {true, true, false}},
      {"no pool", {}, {true, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameTestEnv env;
    Shell s(env);  // no SDK object: the advert completes at once
    GiftDesk desk(s);
    ASSERT_TRUE(desk.panel);
    std::vector<RewardItemData> pool;
    for (auto [asset, n] : c.pool) pool.push_back(s.Line(asset, n));
    desk.Open(desk.Record(s.Line("Item_Star", 5), pool));
    ASSERT_TRUE(desk.panel->IsShown());
    EXPECT_EQ(s.Text(desk.panel->roleName), "茶叶商人阿福");
    EXPECT_TRUE(desk.panel->roleSprite->gameObject()->activeSelf());
    std::set<std::string> names;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(desk.Shown(i), c.rows[i]) << "row " << i;
      if (desk.Shown(i)) names.insert(s.Text(desk.Row(i)->item_name));
    }
    EXPECT_EQ(names.size(), c.pool.size() + 1) << "every row a different gift";
    EXPECT_EQ(s.Text(desk.Row(0)->item_count), "+5");

    const auto promised = desk.Promised();
    const auto before = Held(env);
    desk.Take();
    EXPECT_EQ(Gained(before, Held(env)), promised);
    EXPECT_FALSE(desk.panel->IsShown());
    EXPECT_FALSE(desk.panel->roleSprite->gameObject()->activeSelf());
    EXPECT_EQ(desk.ended, 1);
  }
}

TEST(MerchantGifts, ABonusIsPaidButNotShownAndTheTwoRandomRowsDifferOnEveryOpening) {
  GameTestEnv env;
  Shell s(env);
  GiftDesk desk(s);
  ModifierTypeData bonus;
  bonus.modifierType = ModifierType::CustomerDrop;
  bonus.itemType = ItemType::Star;
  bonus.increment = 1;
  s.store->SaveModifier(bonus);
  RewardItemData fixed = s.Line("Item_Star", 3);
  fixed.modifierType = ModifierType::CustomerDrop;
  auto record = desk.Record(fixed, {s.Line("Item_Diamond", 2), s.Line("Item_TipsProp", 1)});

  // Each opening draws the pair again; it is always both lines.
  std::set<std::string> firstRows;
  for (int opening = 0; opening < 12; ++opening) {
    desk.Open(record);
    EXPECT_NE(s.Text(desk.Row(1)->item_name), s.Text(desk.Row(2)->item_name));
    firstRows.insert(s.Text(desk.Row(1)->item_name));
    if (opening < 11) desk.panel->Close();
    s.env.h().Advance(BasePanel::kSlideSeconds + 0.1);
  }
  EXPECT_EQ(firstRows.size(), 2u);
  EXPECT_EQ(desk.ended, 11);

  EXPECT_EQ(s.Text(desk.Row(0)->item_count), "+3");
  const auto before = Held(env);
  desk.Take();
  const auto gained = Gained(before, Held(env));
  EXPECT_EQ(gained.at(ItemType::Star), 4);
  EXPECT_EQ(gained.at(ItemType::Diamond), 2);
  EXPECT_EQ(gained.at(ItemType::TipsProp), 1);
}

TEST(MerchantGifts, ClosingWithoutTheAdvertPaysNothingAndEndsTheVisitOnce) {
  GameTestEnv env;
  Shell s(env, {.desktopSdk = true, .fillRate = 0});
  GiftDesk desk(s);
  desk.Open(
      desk.Record(s.Line("Item_Star", 5), {s.Line("Item_Diamond", 2), s.Line("Item_TipsProp", 1)}));
  const auto before = Held(env);

  // No video to be had: the player is told, the panel stays, nothing is paid.
  s.env.h().Advance(1);
  desk.Take();
  EXPECT_TRUE(desk.panel->IsShown());
  EXPECT_TRUE(s.prompt->IsShown());
  EXPECT_EQ(desk.ended, 0);

  // B rolls the rows afresh in place: still one opening, still one visit.
  const int openBefore = s.panels->OpenPanelNum;
  eng::Input::Get()->PushKey(eng::Key::B, true);
  s.env.h().Step();
  eng::Input::Get()->PushKey(eng::Key::B, false);
  s.env.h().Step();
  EXPECT_TRUE(desk.panel->IsShown());
  EXPECT_EQ(s.panels->OpenPanelNum, openBefore);

  s.Tap(s.prompt->backButton.get());
  s.env.h().Advance(BasePanel::kSlideSeconds + 0.1);
  s.Tap(desk.panel->backButton.get());
  s.env.h().Advance(BasePanel::kSlideSeconds + 0.1);
  desk.panel->Close();  // a second close of a closed panel
  EXPECT_FALSE(desk.panel->IsShown());
  EXPECT_EQ(desk.ended, 1);
  EXPECT_EQ(Held(env), before);
}

}  // namespace

namespace {

TEST(ShippedMerchants, EachOffersThreeDifferentGiftsAndNoneCallsOnANewCafe) {
  GameTestEnv env;
  Shell s(env);
  const auto& merchants = s.store->staticGameData->merchants;
  ASSERT_GE(merchants.size(), 3u);
  for (const auto& m : merchants) {
    SCOPED_TRACE(m->merchantName);
    ASSERT_TRUE(m->baseReward.reaward);
    ASSERT_FALSE(m->probabilityRewards.empty());
    std::set<std::string> items = {m->baseReward.reaward->name};
    for (const RewardItemData& line : m->probabilityRewards[0].reawardItemDatas) {
      ASSERT_TRUE(line.reaward);
      items.insert(line.reaward->name);
    }
    EXPECT_EQ(items.size(), m->probabilityRewards[0].reawardItemDatas.size() + 1);
    EXPECT_GE(items.size(), 3u);
    EXPECT_FALSE(m->MerchantSkin.empty());
    EXPECT_FALSE(m->unlockConditions.empty());
  }
  // A new café (one room, no chairs yet) meets no merchant's conditions.
  EXPECT_FALSE(s.store->GetMerchantData());
}

}  // namespace
