/*
 * Registers the game's settings keys with their defaults and derives three values from them: the
 * package address, the cache cap and the gallery folder. The helpers read keys that Declare
 * registers, so Declare comes first.
 */
#include "game/base/game_settings.h"

#include <cstdlib>

namespace game_settings {

void Declare(eng::Settings& s) {
  s.DeclareText(kResourceBaseUrl, "https://127.0.0.1:8443/", "where downloadable resources live");
  s.DeclareText(kIdentityBaseUrl, "https://127.0.0.1:8443/", "the identity service");
  s.DeclareText(kIdentityAppCode, "", "the identity service's app code",
                eng::Settings::Secret::Yes);
  s.DeclareText(kHolidayBaseUrl, "https://127.0.0.1:8443/", "the holiday calendar service");
  s.DeclareText(kTimeUrl, "http://127.0.0.1:8080/time", "the server time");
  s.DeclareText(kLeaderboardBaseUrl, "https://127.0.0.1:8443/", "the leaderboard service");
  s.DeclareText(kRegulationUrl, "", "the play-time regulation service; empty for none");
  // Kept a setting rather than built in.
  s.DeclareText(kGameDataIv, "Mossgate", "initial vector of the encrypted key-value record");
  s.DeclareFlag(kDevKeys, false,
                "whether the developer keys work; the test harness and automation turn it on");
  s.DeclareNumber(kPackageCacheMb, 256, 0, 65536,
                  "room on disk for level packages kept for playing offline, in megabytes");
  s.DeclareNumber(kPackageWaitSeconds, 3, 0, 600,
                  "how long a level waits for the server before it opens its kept copy");
  s.DeclareText(kGalleryDir, "",
                "where the results' photos are saved; empty for the pictures folder + /Mossgate");
  s.DeclareText(kShareLink, "https://127.0.0.1:8443/share",
                "the address the share page's QR code leads to");
  s.DeclareText(kShareQrUrl, "https://127.0.0.1:8443/share/qr.png",
                "where the share page's QR picture is fetched; empty for the built-in one");
  s.DeclareText(kLanguage, "zh-Hans", "the language of the game's texts: zh-Hans or en");
  s.DeclareFlag(kSkipTutorials, false,
                "every tutorial counts as done (test runs of other features; nothing is saved)");
}

// Adds the slash only where it is missing, so a base with or without one gives the same address.
// An empty base gets none, which leaves a relative path starting with "resource/".
std::string LevelPackageBaseUrl(const eng::Settings& settings) {
  std::string base = settings.Text(kResourceBaseUrl);
  if (!base.empty() && base.back() != '/') base.push_back('/');
  return base + "resource/Hollowcase/AssetBundle-Android/";
}

// The default of 256 gives 268435456 bytes. The declared maximum of 65536 gives 68719476736, which
// does not fit in 32 bits, hence the 64-bit result.
uint64_t PackageCacheBytes(const eng::Settings& settings) {
  return static_cast<uint64_t>(settings.Number(kPackageCacheMb) * 1024 * 1024);
}

// The first non-empty source wins. The setting is used exactly as written, while the environment
// folders get a suffix: HOME=/home/u gives /home/u/Pictures/Mossgate. A variable that is set but
// empty counts as unset, and without HOME the path starts at the working directory.
std::string GalleryFolder(const eng::Settings& settings) {
  const std::string& set = settings.Text(kGalleryDir);
  if (!set.empty()) return set;
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
    return std::string(pictures) + "/Mossgate";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/Pictures/Mossgate";
}

}  // namespace game_settings
