#pragma once
// SHELL: stands in for the photo capture of finished levels until it is built. Levels ask it to
// take the photo of the finished picture through `StartCaptureScreenshot`; until the capture
// exists it only records the call in `calls`, for tests, and holds no photo.
//
// The capture must fill this interface:
//   StartCaptureScreenshot()   take the framed photo of the screen now; keep it in `bytes`
//   bytes                      the PNG of the last photo taken (empty before the first)
#include <cstdint>
#include <vector>

#include "game/util/shell_calls.h"

class Capture {
 public:
  static void StartCaptureScreenshot() { calls.Record("StartCaptureScreenshot"); }
  static inline std::vector<uint8_t> bytes;
  static inline ShellCalls calls;
};
