#pragma once
// The loopback resource server as a child process for the find-level scenarios: started on free
// ports, its addresses read from its first lines, stopped (this child only) when done.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace find_test {

class ResourceServer {
 public:
  static std::string Executable() {
    return std::string(MOSSGATE_BINARY_DIR) + "/tools/devserver/devserver";
  }
  static std::string Certs() { return std::string(MOSSGATE_BINARY_DIR) + "/devcerts"; }
  static bool Available() {
    return ::access(Executable().c_str(), X_OK) == 0 &&
           std::filesystem::exists(std::string(MOSSGATE_CONTENT_DIR) + "/resource");
  }

  // `extra` goes to the server's command line (--collect, --request-log, --fault ...).
  explicit ResourceServer(const std::vector<std::string>& extra = {}) {
    secure_ = std::filesystem::exists(Certs() + "/server.pem");
    std::vector<std::string> args = {Executable(), "--content",    MOSSGATE_CONTENT_DIR,
                                     "--certs",    Certs(),        "--http-port",
                                     "0",          "--https-port", secure_ ? "0" : "-1"};
    args.insert(args.end(), extra.begin(), extra.end());
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      // The server goes with the test, even when the test dies.
      ::prctl(PR_SET_PDEATHSIG, SIGTERM);
      ::dup2(fds[1], 1);
      ::close(fds[0]);
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(fds[1]);
    out_ = ::fdopen(fds[0], "r");
    char line[256];
    while ((http_.empty() || (secure_ && https_.empty())) && out_ &&
           std::fgets(line, sizeof line, out_)) {
      std::string l(line);
      if (!l.empty() && l.back() == '\n') l.pop_back();
      if (l.rfind("http ", 0) == 0) http_ = l.substr(5);
      if (l.rfind("https ", 0) == 0) https_ = l.substr(6);
    }
  }
  ~ResourceServer() {
    Stop();
    if (out_) std::fclose(out_);
  }
  void Stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 500; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Stops the server and answers what it printed after its addresses.
  std::string StopAndReadOutput() {
    Stop();
    std::string out;
    char buf[4096];
    size_t n;
    while (out_ && (n = std::fread(buf, 1, sizeof buf, out_)) > 0) out.append(buf, n);
    return out;
  }
  // The base address the game's settings take ("https://127.0.0.1:port/").
  std::string base() const { return (secure_ ? https_ : http_) + "/"; }
  // The plain-HTTP address ("http://127.0.0.1:port"), for the fault switch.
  const std::string& http() const { return http_; }
  std::string caFile() const { return secure_ ? Certs() + "/ca.pem" : std::string(); }
  bool up() const { return !http_.empty() && (!secure_ || !https_.empty()); }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  bool secure_ = false;
  std::string http_, https_;
};

}  // namespace find_test
