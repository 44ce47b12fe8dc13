/*
 * Runs text commands one at a time, in the order they were queued, during the early update. A line
 * is split into words and looked up by its first; a simple command answers at once, while an
 * action is stepped, over several frames if need be, until it is done or fails. current_,
 * currentName_ and action_ carry the running command from frame to frame, and later lines wait for
 * it. Failed commands are counted in failures_.
 */
#include "engine/automation/driver.h"

#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/automation/command_args.h"
#include "engine/core/log.h"

namespace eng {

using automation::Tokenize;

namespace {
// A static inside a function is built on first use, so the static methods work before any driver
// exists.
std::string& OutputFolderSlot() {
  static std::string folder;
  return folder;
}
}  // namespace

const std::string& AutomationDriver::outputFolder() {
  std::string& folder = OutputFolderSlot();
  // Empty means not chosen yet. The folder is then fixed, so a later change of working directory
  // does not move the output; setting an empty folder makes the next call pick the current one
  // again.
  if (folder.empty()) {
    std::error_code ec;
    folder = std::filesystem::current_path(ec).string();
    // Built, not assigned from a literal: GCC 12 misreads that as an overlapping copy.
    if (ec || folder.empty()) folder = std::string(1, '.');
  }
  return folder;
}

void AutomationDriver::SetOutputFolder(const std::string& folder) {
  OutputFolderSlot() = folder;
}

std::string AutomationDriver::ResolveOutputPath(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  // With the folder /tmp/run, the path shots/../a.png becomes /tmp/run/a.png.
  return (std::filesystem::path(outputFolder()) / path).lexically_normal().string();
}

AutomationDriver::AutomationDriver() {
  outputFolder();  // the folder the game was started in, before anything could change it
  RegisterBuiltins();
  RegisterInputCommands();
  RegisterEngineCommands();
  RegisterPathCommands();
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
  // A command has either a simple function or an action factory, the other being null;
  // OnEarlyUpdate tells them apart by testing simple. Registering a name again replaces the
  // earlier command.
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

// Only queues the lines, so true means the file was opened, not that its commands worked. They
// carry no reply function, so their answers go to standard output.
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
  // A command still running counts as work even when the queue is empty.
  return queue_.empty() && !current_;
}

void AutomationDriver::Answer(const Pending& p, const std::string& line) {
  if (p.reply)
    p.reply(line);
  else
    std::cout << line << std::endl;
}

// ---- the frame ----

void AutomationDriver::OnEarlyUpdate() {
  PollSocket();
  // Commands that answer at once run back to back; one that needs frames holds the queue.
  for (int guard = 0; guard < 1000; ++guard) {
    // The loop's limit of 1000 passes lets a frame finish even if commands keep queueing more; the
    // rest run in the next frame.
    if (!current_) {
      if (queue_.empty()) break;
      // Taken off the queue before it runs, so a command can call Enqueue without disturbing the
      // line being worked on.
      current_ = std::move(queue_.front());
      queue_.erase(queue_.begin());
      Args args = Tokenize(current_->line);
      // Blank lines and # comments get no answer and are not counted as failures.
      if (args.empty() || args[0][0] == '#') {
        current_.reset();
        continue;
      }
      currentName_ = args[0];
      if (currentName_ == "type") {
        // The rest of the line, as written.
        size_t at = current_->line.find("type") + 4;
        while (at < current_->line.size() && current_->line[at] == ' ') ++at;
        // Replaces the split words so that quotes and repeated spaces survive: type a  "b" passes
        // on a  "b" unchanged.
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
        // The command sets this flag, and its returned text is then the reason instead of the
        // result.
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
      // A factory refuses its arguments by returning no action and giving the reason in err.
      if (!action_) {
        Answer(*current_, "error " + currentName_ + ": " + err);
        ++failures_;
        current_.reset();
        continue;
      }
    }
    std::string reply;
    // A new action gets its first step in the frame it was created. If it is still running,
    // current_ stays set, so the next frame skips the lookup and steps it again.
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
  // Tested after the loop, so the last answer has gone out before the app is told to quit. A
  // listenFd_ of 0 or more keeps the app running even when idle.
  if (quitWhenIdle && idle() && listenFd_ < 0)
    if (App* app = App::Current()) app->Quit();
}

}  // namespace eng
