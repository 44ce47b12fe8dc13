#include "game/player/daily_refresh_data.h"

#include "game/player/json_fields.h"

using json_fields::Read;

Json DailyRefreshData::ToJson() const {
  Json j = Json::object();
  j["timeData"] = timeData;
  j["onlineReward"] = onlineReward;
  j["get"] = get;
  j["freeTurnplate"] = freeTurnplate;
  j["ad_Prop"] = ad_Prop;
  j["ad_Pow"] = ad_Pow;
  j["shop_item1"] = shop_item1;
  j["finshTask"] = finshTask;
  j["checkIn"] = checkIn;
  j["premiums"] = premiums;
  j["taskPremiums"] = taskPremiums;
  j["adRefresh"] = adRefresh;
  Json tasks = Json::array();
  for (auto& t : saveTaskDatas) {
    if (!t) continue;
    tasks.push_back(Json{{"taskName", t->taskName}, {"current", t->current}, {"isGet", t->isGet}});
  }
  j["saveTaskDatas"] = std::move(tasks);
  return j;
}

DailyRefreshData DailyRefreshData::FromJson(const Json& in) {
  if (!in.is_object()) throw JsonFieldError("dailyRefreshData: not an object");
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
