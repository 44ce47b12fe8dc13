#pragma once
// The loader of the find-level scene: picks the level, fetches its package (through
// LevelPackageDownload: the resource server, or the kept copy when offline), reads the layout
// and hands it to the level view. It holds the
// package for as long as the scene is open and lets go of it, with every picture taken from it,
// when the scene unloads.
#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/asset_bundle.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "game/levels/find/level_item_data.h"

class LevelPackageDownload;

class LoadLevelData : public eng::Component {
 public:
  // The loader of the open level scene: the first one created, kept while it lives.
  static inline eng::Ref<LoadLevelData> instance;

  enum class LoadState { Waiting, Downloading, Failed, Parsed };

  LoadLevelData();
  ~LoadLevelData() override;

  // The layout table in file order.
  LevelLayout levelDataDic;
  std::unique_ptr<eng::AssetBundle> levelBundle;
  // Folder address of the packages; the package of level n is this plus n. Taken from the
  // settings when the loader is created; a scene or test may replace it before the loader starts.
  std::string levelDatatUrl;
  int currentLevel = 1;

  // Seconds after which the level stops waiting for an interstitial that never said it closed.
  static constexpr float kInterstitialWaitLimit = 60;

  void Init();
  eng::Routine LoadLevelFromWebBundle(int level);
  // Parses the layout text into levelDataDic and builds the level. False (and the notice shown)
  // when the text is outside the layout format.
  bool ParsingContent(const std::string& _data);
  void PlayInterstitial();

  // The layout entry of a piece; nullptr if there is none by that name.
  std::shared_ptr<LevelItemData> Find(const std::string& name) const;
  // The picture of a piece from the held package; nullptr (logged) when no package is held or
  // the package has no such picture.
  std::shared_ptr<eng::Sprite> LoadPiecePicture(const std::string& name);

  LoadState state() const { return state_; }
  // True while the interstitial shown on entering the level is on screen: the level's clock
  // waits for it, so the advert does not eat into the player's time.
  bool interstitialShowing() const { return interstitialShowing_; }
  // Download progress 0..1 while downloading; 1 once the package is in.
  float progress() const { return progress_; }

  static std::string PackageAssetFolder(int level);
  static std::string LayoutAssetName(int level);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // The package could not be used: tell the player and offer the way home.
  void Fail(const std::string& why, bool packageMissing);

  std::unique_ptr<LevelPackageDownload> download_;
  std::chrono::steady_clock::time_point requestedAt_;
  void InterstitialOver();

  LoadState state_ = LoadState::Waiting;
  bool interstitialShowing_ = false;
  float progress_ = 0;
};
