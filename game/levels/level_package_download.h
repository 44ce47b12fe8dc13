#pragma once
// The one way a level package reaches a level scene, for every kind of level (find, imagination,
// puzzle): the loader names the package's address and the stamina the player paid to enter, polls
// once per frame, and reports whether the level could be built from what arrived.
//
// Where the package comes from. The resource server is asked first. A package that has been
// opened once is kept in the data folder's package cache (engine/assets/package_cache.h); when
// the server cannot be reached, answers with an error or a package that does not open, or has not
// answered within package_wait_seconds, the kept copy is opened instead (after its checksum has
// been checked), so a player without a network keeps playing the levels they have. A level never
// downloaded still fails, and the loader shows its notice.
//
// The entry cost. A level that never came is not paid for: Failed() gives the stamina back, once,
// however often it is called. Leaving the level, losing it or running out of time are not
// failures; Opened() makes the payment final.
#include <chrono>
#include <memory>
#include <string>

#include "engine/assets/asset_bundle.h"

namespace eng {
class WebRequest;
class PackageCache;
}  // namespace eng

class LevelPackageDownload {
 public:
  enum class Source { None, Server, Cache };

  // Starts at once. `bundleName` names the opened package in the log; `entryCost` is the stamina
  // already spent on entering (0 for an entry that cost nothing).
  LevelPackageDownload(std::string url, std::string bundleName, int entryCost);
  ~LevelPackageDownload();
  LevelPackageDownload(const LevelPackageDownload&) = delete;
  LevelPackageDownload& operator=(const LevelPackageDownload&) = delete;

  // Advances the download; true once it is over (with or without a package).
  bool Poll();
  bool done() const { return done_; }
  // 0..1 for the loading screen.
  float progress() const;
  // The opened package, once done; nullptr when there is none to be had.
  std::unique_ptr<eng::AssetBundle> TakeBundle() { return std::move(bundle_); }
  Source source() const { return source_; }
  const std::string& url() const { return url_; }

  // The level was built from `bundle`: the payment stands, and the package is kept for playing
  // offline (or its kept copy marked as just played).
  void Opened(const eng::AssetBundle& bundle);
  // The level could not be built (no package, or a package without a usable layout): the entry
  // cost goes back to the player once, and a kept copy that proved unusable is dropped.
  void Failed();
  // The player's wait for the level now on screen, from the loader's request, in the log:
  // "<kind> 7 on screen 42.0 ms after the request (server)", "(kept copy)" for a kept package.
  void LogOnScreen(const char* kind, int level,
                   std::chrono::steady_clock::time_point requestedAt) const;

  // Opens the connection to the server of `url` ahead of a likely download (a HEAD request whose
  // answer is not used), so the secure handshake is done before the player taps a level.
  static void WarmUp(const std::string& url);

  // The stamina paid for the level that is being opened; the payer sets it, the next download
  // takes it. A level entered any other way (a test, the automation driver) costs nothing.
  static void PayEntry(int stamina);
  static int TakeEntryPaid();

 private:
  bool FinishFromServer();
  bool FinishFromCache(const std::string& why);
  eng::PackageCache& Cache();

  std::string url_, bundleName_;
  int entryCost_;
  std::shared_ptr<eng::WebRequest> request_;
  std::unique_ptr<eng::PackageCache> cache_;
  std::unique_ptr<eng::AssetBundle> bundle_;
  std::chrono::steady_clock::time_point started_;
  double waitSeconds_;
  Source source_ = Source::None;
  bool done_ = false;
};
