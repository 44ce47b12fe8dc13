// The driver's own commands: waiting, screenshots, the object tree, finding an object, help and
// quit.
#include <cmath>
#include <fstream>
#include <memory>

#include "engine/automation/command_args.h"
#include "engine/automation/driver.h"
#include "engine/core/game_object.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png_write.h"

namespace eng {

using automation::ParseFloat;

namespace {

// Waits either on game time or on frames; the sign of frames_ picks which. RegisterBuiltins passes
// -1 for "wait" and the count, with 0 seconds, for "frames", so only one of the two limits is ever
// read.
class WaitAction : public AutomationAction {
 public:
  WaitAction(double seconds, int frames) : seconds_(seconds), frames_(frames) {}
  State Step(std::string& reply) override {
    App* app = App::Current();
    // The start is taken on the first step, not in the constructor, so the wait counts from the
    // frame on which the command first runs.
    if (!started_) {
      started_ = true;
      start_ = app->time().time;
      startFrame_ = app->time().frameCount;
    }
    // A frame wait begun at frame 100 with frames_ 3 is done at frame 103, and a count of 0 is
    // done on its first step. The cast to unsigned comes only after the test for 0 or more. For
    // time, the 1e-6 absorbs rounding in the summed clock, which could otherwise cost one more
    // frame.
    bool done = frames_ >= 0
                    ? app->time().frameCount - startFrame_ >= static_cast<uint64_t>(frames_)
                    : app->time().time - start_ >= seconds_ - 1e-6;
    if (!done) return State::Running;
    reply = frames_ >= 0 ? std::to_string(frames_) : std::to_string(seconds_);
    return State::Done;
  }

 private:
  double seconds_;
  int frames_;
  bool started_ = false;
  double start_ = 0;
  uint64_t startFrame_ = 0;
};

// Asks the renderer for a capture on one step and collects it on a later one, since the pixels
// exist only after drawing. It allows two further steps after the request: if the second of them
// still finds no result, the command fails instead of blocking the queue.
class ScreenshotAction : public AutomationAction {
 public:
  ScreenshotAction(std::string path, std::optional<RectInt> rect)
      : path_(std::move(path)), rect_(rect) {}
  State Step(std::string& reply) override {
    if (!asked_) {
      FrameRenderer* r = FrameRenderer::Get();
      if (!r) {
        reply = "no renderer";
        return State::Failed;
      }
      asked_ = true;
      // The callback holds its own reference to the result, so it can still write there if this
      // action has been destroyed by the time the capture runs.
      auto result = result_;
      r->CaptureNextFrame(rect_, [result](std::optional<Image> img) { *result = std::move(img); });
      return State::Running;
    }
    if (!result_->has_value() && !answered_) {
      // The capture runs after this frame's drawing; the answer is there on the next step.
      answered_ = true;
      return State::Running;
    }
    // Two different failures end here: the callback has not run at all (outer optional empty), or
    // it ran and brought no image (inner optional empty). The order of the tests matters, as the
    // inner one may be read only when the outer is filled.
    if (!*result_ || !**result_) {
      reply = "nothing to capture (no pixels on this back end)";
      return State::Failed;
    }
    if (!WritePngFile(***result_, path_)) {
      reply = "cannot write " + path_;
      return State::Failed;
    }
    reply = path_ + " " + std::to_string((**result_)->width) + "x" +
            std::to_string((**result_)->height);
    return State::Done;
  }

 private:
  std::string path_;
  std::optional<RectInt> rect_;
  bool asked_ = false, answered_ = false;
  // The outer optional tells whether the callback has run, the inner one whether it delivered an
  // image. It lives on the heap because action and callback share it.
  std::shared_ptr<std::optional<std::optional<Image>>> result_ =
      std::make_shared<std::optional<std::optional<Image>>>();
};

}  // namespace

// Parameters start at a[1], so a size below 2 means that none was given. The action factories
// check their input and return null with `err` set, which means an action, once made, has usable
// values.
void AutomationDriver::RegisterBuiltins() {
  RegisterAction("wait", "wait <seconds>",
                 [](const Args& a, std::string& err) -> std::unique_ptr<AutomationAction> {
                   float s = 0;
                   if (a.size() < 2 || !ParseFloat(a[1], &s) || s < 0) {
                     err = "expected seconds";
                     return nullptr;
                   }
                   return std::make_unique<WaitAction>(s, -1);
                 });
  RegisterAction("frames", "frames <n>",
                 [](const Args& a, std::string& err) -> std::unique_ptr<AutomationAction> {
                   float n = 0;
                   if (a.size() < 2 || !ParseFloat(a[1], &n) || n < 0) {
                     err = "expected a frame count";
                     return nullptr;
                   }
                   // A fraction is cut off, not rounded: "frames 2.7" waits two frames.
                   return std::make_unique<WaitAction>(0, static_cast<int>(n));
                 });
  RegisterAction("screenshot", "screenshot <file.png> [x y w h]",
                 [](const Args& a, std::string& err) -> std::unique_ptr<AutomationAction> {
                   if (a.size() < 2) {
                     err = "expected a file name";
                     return nullptr;
                   }
                   std::optional<RectInt> rect;
                   // The file name and four numbers make six entries with a[0]. The numbers are
                   // read as floats and cut towards zero, so 10.9 becomes 10.
                   if (a.size() >= 6) {
                     float v[4];
                     for (int i = 0; i < 4; ++i)
                       if (!ParseFloat(a[static_cast<size_t>(i) + 2], &v[i])) {
                         err = "not a number: " + a[static_cast<size_t>(i) + 2];
                         return nullptr;
                       }
                     rect = RectInt{static_cast<int>(v[0]), static_cast<int>(v[1]),
                                    static_cast<int>(v[2]), static_cast<int>(v[3])};
                   }
                   return std::make_unique<ScreenshotAction>(ResolveOutputPath(a[1]), rect);
                 });
  Register("dump", "dump <file.json>|-", [](const Args& a, bool& failed) -> std::string {
    // Without a file name, or with "-", the tree itself is the answer. The indent of -1 matters
    // here, because line breaks would split the reply for whoever reads it line by line.
    if (a.size() < 2 || a[1] == "-") return DumpTree(-1);  // an answer is one line
    std::string path = ResolveOutputPath(a[1]);
    std::ofstream f(path, std::ios::trunc);
    // A stream that failed to open also fails on the write, so this one test covers both a bad
    // path and a failed write.
    if (!(f << DumpTree())) {
      failed = true;
      return "cannot write " + path;
    }
    return path;
  });
  Register("find", "find <path>", [](const Args& a, bool& failed) -> std::string {
    GameObject* go = a.size() > 1 ? FindByPath(a[1]) : nullptr;
    if (!go) {
      failed = true;
      return a.size() > 1 ? "no object at " + a[1] : "missing path";
    }
    // The path is rebuilt from the object found instead of echoing the argument. Inactive objects
    // are found as well, hence the word after it.
    std::string s = PathOf(go) + (go->activeInHierarchy() ? " active" : " inactive");
    // The rectangle is added only when the object has one, so a reader of the reply must allow for
    // its absence. Values are rounded to whole pixels in the order x, y, width, height.
    if (auto r = ScreenRectOf(go))
      s += " rect " + std::to_string(std::lround(r->x)) + " " + std::to_string(std::lround(r->y)) +
           " " + std::to_string(std::lround(r->width)) + " " +
           std::to_string(std::lround(r->height));
    return s;
  });
  Register("help", "help", [this](const Args&, bool&) -> std::string {
    std::string s;
    // Joined with "; " and not line breaks, to keep the answer on one line.
    for (auto& u : Usage()) s += (s.empty() ? "" : "; ") + u;
    return s;
  });
  Register("quit", "quit", [](const Args&, bool&) -> std::string {
    // Without an App there is nothing to quit, and the command still succeeds with an empty text.
    if (App* app = App::Current()) app->Quit();
    return "";
  });
}

}  // namespace eng
