// The driver's commands on engine services: the frame profiler, the game's wall clock and the
// live-state sections that features add.
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/driver.h"
#include "engine/core/frame_profiler.h"

namespace eng {

namespace {

// The App's clock as a settable one. A running game reads the system clock until a script first
// sets or moves it; from then on it is a clock that starts there and follows the frames.
FakeClock& SettableClock(App& app) {
  // A FakeClock already in place is reused, so repeated "clock" commands build on each other.
  if (auto* fake = dynamic_cast<FakeClock*>(&app.clock())) return *fake;
  auto clock = std::make_unique<FakeClock>(app.clock().Now());
  // The pointer is taken before the move, since `clock` is null afterwards. The App owns the
  // object, so the returned reference lasts only as long as the App keeps this clock.
  FakeClock* raw = clock.get();
  app.SetClock(std::move(clock));
  return *raw;
}

}  // namespace

std::optional<DateTime> AutomationDriver::ParseClockTime(std::string_view text) {
  // The offset is required: a bare time would silently mean UTC.
  size_t t = text.find('T');
  if (t == std::string_view::npos) return std::nullopt;
  // Only the part from "T" on is searched for a sign, because the hyphens of the date itself would
  // otherwise pass for an offset. That part holds at least the "T", so back() is valid.
  std::string_view tail = text.substr(t);
  if (tail.back() != 'Z' && tail.find('+') == std::string_view::npos &&
      tail.find('-') == std::string_view::npos)
    return std::nullopt;
  return DateTime::ParseIso8601(text);
}

// The last character picks the form: a letter means a number with a unit, anything else the clock
// form. "-2h" gives -7200 seconds, "1.5h" gives 5400, and "01:30" goes to TimeSpan::Parse.
std::optional<TimeSpan> AutomationDriver::ParseClockSpan(std::string_view text) {
  if (text.empty()) return std::nullopt;
  char unit = text.back();
  if (std::isalpha(static_cast<unsigned char>(unit))) {
    std::string number(text.substr(0, text.size() - 1));
    if (number.empty() || number == "-") return std::nullopt;
    size_t used = 0;
    double v = 0;
    // stod throws both when there is no number and when it is out of range; either way the text is
    // simply not a span.
    try {
      v = std::stod(number, &used);
    } catch (...) {
      return std::nullopt;
    }
    // stod stops at the first character it cannot use, so "5x3m" would pass as 5 without the
    // length check. It also accepts "inf" and "nan", which isfinite rejects.
    if (used != number.size() || !std::isfinite(v)) return std::nullopt;
    double seconds = unit == 's' ? v : unit == 'm' ? v * 60 : unit == 'h' ? v * 3600 : 0;
    if (unit == 'd') seconds = v * 86400;
    if (seconds == 0 && v != 0) return std::nullopt;  // an unknown unit
    // Bounds the span to about 3,170 years either way before it is converted.
    if (std::fabs(seconds) > 1e11) return std::nullopt;
    return TimeSpan::FromSeconds(seconds);
  }
  // A bare number of TimeSpan's own form would mean days; only the clock form is taken here.
  if (text.find(':') == std::string_view::npos) return std::nullopt;
  return TimeSpan::Parse(text);
}

void AutomationDriver::AddStateSection(const std::string& name, StateSection fn) {
  sections_[name] = std::move(fn);
}

void AutomationDriver::RemoveStateSection(const std::string& name) {
  sections_.erase(name);
}

// The commands look up App::Current() each time they run instead of keeping a pointer, so they can
// be registered before an App exists and report its absence as an error.
void AutomationDriver::RegisterEngineCommands() {
  Register("profile", "profile [frames] | profile clear",
           [](const Args& a, bool& failed) -> std::string {
             App* app = App::Current();
             if (!app) {
               failed = true;
               return "no application";
             }
             FrameProfiler& p = app->profiler();
             if (a.size() > 1 && a[1] == "clear") {
               p.Clear();
               return "cleared";
             }
             // The number of frames summed up when none is given.
             size_t frames = 120;
             if (a.size() > 1) {
               char* end = nullptr;
               long n = std::strtol(a[1].c_str(), &end, 10);
               // `*end` is non-zero when something follows the digits, so "12x" is refused. An
               // empty argument parses as 0 and falls to the last test.
               if (!end || *end || n <= 0) {
                 failed = true;
                 return "expected a frame count above 0 or clear";
               }
               frames = static_cast<size_t>(n);
             }
             // Tested after the argument, so a bad count is reported even before any frame has
             // been recorded.
             if (p.framesRecorded() == 0) {
               failed = true;
               return "no frames recorded yet";
             }
             return FrameProfiler::Format(p.Summary(frames));
           });
  Register("clock", "clock | clock set <date-time+offset> | clock advance <90s|30m|2h|1d|hh:mm:ss>",
           [](const Args& a, bool& failed) -> std::string {
             App* app = App::Current();
             if (!app) {
               failed = true;
               return "no application";
             }
             // Reading the time leaves the App's clock as it is; only "set" and "advance" go
             // through SettableClock, and they do so after their argument has parsed. A bad
             // argument thus never swaps the clock.
             if (a.size() == 1) return app->clock().Now().ToIso8601();
             if (a[1] == "set" && a.size() == 3) {
               auto t = ParseClockTime(a[2]);
               if (!t) {
                 failed = true;
                 return "not a date-time with an offset: " + a[2];
               }
               SettableClock(*app).Set(*t);
               // The answer is read back from the App's clock, so it shows the time now in force
               // and not the text that was typed.
               return app->clock().Now().ToIso8601();
             }
             if (a[1] == "advance" && a.size() == 3) {
               auto span = ParseClockSpan(a[2]);
               if (!span) {
                 failed = true;
                 return "not a span of time: " + a[2];
               }
               SettableClock(*app).Advance(*span);
               return app->clock().Now().ToIso8601();
             }
             failed = true;
             return "usage: clock | clock set <date-time+offset> | clock advance <span>";
           });
  Register("livestate", "livestate [section...]",
           [this](const Args& a, bool& failed) -> std::string {
             // Starts as an empty object, so that with no sections the answer is {} and not null.
             // The ordered type keeps members as inserted: by name when all are asked for, since
             // the map is sorted, and in the order of the arguments otherwise.
             nlohmann::ordered_json out = nlohmann::ordered_json::object();
             if (a.size() == 1) {
               for (auto& [name, fn] : sections_) out[name] = fn();
             } else {
               for (size_t i = 1; i < a.size(); ++i) {
                 auto it = sections_.find(a[i]);
                 if (it == sections_.end()) {
                   // One unknown name fails the whole command, and the sections gathered before it
                   // are dropped.
                   failed = true;
                   return "no live-state section " + a[i];
                 }
                 out[a[i]] = it->second();
               }
             }
             return out.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
           });
}

}  // namespace eng
