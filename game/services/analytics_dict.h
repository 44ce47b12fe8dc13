#pragma once
// The parameter map of an analytics event: string keys in the order they were first set, values
// that are texts, 32-bit integers or single-precision floats. It goes to the SDK as JSON object
// text, {"ad_type":"Prop_Find"}; an absent map goes as the text "null".
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

class AnalyticsValue {
 public:
  AnalyticsValue(int v) : v_(static_cast<int32_t>(v)) {}          // NOLINT
  AnalyticsValue(float v) : v_(v) {}                              // NOLINT
  AnalyticsValue(double v) : v_(static_cast<float>(v)) {}         // NOLINT: sent as float
  AnalyticsValue(const char* v) : v_(std::string(v ? v : "")) {}  // NOLINT
  AnalyticsValue(std::string v) : v_(std::move(v)) {}             // NOLINT
  AnalyticsValue(std::string_view v) : v_(std::string(v)) {}      // NOLINT

  const std::variant<std::string, int32_t, float>& value() const { return v_; }
  bool operator==(const AnalyticsValue&) const = default;

 private:
  std::variant<std::string, int32_t, float> v_;
};

class AnalyticsDict {
 public:
  using Entry = std::pair<std::string, AnalyticsValue>;
  AnalyticsDict() = default;
  AnalyticsDict(std::initializer_list<Entry> entries);

  // Setting a key again replaces its value in place (the order stays that of the first setting).
  void Set(std::string key, AnalyticsValue value);
  const AnalyticsValue* Find(std::string_view key) const;
  const std::vector<Entry>& entries() const { return entries_; }
  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }

  // JSON object text, keys in order.
  std::string ToJson() const;

 private:
  std::vector<Entry> entries_;
};

// The text a map is passed as: its JSON, or "null" without one.
std::string AnalyticsJson(const std::optional<AnalyticsDict>& dict);
