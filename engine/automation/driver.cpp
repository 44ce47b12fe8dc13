#include "engine/automation/driver.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/utf8.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/png_write.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/renderer2d.h"

namespace eng {

namespace {

std::vector<std::string> Tokenize(const std::string& line) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    if (i >= line.size()) break;
    std::string tok;
    if (line[i] == '"') {
      ++i;
      while (i < line.size() && line[i] != '"') {
        if (line[i] == '\\' && i + 1 < line.size()) ++i;
        tok.push_back(line[i++]);
      }
      ++i;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
        tok.push_back(line[i++]);
    }
    out.push_back(tok);
  }
  return out;
}

bool ParseFloat(const std::string& s, float* out) {
  try {
    size_t used = 0;
    float v = std::stof(s, &used);
    if (used != s.size() || !std::isfinite(v)) return false;
    *out = v;
    return true;
  } catch (...) {
    return false;
  }
}

// Named keys, and letters and digits by their character ("V", "v", "7").
std::optional<Key> KeyByName(const std::string& name) {
  static const std::map<std::string, Key> kKeys = {
      {"Return", Key::Return},     {"Enter", Key::Return},  {"Backspace", Key::Backspace},
      {"Escape", Key::Escape},     {"Delete", Key::Delete}, {"Left", Key::Left},
      {"Right", Key::Right},       {"Up", Key::Up},         {"Down", Key::Down},
      {"Home", Key::Home},         {"End", Key::End},       {"PageUp", Key::PageUp},
      {"PageDown", Key::PageDown}, {"Tab", Key::Tab},       {"Space", Key::Space}};
  if (auto it = kKeys.find(name); it != kKeys.end()) return it->second;
  if (name.size() == 1) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return static_cast<Key>(c);
  }
  if (name.size() >= 2 && name[0] == 'F') {
    int n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i])) || n > 12) return std::nullopt;
      n = n * 10 + (name[i] - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + n - 1);
  }
  return std::nullopt;
}

std::string Fmt(Vec2 p) {
  std::ostringstream o;
  o << "(" << std::lround(p.x) << "," << std::lround(p.y) << ")";
  return o.str();
}

float UnscaledDt() {
  return App::Current() ? App::Current()->time().unscaledDeltaTime : 0;
}

// A finger that goes down at `from`, follows `path` over `seconds` of frames and lifts.
class GestureAction : public AutomationAction {
 public:
  GestureAction(std::function<Vec2(float)> path, float seconds, std::string what)
      : path_(std::move(path)), seconds_(seconds), what_(std::move(what)) {}
  State Step(std::string& reply) override {
    Input* in = Input::Get();
    if (!in) {
      reply = "no input system";
      return State::Failed;
    }
    switch (phase_) {
      case 0:
        in->PushScriptPointer(0, TouchPhase::Began, path_(0));
        phase_ = 1;
        return State::Running;
      case 1:
        elapsed_ += UnscaledDt();
        if (elapsed_ < seconds_) {
          in->PushScriptPointer(0, TouchPhase::Moved, path_(elapsed_ / seconds_));
          return State::Running;
        }
        in->PushScriptPointer(0, TouchPhase::Ended, path_(1));
        phase_ = 2;
        return State::Running;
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
      in->PushPinch(centre_, 1);
      phase_ = 1;
      return State::Running;
    }
    if (phase_ == 1) {
      float dt = UnscaledDt();
      float step = std::min(dt, seconds_ - elapsed_);
      elapsed_ += dt;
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

class WaitAction : public AutomationAction {
 public:
  WaitAction(double seconds, int frames) : seconds_(seconds), frames_(frames) {}
  State Step(std::string& reply) override {
    App* app = App::Current();
    if (!started_) {
      started_ = true;
      start_ = app->time().time;
      startFrame_ = app->time().frameCount;
    }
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
      auto result = result_;
      r->CaptureNextFrame(rect_, [result](std::optional<Image> img) { *result = std::move(img); });
      return State::Running;
    }
    if (!result_->has_value() && !answered_) {
      // The capture runs after this frame's drawing; the answer is there on the next step.
      answered_ = true;
      return State::Running;
    }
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
  std::shared_ptr<std::optional<std::optional<Image>>> result_ =
      std::make_shared<std::optional<std::optional<Image>>>();
};

}  // namespace

namespace {
std::string& OutputFolderSlot() {
  static std::string folder;
  return folder;
}
}  // namespace

const std::string& AutomationDriver::outputFolder() {
  std::string& folder = OutputFolderSlot();
  if (folder.empty()) {
    std::error_code ec;
    folder = std::filesystem::current_path(ec).string();
    if (ec || folder.empty()) folder = ".";
  }
  return folder;
}

void AutomationDriver::SetOutputFolder(const std::string& folder) {
  OutputFolderSlot() = folder;
}

std::string AutomationDriver::ResolveOutputPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  return (std::filesystem::path(outputFolder()) / path).lexically_normal().string();
}

AutomationDriver::AutomationDriver() {
  outputFolder();  // the folder the game was started in, before anything could change it
  RegisterBuiltins();
  RegisterEngineCommands();
}

AutomationDriver::~AutomationDriver() {
  OnShutdown();
}

AutomationDriver* AutomationDriver::Get() {
  App* app = App::Current();
  return app ? app->GetSystem<AutomationDriver>() : nullptr;
}

void AutomationDriver::Register(const std::string& name, const std::string& usage,
                                SimpleCommand fn) {
  commands_[name] = {usage, std::move(fn), nullptr};
}
void AutomationDriver::RegisterAction(const std::string& name, const std::string& usage,
                                      ActionFactory fn) {
  commands_[name] = {usage, nullptr, std::move(fn)};
}

std::vector<std::string> AutomationDriver::Usage() const {
  std::vector<std::string> out;
  for (auto& [name, e] : commands_) out.push_back(e.usage);
  return out;
}

void AutomationDriver::Enqueue(const std::string& line, ReplyFn reply) {
  queue_.push_back({line, std::move(reply)});
}

bool AutomationDriver::LoadScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    LogError("Automation script not found: " + path);
    return false;
  }
  std::string line;
  while (std::getline(in, line)) Enqueue(line);
  return true;
}

bool AutomationDriver::idle() const {
  return queue_.empty() && !current_;
}

void AutomationDriver::Answer(const Pending& p, const std::string& line) {
  if (p.reply)
    p.reply(line);
  else
    std::cout << line << std::endl;
}

// ---- paths and rectangles ----

GameObject* AutomationDriver::FindByPath(const std::string& path) {
  App* app = App::Current();
  if (!app || path.empty() || path[0] != '/') return nullptr;
  std::string rest = path.substr(1);
  size_t slash = rest.find('/');
  std::string rootName = rest.substr(0, slash);
  std::string tail = slash == std::string::npos ? "" : rest.substr(slash + 1);
  std::vector<Scene*> scenes = app->scenes().loadedScenes();
  scenes.push_back(app->scenes().dontDestroyScene());
  for (Scene* s : scenes) {
    if (!s) continue;
    for (GameObject* root : s->GetRootGameObjects()) {
      if (root->name() != rootName || root->destroyQueued()) continue;
      if (tail.empty()) return root;
      if (Transform* t = root->transform()->Find(tail)) return t->gameObject();
    }
  }
  return nullptr;
}

std::string AutomationDriver::PathOf(const GameObject* go) {
  std::string p;
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    p = "/" + t->gameObject()->name() + p;
  return p;
}

std::optional<Rect> AutomationDriver::ScreenRectOf(const GameObject* go) {
  if (!go) return std::nullopt;
  if (auto* rt = dynamic_cast<const RectTransform*>(go->transform())) {
    Canvas* c = go->GetComponentInParent<Canvas>();
    if (!c) return std::nullopt;
    return rt->ScreenRect(c->eventCamera());
  }
  if (auto* r = go->GetComponent<Renderer2D>()) {
    Camera* cam = Camera::main();
    if (!cam) {
      auto all = Camera::allCameras();
      if (all.empty()) return std::nullopt;
      cam = all.back();
    }
    Rect b = r->bounds();
    Vec3 a = cam->WorldToScreenPoint({b.xMin(), b.yMin(), 0});
    Vec3 z = cam->WorldToScreenPoint({b.xMax(), b.yMax(), 0});
    return Rect{std::min(a.x, z.x), std::min(a.y, z.y), std::fabs(z.x - a.x), std::fabs(z.y - a.y)};
  }
  return std::nullopt;
}

int AutomationDriver::ParsePoint(const Args& args, size_t first, Vec2* out, std::string& error) {
  if (first >= args.size()) {
    error = "missing object path or x y";
    return 0;
  }
  if (!args[first].empty() && args[first][0] == '/') {
    GameObject* go = FindByPath(args[first]);
    if (!go) {
      error = "no object at " + args[first];
      return 0;
    }
    if (!go->activeInHierarchy()) {
      error = args[first] + " is not active";
      return 0;
    }
    auto r = ScreenRectOf(go);
    if (!r) {
      error = args[first] + " has no screen rectangle";
      return 0;
    }
    // A finger can only reach the part on the screen; an object wholly off it cannot be tapped.
    auto part = OnScreenPart(*r);
    if (!part) {
      error = args[first] + " is off screen";
      return 0;
    }
    // Nor can a player aim at what a canvas group has faded out: the tap would land on whatever
    // shows through.
    if (CanvasGroup::Resolve(go).alpha <= 0) {
      error = args[first] + " is hidden (canvas-group alpha 0)";
      return 0;
    }
    *out = part->center();
    return 1;
  }
  float x = 0, y = 0;
  if (first + 1 >= args.size() || !ParseFloat(args[first], &x) ||
      !ParseFloat(args[first + 1], &y)) {
    error = "expected an object path or two numbers";
    return 0;
  }
  *out = {x, y};
  return 2;
}

// ---- built-in commands ----

void AutomationDriver::RegisterBuiltins() {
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
                   return std::make_unique<GestureAction>([p](float) { return p; }, 0.0f, what(p));
                 });
  RegisterAction("longpress", "longpress <path>|<x> <y> <seconds>",
                 [what](const Args& a, std::string& err) -> std::unique_ptr<AutomationAction> {
                   Vec2 p;
                   int used = ParsePoint(a, 1, &p, err);
                   float secs = 0;
                   if (!used) return nullptr;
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
        if (v[2] <= 0) {
          err = "scale must be above 0";
          return nullptr;
        }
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
             in->PushKey(*key, true);
             in->PushKey(*key, false);
             return a[1];
           });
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
                   return std::make_unique<WaitAction>(0, static_cast<int>(n));
                 });
  RegisterAction("screenshot", "screenshot <file.png> [x y w h]",
                 [](const Args& a, std::string& err) -> std::unique_ptr<AutomationAction> {
                   if (a.size() < 2) {
                     err = "expected a file name";
                     return nullptr;
                   }
                   std::optional<RectInt> rect;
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
    if (a.size() < 2 || a[1] == "-") return DumpTree(-1);  // an answer is one line
    std::string path = ResolveOutputPath(a[1]);
    std::ofstream f(path, std::ios::trunc);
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
    std::string s = PathOf(go) + (go->activeInHierarchy() ? " active" : " inactive");
    if (auto r = ScreenRectOf(go))
      s += " rect " + std::to_string(std::lround(r->x)) + " " + std::to_string(std::lround(r->y)) +
           " " + std::to_string(std::lround(r->width)) + " " +
           std::to_string(std::lround(r->height));
    return s;
  });
  Register("help", "help", [this](const Args&, bool&) -> std::string {
    std::string s;
    for (auto& u : Usage()) s += (s.empty() ? "" : "; ") + u;
    return s;
  });
  Register("quit", "quit", [](const Args&, bool&) -> std::string {
    if (App* app = App::Current()) app->Quit();
    return "";
  });
}

// ---- the frame ----

void AutomationDriver::OnEarlyUpdate() {
  PollSocket();
  // Commands that answer at once run back to back; one that needs frames holds the queue.
  for (int guard = 0; guard < 1000; ++guard) {
    if (!current_) {
      if (queue_.empty()) break;
      current_ = std::move(queue_.front());
      queue_.erase(queue_.begin());
      Args args = Tokenize(current_->line);
      if (args.empty() || args[0][0] == '#') {
        current_.reset();
        continue;
      }
      currentName_ = args[0];
      if (currentName_ == "type") {
        // The rest of the line, as written.
        size_t at = current_->line.find("type") + 4;
        while (at < current_->line.size() && current_->line[at] == ' ') ++at;
        args = {"type", current_->line.substr(at)};
      }
      auto it = commands_.find(currentName_);
      if (it == commands_.end()) {
        Answer(*current_, "error " + currentName_ + ": unknown command (try help)");
        ++failures_;
        current_.reset();
        continue;
      }
      if (it->second.simple) {
        bool failed = false;
        std::string r = it->second.simple(args, failed);
        Answer(*current_, (failed ? "error " + currentName_ + ": "
                                  : "ok " + currentName_ + (r.empty() ? "" : " ")) +
                              r);
        if (failed) ++failures_;
        current_.reset();
        continue;
      }
      std::string err;
      action_ = it->second.action(args, err);
      if (!action_) {
        Answer(*current_, "error " + currentName_ + ": " + err);
        ++failures_;
        current_.reset();
        continue;
      }
    }
    std::string reply;
    AutomationAction::State st = action_->Step(reply);
    if (st == AutomationAction::State::Running) break;
    bool ok = st == AutomationAction::State::Done;
    Answer(*current_, (ok ? "ok " + currentName_ + (reply.empty() ? "" : " ")
                          : "error " + currentName_ + ": ") +
                          reply);
    if (!ok) ++failures_;
    action_.reset();
    current_.reset();
  }
  if (quitWhenIdle && idle() && listenFd_ < 0)
    if (App* app = App::Current()) app->Quit();
}

// ---- socket ----

bool AutomationDriver::Listen(const std::string& path) {
  sockaddr_un addr{};
  if (path.empty() || path.size() >= sizeof(addr.sun_path)) {
    LogError("Automation socket path is empty or too long: " + path);
    return false;
  }
  struct stat st {};
  if (lstat(path.c_str(), &st) == 0) {
    // Replace only a stale socket of ours, never another kind of file.
    if (!S_ISSOCK(st.st_mode) || st.st_uid != getuid()) {
      LogError("Refusing to replace " + path + ": it is not our socket");
      return false;
    }
    unlink(path.c_str());
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    LogError(std::string("socket: ") + std::strerror(errno));
    return false;
  }
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  mode_t old = umask(0077);  // owner-only from the moment it exists
  int rc = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  umask(old);
  if (rc != 0 || listen(fd, 4) != 0) {
    LogError("Cannot listen on " + path + ": " + std::strerror(errno));
    close(fd);
    return false;
  }
  listenFd_ = fd;
  socketPath_ = path;
  LogInfo("Automation listening on " + path);
  return true;
}

void AutomationDriver::PollSocket() {
  if (listenFd_ < 0) return;
  for (;;) {
    int c = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (c < 0) break;
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(c, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0 || cred.uid != getuid()) {
      LogWarning("Automation: refused a connection from another user");
      close(c);
      continue;
    }
    clients_.push_back({c, {}});
  }
  for (auto it = clients_.begin(); it != clients_.end();) {
    char buf[4096];
    bool closed = false;
    for (;;) {
      ssize_t n = recv(it->fd, buf, sizeof buf, 0);
      if (n > 0) {
        it->buffer.append(buf, static_cast<size_t>(n));
        if (it->buffer.size() > (1u << 20)) closed = true;  // no line is this long
        continue;
      }
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closed = true;
      break;
    }
    size_t nl;
    while ((nl = it->buffer.find('\n')) != std::string::npos) {
      std::string line = it->buffer.substr(0, nl);
      it->buffer.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      int fd = it->fd;
      Enqueue(line, [fd](const std::string& reply) {
        std::string out = reply + "\n";
        (void)!send(fd, out.data(), out.size(), MSG_NOSIGNAL);
      });
    }
    if (closed) {
      close(it->fd);
      it = clients_.erase(it);
    } else {
      ++it;
    }
  }
}

void AutomationDriver::OnShutdown() {
  for (auto& c : clients_) close(c.fd);
  clients_.clear();
  if (listenFd_ >= 0) {
    close(listenFd_);
    unlink(socketPath_.c_str());
    listenFd_ = -1;
  }
}

}  // namespace eng
