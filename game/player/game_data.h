#pragma once
// A small encrypted key-value record kept in one preference value ("GameData"). The plain text
// "1|#|key|#|42|*|2|#|name|#|text" (integers first, then strings) is encrypted with DES-CBC and
// PKCS#7 under the first 8 characters of the device identifier and stored as Base64, so a record
// copied to another device reads as empty there. The initialisation vector is the setting
// "game_data_iv" (8 bytes).
#include <map>
#include <optional>
#include <string>
#include <string_view>

class GameData {
 public:
  static constexpr const char* _key = "GameData";
  static constexpr const char* _bigDelimiter = "|*|";
  static constexpr const char* _smallDelimiter = "|#|";
  static constexpr const char* kDefaultIv = "Mossgate";

  // Made on first use and kept for the rest of the run: it belongs to the running application,
  // so a new application (a test, an in-process restart) reads the stored record afresh.
  static GameData& Instance();

  void SetInt(const std::string& key, int value);
  int GetInt(const std::string& key, int defaultValue) const;
  void SetString(const std::string& key, const std::string& value);
  std::string GetString(const std::string& key, const std::string& defaultValue) const;
  void SetBool(const std::string& key, bool value);
  bool GetBool(const std::string& key, bool defauleValue) const;
  bool GetBool2(const std::string& key, bool defauleValue) const {
    return GetBool(key, defauleValue);
  }
  void Save();
  // Deletes every preference of the game, not only this record; the values held here stay.
  void ClearData();
  void SetDicData() {}

  // The stored form and back, for a given key text; exposed for tests and fuzzing.
  static std::string PlainText(const std::map<std::string, int>& ints,
                               const std::map<std::string, std::string>& strings);
  static void ParsePlainText(std::string_view text, std::map<std::string, int>& ints,
                             std::map<std::string, std::string>& strings);
  // nullopt when the key is not 8 bytes.
  static std::optional<std::string> Encrypt(std::string_view plain, std::string_view key,
                                            std::string_view iv);
  // The input unchanged when any step fails (not Base64, wrong key, bad padding).
  static std::string Decrypt(std::string_view stored, std::string_view key, std::string_view iv);

  std::map<std::string, int> _dictIntData;
  std::map<std::string, std::string> _dictStrData;
  std::string _encryptKey;
  bool _needSave = false;

 private:
  friend class GameDataHolder;
  GameData();
  static std::string Iv();
};
