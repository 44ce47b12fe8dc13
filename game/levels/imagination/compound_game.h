#pragma once
// The engine of an imagination level: fetches the level's package (through
// LevelPackageDownload: the resource server, or the kept copy when offline), checks its level
// file, builds the items and hands the targets to the head-up display. With `test` set it plays
// the copy built into the game instead. A package or file that cannot be played gives the
// stamina back, shows the download-failed notice and leads home; nothing is built from it.
//
// Package of level n: <levelDatatUrl>Imagination/imagination<n>, holding
//   Assets/ImaginationLevels/Imagination<n>/Imagination<n>.asset   the item list
//   Assets/ImaginationLevels/Imagination<n>/<item>.png             one picture per item, GameTips
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/routine.h"
#include "game/levels/imagination/base_game.h"

class LevelPackageDownload;

class CompoundGame : public BaseGame {
 public:
  CompoundGame();
  ~CompoundGame() override;

  void LoadData() override;
  void InitGame() override;
  void CheckClick() override;
  void FindTargetItem() override;
  eng::Routine LoadLevelFromWebBundle(int level);
  // Reads an item list and builds the level from it; false (the level given up) when the text
  // is not a playable level.
  bool BuildFrom(const std::string& text);

  std::string PackageAddress(int level) const;
  std::string LevelFileName(int level) const;
  bool failed() const { return failed_; }

 protected:
  void Awake() override;
  void Start() override { LoadData(); }
  void OnDestroy() override;

 private:
  void Fail(const std::string& why);
  std::unique_ptr<LevelPackageDownload> download_;
  std::chrono::steady_clock::time_point requestedAt_;
  bool failed_ = false;
};
