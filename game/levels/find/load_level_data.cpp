#include "game/levels/find/load_level_data.h"

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/weak_bind.h"
#include "engine/platform/preference_store.h"
#include "engine/render/screen.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/base/ya_single_mono.h"
#include "game/data/load_config_manager.h"
#include "game/levels/find/find_links.h"
#include "game/levels/find/game_view_controller.h"
#include "game/levels/find/top_ui_controller.h"
#include "game/levels/level_package_download.h"
#include "game/player/game_data_manager.h"
#include "game/services/ad_controller.h"
#include "game/services/ad_mananger.h"
#include "game/services/tga_event.h"

namespace {

std::string Fraction(float v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
  return text;
}

}  // namespace

std::string LoadLevelData::PackageAssetFolder(int level) {
  return "Assets/FindLevels/level" + std::to_string(level) + "/";
}

std::string LoadLevelData::LayoutAssetName(int level) {
  return PackageAssetFolder(level) + "level" + std::to_string(level) + ".json";
}

LoadLevelData::LoadLevelData() = default;
LoadLevelData::~LoadLevelData() = default;

void LoadLevelData::Awake() {
  ClaimFirst(instance, this);
  levelDatatUrl = game_settings::LevelPackageBaseUrl(GameSettings());
}

void LoadLevelData::Start() {
  Init();
}

void LoadLevelData::Init() {
  requestedAt_ = std::chrono::steady_clock::now();
  auto* store = GameDataManager::Instance.get();
  currentLevel = store ? store->currentLookLevel : 1;
  // A level that was never chosen (a scene opened on its own) plays the first one.
  if (currentLevel < 1) currentLevel = 1;
  int maxLevelNum = LoadConfigManager::Instance ? LoadConfigManager::Instance->maxLevelNum : 0;
  if (maxLevelNum > 0 && currentLevel >= maxLevelNum) currentLevel = maxLevelNum;
  // The results key the stars and the progress on the store's number: it must name the level
  // that is played, or every number past the last would pay again.
  if (store) store->currentLookLevel = currentLevel;
  StartCoroutine(LoadLevelFromWebBundle(currentLevel));
  // The interstitial rhythm counts levels that opened: see ParsingContent.
  TGAEvent::TrackEvent("enter_level",
                       AnalyticsDict{{"level_name", "look_" + std::to_string(currentLevel)}});
}

void LoadLevelData::PlayInterstitial() {
  eng::PreferenceStore& prefs = GamePrefs();
  int count = prefs.GetInt("PlayInterstitialNum", 0) + 1;
  if (count % 3 == 0) {
    if (auto* ads = ADMananger::instance.get())
      if (ads->IsAvailableInterstitial()) {
        interstitialShowing_ = true;
        ADController::InterstitialClosedCallBack.Add(
            this,
            eng::WeakBind(this, [](LoadLevelData& l, InterstitialType) { l.InterstitialOver(); }));
        // An advert that never reports its end must not hold the level forever.
        Invoke("InterstitialOver", kInterstitialWaitLimit, [this] { InterstitialOver(); });
        ads->ShowInterstitial();
      }
    eng::LogInfo("PlayInterstitialNum----" + std::to_string(count));
  }
  prefs.SetInt("PlayInterstitialNum", count);
}

eng::Routine LoadLevelData::LoadLevelFromWebBundle(int level) {
  if (levelBundle) {
    levelBundle->Unload();
    levelBundle.reset();
  }
  state_ = LoadState::Downloading;
  progress_ = 0;
  std::string number = std::to_string(currentLevel);
  download_ = std::make_unique<LevelPackageDownload>(levelDatatUrl + number, "level" + number,
                                                     LevelPackageDownload::TakeEntryPaid());
  eng::LogInfo("levelBundle , load bundle url :" + levelDatatUrl + number);
  // The progress line follows what the loading screen shows (whole percent), not every frame.
  long shown = -1;
  while (!download_->Poll()) {
    progress_ = download_->progress();
    if (long percent = std::lround(progress_ * 100); percent != shown) {
      shown = percent;
      eng::LogInfo("Progress:[" + Fraction(progress_) + "]");
    }
    co_await eng::NextFrame();
  }
  progress_ = 1;
  eng::LogInfo("100");
  levelBundle = download_->TakeBundle();
  if (!levelBundle) {
    Fail("AB包为空", true);
    co_return;
  }
  eng::LogInfo("levelBundle , load success :" + levelBundle->name());
  std::optional<std::string> layout = levelBundle->LoadText(LayoutAssetName(level));
  if (!layout) {
    Fail("关卡布局缺失: " + LayoutAssetName(level), false);
    co_return;
  }
  if (!ParsingContent(*layout)) co_return;
  // The frame that built the level has been drawn by the time the next one runs: that is the
  // wait the player had, from the request to the level on screen.
  co_await eng::NextFrame();
  download_->LogOnScreen("Level", level, requestedAt_);
  // Kept for playing offline once the level is on screen, so the disk write is not part of the
  // wait for it.
  co_await eng::NextFrame();
  if (levelBundle) download_->Opened(*levelBundle);
}

void LoadLevelData::InterstitialOver() {
  if (!interstitialShowing_) return;
  interstitialShowing_ = false;
  CancelInvoke("InterstitialOver");
  ADController::InterstitialClosedCallBack.Remove(this);
  if (auto* top = TopUIController::instance.get()) top->AdvertOver();
}

bool LoadLevelData::ParsingContent(const std::string& _data) {
  LayoutParseResult parsed = ParseLevelLayout(_data);
  if (!parsed.ok()) {
    levelDataDic.clear();
    Fail("关卡布局格式错误: " + parsed.error, false);
    return false;
  }
  levelDataDic = std::move(parsed.items);
  state_ = LoadState::Parsed;
  // Every picture is on the first frame: decode them together rather than one by one. The
  // backdrop covers at most the screen at rest, and the level opens zoomed in on it: it needs no
  // more pixels than that on the first frame; the full picture follows for closer looks.
  if (levelBundle) {
    std::vector<std::string> pictures;
    for (const auto& item : levelDataDic)
      pictures.push_back(PackageAssetFolder(currentLevel) + item->Name + ".png");
    const float zoom = GameViewController::kOpeningZoom;
    levelBundle->PreloadSprites(
        pictures, {static_cast<int>(std::ceil(static_cast<float>(eng::Screen::width()) * zoom)),
                   static_cast<int>(std::ceil(static_cast<float>(eng::Screen::height()) * zoom))});
  }
  // Only a level that opened counts towards the interstitial rhythm and may show one.
  PlayInterstitial();
  if (auto* view = GameViewController::Instance.get()) view->Init();
  return true;
}

void LoadLevelData::Fail(const std::string& why, bool packageMissing) {
  state_ = LoadState::Failed;
  eng::LogError(why);
  // The player paid to enter a level that never came.
  if (download_) download_->Failed();
  // A package that arrived but cannot be played is useless to the player in the same way as one
  // that never arrived; the same prompt takes them home.
  if (!packageMissing && levelBundle) {
    levelBundle->Unload();
    levelBundle.reset();
  }
  if (auto* top = TopUIController::instance.get()) top->LevelUnavailable();
  find_links::ShowCommonPrompt(ItemType::None);
}

std::shared_ptr<LevelItemData> LoadLevelData::Find(const std::string& name) const {
  for (const auto& item : levelDataDic)
    if (item->Name == name) return item;
  return nullptr;
}

std::shared_ptr<eng::Sprite> LoadLevelData::LoadPiecePicture(const std::string& name) {
  if (!levelBundle) {
    eng::LogError("load bundle error !!! is shouldn't happened!!");
    return nullptr;
  }
  auto sprite = levelBundle->LoadSprite(PackageAssetFolder(currentLevel) + name + ".png");
  if (!sprite) eng::LogWarning("Level " + std::to_string(currentLevel) + " has no picture " + name);
  return sprite;
}

void LoadLevelData::OnDestroy() {
  eng::LogInfo("unload find AB ----> ");
  ADController::InterstitialClosedCallBack.Remove(this);
  download_.reset();
  if (levelBundle) {
    levelBundle->Unload();
    levelBundle.reset();
  }
  // The pictures of one level must not stay in memory into the next: hand freed pages back.
  malloc_trim(0);
}
