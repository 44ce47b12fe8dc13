#pragma once
// SDL2 window back end: a resizable portrait window with a GPU renderer (software fallback).
#include <memory>
#include <string>

#include "engine/core/backend.h"
#include "engine/core/math.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

struct WindowOptions {
  std::string title = "Mossgate";
  int width = 540;
  int height = 960;
  bool software = false;
  bool hidden = false;
};

class SdlBackend : public Backend {
 public:
  static std::unique_ptr<SdlBackend> Create(const WindowOptions& options);
  ~SdlBackend() override;

  bool PumpEvents() override;
  void Render(App& app) override;
  bool headless() const override { return false; }

  void SetClearColor(Color c) { clear_ = c; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }

 private:
  SdlBackend() = default;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Color clear_{0.2f, 0.3f, 0.25f, 1};
};

}  // namespace eng
