/*
 * Answers identity checks and holiday queries from two JSON files held in memory. Load fills the
 * maps and has to finish before requests are served, because the handlers read them without a
 * lock. Install routes requests to the handlers; the one thing these change is the list of recent
 * request times, which has its own mutex. Both halves rely on the same pair of date conversions,
 * also used as a validity test: a date that does not survive the round trip does not exist.
 */
#include "verification_services.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

namespace devserver {

namespace {
const char kRegulationPage[] =
    "<!DOCTYPE html><html lang=\"zh-CN\"><head><meta charset=\"utf-8\">"
    "<title>防止未成年人沉迷网络游戏</title></head><body>"
    "<h1>防止未成年人沉迷网络游戏</h1>"
    "<p>所有网络游戏用户须使用真实有效身份信息进行实名注册。</p>"
    "<p>未成年人仅可在周五、周六、周日和法定节假日每日20时至21时使用网络游戏服务，"
    "其他时间不得提供服务。</p>"
    "<p>本页为本地测试服务器提供的说明副本，正式发布时请以主管部门公布的通知为准。</p>"
    "</body></html>";
}  // namespace

namespace {

constexpr int kFormatError = 80008;
constexpr int kChinaOffset = 8 * 3600;
const char* const kWeekNames[] = {"周一", "周二", "周三", "周四", "周五", "周六", "周日"};

void Json(httplib::Response& res, int status, const nlohmann::json& j) {
  res.status = status;
  res.set_content(j.dump(), "application/json; charset=utf-8");
}

// Parsing runs with exceptions off, so bad JSON comes back as a discarded value and is reported
// through `error` like a missing file.
bool ReadJson(const std::string& path, nlohmann::json* out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  *out = nlohmann::json::parse(in, nullptr, false);
  if (out->is_discarded() || !out->is_object()) {
    *error = path + " is not a JSON object";
    return false;
  }
  return true;
}

// Machine time, not the server clock: shifting the devserver's date must not empty or freeze the
// rate window.
double Wall() {
  return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

// The clock is held by reference, so it must outlive this object; later shifts of it show in the
// next answer.
VerificationServices::VerificationServices(VerificationOptions o, const ServerClock& clock)
    : o_(std::move(o)), clock_(clock) {}

// Counts years from March, which puts the leap day last, in 400-year eras of 146097 days.
// 1970-01-01 becomes year 1969, era 4, year 369 of the era, day 306: 584388 + 135080 - 719468 = 0.
long VerificationServices::DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, and always yields a real date: 2026-02-30 goes in and 2026-03-02 comes
// out.
void VerificationServices::CivilFromDays(long z, int* y, int* m, int* d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  *d = int(doy - (153 * mp + 2) / 5 + 1);
  *m = int(mp < 10 ? mp + 3 : mp - 9);
  *y = int(yoe + era * 400 + (*m <= 2));
}

// The weighted sum of the first 17 digits, modulo 11, picks the expected last character: remainder
// 0 wants 1, remainder 2 wants X. The loop also proves those characters are digits, so the stoi
// calls on the birth date below cannot throw.
bool VerificationServices::ValidNumber(const std::string& n) {
  static const int w[17] = {7, 9, 10, 5, 8, 4, 2, 1, 6, 3, 7, 9, 10, 5, 8, 4, 2};
  if (n.size() != 18) return false;
  int sum = 0;
  for (int i = 0; i < 17; ++i) {
    if (n[i] < '0' || n[i] > '9') return false;
    sum += (n[i] - '0') * w[i];
  }
  char last = n[17] == 'x' ? 'X' : n[17];
  if ("10X98765432"[sum % 11] != last) return false;
  int y = std::stoi(n.substr(6, 4)), m = std::stoi(n.substr(10, 2)), d = std::stoi(n.substr(12, 2));
  int y2, m2, d2;
  CivilFromDays(DaysFromCivil(y, m, d), &y2, &m2, &d2);
  return y >= 1900 && m >= 1 && m <= 12 && y2 == y && m2 == m && d2 == d;
}

// A false return can leave some identities already stored, so the object should not be served
// after one.
bool VerificationServices::Load(std::string* error) {
  nlohmann::json ids, cal;
  if (!ReadJson(o_.identitiesFile, &ids, error) || !ReadJson(o_.holidaysFile, &cal, error))
    return false;
  const auto list = ids.find("identities");
  if (list == ids.end() || !list->is_array()) {
    *error = o_.identitiesFile + " holds no \"identities\" list";
    return false;
  }
  for (const auto& e : *list) {
    // Entries without a text number are skipped, but one with a wrong number fails the whole load.
    if (!e.is_object() || !e.value("cardNo", nlohmann::json()).is_string()) continue;
    std::string number = e["cardNo"].get<std::string>();
    if (!ValidNumber(number)) {
      *error = o_.identitiesFile + ": an entry's number fails its check character";
      return false;
    }
    identities_[number] = {e.value("name", ""), e.value("birthday", "")};
  }
  const auto days = cal.find("days");
  if (days == cal.end() || !days->is_object()) {
    *error = o_.holidaysFile + " holds no \"days\" object";
    return false;
  }
  // Being listed is what makes a day a holiday; a value that is not text, such as true, just gets
  // the generic name.
  for (auto it = days->begin(); it != days->end(); ++it)
    days_[it.key()] = it->is_string() ? it->get<std::string>() : std::string("假日");
  return true;
}

// Sliding window of 60 seconds. Refused requests are not recorded, so a client that keeps retrying
// does not prolong its own wait. A limit of 0 refuses everything.
bool VerificationServices::OverRate() {
  std::lock_guard<std::mutex> lock(rateMutex_);
  const double now = Wall();
  while (!recent_.empty() && recent_.front() < now - 60) recent_.pop_front();
  if (int(recent_.size()) >= o_.ratePerMinute) return true;
  recent_.push_back(now);
  return false;
}

// The handlers capture `this`, so the object must live as long as the server runs.
void VerificationServices::Install(httplib::Server& s) {
  s.Post("/idcheck/Post",
         [this](const httplib::Request& req, httplib::Response& res) { IdCheck(req, res); });
  s.Get("/api/holiday/info", [this](const httplib::Request&, httplib::Response& res) {
    // The offset goes in before the division so the day turns at midnight in China: 16:30 UTC on 1
    // March is already 2 March. floor keeps times before 1970 on the right day.
    long day = long(std::floor((clock_.Now() + kChinaOffset) / 86400));
    int y, m, d;
    CivilFromDays(day, &y, &m, &d);
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", y, m, d);
    Holiday(date, res);
  });
  // The notice behind the form's "learn more" button. The published notice lives on a government
  // site; the local copy states its rules so the button opens something real in play.
  s.Get("/regulation", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(kRegulationPage, "text/html; charset=utf-8");
  });
  // The pattern guarantees digits in the places where Holiday cuts the text, so its stoi calls
  // cannot fail.
  s.Get(R"(/api/holiday/info/(\d{4}-\d{2}-\d{2}))",
        [this](const httplib::Request& req, httplib::Response& res) {
          Holiday(req.matches[1], res);
        });
}

void VerificationServices::IdCheck(const httplib::Request& req, httplib::Response& res) {
  if (o_.appCode.empty() || req.get_header_value("Authorization") != "APPCODE " + o_.appCode) {
    std::printf("idcheck 401\n");
    std::fflush(stdout);
    return Json(res, 401, {{"error", "unauthorized"}});
  }
  // Comes after the authorization test, so unauthorized calls use up none of the quota; calls with
  // bad parameters still do.
  if (OverRate()) return Json(res, 429, {{"error", "too many requests"}});
  if (!req.has_param("cardNo") || !req.has_param("realName") ||
      req.get_param_value_count("cardNo") != 1 || req.get_param_value_count("realName") != 1)
    return Json(res, 400, {{"error_code", 80001}, {"reason", "缺少参数"}});
  const std::string number = req.get_param_value("cardNo");
  const std::string name = req.get_param_value("realName");
  int code = 0;
  bool ok = false;
  nlohmann::json result;
  // A malformed number gives a nonzero error_code, while a well-formed one that does not match
  // gives code 0 with isok false. Both are HTTP 200, so clients must read the body.
  if (!ValidNumber(number)) {
    code = kFormatError;
    result = {{"isok", false}};
  } else {
    std::string key = number;
    if (key.back() == 'x') key.back() = 'X';
    auto it = identities_.find(key);
    // An unknown number and a wrong name get the same answer. `ok` also guards the use of `it`
    // below.
    ok = it != identities_.end() && it->second.name == name;
    result = {{"isok", ok}};
    result["IdCardInfor"] = ok ? nlohmann::json{{"birthday", it->second.birthday}} : nullptr;
  }
  std::printf("idcheck code=%d isok=%s\n", code, ok ? "true" : "false");
  std::fflush(stdout);
  Json(res, 200,
       {{"error_code", code},
        {"reason", code == 0 ? "成功" : "身份证号码格式错误"},
        {"result", result}});
}

void VerificationServices::Holiday(const std::string& date, httplib::Response& res) {
  int y = std::stoi(date.substr(0, 4)), m = std::stoi(date.substr(5, 2)),
      d = std::stoi(date.substr(8, 2));
  long days = DaysFromCivil(y, m, d);
  int y2, m2, d2;
  CivilFromDays(days, &y2, &m2, &d2);
  if (y2 != y || m2 != m || d2 != d)
    return Json(res, 400, {{"code", -1}, {"msg", "not a date: " + date}});
  // Monday is 1: day 0 gives 3 + 1 = 4, Thursday. The second modulo keeps earlier dates in range:
  // day -4 gives 7, Sunday, where a single one would give 0 and index before kWeekNames.
  const int week = int(((days + 3) % 7 + 7) % 7) + 1;  // 1970-01-01 was a Thursday
  auto it = days_.find(date);
  nlohmann::json holiday = nullptr;
  // 0 is a weekday, 1 a weekend, 2 a listed holiday, which wins over both; `week` still tells the
  // real weekday.
  int type = week >= 6 ? 1 : 0;
  if (it != days_.end()) {
    holiday = {{"holiday", true}, {"name", it->second}, {"date", date}};
    type = 2;
  }
  Json(res, 200,
       {{"code", 0},
        {"type", {{"type", type}, {"name", kWeekNames[week - 1]}, {"week", week}}},
        {"holiday", holiday}});
}

}  // namespace devserver
