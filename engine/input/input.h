#pragma once
// Touches, mouse and keyboard for the frame, read through static accessors like the usual engines:
//   Input::touchCount(), Input::GetTouch(0).phase, Input::mousePosition(),
//   Input::GetKeyDown(Key::F1)
// Positions are screen pixels with the origin at the bottom-left and y up, everywhere.
//
// Raw events (from the back end, the automation driver or a test) are queued and applied at the
// start of the next frame. On a desktop the left mouse button drives one finger; a pinch gesture
// (Ctrl+wheel, a trackpad pinch or a scripted pinch) is two fingers moving apart or together
// around a centre; real multi-touch fingers are touches of their own. A press and release that
// arrive within one frame are seen as Began on that frame and Ended on the next, so no tap is lost.
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position{};
  Vec2 deltaPosition{};  // since the previous frame
  Vec2 startPosition{};
  TouchPhase phase = TouchPhase::Began;
  float deltaTime = 0;
  int tapCount = 1;
};

// Keys the game and developer tools use (letters and digits by their character).
enum class Key : int {
  None = 0,
  Backspace = 8,
  Tab = 9,
  Return = 13,
  Escape = 27,
  Space = 32,
  Num0 = '0',
  Num1,
  Num2,
  Num3,
  Num4,
  Num5,
  Num6,
  Num7,
  Num8,
  Num9,
  A = 'a',
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Delete = 127,
  F1 = 0x100,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Left = 0x120,
  Right,
  Up,
  Down,
  Home,
  End,
  PageUp,
  PageDown,
  LeftCtrl = 0x140,
  RightCtrl,
  LeftShift,
  RightShift,
  LeftAlt,
  RightAlt,
};

// Where text input and the clipboard live; the back end supplies the SDL one.
class TextInputPlatform {
 public:
  virtual ~TextInputPlatform() = default;
  virtual void StartTextInput() {}
  virtual void StopTextInput() {}
  // Where the IME candidate window should appear, screen pixels (y up).
  virtual void SetTextInputRect(const Rect&) {}
  virtual std::string GetClipboardText() { return clipboard_; }
  virtual void SetClipboardText(const std::string& text) { clipboard_ = text; }

 private:
  std::string clipboard_;
};

class Input : public System {
 public:
  Input();
  ~Input() override;

  // ---- reading (current App) ----
  static int touchCount();
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();
  static Vec2 mousePosition();
  static bool mousePresent();
  static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vec2 mouseScrollDelta();  // wheel this frame (not while pinching)
  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool ctrl();
  // Text typed this frame (UTF-8) and the IME composition in progress.
  static const std::string& inputString();
  static const std::string& compositionString();
  static Input* Get();

  // Whether the left mouse button acts as a finger (true on desktops).
  bool mouseDrivesTouch = true;
  // Finger spread of a pinch when it begins, pixels.
  float pinchStartSpread = 200;
  // A Ctrl+wheel or trackpad pinch ends this long after its last event, seconds.
  float pinchIdleEnd = 0.25f;

  TextInputPlatform& textInput() { return *platform_; }
  void SetTextInputPlatform(
      TextInputPlatform* platform);  // not owned; nullptr restores the default

  // ---- feeding (back end, automation, tests) ----
  void PushMouseMove(Vec2 position);
  void PushMouseButton(int button, bool down, Vec2 position);
  void PushMouseWheel(Vec2 delta, bool ctrlHeld);
  // A real finger from the device (`deviceFinger` is the platform's id).
  void PushFinger(int64_t deviceFinger, TouchPhase phase, Vec2 position);
  // Scripted pointers (automation): slot 0.. are independent fingers.
  void PushScriptPointer(int slot, TouchPhase phase, Vec2 position);
  // Pinch around `centre`: the spread multiplies by `factor` (>1 apart, <1 together).
  void PushPinch(Vec2 centre, float factor);
  // Lifts a scripted pinch's fingers (a device pinch ends by itself when its events stop).
  void PushPinchEnd();
  // Which pinch begins next: a scripted one does not end by idling.
  void SetPinchScripted(bool scripted) { pinchFromScript_ = scripted; }
  void PushKey(Key key, bool down);
  void PushText(const std::string& utf8);
  void PushComposition(const std::string& utf8);
  void CancelAllTouches();

  void OnEarlyUpdate() override;

  // Touches in the order they began; the back end and tests may inspect them.
  const std::vector<Touch>& currentTouches() const { return touches_; }

 private:
  enum class Kind { Pointer, MouseMove, MouseButton, Wheel, Key, Text, Composition, Pinch };
  struct RawEvent {
    explicit RawEvent(Kind k) : kind(k) {}
    Kind kind;
    int64_t source = 0;  // which pointer
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    Vec2 delta{};
    int button = 0;
    bool down = false;
    bool flag = false;
    float factor = 1;
    Key key = Key::None;
    std::string text;
  };
  struct Active {
    int64_t source;
    Touch touch;
    Vec2 frameStart;
    bool beganThisFrame;
  };

  void Queue(RawEvent e) { queue_.push_back(std::move(e)); }
  bool Apply(const RawEvent& e);  // false: keep it for the next frame
  void PointerEvent(int64_t source, TouchPhase phase, Vec2 pos, bool* deferred);
  int FreeFingerId() const;
  Active* Find(int64_t source);
  bool PinchEvent(const RawEvent& e);
  int64_t SourceOfDevice(int64_t deviceFinger);

  std::deque<RawEvent> queue_;
  std::vector<Active> active_;
  std::vector<Touch> touches_;
  Vec2 mouse_{};
  bool mousePresent_ = false;
  bool buttons_[3] = {}, buttonsDown_[3] = {}, buttonsUp_[3] = {};
  Vec2 wheel_{};
  std::unordered_set<int> keys_, keysDown_, keysUp_;
  std::string text_, composition_;
  // Pinch synthesis.
  bool pinching_ = false;
  Vec2 pinchCentre_{};
  float pinchSpread_ = 0;
  double lastPinchTime_ = 0;
  bool pinchFromScript_ = false;
  std::vector<std::pair<int64_t, int64_t>> deviceSources_;
  int64_t nextDeviceSource_ = 1000;
  TextInputPlatform defaultPlatform_;
  TextInputPlatform* platform_ = &defaultPlatform_;
};

}  // namespace eng
