// The home's selling panels in the real main scene: the area unlock panel, the furniture unlock
// panel in both forms and the replacement panel, seen through the panels on screen, the save
// file, the prompt the player gets and the SDK's event log.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/daily/task_manager.h"
#include "game/data/furniture_item_data.h"
#include "game/home/area_unlock.h"
#include "game/home/create_home_scence.h"
#include "game/home/event_interaction.h"
#include "game/home/furniture_data.h"
#include "game/home/replace_grid_item.h"
#include "game/home/replace_panel.h"
#include "game/home/unlock_count.h"
#include "game/home/unlock_item_ui_panel.h"
#include "game/home/unlock_room_panel.h"
#include "game/player/game_data_manager.h"
#include "game/startup/panel_manager.h"
#include "game/ui/iaa_panel.h"
#include "tests/game/home/home_touch.h"
#include "tests/game/player/game_test_env.h"
#include "tests/game/player/main_scene_boot.h"
#include "tests/game/player/sdk_event_log.h"

namespace {

using PanelsJson = nlohmann::json;
using game_test::GameTestEnv;

// Every test starts from a freshly booted main scene and works on its live panels, slots and
// store. Time must be advanced by hand between an action and its check, since panels open and
// close over about half a second.
class HomePanels : public ::testing::Test {
 protected:
  void SetUp() override {
    game_test::InstallDesktopSdk(env, 1, 0.5);
    game_test::LoadMainScene(env.app());
    env.h().Step(3);
    ASSERT_TRUE(GameDataManager::Instance && GameDataManager::Instance->isFinish);
    panels = PanelManager::Instance.get();
    ASSERT_TRUE(panels && panels->unlockRoom_panel && panels->unlockItemUI_panel &&
                panels->replace_panel);
    env.h().Advance(4);  // the start-up cover lets go of the screen
    // Taken once the start-up cover is gone. The tests compare the count of open panels with this
    // value instead of zero, so a panel that is counted twice or never released shows up.
    base = panels->OpenPanelNum;
  }
  GameDataManager* store() { return GameDataManager::Instance.get(); }
  // Looks for the record's area number, not the position in the list. The result is null for an
  // unknown number, and the tests use it unchecked.
  AreaUnlock* AreaNumber(int number) {
    for (auto& a : CreateHomeScence::Instance->areaUnlocks)
      if (a->areaItemData->area == number) return a.get();
    return nullptr;
  }
  FurnitureData* SlotNamed(const std::string& name) {
    return CreateHomeScence::Instance->HomeObjectDic.at(name).get();
  }
  // Sets a currency to exactly `amount` through the store's own operations.
  void Hold(ItemType kind, int amount) {
    // The store's setters take a change, not a total: holding 2 and asking for 5 passes 3, and
    // asking for less passes a negative number.
    if (kind == ItemType::Star) store()->SetStar(amount - store()->GetStar(), DataSource::None);
    if (kind == ItemType::Diamond)
      store()->SetGemstone(amount - store()->GetGemstone(), DataSource::None);
    if (kind == ItemType::Satisfaction) store()->SetHeart(amount - store()->GetHeart());
  }
  // The step gives the store a frame to write before the file is read. Text that does not parse
  // comes back as a discarded value rather than an exception.
  PanelsJson Save() {
    env.h().Step();
    std::ifstream in(env.File("mossgateData"));
    return PanelsJson::parse(in, nullptr, false);
  }
  bool SavedItem(const std::string& saveId) {
    return store()->GetSaveItemDataNum(ItemType::Furniture, saveId) > 0;
  }
  // The title of the prompt on screen, or "" when none is open.
  std::string PromptTitle() {
    IAAPanel* prompt = panels->iaa_panel.get();
    // Asking for the title also moves time on by 0.6 seconds, so a panel closing at that moment
    // has finished when the caller looks next.
    env.h().Advance(0.6);
    return prompt->IsShown() ? prompt->title->text() : "";
  }
  // Reads the rows from the children of the grid's parent, so the names come in display order and
  // rows left over from an earlier grid would be listed too.
  std::vector<std::string> RowNames() {
    std::vector<std::string> out;
    for (eng::Transform* t : panels->replace_panel->parentTrans->children())
      if (auto* row = t->gameObject()->GetComponent<ReplaceGridItem>())
        out.push_back(row->skinItem->saveId);
    return out;
  }
  ReplaceGridItem* Row(const std::string& saveId) {
    // The panel's own list may hold references that are gone, hence the check before the item is
    // read. No match gives null.
    for (auto& row : panels->replace_panel->allChildGridItem)
      if (row && row->skinItem->saveId == saveId) return row.get();
    return nullptr;
  }
  std::vector<std::string> Events(const std::string& name) {
    return game_test::SdkEvents(env.dataDir, {name});
  }

  GameTestEnv env{game_test::At(2026, 3, 2, 9)};
  PanelManager* panels = nullptr;
  int base = 0;
};

TEST_F(HomePanels, TheAreaPanelSellsForStarsOnlyWithTheSatisfactionReached) {
  struct Case {
    int hearts, stars;
    const char* prompt;  // "" when the area is sold
  } cases[] = {{29, 100, "满意度不足"}, {30, 24, "星星不足"}, {10, 10, "星星不足"}, {30, 25, ""}};
  // The area costs 25 stars and needs 30 satisfaction. The third case lacks both and gets the star
  // prompt, so stars are judged first. The cases share one scene and the sold area stays unlocked,
  // so the sale has to come last.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.hearts) + " hearts, " + std::to_string(c.stars) + " stars");
    // Areas 2 and 3 are opened in the first round only; later rounds find them unlocked and skip
    // them.
    for (int area : {2, 3})
      if (!AreaNumber(area)->isUnlock) AreaNumber(area)->Unlock();
    Hold(ItemType::Satisfaction, c.hearts);
    Hold(ItemType::Star, c.stars);
    UnlockRoomPanel* room = panels->unlockRoom_panel.get();
    room->Init(AreaNumber(4));  // 30 satisfaction and 25 stars
    env.h().Advance(0.6);
    EXPECT_TRUE(room->IsShown());
    EXPECT_EQ(room->unlockCount->unlockCount->text(),
              c.hearts < 30 ? "<color=#FF0000>" + std::to_string(c.hearts) + "</color>/30"
                            : std::to_string(c.hearts) + "/30");
    room->unlockButton->Press();
    EXPECT_EQ(PromptTitle(), c.prompt);
    // The panel closes after the press whether the area was sold or a prompt took its place.
    EXPECT_FALSE(room->IsShown());
    const bool sold = std::string(c.prompt).empty();
    EXPECT_EQ(AreaNumber(4)->isUnlock, sold);
    EXPECT_EQ(store()->GetStar(), sold ? c.stars - 25 : c.stars);
    EXPECT_EQ(store()->GetHeart(), c.hearts) << "satisfaction is never spent";
    if (panels->iaa_panel->IsShown()) panels->iaa_panel->Close();
    env.h().Advance(0.6);
    EXPECT_EQ(panels->OpenPanelNum, base);
  }
  EXPECT_EQ(CreateHomeScence::areaLevel, 4);
  EXPECT_EQ(Save()["saveItemDatas"].dump().find("Area_Terrace") != std::string::npos, true);
}

TEST_F(HomePanels, ALockedSlotSellsForStarsReportsTheTaskAndTheEvent) {
  FurnitureData* table = SlotNamed("Hall_A_Table");
  ASSERT_FALSE(table->IsUnlock);
  UnlockItemUIPanel* sale = panels->unlockItemUI_panel.get();
  // One star is one short of the slot's price of 2.
  Hold(ItemType::Star, 1);
  sale->Init(table, {});
  env.h().Advance(0.6);
  EXPECT_EQ(sale->des_text->text(), "花费");
  EXPECT_EQ(sale->costCount_text->text(), "2");
  EXPECT_TRUE(sale->unlock_button->gameObject()->activeSelf());
  EXPECT_FALSE(sale->buy_button->gameObject()->activeSelf());
  sale->unlock_button->Press();
  EXPECT_EQ(PromptTitle(), "星星不足");
  EXPECT_FALSE(table->IsUnlock);
  EXPECT_EQ(store()->GetStar(), 1);
  panels->iaa_panel->Close();

  // After the refusal the same sale panel is pressed again without a new Init. Of the 5 stars, 3
  // must remain.
  Hold(ItemType::Star, 5);
  // The number of calls before the sale; more lines afterwards prove that the last one comes from
  // this press and not from the start-up.
  const size_t tasks = TaskManager::Instance->calls.calls().size();
  sale->unlock_button->Press();
  EXPECT_TRUE(table->IsUnlock);
  EXPECT_EQ(store()->GetStar(), 3);
  EXPECT_TRUE(SavedItem("Hall_A_Table_oak"));
  const auto lines = TaskManager::Instance->calls.Lines();
  ASSERT_GT(lines.size(), tasks);
  EXPECT_EQ(lines.back(), "TriggerTask Home_UnlockFurniture 1");
  env.h().Advance(0.6);
  EXPECT_FALSE(sale->IsShown());
  EXPECT_EQ(panels->OpenPanelNum, base);
  EXPECT_EQ(Events("UnlockFurniture"),
            std::vector<std::string>{"UnlockFurniture {\"furnitureSlot_id\":\"Hall_A_Table\"}"});
}

TEST_F(HomePanels, TheNineItemSlotPagesAndListsOwnedItemsFirstLatestFirst) {
  FurnitureData* painting = SlotNamed("Hall_Painting");
  Hold(ItemType::Star, 10);
  painting->UnlockFurniture();  // owns and shows the first, sunset
  // Puts the fifth piece straight into the store as owned. It arrives after the sunset piece, so
  // latest first puts it at the head, and the pieces not owned follow the two.
  store()->SetSaveData(painting->furnitureSlotItemData->furnitureItemDatas[4]->GetSaveData(1));
  ReplacePanel* replace = panels->replace_panel.get();
  replace->InitReplaceGrid(painting);
  env.h().Advance(0.6);
  EXPECT_EQ(replace->index->text(), "1/3");
  const auto names = RowNames();
  ASSERT_EQ(names.size(), 9u);
  EXPECT_EQ(names[0], "Hall_Painting_night");
  EXPECT_EQ(names[1], "Hall_Painting_sunset");
  EXPECT_EQ(names[2], "Hall_Painting_sea");
  EXPECT_TRUE(Row("Hall_Painting_sunset")->useObj->activeSelf());
  EXPECT_FALSE(Row("Hall_Painting_night")->useObj->activeSelf());
  EXPECT_TRUE(Row("Hall_Painting_sea")->diamondCost_object->activeSelf());
  EXPECT_TRUE(Row("Hall_Painting_lemon")->AD_object->activeSelf());
  EXPECT_TRUE(replace->IsOpen()) << "the in-use row switching on while built closed the panel";

  struct Step {
    int change, page;
    // Nine rows make three pages, each 760 units wide, so page n rests at -760 * (n - 1). The
    // third step asks for a page past the last and stays at -1520; -5 from page 2 stops at page 1.
    float x;
  } steps[] = {{1, 2, -760}, {1, 3, -1520}, {1, 3, -1520}, {-1, 2, -760}, {-5, 1, 0}};
  for (const Step& s : steps) {
    replace->ChangeIndex(s.change);
    env.h().Advance(0.3);
    EXPECT_EQ(replace->index->text(), std::to_string(s.page) + "/3");
    EXPECT_FLOAT_EQ(replace->parentTrans->anchoredPosition().x, s.x);
  }
}

TEST_F(HomePanels, ALongPressOnAnOpenPanelRebuildsOneGrid) {
  FurnitureData* table = SlotNamed("Hall_A_Table");
  AreaNumber(2)->Unlock();
  FurnitureData* painting = SlotNamed("Dining_Painting");
  table->UnlockFurniture();
  painting->UnlockFurniture();
  ReplacePanel* replace = panels->replace_panel.get();
  // A long press on the table itself opens its grid of five, the one that the painting's presses
  // must replace.
  home_touch::Hold(env, table->gameObject(), 1.0);
  ASSERT_EQ(RowNames().size(), 5u);
  // The dining room's painting hangs above the open panel: pressed, the panel shows its six
  // pieces only.
  for (int press = 0; press < 2; ++press) home_touch::Hold(env, painting->gameObject(), 1.0);
  EXPECT_EQ(replace->furnitureData.get(), painting);
  const auto names = RowNames();
  EXPECT_EQ(names.size(), 6u);
  for (const std::string& n : names) EXPECT_EQ(n.rfind("Dining_Painting_", 0), 0u) << n;
  // The panel's list and the children of the parent are checked separately, as either could keep
  // old rows while the other looks right.
  EXPECT_EQ(replace->allChildGridItem.size(), 6u);
  EXPECT_EQ(replace->parentTrans->children().size(), 6u) << "rows of an earlier grid left behind";
  EXPECT_EQ(panels->OpenPanelNum, base) << "the replacement panel is not counted";
  replace->Close();
  // Closing a panel that is already closing must do no harm.
  replace->Close();
  env.h().Advance(0.6);
  EXPECT_FALSE(replace->IsOpen());
  EXPECT_TRUE(RowNames().empty());
}

TEST_F(HomePanels, BuyingWithDiamondsAppliesStoresThePerkAndClosesBothOnce) {
  FurnitureData* table = SlotNamed("Hall_A_Table");
  table->UnlockFurniture();
  // Changes the loaded record in memory, which the slot and its row share through the pointer.
  auto rose = table->furnitureSlotItemData->furnitureItemDatas[4];
  rose->unlockAttribute = rose->dressAttribute;  // a piece whose purchase earns a lasting bonus
  ReplacePanel* replace = panels->replace_panel.get();
  UnlockItemUIPanel* sale = panels->unlockItemUI_panel.get();
  replace->InitReplaceGrid(table);
  env.h().Advance(0.6);

  // One diamond short of the price of 25.
  Hold(ItemType::Diamond, 24);
  Row("Hall_A_Table_rose")->clickToggle->SetIsOn(true);  // not owned: offers it
  env.h().Advance(0.6);
  EXPECT_TRUE(sale->IsShown());
  EXPECT_EQ(sale->costCount_text->text(), "25");
  EXPECT_TRUE(sale->buy_button->gameObject()->activeSelf());
  EXPECT_TRUE(sale->propertyInfo[1]->activeSelf());
  sale->buy_button->Press();
  EXPECT_EQ(PromptTitle(), "钻石不足");
  EXPECT_FALSE(SavedItem("Hall_A_Table_rose"));
  panels->iaa_panel->Close();
  env.h().Advance(0.6);

  Hold(ItemType::Diamond, 30);
  // The row is looked up anew and offered again; the grid is still there after the refusal. With
  // 30 diamonds the purchase leaves 5.
  sale->Init(Row("Hall_A_Table_rose"));
  sale->buy_button->Press();
  env.h().Advance(0.6);
  EXPECT_EQ(store()->GetGemstone(), 5);
  EXPECT_TRUE(SavedItem("Hall_A_Table_rose"));
  EXPECT_EQ(table->furnitureItem->saveId, "Hall_A_Table_rose");
  EXPECT_FALSE(replace->IsOpen());
  EXPECT_FALSE(sale->IsShown());
  // One purchase closes both panels, and the count returning to its base shows that the sale panel
  // was released exactly once.
  EXPECT_EQ(panels->OpenPanelNum, base);
  const PanelsJson save = Save();
  ASSERT_EQ(save["saveModifier"].size(), 1u);
  EXPECT_EQ(save["saveModifier"][0]["modifierType"], 1);
  // The save keeps the piece shown in a slot apart from the pieces owned, so both places are
  // checked.
  EXPECT_NE(save["furntiureSolts"].dump().find("Hall_A_Table_rose"), std::string::npos);
  // The event names the piece by its displayed name, not by its saveId.
  EXPECT_EQ(Events("replacementfurniture"),
            std::vector<std::string>{"replacementfurniture {\"furniture_id\":\"玫瑰餐桌\"}"});
}

TEST_F(HomePanels, AnAdvertPaysThePieceWithoutAPerkEvenAfterThePanelsClosed) {
  FurnitureData* table = SlotNamed("Hall_A_Table");
  table->UnlockFurniture();
  auto mint = table->furnitureSlotItemData->furnitureItemDatas[3];
  // The piece gets a bonus on purpose: without one, an empty saveModifier at the end would prove
  // nothing about adverts.
  mint->unlockAttribute = mint->dressAttribute;
  ReplacePanel* replace = panels->replace_panel.get();
  UnlockItemUIPanel* sale = panels->unlockItemUI_panel.get();
  replace->InitReplaceGrid(table);
  env.h().Advance(0.6);
  sale->Init(Row("Hall_A_Table_mint"));
  env.h().Advance(0.6);
  EXPECT_EQ(sale->des_text->text(), "观看");
  EXPECT_EQ(sale->costCount_text->text(), "广告");
  sale->ad_button->Press();
  // The player leaves both panels while the video plays; the rows are gone.
  sale->Close();
  replace->Close();
  env.h().Advance(0.6);
  ASSERT_TRUE(RowNames().empty());
  // The reward arrives during these two seconds, when the row that started the video no longer
  // exists. The piece must still be stored and shown on the table, without anything being read
  // from that row.
  env.h().Advance(2);
  EXPECT_TRUE(SavedItem("Hall_A_Table_mint"));
  EXPECT_EQ(table->furnitureItem->saveId, "Hall_A_Table_mint");
  EXPECT_EQ(panels->OpenPanelNum, base);
  const PanelsJson save = Save();
  EXPECT_TRUE(save["saveModifier"].empty()) << "an advert earns no lasting bonus";
  // A piece paid for by advert is not reported under the event that a diamond purchase sends.
  EXPECT_TRUE(Events("replacementfurniture").empty());
}

}  // namespace
