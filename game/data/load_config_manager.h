#pragma once
// Reads the configuration text assets under "Config/": the level counts, the lucky wheel's
// sectors and the task list. Loads start when the manager starts and complete on later frames;
// readers use the fields directly (only from player actions, by which time they are in).
#include <memory>
#include <string>
#include <vector>

#include "game/base/ya_single_mono.h"
#include "game/data/probability_reward.h"
#include "game/data/task_data.h"

class LoadConfigManager : public YaSingleMono<LoadConfigManager> {
 public:
  std::string LocalPath = "Config/";
  bool isOnlineLoading = false;
  std::vector<TurnplateData> turnplateDatas;
  std::vector<std::shared_ptr<TaskData>> taskDatas;
  int maxLevelNum = 0;
  int maxPuzzleLevelNum = 0;
  int maxBigNum = 0;

  void LoadLevelConfig();
  void LoadTurnplateDatas();
  void LoadTaskDatas();
  void LoadAwardDatas();
  void LoadShopDatas();

  // Each takes the text of its file. A file that is not what it should be leaves its fields as
  // they were and is logged.
  void ParsingConfig(const std::string& text);
  void ParsingTurnplateDatasConfig(const std::string& text);
  void ParsingTaskDatasConfig(const std::string& text);
  void ParsingAwardDatasConfig(const std::string&) {}
  void ParsingShopDatasConfig(const std::string&) {}

  // How many loads have not completed yet.
  int pendingLoads() const { return pending_; }

 protected:
  void Start() override;

 private:
  void Load(const std::string& address, void (LoadConfigManager::*parse)(const std::string&));
  int pending_ = 0;
};
