#include "game/player/game_data.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/platform/base64.h"
#include "game/player/player_prefs_keys.h"
#include "tests/game/player/game_test_env.h"

namespace {

using game_test::GameTestEnv;

TEST(GameDataRecord, StartsEmptyAndStoresNothingUntilAValueIsSet) {
  GameTestEnv env;
  GameData& record = GameData::Instance();
  EXPECT_TRUE(record._dictIntData.empty());
  EXPECT_TRUE(record._dictStrData.empty());
  record.Save();
  EXPECT_FALSE(env.prefs().HasKey("GameData"));
  EXPECT_EQ(record.GetInt("missing", 7), 7);
  EXPECT_EQ(record.GetString("missing", "d"), "d");
  EXPECT_FALSE(record.GetBool("missing", false));
}

TEST(GameDataRecord, ValuesSurviveARestartEncryptedUnderTheDeviceKey) {
  GameTestEnv env;
  {
    GameData& record = GameData::Instance();
    eng::LogCapture log;
    record.SetInt("level", 3);
    record.SetString("name", "小猫 abc");
    record.SetBool("x", true);
    EXPECT_TRUE(log.Contains("TODO:    进行刷新"));
    EXPECT_TRUE(record.GetBool("x", false));
    EXPECT_EQ(record._encryptKey.size(), 8u);
    std::string stored = env.prefs().GetString("GameData");
    ASSERT_FALSE(stored.empty());
    EXPECT_TRUE(eng::Base64Decode(stored));
    EXPECT_EQ(stored.find("level"), std::string::npos);  // not kept in clear
  }
  env.Restart(game_test::At(2026, 1, 6));
  GameData& again = GameData::Instance();
  EXPECT_EQ(again.GetInt("level", 0), 3);
  EXPECT_EQ(again.GetString("name", ""), "小猫 abc");
  EXPECT_TRUE(again.GetBool2("x", false));
}

TEST(GameDataRecord, ARecordFromAnotherDeviceReadsAsEmpty) {
  GameTestEnv env;
  GameData::Instance().SetInt("level", 3);
  env.harness.reset();
  // The same preference file on a device with another identifier.
  std::ofstream(env.File("device_id"), std::ios::trunc) << "fedcba9876543210fedcba9876543210\n";
  env.Restart(game_test::At(2026, 1, 6));
  ASSERT_TRUE(env.prefs().HasKey("GameData"));
  GameData& there = GameData::Instance();
  EXPECT_NE(there._encryptKey, "");
  EXPECT_TRUE(there._dictIntData.empty());
  EXPECT_TRUE(there._dictStrData.empty());
}

TEST(GameDataRecord, PlainTextFormAndItsDamagedEntries) {
  EXPECT_EQ(GameData::PlainText({{"level", 3}}, {{"name", "abc"}}),
            "1|#|level|#|3|*|2|#|name|#|abc");

  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  eng::LogCapture log;
  GameData::ParsePlainText(
      "|*|1|#|good|#|-12|*|1|#|bad|#|twelve|*|2|#|empty|#||*|3|#|k|#|v|*|2|#|only-two|*|2|#|s|#|t|*"
      "|",
      ints, strings);
  EXPECT_EQ(ints, (std::map<std::string, int>{{"good", -12}}));
  EXPECT_EQ(strings, (std::map<std::string, std::string>{{"s", "t"}}));
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "bad"));
}

TEST(GameDataRecord, ReadsARecordEncryptedElsewhere) {
  // Made with: openssl enc -des-cbc -K <hex of "0123abcd"> -iv <hex of "Mossgate"> -base64
  EXPECT_EQ(GameData::Decrypt("KcoBJzV2UlQ8nIbvm71GpTF//H9NVtYSByP6DyEMexHEvdjcVWzg5g==",
                              "0123abcd", GameData::kDefaultIv),
            "1|#|level|#|3|*|2|#|name|#|小猫");
}

TEST(GameDataRecord, DecryptionThatFailsYieldsItsInput) {
  auto stored = GameData::Encrypt("1|#|a|#|1", "01234567", GameData::kDefaultIv);
  ASSERT_TRUE(stored);
  EXPECT_EQ(GameData::Decrypt(*stored, "01234567", GameData::kDefaultIv), "1|#|a|#|1");
  for (const char* key : {"76543210", "0123456", ""}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(GameData::Decrypt(*stored, key, GameData::kDefaultIv), *stored);
  }
  EXPECT_EQ(GameData::Decrypt("not base64 at all!", "01234567", GameData::kDefaultIv),
            "not base64 at all!");
  EXPECT_FALSE(GameData::Encrypt("x", "short", GameData::kDefaultIv));
}

TEST(GameDataRecord, ClearDataRemovesEveryPreferenceOfTheGame) {
  GameTestEnv env;
  env.prefs().SetInt(PlayerPrefsKeys::Music_on, 0);
  env.prefs().SetInt(PlayerPrefsKeys::Sound_on, 1);
  env.prefs().SetString("PhysicalPowerFillTIme", "{}");
  GameData& record = GameData::Instance();
  record.SetInt("kept", 1);
  record.ClearData();
  EXPECT_FALSE(env.prefs().HasKey("Music_on"));
  EXPECT_FALSE(env.prefs().HasKey("Sound_on"));
  EXPECT_FALSE(env.prefs().HasKey("PhysicalPowerFillTIme"));
  EXPECT_FALSE(env.prefs().HasKey("GameData"));
  EXPECT_EQ(record.GetInt("kept", 0), 1);  // the values held in memory stay
}

}  // namespace
