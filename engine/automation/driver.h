#pragma once
// Drives the running game from outside, for scenario checks and screenshots: commands one per
// line from a script file or a local UNIX socket (see docs/automation.md). Each command runs over
// as many frames as it needs (a tap presses on one frame and releases two frames later, a wait
// lets game time pass) and answers with one line: "ok <command> ..." or "error <command>: why".
// Later code adds commands with Register (a player-state dump, a cheat).
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/datetime.h"
#include "engine/core/math.h"

namespace eng {

class GameObject;

// What a command does each frame until it finishes.
class AutomationAction {
 public:
  virtual ~AutomationAction() = default;
  enum class State { Running, Done, Failed };
  // Called once per frame, first on the frame the command starts. On Done or Failed, `reply` is
  // the text after "ok <name>" or "error <name>:".
  virtual State Step(std::string& reply) = 0;
};

class AutomationDriver : public System {
 public:
  using Args = std::vector<std::string>;
  using ReplyFn = std::function<void(const std::string& line)>;
  // A command that answers at once: return the reply; set `failed` for an error.
  using SimpleCommand = std::function<std::string(const Args& args, bool& failed)>;
  using ActionFactory =
      std::function<std::unique_ptr<AutomationAction>(const Args& args, std::string& error)>;

  AutomationDriver();
  ~AutomationDriver() override;
  static AutomationDriver* Get();

  void Register(const std::string& name, const std::string& usage, SimpleCommand fn);
  void RegisterAction(const std::string& name, const std::string& usage, ActionFactory fn);
  std::vector<std::string> Usage() const;

  // The "livestate" command answers one JSON object with a member per section: whatever is alive
  // on screen right now (home areas and slots, NPCs with their state and position, ...). A
  // feature adds its section when it starts and removes it when it goes; a section of the same
  // name replaces the earlier one. `fn` runs when the command is asked, never in between.
  using StateSection = std::function<nlohmann::ordered_json()>;
  void AddStateSection(const std::string& name, StateSection fn);
  void RemoveStateSection(const std::string& name);
  bool HasStateSection(const std::string& name) const { return sections_.count(name) != 0; }

  // "2026-03-01T09:00:00+08:00": a date-time with its offset ("Z" or ±hh:mm), nothing else.
  static std::optional<DateTime> ParseClockTime(std::string_view text);
  // "90s", "30m", "2h", "1d" (a leading "-" goes back), or a span "[-][d.]hh:mm[:ss]".
  static std::optional<TimeSpan> ParseClockSpan(std::string_view text);

  // Queues one command line; its answer goes to `reply` (stdout when empty).
  void Enqueue(const std::string& line, ReplyFn reply = nullptr);
  bool LoadScript(const std::string& path);
  // Listens on a UNIX socket at `path` (owner-only; peers of another user are refused).
  bool Listen(const std::string& path);
  // True once the queue is empty and every command has answered.
  bool idle() const;
  // Quit the App when a script's commands have all run (headless runs).
  bool quitWhenIdle = false;
  int failures() const { return failures_; }

  void OnEarlyUpdate() override;
  void OnShutdown() override;

  // ---- helpers shared with commands ----
  // "/Root/Child/Child" over every loaded scene (and the kept-alive one); inactive objects too.
  static GameObject* FindByPath(const std::string& path);
  static std::string PathOf(const GameObject* go);
  // Screen rectangle of a UI element or world renderer (pixels, y up); nullopt when it has none.
  static std::optional<Rect> ScreenRectOf(const GameObject* go);
  // Resolves "<path>" or "<x> <y>" starting at args[first]; returns how many args it used (0 on
  // failure, with `error` set).
  static int ParsePoint(const Args& args, size_t first, Vec2* out, std::string& error);
  // The object tree as JSON text; indent -1 puts it on one line.
  static std::string DumpTree(int indent = 1);
  // The part of a screen rectangle inside the screen; nullopt when none of it is.
  static std::optional<Rect> OnScreenPart(const Rect& r);
  // Whether a player could see the object: active, not faded out by its canvas groups, and (when
  // it has a screen rectangle) at least partly on the screen.
  static bool IsShown(const GameObject* go);
  // Where a relative output path (screenshot, dump) goes: against outputFolder().
  static std::string ResolveOutputPath(const std::string& path);
  // The working folder the game was started in, unless set (tests).
  static const std::string& outputFolder();
  static void SetOutputFolder(const std::string& folder);

 private:
  struct Entry {
    std::string usage;
    SimpleCommand simple;
    ActionFactory action;
  };
  struct Pending {
    std::string line;
    ReplyFn reply;
  };
  void Answer(const Pending& p, const std::string& line);
  void PollSocket();
  void RegisterBuiltins();       // driver_commands.cpp
  void RegisterInputCommands();  // input_commands.cpp
  void RegisterEngineCommands();
  void RegisterPathCommands();  // path_commands.cpp

  std::map<std::string, Entry> commands_;
  std::map<std::string, StateSection> sections_;
  std::vector<Pending> queue_;
  std::optional<Pending> current_;
  std::string currentName_;
  std::unique_ptr<AutomationAction> action_;
  int failures_ = 0;
  // Socket.
  int listenFd_ = -1;
  std::string socketPath_;
  struct Client {
    int fd;
    std::string buffer;
  };
  std::vector<Client> clients_;
};

}  // namespace eng
