/*
 * Turns an HTTP date, or an ISO date-time with an offset, into a DateTime at China's offset.
 * ParseHttpDate looks for a weekday name first; if there is one, Reader walks the fixed layout,
 * Zone reads the offset and FromCivil builds the time. Other text goes to the ISO parser. Both
 * routes end in ToChinaTime, and text that does not fit gives nullopt.
 */
#include "game/base/gmt_date.h"

#include <array>
#include <cctype>
#include <string>

namespace gmt_date {

namespace {

// The order carries meaning: the index is compared with DayOfWeek(), so Sunday must stay 0.
constexpr std::array<const char*, 7> kDays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A cursor over text it does not own. A failed Literal or Digits leaves the position where it was,
// which lets Name try one candidate after another at the same spot.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  bool Literal(std::string_view lit) {
    if (s_.substr(i_, lit.size()) != lit) return false;
    i_ += lit.size();
    return true;
  }
  // Exactly `n` digits.
  bool Digits(size_t n, int* out) {
    if (i_ + n > s_.size()) return false;
    int v = 0;
    for (size_t k = 0; k < n; ++k) {
      char c = s_[i_ + k];
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    i_ += n;
    *out = v;
    return true;
  }
  int Name(const char* const* names, size_t count) {
    for (size_t k = 0; k < count; ++k)
      if (Literal(names[k])) return int(k);
    return -1;
  }
  bool AtEnd() const { return i_ == s_.size(); }
  std::string_view Rest() const { return s_.substr(i_); }

 private:
  std::string_view s_;
  size_t i_ = 0;
};

// "GMT", "UTC", "Z", "+hhmm" or "+hh:mm" to minutes east of UTC.
std::optional<int> Zone(std::string_view z) {
  if (z == "GMT" || z == "UTC" || z == "Z") return 0;
  if (z.size() != 5 && z.size() != 6) return std::nullopt;
  if (z[0] != '+' && z[0] != '-') return std::nullopt;
  std::string digits;
  for (size_t k = 1; k < z.size(); ++k) {
    // In the six-character form index 3 must be the colon, so both forms leave exactly four digits
    // for the stoi calls.
    if (z.size() == 6 && k == 3) {
      if (z[k] != ':') return std::nullopt;
      continue;
    }
    if (!std::isdigit(static_cast<unsigned char>(z[k]))) return std::nullopt;
    digits += z[k];
  }
  int hours = std::stoi(digits.substr(0, 2)), minutes = std::stoi(digits.substr(2, 2));
  if (hours > 14 || minutes > 59) return std::nullopt;
  // "+05:30" gives 5 * 60 + 30 = 330, and "-0330" gives -210.
  int total = hours * 60 + minutes;
  return z[0] == '-' ? -total : total;
}

}  // namespace

eng::DateTime ToChinaTime(const eng::DateTime& t) {
  // Same instant, new offset: 10:00 at +02:00 goes back 120 minutes to 08:00 UTC before China's
  // offset is added.
  int64_t utcTicks = t.ticks() - int64_t(t.offsetMinutes()) * eng::TimeSpan::kTicksPerMinute;
  return eng::DateTime::FromLocalTicks(
      utcTicks + int64_t(kChinaOffsetMinutes) * eng::TimeSpan::kTicksPerMinute,
      kChinaOffsetMinutes);
}

std::optional<eng::DateTime> ParseHttpDate(std::string_view text) {
  if (text.size() > 64) return std::nullopt;
  Reader r(text);
  int weekday = r.Name(kDays.data(), kDays.size());
  if (weekday >= 0) {
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (!r.Literal(", ") || !r.Digits(2, &day) || !r.Literal(" ")) return std::nullopt;
    int month = r.Name(kMonths.data(), kMonths.size());
    if (month < 0 || !r.Literal(" ") || !r.Digits(4, &year) || !r.Literal(" ") ||
        !r.Digits(2, &hour) || !r.Literal(":") || !r.Digits(2, &minute) || !r.Literal(":") ||
        !r.Digits(2, &second) || !r.Literal(" "))
      return std::nullopt;
    // Zone gets the whole remainder, so anything after the zone, even a space, makes the text
    // fail.
    auto zone = Zone(r.Rest());
    if (!zone || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    auto t = eng::DateTime::FromCivil(year, month + 1, day, hour, minute, second, 0, *zone);
    // Compares the built date with what the text claimed: "Mon, 05 Jan 2026" passes, the same date
    // with "Tue" is refused.
    if (!t || t->Day() != day || t->DayOfWeek() != weekday) return std::nullopt;
    return ToChinaTime(*t);
  }
  // Anything else only as an ISO date-time that says its own offset: a time without a zone
  // would be read in whatever zone the device claims.
  if (text.size() < 20) return std::nullopt;
  char last = text.back();
  // An offset such as "+08:00" puts its sign sixth from the end; "+0800" puts it fifth and is
  // refused here, though the weekday form accepts it.
  bool hasZone = last == 'Z' || (text.size() > 6 &&
                                 (text[text.size() - 6] == '+' || text[text.size() - 6] == '-'));
  if (!hasZone) return std::nullopt;
  auto t = eng::DateTime::ParseIso8601(text);
  if (!t) return std::nullopt;
  return ToChinaTime(*t);
}

}  // namespace gmt_date
