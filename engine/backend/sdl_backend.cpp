/*
 * Connects the engine to SDL: it makes the window or offscreen surface, turns SDL events into
 * engine input and presents frames. Create builds the renderer, the device and the text input;
 * Attach then hands the device and text input to the app's systems. PumpEvents and Render both
 * attach on their own when the app has changed, so the main loop only has to call these two.
 * UpdateLayout keeps the letterboxed screen rectangle and the pixel ratio that pointer positions
 * are converted with, so it runs again whenever the window size changes.
 */
#include "engine/backend/sdl_backend.h"

#include <SDL.h>
#include <malloc.h>

#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/backend/sdl_render_device.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_system.h"

namespace eng {

namespace {
// Blocks from 1 MB up are mapped on their own (glibc's own starting point is 128 KB).
constexpr int kMallocMapThreshold = 1 << 20;
}  // namespace

// Passes text input on to SDL only when video is running. Headless, starting, stopping and placing
// input do nothing, and the clipboard falls back to the base class.
class SdlTextInput : public TextInputPlatform {
 public:
  explicit SdlTextInput(bool video) : video_(video) {}
  void StartTextInput() override {
    if (video_) SDL_StartTextInput();
  }
  void StopTextInput() override {
    if (video_) SDL_StopTextInput();
  }
  void SetTextInputRect(const Rect& r) override {
    if (!video_) return;
    SDL_Rect s{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
               static_cast<int>(r.height)};
    SDL_SetTextInputRect(&s);
  }
  std::string GetClipboardText() override {
    if (!video_) return TextInputPlatform::GetClipboardText();
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    // SDL allocates the clipboard string, so it must be released with SDL_free once it has been
    // copied.
    SDL_free(t);
    return out;
  }
  void SetClipboardText(const std::string& text) override {
    if (!video_) return TextInputPlatform::SetClipboardText(text);
    SDL_SetClipboardText(text.c_str());
  }

 private:
  bool video_;
};

// Returns nullptr after logging when a needed step fails; whatever was made by then is released by
// the backend's destructor.
std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowOptions& o) {
  // The renderer keeps its own copy of every picture (33 MB for a level's backdrop), allocated
  // by SDL through malloc. With glibc's sliding threshold, freeing the first such block raises
  // the threshold above its size, so the next level's copy comes from the heap and stays resident
  // after the level is gone. A fixed threshold keeps big blocks mapped and returned on free.
  mallopt(M_MMAP_THRESHOLD, kMallocMapThreshold);
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  // Stored before anything can fail, because the destructor reads `headless` to pick which
  // subsystems to quit.
  b->options_ = o;
  if (o.headless) {
    // No display is touched: events only, and a software renderer on a plain surface, in the
    // channel order of a usual window's surface (SDL's fast blitters are for that order).
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
      LogError(std::string("SDL_Init failed: ") + SDL_GetError());
      return nullptr;
    }
    b->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
    b->renderer_ = b->surface_ ? SDL_CreateSoftwareRenderer(b->surface_) : nullptr;
    if (!b->renderer_) {
      LogError(std::string("Offscreen renderer failed: ") + SDL_GetError());
      return nullptr;
    }
    b->software_ = true;
  } else {
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Keeps SDL from making touch events out of the mouse, which would report one click twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      LogError(std::string("SDL_Init failed: ") + SDL_GetError());
      return nullptr;
    }
    Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (o.hidden ? SDL_WINDOW_HIDDEN : 0);
    b->window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  o.width, o.height, flags);
    if (!b->window_) {
      LogError(std::string("SDL_CreateWindow failed: ") + SDL_GetError());
      return nullptr;
    }
    if (!o.software)
      b->renderer_ = SDL_CreateRenderer(
          b->window_, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Reached without a renderer either because software was asked for or because the accelerated
    // one failed; only the second case is worth a warning. Both set `software_`, which Attach
    // later passes on.
    if (!b->renderer_) {
      if (!o.software)
        LogWarning(std::string("No GPU renderer, drawing in software: ") + SDL_GetError());
      b->renderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
      b->software_ = true;
    }
    if (!b->renderer_) {
      LogError(std::string("SDL_CreateRenderer failed: ") + SDL_GetError());
      return nullptr;
    }
    SDL_StopTextInput();  // only while an input field is focused
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(b->renderer_, &info) == 0)
    LogInfo(std::string("Renderer: ") + info.name + (b->headless() ? " (offscreen)" : ""));
  b->device_ = std::make_unique<SdlRenderDevice>(b->renderer_);
  if (b->surface_) b->device_->SetTargetSurface(b->surface_);
  b->textInput_ = std::make_unique<SdlTextInput>(!o.headless);
  // Needs both the renderer, for its output size, and the device, which receives the screen
  // rectangle, so it comes after they are made.
  b->UpdateLayout();
  return b;
}

// Takes the device and the text input out of the app first, as both are about to be destroyed.
// That is done only if the attached app is still the current one; otherwise the pointer may refer
// to an app that is gone.
SdlBackend::~SdlBackend() {
  if (attached_ && App::Current() == attached_) {
    if (auto* r = attached_->GetSystem<FrameRenderer>()) r->SetDevice(nullptr);
    if (auto* in = attached_->GetSystem<Input>()) in->SetTextInputPlatform(nullptr);
  }
  // The device goes before the renderer it uses, and the renderer before the surface or window it
  // draws on.
  device_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(options_.headless ? SDL_INIT_EVENTS : SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Works out the part of the output the game draws on and the number of output pixels per window
// unit. An output 2560 wide for a 1280 window gives a ratio of 2; without a window the ratio is 1.
void SdlBackend::UpdateLayout() {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  int ww = ow, wh = oh;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  pixelRatio_ = ww > 0 ? static_cast<float>(ow) / static_cast<float>(ww) : 1.0f;
  RectInt screen{0, 0, ow, oh};
  float a = options_.letterboxAspect;
  if (a > 0 && ow > 0 && oh > 0) {
    // Too wide an output gets bars at the sides: 2000 x 1000 at aspect 1.5 gives width 1500 and x
    // 250. Too tall a one gets them above and below: 1000 x 1000 gives height 667 and y 166.
    if (static_cast<float>(ow) / static_cast<float>(oh) > a) {
      screen.width = std::max(1, static_cast<int>(std::lround(oh * a)));
      screen.x = (ow - screen.width) / 2;
    } else {
      screen.height = std::max(1, static_cast<int>(std::lround(ow / a)));
      screen.y = (oh - screen.height) / 2;
    }
  }
  device_->SetScreenRect(screen);
  if (attached_)
    if (auto* s = attached_->GetSystem<Screen>())
      s->Set(screen.width, screen.height, Screen::kReferenceDpi * pixelRatio_);
}

// Attaching the same app again does nothing.
void SdlBackend::Attach(App& app) {
  if (attached_ == &app) return;
  attached_ = &app;
  // Comes before the lookups below, which use FrameRenderer and Input without a null check.
  InstallUi(app);
  // Headless runs make no sound: the audio device stays closed (and free for other programs),
  // while the audio system still keeps its record of what would play.
  if (options_.headless && !app.GetSystem<AudioSystem>())
    app.AddSystem(std::make_unique<AudioSystem>(AudioOptions{.openDevice = false}));
  app.GetSystem<FrameRenderer>()->SetDevice(device_.get());
  app.GetSystem<FrameRenderer>()->textAsPictures = software_;
  app.GetSystem<Input>()->SetTextInputPlatform(textInput_.get());
  // Runs again because `attached_` is now set, so the new app's Screen receives the current size
  // and dpi.
  UpdateLayout();
}

double SdlBackend::MonotonicSeconds() const {
  // Headless runs are paced by frames, not the wall clock, so scripts are repeatable.
  if (options_.headless) return static_cast<double>(frames_) / 60.0;
  return Backend::MonotonicSeconds();
}

// Turns window coordinates, with y going down, into screen pixels with y going up from the bottom
// of the letterboxed area. With ratio 2 and a screen of 1500 x 1000 at x 250, the point (200, 100)
// becomes (150, 800). Points on the bars are not clamped and fall outside the screen.
Vec2 SdlBackend::ToScreen(float wx, float wy) const {
  const RectInt& s = device_->screenRect();
  float px = wx * pixelRatio_ - static_cast<float>(s.x);
  float py = wy * pixelRatio_ - static_cast<float>(s.y);
  return {px, static_cast<float>(s.height) - py};
}

namespace {

// Letters and digits become their character codes, and the function keys are offset from F1, which
// relies on both enumerations running in sequence. The keypad's Enter counts as Return. Keys that
// are not listed give Key::None, which Translate ignores.
Key MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>('a' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>('0' + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_DELETE:
      return Key::Delete;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    case SDLK_LCTRL:
      return Key::LeftCtrl;
    case SDLK_RCTRL:
      return Key::RightCtrl;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    default:
      return Key::None;
  }
}

bool DirectTouch(SDL_TouchID id) {
  return SDL_GetTouchDeviceType(id) == SDL_TOUCH_DEVICE_DIRECT;
}

}  // namespace

// Feeds one SDL event to the attached app's Input; without one the event is dropped.
void SdlBackend::Translate(const SDL_Event& e) {
  Input* in = attached_ ? attached_->GetSystem<Input>() : nullptr;
  if (!in) return;
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // SDL also reports touches as mouse events under this id. Fingers are pushed on their own
      // below, so these are skipped here and in the button and wheel cases, or a touch would count
      // twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        in->PushMouseMove(ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      // Left is 0, right is 1, and any other button counts as 2.
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      in->PushMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                          ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float dy = e.wheel.preciseY, dx = e.wheel.preciseX;
      // SDL reports a flipped wheel with its signs reversed, so both axes are turned back.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
        dx = -dx;
        dy = -dy;
      }
      in->PushMouseWheel({dx, dy}, (SDL_GetModState() & KMOD_CTRL) != 0);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (!DirectTouch(e.tfinger.touchId)) break;  // a trackpad is the mouse, not the screen
      const RectInt& s = device_->screenRect();
      int ow = 0, oh = 0;
      SDL_GetRendererOutputSize(renderer_, &ow, &oh);
      // Finger positions are fractions of the window, so they are scaled by the output size rather
      // than by the pixel ratio. With an output of 2000 x 1000 and a 1500 x 1000 screen at x 250,
      // (0.5, 0.25) becomes (750, 750).
      Vec2 p{e.tfinger.x * ow - s.x, s.height - (e.tfinger.y * oh - s.y)};
      TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                      : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                               : TouchPhase::Moved;
      in->PushFinger(static_cast<int64_t>(e.tfinger.fingerId), ph, p);
      break;
    }
    // The zoom is centred on the mouse, and its factor is 1 plus four times the change in finger
    // distance: 0.05 gives 1.2.
    case SDL_MULTIGESTURE:
      // Touchpad pinches arrive as gestures; a touch screen's fingers are handled one by one.
      if (!DirectTouch(e.mgesture.touchId) && e.mgesture.numFingers == 2 && e.mgesture.dDist != 0)
        in->PushPinch(Input::mousePosition(), 1.0f + e.mgesture.dDist * 4.0f);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      Key k = MapKey(e.key.keysym.sym);
      if (k != Key::None && !e.key.repeat)
        in->PushKey(k, e.type == SDL_KEYDOWN);
      else if (k != Key::None && e.key.repeat && e.type == SDL_KEYDOWN) {
        // Held keys repeat as fresh presses (Backspace deleting a run of characters).
        in->PushKey(k, false);
        in->PushKey(k, true);
      }
      break;
    }
    case SDL_TEXTINPUT:
      // Finished text replaces what was being composed, so the composition is cleared before the
      // text goes in.
      in->PushComposition("");
      in->PushText(e.text.text);
      break;
    case SDL_TEXTEDITING:
      in->PushComposition(e.edit.text);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
          e.window.event == SDL_WINDOWEVENT_RESIZED)
        UpdateLayout();
      break;
    default:
      break;
  }
}

// Attaches a new current app before polling, so that its first events reach its own Input. The
// queue is emptied even after a quit event; the result is false if one was among them.
bool SdlBackend::PumpEvents() {
  if (App* app = App::Current(); app && attached_ != app) Attach(*app);
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    Translate(e);
  }
  return open;
}

void SdlBackend::Render(App& app) {
  if (attached_ != &app) Attach(app);
  if (auto* r = app.GetSystem<FrameRenderer>()) r->Render();
  // The device's frame ends even when the app has no FrameRenderer, and the frame count that
  // drives the headless clock goes up either way.
  device_->EndFrame();
  ++frames_;
}

}  // namespace eng
