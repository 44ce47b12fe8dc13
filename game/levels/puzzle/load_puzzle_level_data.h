#pragma once
// The loader of the puzzle scene: fetches the level's package (through LevelPackageDownload: the
// resource server, or the kept copy when offline), reads the layout and starts play. With
// `test` set it plays the level built into the game's assets instead. It holds the package for
// as long as the scene is open and lets go of it, with every picture taken from it, on unload.
//
// Package of level n: <levelDatatUrl>Storage/storage<n>, holding
//   Assets/StorageLevels/Storage<n>/Storage<n>.json   the layout (puzzle_item_data.h)
//   Assets/StorageLevels/Storage<n>/<piece>.png       one picture per piece, and GameTips.png
#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/asset_bundle.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/levels/puzzle/puzzle_item_data.h"

class LevelPackageDownload;

class LoadPuzzleLevelData : public eng::Component {
 public:
  static inline eng::Ref<LoadPuzzleLevelData> instance;

  // The layout in file order.
  PuzzleLayout levelDataDic;
  bool levelLoadFinished = false;
  // Folder address of the packages (the find levels' folder), from the settings at creation.
  std::string levelDatatUrl;
  std::unique_ptr<eng::AssetBundle> levelBundle;
  int currentLevel = 1;
  bool IsLoadfial = false;
  // Plays the built-in level ("storage/storage1" and the pictures beside it).
  bool test = false;

  LoadPuzzleLevelData();
  ~LoadPuzzleLevelData() override;

  void Init();
  void LoadConfigAsset();
  eng::Routine StartLoadConfigAsset(int level);
  // Parses the layout and starts play. False (the level given up, the notice shown) when the
  // text is not a playable layout.
  bool ParsingContent(const std::string& data);
  // The entry interstitial's rhythm; nothing in the puzzle flow calls it.
  void PlayInterstitial();
  // A piece's picture; nullptr (logged) when there is none.
  std::shared_ptr<eng::Sprite> GetSprite(const std::string& name);
  // The layout entry of that name; nullptr when there is none.
  std::shared_ptr<PuzzleItemData> Find(const std::string& name) const;

  static std::string PackageAddress(const std::string& folderUrl, int level);
  static std::string PackageAssetFolder(int level);
  static std::string LayoutAssetName(int level);
  static constexpr const char* kBuiltInLayout = "storage/storage1";

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The level cannot be played: the stamina goes back, the player is told and offered the way
  // home — the same notice whether the package never came or its layout is unusable.
  void Fail(const std::string& why);

  std::unique_ptr<LevelPackageDownload> download_;
  std::chrono::steady_clock::time_point requestedAt_;
};
