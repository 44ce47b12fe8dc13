#pragma once
// The list of special puzzle pieces read from the configuration text "Config/SpecialLevelConfig":
// which piece of which puzzle level appears with which effect. Loaded when the component starts;
// Init() reads the file again and replaces the list.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

struct SpecialLevelItem {
  int specialLevelID = 0;
  std::string specialName;
  std::string specialTargetName;
  std::string specialTargetNameParent;
  int effectID = 0;
};

class SpecialLevelData : public eng::Component {
 public:
  static inline eng::Ref<SpecialLevelData> instance;

  std::vector<SpecialLevelItem> specialLevelList;
  std::string localLevelUrl = "Config/SpecialLevelConfig";

  // Reads the file again. The list is replaced, not extended: a second read of the same file
  // must not list every piece twice.
  void Init();
  void StartLoadLocalConfig();
  // Parses one configuration text into the list (replacing it). A text that is not a JSON object
  // with an array "SpecialLevels" leaves the list empty and is logged; a member of the wrong kind
  // reads as 0 or the empty string, as a missing one does.
  void ParsingContent(const std::string& data);
  // The parse on its own, for callers that only want the entries.
  static std::vector<SpecialLevelItem> Parse(const std::string& data, std::string* error);

 protected:
  void Awake() override;
  void Start() override;
};
