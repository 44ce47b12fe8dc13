#pragma once
// Builds and draws the frame: every camera from low to high depth (clearing its viewport when it
// clears, then its world sprites and the camera-mode canvases that render through it, merged by
// sorting layer and order), then the overlay canvases by sort order. Everything goes through one
// batcher into the App's render device. Captures asked for during the frame are read back after
// drawing and before the picture is shown.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/app.h"
#include "engine/render/batcher.h"
#include "engine/render/render_device.h"

namespace eng {

class CanvasRenderer;

class FrameRenderer : public System {
 public:
  FrameRenderer();
  ~FrameRenderer() override;
  static FrameRenderer* Get();

  // The device to draw with (not owned); nullptr returns to the built-in null device.
  void SetDevice(RenderDevice* device);
  RenderDevice& device() { return *device_; }
  NullRenderDevice& nullDevice() { return *null_; }

  // Colour behind everything (letterbox bars stay black).
  Color clearColor = Color::Black();
  // Texts drawn as one picture each (composed from the glyph atlas when they change) instead of a
  // quad per glyph: the software renderer pays per copy, a GPU batches glyphs for free.
  bool textAsPictures = false;

  // Draws the frame (no present).
  void Render();

  // Reads the next drawn frame (or part of it: screen pixels, origin bottom-left) after it is
  // drawn. The picture is nullopt where the device has no pixels.
  using CaptureDone = std::function<void(std::optional<Image>)>;
  void CaptureNextFrame(std::optional<RectInt> screenRect, CaptureDone done);
  // Whether a capture waits for the next drawn frame.
  bool capturePending() const { return !captures_.empty(); }
  // Draws now and reads back at once (tests and tools).
  std::optional<Image> RenderAndCapture(std::optional<RectInt> screenRect = std::nullopt);

  struct FrameStats {
    int drawCalls = 0;
    int worldQuads = 0;
    int uiGraphics = 0;
    int canvases = 0;
  };
  const FrameStats& lastFrame() const { return stats_; }

 private:
  void RunCaptures();
  std::optional<Image> Read(std::optional<RectInt> screenRect);

  std::unique_ptr<NullRenderDevice> null_;
  RenderDevice* device_;
  Batcher batcher_;
  std::unique_ptr<CanvasRenderer> canvasRenderer_;
  struct Capture {
    std::optional<RectInt> rect;
    CaptureDone done;
  };
  std::vector<Capture> captures_;
  FrameStats stats_;
};

}  // namespace eng
