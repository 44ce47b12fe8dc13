/*
 * Loads an imagination level and runs it on top of BaseGame. Start calls LoadData, which reads a
 * built-in text in test mode or else starts the coroutine that downloads the package; both end in
 * BuildFrom, which parses the text and calls InitGame. From then on CheckClick adds the release of
 * a drag to the base's taps, and FindTargetItem shortens the target list until the win. Errors in
 * loading or parsing end in Fail.
 */
#include "game/levels/imagination/compound_game.h"

#include <malloc.h>

#include "engine/assets/addressables.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/levels/find/find_links.h"
#include "game/levels/imagination/game_imagination_controller.h"
#include "game/levels/imagination/game_item.h"
#include "game/levels/level_package_download.h"
#include "game/player/game_data_manager.h"
#include "game/services/tga_event.h"

// Both names go into the package address and the paths inside the bundle, so they must match the
// packages exactly, including upper and lower case.
CompoundGame::CompoundGame() {
  abPath = "Imagination";
  abName = "imagination";
}
// Defined here because the header only declares LevelPackageDownload, and destroying the
// unique_ptr needs the complete type.
CompoundGame::~CompoundGame() = default;

void CompoundGame::Awake() {
  BaseGame::Awake();
  // Has to be ready before Start, since LoadData builds the package address from it.
  levelDatatUrl = game_settings::LevelPackageBaseUrl(GameSettings());
}

// The base address is joined without a separator, so it must end with its own slash.
std::string CompoundGame::PackageAddress(int level) const {
  return levelDatatUrl + abPath + "/" + abName + std::to_string(level);
}

std::string CompoundGame::LevelFileName(int level) const {
  const std::string n = std::to_string(level);
  return "Assets/" + abPath + "Levels/" + abPath + n + "/" + abPath + n + ".asset";
}

void CompoundGame::LoadData() {
  // Start of the wait that LogOnScreen is given once the level has been drawn.
  requestedAt_ = std::chrono::steady_clock::now();
  // In test mode, or without a store, curLevelNum keeps the value it already has.
  if (!test)
    if (GameDataManager* store = GameDataManager::Instance.get())
      curLevelNum = store->currentImaginationLevel;
  if (test) {
    eng::Addressables* assets =
        eng::App::Current() ? eng::App::Current()->GetSystem<eng::Addressables>() : nullptr;
    const std::string address = loadPath + std::to_string(curLevelNum);
    std::optional<std::string> text = assets ? assets->LoadTextNow(address) : std::nullopt;
    if (!text) return Fail("关卡文件缺失: " + address);
    BuildFrom(*text);
    return;
  }
  StartCoroutine(LoadLevelFromWebBundle(curLevelNum));
}

eng::Routine CompoundGame::LoadLevelFromWebBundle(int level) {
  // A bundle from an earlier load is released before the new one is fetched.
  if (levelBundle) {
    levelBundle->Unload();
    levelBundle.reset();
  }
  const std::string url = PackageAddress(level);
  eng::LogInfo("levelBundle , load bundle url :" + levelDatatUrl + abName + std::to_string(level));
  download_ = std::make_unique<LevelPackageDownload>(url, abName + std::to_string(level),
                                                     LevelPackageDownload::TakeEntryPaid());
  // The progress line follows whole percents, as a loading bar shows it, not every frame.
  int shown = -1;
  while (!download_->Poll()) {
    // The cast cuts off the fraction, so 0.999 shows as 99.
    const int percent = static_cast<int>(download_->progress() * 100);
    if (percent != shown) {
      shown = percent;
      eng::LogInfo("Progress:[" + std::to_string(percent) + "]");
    }
    co_await eng::NextFrame();
  }
  eng::LogInfo("Progress:[100]");
  // The bundle now belongs to the level: GetSprite reads pictures from it, and Fail or OnDestroy
  // unloads it.
  levelBundle = download_->TakeBundle();
  if (!levelBundle) {
    Fail("AB包为空");
    co_return;
  }
  eng::LogInfo("levelBundle , load success :" + abName + std::to_string(level));
  std::optional<std::string> text = levelBundle->LoadText(LevelFileName(level));
  if (!text) {
    Fail("关卡文件缺失: " + LevelFileName(level));
    co_return;
  }
  // BuildFrom has already called Fail when it returns false, so nothing more is reported here.
  if (!BuildFrom(*text)) co_return;
  // The frame that built the level has been drawn by the time the next one runs.
  co_await eng::NextFrame();
  download_->LogOnScreen("Imagination", level, requestedAt_);
  // Kept for playing offline once the level is on screen, so the write is not part of the wait.
  co_await eng::NextFrame();
  // Checked again because the bundle may have been released during the frames waited above.
  if (levelBundle) download_->Opened(*levelBundle);
}

bool CompoundGame::BuildFrom(const std::string& text) {
  ImaginationLevelFile file = ParseImaginationLevel(text);
  if (!file.ok()) {
    Fail("关卡文件格式错误: " + file.error);
    return false;
  }
  // Reached only after the whole text has parsed, so a bad file never leaves a half-built level.
  gameItems = std::move(file.entries);
  InitGame();
  return true;
}

void CompoundGame::InitGame() {
  // The base must run first: it fills the target list whose size is given to the display below.
  BaseGame::InitGame();
  TGAEvent::TrackEvent("enter_level",
                       AnalyticsDict{{"level_name", "imagination_" + std::to_string(curLevelNum)}});
  if (GameImaginationController* hud = GameImaginationController::instance.get())
    hud->InitData(static_cast<int>(curPuzzleTargetItemList.size()));
}

void CompoundGame::CheckClick() {
  BaseGame::CheckClick();
  eng::Vec2 screen;
  // Asks PointerPhase directly instead of TapDown, so a drag let go over a button or the strip is
  // still noticed.
  if (!PointerPhase(eng::TouchPhase::Ended, &screen)) return;
  // Let go over the partner: the combine happens here if the contact has not made it already;
  // an item combines once in its life either way.
  if (GameItem* last = item.get())
    if (last->IsDrag() && last->isDragEachName) last->Combine();
}

void CompoundGame::FindTargetItem() {
  GameItem* found = item.get();
  if (!found || !found->IsTargetItem()) return;
  eng::LogInfo("=============FindTargetItem============");
  found->FindItem();
  // Dead references are dropped along with the found item; one left behind would keep the list
  // from becoming empty and the level from being won.
  std::erase_if(curPuzzleTargetItemList,
                [&](const eng::Ref<GameItem>& t) { return !t || t.get() == found; });
  GameImaginationController* hud = GameImaginationController::instance.get();
  // The level is won the moment the last target is found; its flight to the strip is only shown.
  if (hud && curPuzzleTargetItemList.empty()) hud->AllFound();
}

// Taps are turned off and the entries cleared before the bundle goes. In test mode there is no
// download to notify, hence the check.
void CompoundGame::Fail(const std::string& why) {
  eng::LogError(why);
  failed_ = true;
  acceptsTaps = false;
  gameItems.clear();
  if (download_) download_->Failed();
  if (levelBundle) {
    levelBundle->Unload();
    levelBundle.reset();
  }
  find_links::ShowCommonPrompt(ItemType::None);
}

void CompoundGame::OnDestroy() {
  eng::LogInfo("unload find AB ----> ");
  download_.reset();
  BaseGame::OnDestroy();
  // Hands freed heap memory back to the system. It comes last so that the memory released with the
  // download and the bundle is included.
  malloc_trim(0);
}
