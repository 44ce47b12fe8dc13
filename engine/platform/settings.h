#pragma once
// The running game's settings. The engine declares only its own keys (ca_file, content_dir);
// every other part of the program declares the keys it reads at start-up, with a default, a
// description and whether the value is a secret.
//
// Sources, later ones winning: the declared default, "mossgate.settings.json" beside the
// executable, the same file in the data folder, then environment variables MOSSGATE_<KEY IN
// CAPITALS> (MOSSGATE_CONTENT_DIR, ...). A settings file is one JSON object of key -> value.
// Files are read once, before anyone declares; a declaration takes the values read for its key,
// so declaring after loading gives the same result as declaring before. Values of the wrong kind
// are reported once each; keys nobody declared are reported by ReportUnknown(), which start-up
// calls once every part has declared its keys.
//
// A secret's value is never written to the log, not even when malformed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Settings {
 public:
  static constexpr const char* kFileName = "mossgate.settings.json";
  // A settings file is a few hundred bytes; a larger one is not read.
  static constexpr uint64_t kMaxFileBytes = uint64_t{1} << 20;
  // Engine keys.
  static constexpr const char* kCaFile = "ca_file";
  static constexpr const char* kContentDir = "content_dir";

  using Getenv = std::function<const char*(const char*)>;

  // Engine keys at their defaults, no sources.
  Settings();

  // Engine keys, then the files in `files` in order (missing ones are skipped), then the
  // environment. `getenv` is replaceable for tests; it is kept to look up keys declared later, so
  // it must stay callable while keys are declared.
  static Settings Load(const std::vector<std::string>& files, Getenv getenv = nullptr);
  // The usual sources for a data folder: beside the executable, then `dataFolder`.
  static Settings LoadStandard(const std::string& dataFolder);

  enum class Secret { No, Yes };
  // Declares a key and takes its value from the sources read so far. A key declared twice keeps
  // its first declaration (the second is logged as a fault and false returned).
  bool DeclareText(const char* key, std::string defaultValue, const char* description,
                   Secret secret = Secret::No);
  bool DeclareNumber(const char* key, double defaultValue, double min, double max,
                     const char* description);
  // A switch: a number 0 or 1, and true/false (JSON or text) too.
  bool DeclareFlag(const char* key, bool defaultValue, const char* description);

  // Logs each key found in a settings file that nobody declared, once; returns them.
  std::vector<std::string> ReportUnknown();

  // Typed access by key; nullopt for a key nobody declared.
  std::optional<std::string> GetString(std::string_view key) const;
  std::optional<double> GetNumber(std::string_view key) const;
  // The value of a declared key; for an undeclared one a fault is logged and "" / 0 / false given.
  const std::string& Text(std::string_view key) const;
  double Number(std::string_view key) const;
  bool Flag(std::string_view key) const { return Number(key) != 0; }
  // The declared description, or nullptr.
  const char* Description(std::string_view key) const;
  bool IsSecret(std::string_view key) const;

  // Extra certificate authority (PEM) trusted besides the system store; empty for none.
  const std::string& caFile() const { return Text(kCaFile); }
  // The built content folder (holds assets/ and resource/).
  const std::string& contentDir() const { return Text(kContentDir); }

  // Replaces one value (tests, command-line tools). False for an unknown key or the wrong kind.
  bool Set(std::string_view key, std::string_view value);

  static std::string ExecutableFolder();

 private:
  struct Entry {
    const char* key;
    const char* description;
    bool number;
    bool secret;
    double min, max;
    std::string text;
    double value;
    bool flag = false;
  };
  // One key = value pair as a settings file gave it, in reading order.
  struct FileValue {
    std::string path, key, json;
  };
  Entry* Find(std::string_view key);
  const Entry* Find(std::string_view key) const;
  bool Declare(Entry e);
  bool Apply(Entry& e, const std::string& source, std::string_view raw);
  void ApplyFileValue(Entry& e, const FileValue& v);

  std::vector<Entry> entries_;
  std::vector<FileValue> fileValues_;
  Getenv getenv_;
  std::vector<std::string> reported_;
};

}  // namespace eng
