// The encrypted record's preference value: decrypting and splitting any text gives maps (maybe
// empty), and what the maps hold writes out and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/platform/utf8.h"
#include "game/player/game_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (eng::SetLogToStderr(false), true);
  (void)quiet;
  std::string stored(reinterpret_cast<const char*>(data), size);
  const std::string plain = GameData::Decrypt(stored, "0123abcd", GameData::kDefaultIv);
  std::map<std::string, int> ints;
  std::map<std::string, std::string> strings;
  GameData::ParsePlainText(plain, ints, strings);

  // Entries whose keys and values are UTF-8 text without the delimiters' characters survive a
  // store and a read (a value "*" would join its neighbours into "|*|"; other bytes come back
  // replaced by U+FFFD).
  auto clean = [](const std::string& s) {
    return !s.empty() && s.find_first_of("|*#") == std::string::npos && eng::Utf8Valid(s);
  };
  std::erase_if(ints, [&](auto& e) { return !clean(e.first); });
  std::erase_if(strings, [&](auto& e) { return !clean(e.first) || !clean(e.second); });
  auto encrypted =
      GameData::Encrypt(GameData::PlainText(ints, strings), "0123abcd", GameData::kDefaultIv);
  if (!encrypted) std::abort();
  std::map<std::string, int> ints2;
  std::map<std::string, std::string> strings2;
  GameData::ParsePlainText(GameData::Decrypt(*encrypted, "0123abcd", GameData::kDefaultIv), ints2,
                           strings2);
  if (ints2 != ints || strings2 != strings) std::abort();
  return 0;
}
