#include "game/services/analytics_dict.h"

#include <nlohmann/json.hpp>

namespace {

// Ordered keys, and floats kept as floats so 12.5f prints as 12.5 rather than as the nearest
// double's digits.
using EventJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                       std::int64_t, std::uint64_t, float>;

}  // namespace

AnalyticsDict::AnalyticsDict(std::initializer_list<Entry> entries) {
  for (const Entry& e : entries) Set(e.first, e.second);
}

void AnalyticsDict::Set(std::string key, AnalyticsValue value) {
  for (Entry& e : entries_) {
    if (e.first == key) {
      e.second = std::move(value);
      return;
    }
  }
  entries_.emplace_back(std::move(key), std::move(value));
}

const AnalyticsValue* AnalyticsDict::Find(std::string_view key) const {
  for (const Entry& e : entries_)
    if (e.first == key) return &e.second;
  return nullptr;
}

std::string AnalyticsDict::ToJson() const {
  EventJson object = EventJson::object();
  for (const auto& [key, value] : entries_)
    std::visit([&, &k = key](const auto& v) { object[k] = v; }, value.value());
  // Texts from the game are UTF-8, but a stray byte must not stop an event from being sent.
  return object.dump(-1, ' ', false, EventJson::error_handler_t::replace);
}

std::string AnalyticsJson(const std::optional<AnalyticsDict>& dict) {
  return dict ? dict->ToJson() : std::string("null");
}
