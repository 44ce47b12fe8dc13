/*
 * Converts the day record to and from JSON, one key per field plus a nested list of tasks. Both
 * directions must use the same key spellings, odd ones included, because a key changed on one side
 * only would no longer match what the other reads or writes. A new field therefore needs a line in
 * each.
 */
#include "game/player/daily_refresh_data.h"

#include "game/base/json_fields.h"

using json_fields::Read;

Json DailyRefreshData::ToJson() const {
  // The number matches the 13 keys put below, the task list included.
  Json j = json_fields::Object(13);
  json_fields::Put(j, "timeData", timeData);
  json_fields::Put(j, "onlineReward", onlineReward);
  json_fields::Put(j, "get", get);
  json_fields::Put(j, "freeTurnplate", freeTurnplate);
  json_fields::Put(j, "ad_Prop", ad_Prop);
  json_fields::Put(j, "ad_Pow", ad_Pow);
  json_fields::Put(j, "shop_item1", shop_item1);
  json_fields::Put(j, "finshTask", finshTask);
  json_fields::Put(j, "checkIn", checkIn);
  json_fields::Put(j, "premiums", premiums);
  json_fields::Put(j, "taskPremiums", taskPremiums);
  json_fields::Put(j, "adRefresh", adRefresh);
  // Sized for the whole list, though null tasks are skipped and the array may end up shorter.
  Json tasks = json_fields::Array(saveTaskDatas.size());
  for (auto& t : saveTaskDatas) {
    if (!t) continue;
    Json e = json_fields::Object(3);
    json_fields::Put(e, "taskName", t->taskName);
    json_fields::Put(e, "current", t->current);
    json_fields::Put(e, "isGet", t->isGet);
    json_fields::Append(tasks, std::move(e));
  }
  json_fields::Put(j, "saveTaskDatas", std::move(tasks));
  return j;
}

DailyRefreshData DailyRefreshData::FromJson(const Json& in) {
  if (!in.is_object()) throw JsonFieldError("dailyRefreshData: not an object");
  // Starts from the members' defaults, such as 2 for ad_Prop, before the reads fill it in.
  DailyRefreshData d;
  Read(in, "timeData", d.timeData);
  Read(in, "onlineReward", d.onlineReward);
  Read(in, "get", d.get);
  Read(in, "freeTurnplate", d.freeTurnplate);
  Read(in, "ad_Prop", d.ad_Prop);
  Read(in, "ad_Pow", d.ad_Pow);
  Read(in, "shop_item1", d.shop_item1);
  Read(in, "finshTask", d.finshTask);
  Read(in, "checkIn", d.checkIn);
  Read(in, "premiums", d.premiums);
  Read(in, "taskPremiums", d.taskPremiums);
  Read(in, "adRefresh", d.adRefresh);
  json_fields::ReadList(in, "saveTaskDatas", d.saveTaskDatas, [](const Json& e) {
    auto t = std::make_shared<SaveTaskData>();
    Read(e, "taskName", t->taskName);
    Read(e, "current", t->current);
    Read(e, "isGet", t->isGet);
    return t;
  });
  return d;
}
