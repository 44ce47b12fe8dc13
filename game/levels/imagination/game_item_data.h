#pragma once
// One item of an imagination (or story) level as its level file describes it, and the reader of
// that file.
//
// Level file (JSON, UTF-8): an array of item objects whose members are the field names below;
// a missing member takes its default (false, 0, empty). Exactly one entry has sortingOrder -1:
// it is no item but the level's tips — its itemName is the caption above the target strip, its
// itemDes the hint text. Every other entry is a picture placed in the world ("<itemName>.png");
// a name containing "beijing" is the background the camera pans over.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

struct V3Data {
  float x = 0;
  float y = 0;
  float z = 0;

  eng::Vec3 GetVector3() const { return {x, y, z}; }
  void Set(eng::Vec3 v) {
    x = v.x;
    y = v.y;
    z = v.z;
  }
};

struct GameItemData {
  std::string itemName;
  std::string itemDes;
  V3Data locPos;
  int sortingOrder = 0;
  bool isStartHide = false;
  bool isMagnifying = false;  // carried by the format, read by nothing
  bool isTargetItem = false;
  bool isCanOnClick = false;
  int answerIndex = 0;
  bool needMagnigier = false;
  bool isResponseObj = false;
  std::vector<std::string> responseObjList;
  bool isMove = false;
  V3Data movePos;
  bool isRotate = false;
  V3Data rotatePos;
  bool isDrag = false;
  std::string dragEachName;
  std::vector<std::string> dragEachOtherList;

  static constexpr int kTipsOrder = -1;
  bool IsTips() const { return sortingOrder == kTipsOrder; }
  bool IsBackground() const { return itemName.find("beijing") != std::string::npos; }
};

struct ImaginationLevelFile {
  // Every entry in file order, the tips entry included.
  std::vector<GameItemData> entries;
  // Why the text is not a playable level; empty when it is. Meant for the log.
  std::string error;
  bool ok() const { return error.empty(); }
  // The tips entry (only meaningful when ok()).
  const GameItemData& Tips() const;
};

// Reads a level file and checks it can be played as an imagination level: JSON array of objects
// whose members have the right kinds, finite numbers, exactly one tips entry, unique non-empty
// item names, every name in responseObjList, dragEachOtherList and dragEachName naming an item
// of the level, and at least one target, each tappable and asking question 0 (an imagination
// level asks no other). Anything else gives an error and no entries.
ImaginationLevelFile ParseImaginationLevel(std::string_view text);

// The same reading without the imagination-only rules on targets (a story level's targets
// answer questions 1, 2, ...; StoryGameLevel checks those against its questions).
ImaginationLevelFile ParseGameItemList(std::string_view text);

// The checks above that concern the items themselves (tips entry, names, lists, tappable
// targets), for a list that comes from elsewhere; empty when they pass, else the reason.
std::string CheckGameItemList(const std::vector<GameItemData>& entries);

// Back to the file's text (every member written), for authoring and the round trip.
std::string WriteGameItemList(const std::vector<GameItemData>& entries);
