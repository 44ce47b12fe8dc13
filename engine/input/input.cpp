/*
 * Turns raw events queued between frames into the per-frame state that the static accessors read.
 * OnEarlyUpdate clears the last frame's edges, runs the queue in order through Apply, then
 * rebuilds touches_ from active_. An event that would hide a change already recorded this frame
 * makes Apply return false, and it waits for the next frame together with later events of the same
 * source. Pinches, device fingers, scripted pointers and, when mouseDrivesTouch is set, the left
 * button all become fingers in PointerEvent, told apart by source number.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Source numbers must not overlap: the mouse is 1, the pinch fingers 2 and 3, script slots start
// at 100 and device fingers at 1000, so slots 0 to 899 stay clear of the devices.
constexpr int64_t kMouseSource = 1;
constexpr int64_t kPinchA = 2, kPinchB = 3;
constexpr int64_t kScriptBase = 100;
// Accessors that return references need objects that outlive the call when there is no current
// App.
const std::vector<Touch> kNoTouches;
const std::string kEmpty;
}  // namespace

Input::Input() = default;
Input::~Input() = default;

Input* Input::Get() {
  App* app = App::Current();
  return app ? app->GetSystem<Input>() : nullptr;
}

int Input::touchCount() {
  Input* in = Get();
  return in ? static_cast<int>(in->touches_.size()) : 0;
}
Touch Input::GetTouch(int index) {
  Input* in = Get();
  // A bad index gives a default Touch, whose phase is Began, so callers must go by touchCount and
  // not by the phase.
  if (!in || index < 0 || index >= static_cast<int>(in->touches_.size())) return {};
  return in->touches_[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::touches() {
  Input* in = Get();
  return in ? in->touches_ : kNoTouches;
}
Vec2 Input::mousePosition() {
  Input* in = Get();
  return in ? in->mouse_ : Vec2{};
}
bool Input::mousePresent() {
  Input* in = Get();
  return in && in->mousePresent_;
}
bool Input::GetMouseButton(int b) {
  Input* in = Get();
  return in && b >= 0 && b < 3 && in->buttons_[b];
}
bool Input::GetMouseButtonDown(int b) {
  Input* in = Get();
  return in && b >= 0 && b < 3 && in->buttonsDown_[b];
}
bool Input::GetMouseButtonUp(int b) {
  Input* in = Get();
  return in && b >= 0 && b < 3 && in->buttonsUp_[b];
}
Vec2 Input::mouseScrollDelta() {
  Input* in = Get();
  return in ? in->wheel_ : Vec2{};
}
bool Input::GetKey(Key k) {
  Input* in = Get();
  return in && in->keys_.count(static_cast<int>(k));
}
bool Input::GetKeyDown(Key k) {
  Input* in = Get();
  return in && in->keysDown_.count(static_cast<int>(k));
}
bool Input::GetKeyUp(Key k) {
  Input* in = Get();
  return in && in->keysUp_.count(static_cast<int>(k));
}
bool Input::ctrl() {
  return GetKey(Key::LeftCtrl) || GetKey(Key::RightCtrl);
}
const std::string& Input::inputString() {
  Input* in = Get();
  return in ? in->text_ : kEmpty;
}
const std::string& Input::compositionString() {
  Input* in = Get();
  return in ? in->composition_ : kEmpty;
}

void Input::SetTextInputPlatform(TextInputPlatform* platform) {
  // platform_ is never left null, so textInput() can dereference it without a check.
  platform_ = platform ? platform : &defaultPlatform_;
}

// ---- feeding ----

void Input::PushMouseMove(Vec2 p) {
  RawEvent e(Kind::MouseMove);
  e.position = p;
  Queue(std::move(e));
}
void Input::PushMouseButton(int button, bool down, Vec2 p) {
  RawEvent e(Kind::MouseButton);
  e.button = button;
  e.down = down;
  e.position = p;
  // Set for every button so that OnEarlyUpdate keeps clicks in order with mouse moves, which share
  // this key.
  e.source = kMouseSource;
  Queue(std::move(e));
}
void Input::PushMouseWheel(Vec2 delta, bool ctrlHeld) {
  RawEvent e(Kind::Wheel);
  e.delta = delta;
  e.flag = ctrlHeld;
  Queue(std::move(e));
}
// Gives each new device id the next number, and the same number again while its entry is in the
// table.
int64_t Input::SourceOfDevice(int64_t deviceFinger) {
  for (auto& [dev, src] : deviceSources_)
    if (dev == deviceFinger) return src;
  deviceSources_.push_back({deviceFinger, nextDeviceSource_});
  // Bounds the table at 64 entries by dropping the oldest; a dropped id gets a fresh number on its
  // next event.
  if (deviceSources_.size() > 64) deviceSources_.erase(deviceSources_.begin());
  return nextDeviceSource_++;
}
void Input::PushFinger(int64_t deviceFinger, TouchPhase phase, Vec2 p) {
  RawEvent e(Kind::Pointer);
  e.source = SourceOfDevice(deviceFinger);
  e.phase = phase;
  e.position = p;
  Queue(std::move(e));
}
void Input::PushScriptPointer(int slot, TouchPhase phase, Vec2 p) {
  RawEvent e(Kind::Pointer);
  e.source = kScriptBase + slot;
  e.phase = phase;
  e.position = p;
  Queue(std::move(e));
}
void Input::PushPinch(Vec2 centre, float factor) {
  RawEvent e(Kind::Pinch);
  e.position = centre;
  e.factor = factor;
  Queue(std::move(e));
}
void Input::PushPinchEnd() {
  RawEvent e(Kind::Pinch);
  // In a Pinch event the flag means the end of the gesture, while in a Wheel event it means Ctrl
  // is held.
  e.flag = true;
  Queue(std::move(e));
}
void Input::PushKey(Key key, bool down) {
  RawEvent e(Kind::Key);
  e.key = key;
  e.down = down;
  Queue(std::move(e));
}
void Input::PushText(const std::string& utf8) {
  RawEvent e(Kind::Text);
  e.text = utf8;
  Queue(std::move(e));
}
void Input::PushComposition(const std::string& utf8) {
  RawEvent e(Kind::Composition);
  e.text = utf8;
  Queue(std::move(e));
}
// Acts at once instead of through the queue: readers see Canceled until the next OnEarlyUpdate,
// which removes the fingers. Events already queued stay queued.
void Input::CancelAllTouches() {
  for (auto& a : active_) a.touch.phase = TouchPhase::Canceled;
  touches_.clear();
  for (auto& a : active_) touches_.push_back(a.touch);
  pinching_ = false;
}

// ---- the frame ----

Input::Active* Input::Find(int64_t source) {
  for (auto& a : active_)
    if (a.source == source) return &a;
  return nullptr;
}

// Picks the lowest id not in use: with 0 and 2 active it returns 1. A finger that ended this frame
// still holds its id.
int Input::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = std::any_of(active_.begin(), active_.end(),
                            [&](const Active& a) { return a.touch.fingerId == id; });
    if (!used) return id;
  }
}

// Only ever sets *deferred to true and never clears it, so PinchEvent can pass one flag to both of
// its fingers.
void Input::PointerEvent(int64_t source, TouchPhase phase, Vec2 pos, bool* deferred) {
  Active* a = Find(source);
  bool ended = a && (a->touch.phase == TouchPhase::Ended || a->touch.phase == TouchPhase::Canceled);
  switch (phase) {
    case TouchPhase::Began:
      // A finger that has just lifted must be seen as ended for a frame before its source can
      // begin again. A repeated Began for a finger still down only moves it.
      if (ended) {
        *deferred = true;
      } else if (a) {
        a->touch.position = pos;
      } else {
        Active n{source, {}, pos, true};
        n.touch.fingerId = FreeFingerId();
        n.touch.position = n.touch.startPosition = pos;
        n.touch.phase = TouchPhase::Began;
        active_.push_back(n);
      }
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // The phase is left alone here; OnEarlyUpdate works out Moved from the net change of
      // position.
      if (a && !ended) a->touch.position = pos;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      if (!a || ended) break;
      // Ending now would overwrite Began before anyone could read it, so the release waits one
      // frame.
      if (a->beganThisFrame) {
        *deferred = true;
        break;
      }
      a->touch.position = pos;
      a->touch.phase = phase;
      break;
  }
}

bool Input::PinchEvent(const RawEvent& e) {
  bool deferred = false;
  auto fingers = [&](TouchPhase ph) {
    // The fingers sit level on either side of the centre: centre x 500 and spread 200 put them at
    // 400 and 600, and a factor of 1.5 then moves them to 350 and 650.
    Vec2 half{pinchSpread_ / 2, 0};
    PointerEvent(kPinchA, ph, pinchCentre_ - half, &deferred);
    PointerEvent(kPinchB, ph, pinchCentre_ + half, &deferred);
  };
  if (e.flag) {  // end
    if (!pinching_) return true;
    Active* a = Find(kPinchA);
    // Tested before either finger is touched, so a waiting end leaves the pair whole.
    if (a && a->beganThisFrame) return false;
    fingers(TouchPhase::Ended);
    pinching_ = false;
    return !deferred;
  }
  if (!pinching_) {
    Active* a = Find(kPinchA);
    Active* b = Find(kPinchB);
    if (a || b) return false;  // the last pinch's fingers are lifting this frame
    pinching_ = true;
    pinchCentre_ = e.position;
    // The opening event only places the fingers at the starting spread; scaling begins with the
    // next event.
    pinchSpread_ = pinchStartSpread;
    fingers(TouchPhase::Began);
  } else {
    pinchCentre_ = e.position;
    // The lower limit keeps the two fingers from meeting or crossing, even with a zero or negative
    // factor.
    pinchSpread_ = std::clamp(pinchSpread_ * e.factor, 2.0f, 100000.0f);
    fingers(TouchPhase::Moved);
  }
  if (App* app = App::Current()) lastPinchTime_ = app->time().unscaledTime;
  return !deferred;
}

// A false return means the whole event is run again next frame, so the tests for waiting come
// before the changes they protect.
bool Input::Apply(const RawEvent& e) {
  bool deferred = false;
  switch (e.kind) {
    case Kind::Pointer:
      PointerEvent(e.source, e.phase, e.position, &deferred);
      return !deferred;
    case Kind::MouseMove:
      mouse_ = e.position;
      mousePresent_ = true;
      if (mouseDrivesTouch && buttons_[0])
        PointerEvent(kMouseSource, TouchPhase::Moved, e.position, &deferred);
      return true;
    case Kind::MouseButton: {
      // Out-of-range buttons are folded in to stay within the arrays: 4 counts as 2, and -1 as 0.
      int b = std::clamp(e.button, 0, 2);
      // A button never shows both down and up in one frame; the second change waits.
      if (e.down ? buttonsUp_[b] : buttonsDown_[b]) return false;
      if (mouseDrivesTouch && b == 0) {
        Active* a = Find(kMouseSource);
        if (e.down && a) return false;
        if (!e.down && a && a->beganThisFrame) return false;
      }
      mouse_ = e.position;
      mousePresent_ = true;
      if (e.down == buttons_[b]) return true;
      buttons_[b] = e.down;
      (e.down ? buttonsDown_ : buttonsUp_)[b] = true;
      if (mouseDrivesTouch && b == 0)
        PointerEvent(kMouseSource, e.down ? TouchPhase::Began : TouchPhase::Ended, e.position,
                     &deferred);
      return true;
    }
    case Kind::Wheel:
      if (e.flag) {
        RawEvent p(Kind::Pinch);
        p.position = mouse_;
        // One notch up spreads the fingers by 1.1, two by 1.21, and one down draws them in to
        // about 0.91.
        p.factor = std::pow(1.1f, e.delta.y);
        // Marks the pinch as a device one, so the idle check in OnEarlyUpdate will end it.
        pinchFromScript_ = false;
        return PinchEvent(p);
      }
      wheel_ += e.delta;
      return true;
    case Kind::Pinch:
      return PinchEvent(e);
    case Kind::Key: {
      int k = static_cast<int>(e.key);
      if (e.down) {
        if (keysUp_.count(k)) return false;
        // A key repeat finds the key already in keys_, so GetKeyDown reports only the first press.
        if (keys_.insert(k).second) keysDown_.insert(k);
      } else {
        if (keysDown_.count(k)) return false;
        if (keys_.erase(k)) keysUp_.insert(k);
      }
      return true;
    }
    case Kind::Text:
      text_ += e.text;
      return true;
    case Kind::Composition:
      // Replaces the text, where typed text is appended, and lasts across frames until another
      // composition event arrives.
      composition_ = e.text;
      return true;
  }
  return true;
}

void Input::OnEarlyUpdate() {
  App* app = App::Current();
  float dt = app ? app->time().unscaledDeltaTime : 0;
  double now = app ? app->time().unscaledTime : 0;
  // Touches that ended were readable for one frame; dropping them frees their ids and lets a
  // waiting Began through.
  std::erase_if(active_, [](const Active& a) {
    return a.touch.phase == TouchPhase::Ended || a.touch.phase == TouchPhase::Canceled;
  });
  for (auto& a : active_) {
    a.frameStart = a.touch.position;
    a.beganThisFrame = false;
    // Must come before the queue runs: it sets the start for this frame's delta and lets releases
    // held back last frame go ahead.
    a.touch.phase = TouchPhase::Stationary;
  }
  for (int b = 0; b < 3; ++b) buttonsDown_[b] = buttonsUp_[b] = false;
  keysDown_.clear();
  keysUp_.clear();
  wheel_ = {};
  text_.clear();

  // Since beganThisFrame was just cleared, this end is not put off. A pinch event queued for this
  // same frame waits until the lifted fingers are gone.
  if (pinching_ && !pinchFromScript_ && now - lastPinchTime_ > pinchIdleEnd) {
    RawEvent end(Kind::Pinch);
    end.flag = true;
    PinchEvent(end);
  }

  // Events of a source that had to wait keep waiting behind it, so order per pointer holds.
  std::deque<RawEvent> later;
  std::vector<int64_t> blocked;
  auto keyOf = [](const RawEvent& e) -> int64_t {
    switch (e.kind) {
      case Kind::Pointer:
      case Kind::MouseButton:
        return e.source;
      case Kind::MouseMove:
        return kMouseSource;
      case Kind::Pinch:
      case Kind::Wheel:
        return kPinchA;
      case Kind::Key:
        // Negative keys stay clear of the pointer sources: 'a' is 97 and gives -1097. Each key
        // waits on its own, so one held back does not delay another.
        return -1000 - static_cast<int64_t>(e.key);
      default:
        return -1;
    }
  };
  for (auto& e : queue_) {
    int64_t k = keyOf(e);
    bool wait = std::find(blocked.begin(), blocked.end(), k) != blocked.end();
    // An event behind a blocked one is not even tried. With press, move and release in one frame,
    // the first two apply and the release waits.
    if (!wait && !Apply(e)) wait = true;
    if (wait) {
      later.push_back(std::move(e));
      if (std::find(blocked.begin(), blocked.end(), k) == blocked.end()) blocked.push_back(k);
    }
  }
  // Waiting events go to the front, ahead of whatever is pushed before the next frame.
  queue_ = std::move(later);

  touches_.clear();
  for (auto& a : active_) {
    Touch& t = a.touch;
    t.deltaTime = dt;
    if (a.beganThisFrame) {
      t.deltaPosition = {};
    } else {
      // Compares the frame's ends only, so a finger that moves away and back stays Stationary.
      // Ended and Canceled keep their phase but still carry a delta.
      t.deltaPosition = t.position - a.frameStart;
      if (t.phase == TouchPhase::Stationary && t.deltaPosition.SqrLength() > 0)
        t.phase = TouchPhase::Moved;
    }
    touches_.push_back(t);
  }
}

}  // namespace eng
