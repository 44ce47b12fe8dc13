#include "game/base/game_settings.h"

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
}

std::string LevelPackageBaseUrl(const eng::Settings& settings) {
  std::string base = settings.Text(kResourceBaseUrl);
  if (!base.empty() && base.back() != '/') base.push_back('/');
  return base + "resource/Hollowcase/AssetBundle-Android/";
}

uint64_t PackageCacheBytes(const eng::Settings& settings) {
  return static_cast<uint64_t>(settings.Number(kPackageCacheMb) * 1024 * 1024);
}

}  // namespace game_settings
