#pragma once
// The screen grabber of photos: a framed photo of one UI area (`UIRect`, or the area given) and a
// full-screen picture (the share page). The pixels are read on the frame they were asked for,
// after it is drawn; the PNG is encoded on a worker thread so the frame does not stall, and
// `bytes` / `share_bytes` fill in on a later frame, when the encoding is done. Until then the
// previous photo is gone: a save never writes an older photo in place of the one just taken.
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "game/base/ya_single_mono.h"

namespace eng {
class Camera;
class RectTransform;
}  // namespace eng

class Capture : public YaSingleMono<Capture> {
 public:
  using Ready = std::function<void()>;

  eng::Ref<eng::RectTransform> UIRect;
  eng::Ref<eng::Camera> mainCam;
  std::shared_ptr<eng::Texture> tex;
  std::vector<uint8_t> bytes;
  std::shared_ptr<eng::Texture> share_tex;
  std::vector<uint8_t> share_bytes;

  // Framed photo of `UIRect` into `tex` (on the frame) and `bytes` (when encoded). `ready` runs
  // once the bytes are there, or not at all when the capture failed or was superseded.
  void StartCaptureScreenshot(Ready ready = {});
  // The same, of another area (a level's picture).
  void StartCaptureScreenshot(eng::RectTransform* area, Ready ready = {});
  // Full-screen picture into `share_tex` and `share_bytes`.
  void Start_ShareCaptureScreenshot(Ready ready = {});
  // Forgets the framed photo (a level that starts has none of its own yet).
  void ClearPhoto();
  bool photoPending() const { return photo_.pending(); }
  bool sharePending() const { return share_.pending(); }

  // The size factor of the framed photo by screen size.
  static float GetAdaptationSize();
  static float GetAdaptationSize(int screenWidth, int screenHeight);
  // The screen pixels (origin bottom-left) that `area` covers through its canvas, clamped to
  // a screen of that size; nullopt when nothing of it is on the screen.
  static std::optional<eng::RectInt> ScreenPixelsOf(const eng::RectTransform* area, int screenWidth,
                                                    int screenHeight);

 protected:
  void Update() override;

 private:
  struct Job {
    uint64_t generation = 0;
    std::future<std::optional<std::vector<uint8_t>>> encoding;
    Ready ready;
    bool pending() const { return encoding.valid(); }
  };
  void Grab(Job& job, std::optional<eng::RectInt> rect, std::shared_ptr<eng::Texture>& texture,
            std::vector<uint8_t>& out, Ready ready);
  static void Poll(Job& job, std::vector<uint8_t>& out);

  Job photo_, share_;
};
