#include "game/levels/puzzle/load_puzzle_level_data.h"

#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/render/screen.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/base/ya_single_mono.h"
#include "game/levels/find/find_links.h"
#include "game/levels/level_package_download.h"
#include "game/levels/puzzle/game_puzzel_controller.h"
#include "game/player/game_data_manager.h"
#include "game/services/ad_mananger.h"
#include "game/services/tga_event.h"
#include "game/ui/sprite_lookup.h"

std::string LoadPuzzleLevelData::PackageAddress(const std::string& folderUrl, int level) {
  return folderUrl + "Storage/storage" + std::to_string(level);
}

std::string LoadPuzzleLevelData::PackageAssetFolder(int level) {
  return "Assets/StorageLevels/Storage" + std::to_string(level) + "/";
}

std::string LoadPuzzleLevelData::LayoutAssetName(int level) {
  return PackageAssetFolder(level) + "Storage" + std::to_string(level) + ".json";
}

LoadPuzzleLevelData::LoadPuzzleLevelData() = default;
LoadPuzzleLevelData::~LoadPuzzleLevelData() = default;

void LoadPuzzleLevelData::Awake() {
  ClaimFirst(instance, this);
  levelDatatUrl = game_settings::LevelPackageBaseUrl(GameSettings());
}

void LoadPuzzleLevelData::Start() {
  Init();
}

void LoadPuzzleLevelData::Init() {
  requestedAt_ = std::chrono::steady_clock::now();
  if (GameDataManager* store = GameDataManager::Instance.get())
    currentLevel = store->currentStorageLevel;
  eng::LogInfo("LoadPuzzleLevelData Init -- ");
  levelDataDic.clear();
  if (test)
    LoadConfigAsset();
  else
    StartCoroutine(StartLoadConfigAsset(currentLevel));
  TGAEvent::TrackEvent("enter_level",
                       AnalyticsDict{{"level_name", "storage_" + std::to_string(currentLevel)}});
}

void LoadPuzzleLevelData::LoadConfigAsset() {
  eng::Addressables* assets =
      eng::App::Current() ? eng::App::Current()->GetSystem<eng::Addressables>() : nullptr;
  std::optional<std::string> text =
      assets ? assets->LoadTextNow(kBuiltInLayout) : std::optional<std::string>();
  if (!text) {
    Fail(std::string("关卡布局缺失: ") + kBuiltInLayout);
    return;
  }
  ParsingContent(*text);
}

eng::Routine LoadPuzzleLevelData::StartLoadConfigAsset(int level) {
  eng::LogInfo("StartLoadConfigAsset" + std::to_string(level));
  download_ = std::make_unique<LevelPackageDownload>(PackageAddress(levelDatatUrl, level),
                                                     "storage" + std::to_string(level),
                                                     LevelPackageDownload::TakeEntryPaid());
  // The progress line follows what a loading bar shows (whole percent), not every frame.
  long shown = -1;
  while (!download_->Poll()) {
    const float progress = download_->progress();
    if (long percent = std::lround(progress * 100); percent != shown) {
      shown = percent;
      char line[32];
      std::snprintf(line, sizeof line, "%g", static_cast<double>(progress));
      eng::LogInfo(line);
    }
    co_await eng::NextFrame();
  }
  eng::LogInfo("100");
  levelBundle = download_->TakeBundle();
  if (!levelBundle) {
    Fail("AB包为空");
    co_return;
  }
  eng::LogInfo("levelBundle ,load net assets ----------->");
  std::optional<std::string> layout = levelBundle->LoadText(LayoutAssetName(level));
  if (!layout) {
    Fail("关卡布局缺失: " + LayoutAssetName(level));
    co_return;
  }
  if (!ParsingContent(*layout)) co_return;
  eng::LogInfo("成功");
  // The frame that built the level has been drawn by the time the next one runs.
  co_await eng::NextFrame();
  download_->LogOnScreen("Puzzle", level, requestedAt_);
  // Kept for playing offline once the level is on screen, so the write is not part of the wait.
  co_await eng::NextFrame();
  if (levelBundle) download_->Opened(*levelBundle);
}

bool LoadPuzzleLevelData::ParsingContent(const std::string& data) {
  eng::LogInfo("level data:  " + data);
  PuzzleLayoutResult parsed = ParsePuzzleLayout(data);
  if (!parsed.ok()) {
    Fail("关卡布局格式错误: " + parsed.error);
    return false;
  }
  levelDataDic = std::move(parsed.items);
  // The pictures are decoded one by one as the pieces are made, on this thread: decoding them
  // on helper threads saved about 15 ms on the largest puzzle but left the images in the
  // helpers' heaps, and 50 trips into a puzzle and back kept some 5 MB more.
  levelLoadFinished = true;
  if (GamePuzzelController* controller = GamePuzzelController::Instance.get()) controller->Init();
  return true;
}

void LoadPuzzleLevelData::Fail(const std::string& why) {
  eng::LogError(why);
  IsLoadfial = true;
  levelDataDic.clear();
  if (download_) download_->Failed();
  if (levelBundle) {
    levelBundle->Unload();
    levelBundle.reset();
  }
  find_links::ShowCommonPrompt(ItemType::None);
}

void LoadPuzzleLevelData::PlayInterstitial() {
  eng::PreferenceStore& prefs = GamePrefs();
  int count = prefs.GetInt("PlayInterstitialNum", 0) + 1;
  if (count % 3 == 0) {
    if (ADMananger* ads = ADMananger::instance.get())
      if (ads->IsAvailableInterstitial()) ads->ShowInterstitial();
    eng::LogInfo("PlayInterstitialNum----" + std::to_string(count));
  }
  prefs.SetInt("PlayInterstitialNum", count);
}

std::shared_ptr<eng::Sprite> LoadPuzzleLevelData::GetSprite(const std::string& name) {
  if (!levelBundle) return LookupSprite("storage/" + name);
  // The puzzle's pictures sit at their own pixel size on a canvas made for a 1080 x 1920 screen:
  // on a smaller screen they are drawn smaller, and a big one is decoded no bigger than that
  // first (its full picture follows).
  const float canvasScale = std::max(static_cast<float>(eng::Screen::width()) / 1080.0f,
                                     static_cast<float>(eng::Screen::height()) / 1920.0f);
  auto sprite =
      levelBundle->LoadSprite(PackageAssetFolder(currentLevel) + name + ".png", canvasScale);
  if (!sprite)
    eng::LogWarning("Puzzle " + std::to_string(currentLevel) + " has no picture " + name);
  return sprite;
}

std::shared_ptr<PuzzleItemData> LoadPuzzleLevelData::Find(const std::string& name) const {
  for (const auto& item : levelDataDic)
    if (item->Name == name) return item;
  return nullptr;
}

void LoadPuzzleLevelData::OnDestroy() {
  eng::LogInfo("unload puzzle AB ----> ");
  download_.reset();
  if (levelBundle) {
    levelBundle->Unload();
    levelBundle.reset();
  }
  malloc_trim(0);
}
