#pragma once
// The game's own settings keys (the engine declares ca_file and content_dir, the SDK its advert
// and analytics keys). Declared at start-up, before unknown keys are reported:
//   resource_base_url     where downloadable resources live (find-level packages below it)
//   identity_base_url     the identity service
//   identity_app_code     the identity service's app code; a secret, never logged
//   holiday_base_url      the holiday calendar service
//   time_url              the server time
//   leaderboard_base_url  the leaderboard service
//   regulation_url        the play-time regulation service; empty for none
//   game_data_iv          initial vector of the encrypted key-value record (8 bytes)
//   dev_keys              whether the developer keys work (off for players)
//   package_cache_mb      room on disk for level packages kept for playing offline (0: none)
//   package_wait_seconds  how long a level waits for the server before opening its kept copy
//   gallery_dir           where the results' photos are saved; empty for the user's pictures
//                         folder ($XDG_PICTURES_DIR, else ~/Pictures) + "/Mossgate"
//   share_link            the address the share page's QR code leads to
//   share_qr_url          where the share page's QR picture is fetched; empty: the built-in one
//   language              the language of the game's texts: "zh-Hans" (the default) or "en"
//   skip_tutorials        every tutorial counts as done (test runs of other features; nothing
//                         is saved)
#include <cstdint>
#include <string>

#include "engine/platform/settings.h"

namespace game_settings {

inline constexpr const char* kResourceBaseUrl = "resource_base_url";
inline constexpr const char* kIdentityBaseUrl = "identity_base_url";
inline constexpr const char* kIdentityAppCode = "identity_app_code";
inline constexpr const char* kHolidayBaseUrl = "holiday_base_url";
inline constexpr const char* kTimeUrl = "time_url";
inline constexpr const char* kLeaderboardBaseUrl = "leaderboard_base_url";
inline constexpr const char* kRegulationUrl = "regulation_url";
inline constexpr const char* kGameDataIv = "game_data_iv";
inline constexpr const char* kDevKeys = "dev_keys";
inline constexpr const char* kPackageCacheMb = "package_cache_mb";
inline constexpr const char* kPackageWaitSeconds = "package_wait_seconds";
inline constexpr const char* kGalleryDir = "gallery_dir";
inline constexpr const char* kShareLink = "share_link";
inline constexpr const char* kShareQrUrl = "share_qr_url";
inline constexpr const char* kLanguage = "language";
inline constexpr const char* kSkipTutorials = "skip_tutorials";

void Declare(eng::Settings& settings);

// Where find-level packages live: resource_base_url + "resource/Hollowcase/AssetBundle-Android/".
std::string LevelPackageBaseUrl(const eng::Settings& settings);
// The cap of the offline package cache, in bytes.
uint64_t PackageCacheBytes(const eng::Settings& settings);
// The folder gallery_dir names, or the user's pictures folder + "/Mossgate" when it is empty.
std::string GalleryFolder(const eng::Settings& settings);

}  // namespace game_settings
