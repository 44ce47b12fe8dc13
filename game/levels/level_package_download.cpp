/*
 * Fetches a level package from the server and falls back to a kept copy on disk. Poll drives it:
 * it ends through FinishFromServer or, after too long a wait, FinishFromCache, and leaves the
 * package in bundle_, or null if neither worked. The loader then reports back with Opened or
 * Failed, which settles the stamina payment and updates the cache.
 */
#include "game/levels/level_package_download.h"

#include <algorithm>
#include <cstdio>

#include "engine/assets/package_cache.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/platform/web_client.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/base/mes_call_back.h"
#include "game/player/game_data_manager.h"

namespace {

eng::WebClient* Web() {
  eng::App* app = eng::App::Current();
  if (auto* web = app->GetSystem<eng::WebClient>()) return web;
  // A set-up without the platform start (a tool, a test) still gets a working client.
  return app->AddSystem(std::make_unique<eng::WebClient>(GameSettings().caFile()));
}

// Joins outcome, status and error text for the log, leaving out a zero status and an empty error.
std::string Describe(const eng::WebRequest& r) {
  return std::string(eng::ToString(r.outcome())) +
         (r.status() ? " " + std::to_string(r.status()) : "") +
         (r.error().empty() ? "" : " " + r.error());
}

}  // namespace

LevelPackageDownload::LevelPackageDownload(std::string url, std::string bundleName, int entryCost)
    : url_(std::move(url)),
      bundleName_(std::move(bundleName)),
      entryCost_(entryCost),
      started_(std::chrono::steady_clock::now()),
      waitSeconds_(GameSettings().Number(game_settings::kPackageWaitSeconds)) {
  request_ = Web()->Get(url_);
}

LevelPackageDownload::~LevelPackageDownload() {
  // A download given up halfway is aborted. Once it is over request_ is null, and there is nothing
  // to stop.
  if (request_) request_->Abort();
}

eng::PackageCache& LevelPackageDownload::Cache() {
  // The cache is created on first use, with its size limit read from the settings at that moment.
  if (!cache_)
    cache_ = std::make_unique<eng::PackageCache>(GameDataFolder() + "/packages",
                                                 game_settings::PackageCacheBytes(GameSettings()));
  return *cache_;
}

float LevelPackageDownload::progress() const {
  if (done_) return 1;
  return request_ ? request_->progress() : 0;
}

bool LevelPackageDownload::Poll() {
  // Must come first: request_ is null once the download is over, and the next test would
  // dereference it.
  if (done_) return true;
  if (request_->done()) {
    done_ = true;
    return FinishFromServer();
  }
  const double waited =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
  // The wait only cuts the request short when a kept copy exists. With a limit of 5 seconds and no
  // copy, polling goes on until the request itself ends. The cache is not looked at before the
  // limit has passed.
  if (waited >= waitSeconds_ && Cache().Has(url_)) {
    done_ = true;
    request_->Abort();
    request_.reset();
    char text[48];
    std::snprintf(text, sizeof text, "no answer after %.1f s", waited);
    return FinishFromCache(text);
  }
  return false;
}

bool LevelPackageDownload::FinishFromServer() {
  // Taking the request out of the member leaves it null, so the destructor has nothing to abort.
  std::shared_ptr<eng::WebRequest> answer = std::move(request_);
  // An error answer (404, 500 ...) carries a page, not a package; it is never opened as one.
  if (!answer->ok()) {
    eng::LogWarning("Level package " + url_ + ": " + Describe(*answer));
    return FinishFromCache(Describe(*answer));
  }
  // The answer's bytes become the package's; nothing else needs them.
  bundle_ = eng::AssetBundle::FromBytes(answer->TakeBody(), bundleName_);
  if (bundle_) {
    source_ = Source::Server;
    return true;
  }
  return FinishFromCache("the answer is not a package");
}

bool LevelPackageDownload::FinishFromCache(const std::string& why) {
  // True here means the download is over, not that it worked; a null bundle_ tells the loader
  // there is no package.
  if (!Cache().Has(url_)) return true;
  std::optional<std::vector<uint8_t>> kept = Cache().Load(url_);
  if (!kept) return true;
  bundle_ = eng::AssetBundle::FromBytes(std::move(*kept), bundleName_);
  if (!bundle_) {
    // A copy that does not open is removed, so it is not tried again next time.
    Cache().Drop(url_);
    return true;
  }
  eng::LogInfo("Level package " + url_ + ": opened the kept copy (" + why + ")");
  source_ = Source::Cache;
  return true;
}

void LevelPackageDownload::Opened(const eng::AssetBundle& bundle) {
  // Clearing the cost makes the payment final: a later Failed() finds nothing to refund.
  entryCost_ = 0;
  if (source_ == Source::Cache) {
    Cache().MarkPlayed(url_);
    return;
  }
  if (source_ != Source::Server) return;
  const std::vector<uint8_t>& bytes = bundle.bytes();
  // When the cache already holds the same bytes only the play mark changes, which spares rewriting
  // the package; new or changed bytes are stored.
  if (Cache().Holds(url_, bytes))
    Cache().MarkPlayed(url_);
  else
    Cache().Store(url_, bytes);
}

void LevelPackageDownload::Failed() {
  // Only a copy that was itself opened is dropped. If the server's package failed, an older kept
  // copy stays.
  if (source_ == Source::Cache) Cache().Drop(url_);
  if (entryCost_ <= 0) return;
  // The cost is zeroed as it is read, so for an entry of 5 the first call returns 5 stamina and a
  // second returns none.
  const int refund = std::exchange(entryCost_, 0);
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return;
  eng::LogInfo("Level entry refunded: " + std::to_string(refund) + " stamina");
  store->SetPhysicalPower(refund, true, DataSource::None);
  MesCallBack::Refresh();
}

void LevelPackageDownload::WarmUp(const std::string& url) {
  // HEAD asks for the headers without the body, so warming up does not download the package.
  eng::WebRequestOptions head;
  head.method = "HEAD";
  head.url = url;
  head.timeoutSeconds = 10;
  Web()->Send(std::move(head));
}

void LevelPackageDownload::PayEntry(int stamina) {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store) return;
  store->SetPhysicalPower(-stamina, true, DataSource::None);
  // Remembered beside the deduction so that the download which follows knows what to refund.
  store->levelEntryPaid = stamina;
}

int LevelPackageDownload::TakeEntryPaid() {
  GameDataManager* store = GameDataManager::Instance.get();
  // Reading resets the amount to zero, so one payment is never attached to two downloads.
  return store ? std::exchange(store->levelEntryPaid, 0) : 0;
}

void LevelPackageDownload::LogOnScreen(const char* kind, int level,
                                       std::chrono::steady_clock::time_point requestedAt) const {
  const double waited =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - requestedAt)
          .count();
  char line[160];
  std::snprintf(line, sizeof line, "%s %d on screen %.1f ms after the request (%s)", kind, level,
                waited, source_ == Source::Cache ? "kept copy" : "server");
  eng::LogInfo(line);
}
