/*
 * Converts a countdown record to and from JSON and keeps it in the preferences under its own name.
 * Setting the data fills fields in memory, and SaveCountDownData writes them, so the name must be
 * set first. Load reads the text back through FromJson and treats a bad record as none.
 */
#include "game/timers/count_down_data.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/base/game_platform.h"
#include "game/timers/get_now_time.h"

void CountDownData::SetCountDownData(std::string n) {
  name = std::move(n);
}

void CountDownData::SetCountDownData(std::string n, eng::TimeSpan span) {
  name = std::move(n);
  // Storing the end rather than the length lets the time left be worked out later from the clock
  // alone.
  endTime = GetNowTime::GetWebTime().Add(span);
}

void CountDownData::SaveCountDownData() const {
  GamePrefs().SetString(name, ToJson());
}

eng::TimeSpan CountDownData::GetResidueTime() const {
  return endTime - GetNowTime::GetWebTime();
}

std::string CountDownData::ToJson() const {
  nlohmann::ordered_json j;
  j["name"] = name;
  j["timeSpan"] = timeSpan.ToString();
  j["endTime"] = endTime.ToIso8601();
  return j.dump();
}

std::optional<CountDownData> CountDownData::FromJson(std::string_view text) {
  // With exceptions turned off, malformed text comes back as a discarded value, tested next.
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  CountDownData d;
  auto field = [&](const char* key) -> const nlohmann::json* {
    auto it = j.find(key);
    // A missing or null field keeps its default, whereas one of the wrong type or format rejects
    // the whole record.
    return it == j.end() || it->is_null() ? nullptr : &*it;
  };
  if (auto* v = field("name")) {
    if (!v->is_string()) return std::nullopt;
    d.name = v->get<std::string>();
  }
  if (auto* v = field("timeSpan")) {
    if (!v->is_string()) return std::nullopt;
    auto span = eng::TimeSpan::Parse(v->get<std::string>());
    if (!span) return std::nullopt;
    d.timeSpan = *span;
  }
  if (auto* v = field("endTime")) {
    if (!v->is_string()) return std::nullopt;
    auto end = eng::DateTime::ParseIso8601(v->get<std::string>());
    if (!end) return std::nullopt;
    d.endTime = *end;
  }
  return d;
}

std::optional<CountDownData> CountDownData::Load(const std::string& key) {
  std::string text = GamePrefs().GetString(key, "");
  if (text.empty()) return std::nullopt;
  auto d = FromJson(text);
  if (!d) eng::LogWarning("倒计时记录无法读取，按无记录处理: " + key);
  return d;
}
