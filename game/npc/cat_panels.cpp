/*
 * Binds the cat components to their prefab fields and builds the three cat panels under the panel
 * manager's transform. RegisterTypes ties property names to C++ members. Build then creates the
 * panels, adds rows to the cattery and the details from the static data and the scene settings,
 * and stores each panel in the panel manager, where the other cat classes look it up.
 */
#include "game/npc/cat_panels.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefab/component_registry.h"
#include "engine/prefab/prefabs.h"
#include "engine/prefab/property_reader.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "game/data/static_data_reader.h"
#include "game/data/static_game_data.h"
#include "game/npc/cat_describe_panel.h"
#include "game/npc/cat_food.h"
#include "game/npc/cat_reward.h"
#include "game/npc/cattery_item.h"
#include "game/npc/cattery_panel.h"
#include "game/npc/pet_cat_item.h"
#include "game/npc/pet_cat_panel.h"
#include "game/scenes/scene_content.h"
#include "game/startup/panel_manager.h"
#include "game/ui/game_prefabs.h"
#include "game/ui/panel_prefab_types.h"
#include "game/ui/prefab_place.h"

namespace cat_panels {

// Fields are matched by these strings, so a member can be renamed freely, but a changed string
// must also change in the prefabs, unusual spellings such as catUnclock included.
void RegisterTypes(eng::ComponentRegistry& registry) {
  registry.Register<PetCatItem>("PetCatItem", [](PetCatItem& c, eng::PropertyReader& r) {
    r.Bind("icon", c.icon);
    r.Bind("bar", c.bar);
    r.Bind("bar_text", c.bar_text);
    r.Bind("button", c.button);
  });
  registry.Register<PetCatPanel>("PetCatPanel", [](PetCatPanel& p, eng::PropertyReader& r) {
    panel_prefab_types::ReadBasePanel(p, r);
    // These rows are bound from the prefab, unlike those of CatteryPanel, whose catteryItems are
    // added one by one in Build.
    r.BindList("catteryItems", p.catteryItems);
    r.Bind("fondle_button", p.fondle_button);
    r.Bind("fondleAd_button", p.fondleAd_button);
  });
  registry.Register<CatteryItem>("CatteryItem", [](CatteryItem& c, eng::PropertyReader& r) {
    r.Bind("catUnclock", c.catUnclock);
    r.Bind("catButton", c.catButton);
    r.Bind("catIcon", c.catIcon);
    r.Bind("catName", c.catName);
    r.Bind("costImage", c.costImage);
    r.Bind("costText", c.costText);
    r.Bind("nest", c.nest);
  });
  registry.Register<CatteryPanel>("CatteryPanel", [](CatteryPanel& p, eng::PropertyReader& r) {
    panel_prefab_types::ReadBasePanel(p, r);
    r.Bind("ad_button", p.ad_button);
  });
  registry.Register<CatReward>("CatReward", [](CatReward& c, eng::PropertyReader& r) {
    r.Bind("feedButton", c.feedButton);
    r.Bind("icon", c.icon);
    r.Bind("amountText", c.amountText);
    r.Bind("numText", c.numText);
  });
  registry.Register<CatFood>("CatFood", [](CatFood& c, eng::PropertyReader& r) {
    r.Bind("toggle", c.toggle);
    r.Bind("icon", c.icon);
    r.Bind("foodNum", c.foodNum);
    r.Bind("ad", c.ad);
  });
  registry.Register<CatDescribePanel>("CatDescribePanel",
                                      [](CatDescribePanel& p, eng::PropertyReader& r) {
                                        // Reads the fields of the base class first. catRewards and
                                        // catFoods are not bound here, because Build creates those
                                        // rows from data.
                                        panel_prefab_types::ReadBasePanel(p, r);
                                        r.Bind("catIcon", p.catIcon);
                                        r.Bind("catName_text", p.catName_text);
                                        r.Bind("catDes_text", p.catDes_text);
                                        r.Bind("property_text", p.property_text);
                                        r.Bind("lockText", p.lockText);
                                        r.Bind("bar_image", p.bar_image);
                                        r.Bind("bar_text", p.bar_text);
                                        r.Bind("foods", p.foods);
                                      });
}

namespace {

// A row needs its row holder: without one it would stand loose in the scene.
template <class T>
T* AddRow(eng::Prefabs& prefabs, const char* address, eng::Transform* parent) {
  // Returns null without a parent, and the callers skip the row in that case.
  return parent ? game_prefabs::Place<T>(prefabs, address, parent) : nullptr;
}

// The milestones of every cat, as the scene sets them: thresholds, rewards and the one that
// grants the perk.
void AddMilestones(eng::Prefabs& prefabs, CatDescribePanel& panel,
                   const nlohmann::ordered_json& list, const StaticDataSet& data) {
  eng::Transform* row = panel.transform()->Find("PanelUi/Milestones");
  for (const auto& m : list) {
    // Calling value() on JSON that is not an object throws, so such entries are skipped before
    // they are read.
    if (!m.is_object()) continue;
    CatReward* reward = AddRow<CatReward>(prefabs, kCatReward, row);
    if (!reward) continue;
    // The number is the count of rows added so far, giving CatReward0, CatReward1 and so on;
    // skipped entries leave no gap.
    reward->gameObject()->SetName("CatReward" + std::to_string(panel.catRewards.size()));
    // A missing threshold becomes 0, which a cat with a favourability of 0 already reaches.
    reward->catRawardData.num = m.value("num", 0);
    // ReadRewards takes a list, so the single reward is wrapped in an array and the first result
    // is used. If reading throws, the error is logged and the row is still added, with its
    // threshold but with the reward it had by default.
    try {
      auto lines = StaticDataReader::ReadRewards(
          nlohmann::ordered_json::array({m.value("rewardItem", nlohmann::ordered_json())}), data);
      if (!lines.empty()) reward->catRawardData.rewardItem = lines.front();
    } catch (const std::exception& e) {
      eng::LogError(std::string("cat milestones: ") + e.what());
    }
    reward->canUnlockProperty = m.value("canUnlockProperty", false);
    // The order of the settings is kept, and it matters: CatDescribePanel takes the row at index 1
    // as the one that reveals the perk text.
    panel.catRewards.push_back(reward);
  }
}

}  // namespace

void Build(PanelManager* panels, const nlohmann::ordered_json& sceneSettings) {
  eng::Prefabs* prefabs = game_prefabs::Current();
  if (!panels || !prefabs) return;
  eng::Transform* canvas = panels->transform();
  const StaticDataSet* data = scene_content::StaticData();
  // Without a "cats" entry this is an empty object, so the milestone list read from it below is
  // empty as well.
  const auto settings = sceneSettings.value("cats", nlohmann::ordered_json::object());

  panels->petCat_panel = game_prefabs::Place<PetCatPanel>(*prefabs, kPetCatPanel, canvas);

  if (auto* cattery = prefabs->InstantiateAs<CatteryPanel>(kCatteryPanel, canvas)) {
    eng::Transform* grid = cattery->transform()->Find("PanelUi/Grid");
    // Without static data the cattery is still built, just with no rows.
    const size_t nests = data && data->root ? data->root->catNestItemDatas.size() : 0;
    // Rows are named after their nests, so a script can point at one.
    for (size_t i = 0; i < nests; ++i)
      if (CatteryItem* row = AddRow<CatteryItem>(*prefabs, kCatteryItem, grid)) {
        // A null nest record still gets a row, because CatteryPanel::InitPanel pairs row i with
        // nest record i.
        if (const auto& nest = data->root->catNestItemDatas[i])
          row->gameObject()->SetName(nest->saveId);
        cattery->catteryItems.push_back(row);
      }
    // Switched on once the rows are in place.
    cattery->gameObject()->SetActive(true);
    panels->cattery_panel = cattery;
  }

  if (auto* details = prefabs->InstantiateAs<CatDescribePanel>(kCatDescribePanel, canvas)) {
    if (data) {
      AddMilestones(*prefabs, *details,
                    settings.value("milestones", nlohmann::ordered_json::array()), *data);
      eng::Transform* row = details->transform()->Find("PanelUi/Foods");
      for (const auto& food : data->root->catFoodItemDatas)
        if (CatFood* toggle = AddRow<CatFood>(*prefabs, kCatFood, row)) {
          if (food) toggle->gameObject()->SetName(food->saveId);
          // Has to be set before CatFood::Init runs, which uses the record's saveId to look up the
          // stock and its icon for the picture.
          toggle->catFood = food;
          details->catFoods.push_back(toggle);
        }
    }
    details->gameObject()->SetActive(true);
    panels->catDescribe_panel = details;
  }
}

}  // namespace cat_panels
