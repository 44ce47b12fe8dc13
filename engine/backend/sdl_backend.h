#pragma once
// SDL2 back end. Windowed: a resizable portrait window (540 x 960 by default), HiDPI-aware, the
// game screen letterboxed to the 9:16 design aspect inside it, drawn by a GPU renderer or the
// software one. Headless: no window and no display at all; the software renderer draws into an
// offscreen surface of the given size, which screenshots read back. Either way it feeds the App's
// Input from SDL events, keeps eng::Screen current, and installs the UI systems with its render
// device.
#include <memory>
#include <string>

#include "engine/core/backend.h"
#include "engine/core/math.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace eng {

class SdlRenderDevice;
class SdlTextInput;

struct WindowOptions {
  std::string title = "Mossgate";
  int width = 540;  // window size (points) or, headless, the screen in pixels
  int height = 960;
  bool software = false;
  bool hidden = false;
  bool headless = false;
  bool vsync = true;
  // Width / height the game screen is fitted to inside the window; 0 uses the whole window.
  float letterboxAspect = 9.0f / 16.0f;
};

class SdlBackend : public Backend {
 public:
  static std::unique_ptr<SdlBackend> Create(const WindowOptions& options);
  ~SdlBackend() override;

  bool PumpEvents() override;
  void Render(App& app) override;
  double MonotonicSeconds() const override;
  bool headless() const override { return options_.headless; }

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  SdlRenderDevice& device() { return *device_; }
  bool softwareRenderer() const { return software_; }
  const WindowOptions& options() const { return options_; }
  // Frames drawn so far (headless runs advance their clock by one 60th per frame).
  uint64_t framesDrawn() const { return frames_; }

  // Puts the UI systems on `app` and points them at this back end (done on first use otherwise).
  void Attach(App& app);

 private:
  SdlBackend() = default;
  void UpdateLayout();
  void Translate(const SDL_Event& e);
  Vec2 ToScreen(float windowX, float windowY) const;

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<SdlRenderDevice> device_;
  std::unique_ptr<SdlTextInput> textInput_;
  App* attached_ = nullptr;
  bool software_ = false;
  float pixelRatio_ = 1;  // drawable pixels per window point
  uint64_t frames_ = 0;
};

}  // namespace eng
