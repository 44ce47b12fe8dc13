#pragma once
// The day record: allowances and progress that start afresh every day. Field names are the keys
// of the "dailyRefreshData" save file.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

// Progress on one of today's tasks.
class SaveTaskData {
 public:
  SaveTaskData() = default;
  SaveTaskData(std::string name, bool get, int num)
      : taskName(std::move(name)), current(num), isGet(get) {}
  void Replace(const SaveTaskData& other) {
    current = other.current;
    isGet = other.isGet;
  }

  std::string taskName;  // saveId of the static task
  int current = 0;
  bool isGet = false;
};

class DailyRefreshData {
 public:
  DailyRefreshData() = default;
  explicit DailyRefreshData(std::string day) : timeData(std::move(day)) {}

  std::string timeData;  // the day this record belongs to, as the day text of GetNowTime
  int onlineReward = 0;
  int get = 0;
  bool freeTurnplate = false;
  int ad_Prop = 2;
  int ad_Pow = 2;
  int shop_item1 = 2;
  int finshTask = 0;
  bool checkIn = false;
  bool premiums = false;
  bool taskPremiums = false;
  bool adRefresh = false;
  std::vector<std::shared_ptr<SaveTaskData>> saveTaskDatas;

  nlohmann::ordered_json ToJson() const;
  // Throws JsonFieldError when the JSON is not a day record.
  static DailyRefreshData FromJson(const nlohmann::ordered_json& in);
};
