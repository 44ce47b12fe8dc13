/*
 * Starts the services twice on one data folder, with the first app shut down in between. The first
 * run checks that the app hands out the same parts the services own, and that a second start on
 * the folder is refused with an error text. The second run reads back what the first left on disk.
 */
#include "engine/platform/platform_services.h"

#include <gtest/gtest.h>

#include "engine/assets/addressables.h"
#include "engine/core/log.h"
#include "engine/platform/preference_store.h"
#include "engine/platform/web_client.h"
#include "engine/testing/harness.h"
#include "tests/engine/platform/temp_dir.h"

namespace eng {
namespace {

using testutil::TempDir;

TEST(PlatformServices, StartWiresTheServicesIntoTheAppAndHoldsTheFolder) {
  TempDir dir;
  std::string folder = dir / "data";
  const char* argv[] = {"mossgate", "--data-dir", folder.c_str()};
  {
    // Lives in this block so that leaving it destroys the app; the later Start would otherwise
    // meet a folder still held.
    Harness h;
    std::string error;
    PlatformServices* p = PlatformServices::Start(h.app(), 3, argv, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->dataFolder().path(), folder);
    EXPECT_GE(p->deviceId().size(), 8u);
    EXPECT_EQ(h.app().GetSystem<PlatformServices>(), p);
    EXPECT_EQ(h.app().GetSystem<PreferenceStore>(), &p->preferences());
    EXPECT_EQ(h.app().GetSystem<WebClient>(), &p->web());
    EXPECT_EQ(h.app().GetSystem<Addressables>(), &p->assets());
    EXPECT_EQ(p->preferences().path(), folder + "/" + PreferenceStore::kFileName);

    // While it runs, the same folder cannot be started again.
    LogCapture cap;
    EXPECT_FALSE(PlatformServices::Start(h.app(), 3, argv, &error));
    EXPECT_NE(error.find("already running"), std::string::npos) << error;

    p->preferences().SetInt("Sound_on", 0);
  }
  // Shutting the app down saved the preferences and let go of the folder.
  Harness h;
  std::string error;
  PlatformServices* p = PlatformServices::Start(h.app(), 3, argv, &error);
  ASSERT_TRUE(p) << error;
  // The fallback 1 differs from the stored 0, so a lost value would show.
  EXPECT_EQ(p->preferences().GetInt("Sound_on", 1), 0);
  EXPECT_TRUE(ReadFile(folder + "/mossgate.log").ok());
}

}  // namespace
}  // namespace eng
