// The driver's commands that act as the player's finger and keyboard: tap, longpress, drag,
// pinch, type and key.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/automation/command_args.h"
#include "engine/automation/driver.h"
#include "engine/input/input.h"
#include "engine/platform/utf8.h"
#include "engine/ui/event_system.h"

namespace eng {

using automation::ParseFloat;

namespace {

// Named keys, and letters and digits by their character ("V", "v", "7").
std::optional<Key> KeyByName(const std::string& name) {
  // Names match exactly, including case, and "Enter" is a second name for Return.
  static const std::map<std::string, Key> kKeys = {
      {"Return", Key::Return},     {"Enter", Key::Return},  {"Backspace", Key::Backspace},
      {"Escape", Key::Escape},     {"Delete", Key::Delete}, {"Left", Key::Left},
      {"Right", Key::Right},       {"Up", Key::Up},         {"Down", Key::Down},
      {"Home", Key::Home},         {"End", Key::End},       {"PageUp", Key::PageUp},
      {"PageDown", Key::PageDown}, {"Tab", Key::Tab},       {"Space", Key::Space}};
  if (auto it = kKeys.find(name); it != kKeys.end()) return it->second;
  if (name.size() == 1) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    // The cast works because the Key values of letters and digits are their lower-case character
    // codes; this must hold if the enum is changed.
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<Key>(c);
  }
  // A lone "F" was already taken above as the letter.
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      // Stopping once n is past 12 keeps a long run of digits from overflowing the int.
      if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 12) return std::nullopt;
      n = n * 10 + (name[i] - '0');
    }
    // Relies on F1 to F12 being consecutive in Key: "F12" reads n as 1, then 12, and gives F1 +
    // 11.
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
  }
  return std::nullopt;
}

std::string Fmt(Vec2 p) {
  std::ostringstream o;
  o << "(" << std::lround(p.x) << "," << std::lround(p.y) << ")";
  return o.str();
}

// Gestures run on the unscaled frame time, so game time that is slowed or paused does not stretch
// them.
float UnscaledDt() {
  return App::Current() ? App::Current()->time().unscaledDeltaTime : 0;
}

// A finger that goes down at `from`, follows `path` over `seconds` of frames and lifts.
class GestureAction : public AutomationAction {
 public:
  // `path` maps progress from 0 to 1 to a screen point. `what` is the finished reply text, made up
  // before the gesture starts.
  GestureAction(std::function<Vec2(float)> path, float seconds, std::string what)
      : path_(std::move(path)), seconds_(seconds), what_(std::move(what)) {}
  State Step(std::string& reply) override {
    Input* in = Input::Get();
    if (!in) {
      reply = "no input system";
      return State::Failed;
    }
    // Each step pushes at most one pointer event, so press, moves and lift fall on separate frames
    // and the input code sees every phase.
    switch (phase_) {
      case 0:
        in->PushScriptPointer(0, TouchPhase::Began, path_(0));
        phase_ = 1;
        return State::Running;
      case 1:
        elapsed_ += UnscaledDt();
        // The division below is reached only when elapsed_ is less than seconds_, so seconds_ is
        // above 0 there. A tap has 0 seconds and goes straight on to the lift in its second step.
        if (elapsed_ < seconds_) {
          in->PushScriptPointer(0, TouchPhase::Moved, path_(elapsed_ / seconds_));
          return State::Running;
        }
        // The lift uses progress 1 exactly, so a drag ends on its target however the frame times
        // fell.
        in->PushScriptPointer(0, TouchPhase::Ended, path_(1));
        phase_ = 2;
        return State::Running;
      // Done is reported one step after the lift, so the next command does not begin on the frame
      // of the release.
      default:
        reply = what_;
        return State::Done;
    }
  }

 private:
  std::function<Vec2(float)> path_;
  float seconds_;
  std::string what_;
  int phase_ = 0;
  float elapsed_ = 0;
};

// Sends a pinch as a factor per frame whose product is the requested scale. Scripted mode is
// switched on in the first step and off in the last, one step after the end event, so all events
// of the pinch are pushed while it is on.
class PinchAction : public AutomationAction {
 public:
  PinchAction(Vec2 c, float scale, float seconds) : centre_(c), scale_(scale), seconds_(seconds) {}
  State Step(std::string& reply) override {
    Input* in = Input::Get();
    if (!in) {
      reply = "no input system";
      return State::Failed;
    }
    if (phase_ == 0) {
      in->SetPinchScripted(true);
      // A factor of 1 opens the pinch without changing the size.
      in->PushPinch(centre_, 1);
      phase_ = 1;
      return State::Running;
    }
    if (phase_ == 1) {
      float dt = UnscaledDt();
      // The last frame is cut to the time that is left, so the shares add up to seconds_ and the
      // scale is not overshot.
      float step = std::min(dt, seconds_ - elapsed_);
      elapsed_ += dt;
      // The factors multiply: scale 2 over 1 second in frames of 0.25 gives 2^0.25, about 1.19,
      // four times, which makes 2. Equal times therefore zoom by equal ratios.
      if (step > 0) in->PushPinch(centre_, std::pow(scale_, step / seconds_));
      if (elapsed_ >= seconds_) {
        in->PushPinchEnd();
        phase_ = 2;
      }
      return State::Running;
    }
    in->SetPinchScripted(false);
    reply = Fmt(centre_) + " x" + std::to_string(scale_);
    return State::Done;
  }

 private:
  Vec2 centre_;
  float scale_, seconds_, elapsed_ = 0;
  int phase_ = 0;
};

}  // namespace

void AutomationDriver::RegisterInputCommands() {
  // Describes the point and the first raycast hit there. It runs when the action is made, before
  // the press, so the reply names what was under the finger at that moment and not what the tap
  // brought up.
  auto what = [](Vec2 p) {
    std::string s = Fmt(p);
    if (EventSystem* es = EventSystem::current()) {
      std::vector<RaycastResult> hits;
      es->RaycastAll(p, hits);
      if (!hits.empty()) s += " on " + PathOf(hits.front().gameObject);
    }
    return s;
  };
  RegisterAction("tap", "tap <path> | tap <x> <y>",
                 [what](const Args& a, std::string& err) -> std::unique_ptr<AutomationAction> {
                   Vec2 p;
                   if (!ParsePoint(a, 1, &p, err)) return nullptr;
                   // The path ignores its progress, which keeps the finger on one point.
                   return std::make_unique<GestureAction>([p](float) { return p; }, 0.0f, what(p));
                 });
  RegisterAction("longpress", "longpress <path>|<x> <y> <seconds>",
                 [what](const Args& a, std::string& err) -> std::unique_ptr<AutomationAction> {
                   Vec2 p;
                   int used = ParsePoint(a, 1, &p, err);
                   float secs = 0;
                   if (!used) return nullptr;
                   // ParsePoint tells how many entries it used, and the seconds follow them:
                   // "longpress 100 200 1.5" uses two and reads a[3], a path uses one and reads
                   // a[2].
                   if (1 + used >= static_cast<int>(a.size()) ||
                       !ParseFloat(a[1 + static_cast<size_t>(used)], &secs) || secs < 0) {
                     err = "expected seconds";
                     return nullptr;
                   }
                   return std::make_unique<GestureAction>([p](float) { return p; }, secs, what(p));
                 });
  RegisterAction("drag", "drag <x1> <y1> <x2> <y2> <seconds>",
                 [](const Args& a, std::string& err) -> std::unique_ptr<AutomationAction> {
                   float v[5];
                   if (a.size() < 6) {
                     err = "expected x1 y1 x2 y2 seconds";
                     return nullptr;
                   }
                   for (int i = 0; i < 5; ++i)
                     if (!ParseFloat(a[static_cast<size_t>(i) + 1], &v[i])) {
                       err = "not a number: " + a[static_cast<size_t>(i) + 1];
                       return nullptr;
                     }
                   Vec2 p0{v[0], v[1]}, p1{v[2], v[3]};
                   // Negative seconds become 0, which presses at the start and lifts at the end on
                   // the next step with no moves between.
                   return std::make_unique<GestureAction>(
                       [p0, p1](float t) { return Vec2::Lerp(p0, p1, mathf::Clamp01(t)); },
                       std::max(0.0f, v[4]), Fmt(p0) + " -> " + Fmt(p1));
                 });
  RegisterAction(
      "pinch", "pinch <x> <y> <scale> <seconds>",
      [](const Args& a, std::string& err) -> std::unique_ptr<AutomationAction> {
        float v[4];
        if (a.size() < 5) {
          err = "expected x y scale seconds";
          return nullptr;
        }
        for (int i = 0; i < 4; ++i)
          if (!ParseFloat(a[static_cast<size_t>(i) + 1], &v[i])) {
            err = "not a number: " + a[static_cast<size_t>(i) + 1];
            return nullptr;
          }
        // A negative scale has no real fractional power, and 0 would collapse the size in a single
        // step.
        if (v[2] <= 0) {
          err = "scale must be above 0";
          return nullptr;
        }
        // The duration is kept at 0.001 seconds or more because PinchAction divides by it.
        return std::make_unique<PinchAction>(Vec2{v[0], v[1]}, v[2], std::max(v[3], 1e-3f));
      });
  Register("type", "type <text>", [](const Args& a, bool& failed) -> std::string {
    Input* in = Input::Get();
    if (!in || a.size() < 2) {
      failed = true;
      return in ? "nothing to type" : "no input system";
    }
    in->PushText(a[1]);
    // Typed text can be a password or an identity number: the answer says only how much.
    return std::to_string(Utf8Length(a[1])) + " characters";
  });
  Register("key", "key <A-Z|0-9|Return|Backspace|Escape|Left|Right|F1-F12|...>",
           [](const Args& a, bool& failed) -> std::string {
             Input* in = Input::Get();
             std::optional<Key> key = a.size() > 1 ? KeyByName(a[1]) : std::nullopt;
             if (!in || !key) {
               failed = true;
               return a.size() > 1 ? "unknown key " + a[1] : "missing key name";
             }
             // Press and release are pushed together in this order, so the command can answer at
             // once and no key stays held.
             in->PushKey(*key, true);
             in->PushKey(*key, false);
             return a[1];
           });
}

}  // namespace eng
