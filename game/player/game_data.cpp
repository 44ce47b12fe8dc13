/*
 * Keeps integers and strings in two maps and stores them together as one encrypted, Base64-coded
 * text under a single preference key. Construction decrypts and parses that text into the maps,
 * and the getters then read only the maps. Each setter changes a map and calls Save, which
 * rebuilds and writes the whole record. Loading and saving must agree on the key, the IV and the
 * text format, or the record does not come back.
 */
#include "game/player/game_data.h"

#include <charconv>
#include <memory>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/platform/base64.h"
#include "engine/platform/crypto.h"
#include "engine/platform/utf8.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"

namespace {

// Empty pieces are dropped, so with a comma as delimiter "a,,b" gives a and b. The pieces are
// views into the text and must not outlive it.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, std::string_view delim) {
  std::vector<std::string_view> parts;
  size_t pos = 0;
  // After a trailing delimiter pos equals the size; substr allows that and gives an empty piece,
  // which ends the loop.
  while (pos <= text.size()) {
    size_t next = text.find(delim, pos);
    std::string_view piece = text.substr(pos, next == std::string_view::npos ? next : next - pos);
    if (!piece.empty()) parts.push_back(piece);
    if (next == std::string_view::npos) break;
    pos = next + delim.size();
  }
  return parts;
}

std::optional<int> ParseDecimal(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  // std::from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number that fits an int: "12a" and values that overflow give no
  // result.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// DES works on 8-byte blocks, so the IV must be exactly 8 bytes, taken from the text as they are.
std::optional<eng::DesIv> IvFromText(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  eng::DesIv iv{};
  for (size_t i = 0; i < 8; ++i) iv[i] = static_cast<uint8_t>(text[i]);
  return iv;
}

std::optional<eng::DesKey> KeyFromText(std::string_view text) {
  if (text.size() != 8) return std::nullopt;
  return eng::DesKeyFromText(text);
}

}  // namespace

// The class-wide instance, kept by the application it was made in.
class GameDataHolder : public eng::System {
 public:
  GameData s_Instance;
};

// Needs a current App. The first call for an App builds the holder and, with it, loads the stored
// record; later calls return the same object.
GameData& GameData::Instance() {
  eng::App* app = eng::App::Current();
  auto* holder = app->GetSystem<GameDataHolder>();
  if (!holder) holder = app->AddSystem(std::make_unique<GameDataHolder>());
  return holder->s_Instance;
}

// Read again at every load and save. In CBC mode a different IV garbles the first 8-byte block of
// a record written under the old one.
std::string GameData::Iv() {
  auto configured = GameSettings().GetString(game_settings::kGameDataIv);
  if (configured && configured->size() == 8) return *configured;
  if (configured) eng::LogError("game_data_iv must be 8 bytes; the default is used");
  return kDefaultIv;
}

GameData::GameData() {
  // Must be set before Decrypt uses it. A device id shorter than 8 bytes gives no usable key, and
  // Save then stores nothing.
  _encryptKey = std::string(eng::Utf8Substring(GameDeviceId(), 0, 8));
  std::string stored = GamePrefs().GetString(_key, "");
  std::string plain = Decrypt(stored, _encryptKey, Iv());
  // With nothing to parse the maps stay empty, and the getters answer with their callers'
  // defaults.
  if (plain.empty()) return;
  ParsePlainText(plain, _dictIntData, _dictStrData);
}

// Each entry is a kind, a key and a value: the integer 5 under "a" becomes 1, a and 5 joined by
// the small delimiter. Nothing is escaped, so keys and values must not contain either delimiter.
std::string GameData::PlainText(const std::map<std::string, int>& ints,
                                const std::map<std::string, std::string>& strings) {
  std::string out;
  auto append = [&](char kind, const std::string& key, const std::string& value) {
    if (!out.empty()) out += _bigDelimiter;
    out += kind;
    out += _smallDelimiter;
    out += key;
    out += _smallDelimiter;
    out += value;
  };
  for (auto& [k, v] : ints) append('1', k, std::to_string(v));
  for (auto& [k, v] : strings) append('2', k, v);
  return out;
}

void GameData::ParsePlainText(std::string_view text, std::map<std::string, int>& ints,
                              std::map<std::string, std::string>& strings) {
  for (std::string_view entry : SplitDroppingEmpty(text, _bigDelimiter)) {
    auto parts = SplitDroppingEmpty(entry, _smallDelimiter);
    // Only entries that split into exactly kind, key and value are taken; others are passed over.
    if (parts.size() != 3) continue;
    std::string key(parts[1]);
    if (parts[0] == "1") {
      if (auto n = ParseDecimal(parts[2])) {
        ints[key] = *n;
      } else {
        // One bad entry must not cost the rest of the record (or the start of the game).
        eng::LogWarning("GameData: integer entry \"" + key + "\" is not a number; ignored");
      }
    } else if (parts[0] == "2") {
      strings[key] = std::string(parts[2]);
    }
  }
}

std::optional<std::string> GameData::Encrypt(std::string_view plain, std::string_view key,
                                             std::string_view iv) {
  auto k = KeyFromText(key);
  auto v = IvFromText(iv);
  if (!k || !v) return std::nullopt;
  return eng::Base64Encode(eng::DesCbcEncrypt(*k, *v, eng::AsBytes(plain)));
}

// When the key, the IV, the Base64 or the decryption fails, the stored text is returned unchanged,
// so a record kept as plain text can still be parsed.
std::string GameData::Decrypt(std::string_view stored, std::string_view key, std::string_view iv) {
  auto k = KeyFromText(key);
  auto v = IvFromText(iv);
  auto bytes = eng::Base64Decode(stored);
  if (!k || !v || !bytes) return std::string(stored);
  auto plain = eng::DesCbcDecrypt(*k, *v, *bytes);
  if (!plain) return std::string(stored);
  std::string text(plain->begin(), plain->end());
  return eng::Utf8Valid(text) ? text : eng::Utf8Sanitize(text);
}

void GameData::SetInt(const std::string& key, int value) {
  _dictIntData[key] = value;
  // Save returns early unless this is set, so it comes before the call.
  _needSave = true;
  Save();
}

int GameData::GetInt(const std::string& key, int defaultValue) const {
  auto it = _dictIntData.find(key);
  return it == _dictIntData.end() ? defaultValue : it->second;
}

void GameData::SetString(const std::string& key, const std::string& value) {
  _dictStrData[key] = value;
  _needSave = true;
  Save();
}

std::string GameData::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = _dictStrData.find(key);
  return it == _dictStrData.end() ? defaultValue : it->second;
}

void GameData::SetBool(const std::string& key, bool value) {
  // Booleans live among the strings, so a boolean and a string under the same key overwrite each
  // other.
  SetString(key, value ? "True" : "False");
}

bool GameData::GetBool(const std::string& key, bool defauleValue) const {
  auto it = _dictStrData.find(key);
  if (it == _dictStrData.end()) return defauleValue;
  std::string lower;
  // Only ASCII letters are lowered, whatever the locale: "TRUE" reads as true, while "1" matches
  // neither word and gives the default.
  for (char c : it->second) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (lower == "true") return true;
  if (lower == "false") return false;
  return defauleValue;
}

void GameData::Save() {
  if (!_needSave) return;
  auto stored = Encrypt(PlainText(_dictIntData, _dictStrData), _encryptKey, Iv());
  if (!stored) {
    // Never fall back to keeping the record in clear.
    eng::LogError("GameData: no usable device key; the record was not stored");
    return;
  }
  GamePrefs().SetString(_key, *stored);
  GamePrefs().Save();
  eng::LogInfo("TODO:    进行刷新");
}

void GameData::ClearData() {
  // Deletes all the preferences, not just the record under _key; the maps in memory stay as they
  // are.
  GamePrefs().DeleteAll();
}
