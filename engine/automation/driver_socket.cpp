// The driver's local UNIX socket: owner-only, one command per line, each answer a line back.
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/automation/driver.h"
#include "engine/core/log.h"

namespace eng {

// Sets listenFd_ and socketPath_ only once every step has worked. PollSocket and OnShutdown both
// take listenFd_ below 0 to mean that there is no socket, so a failed call leaves them with
// nothing to do.
bool AutomationDriver::Listen(const std::string& path) {
  sockaddr_un addr{};
  // A length equal to the field's size is refused too, because the path needs a terminating zero.
  // That zero comes from the cleared `addr`, as the memcpy below copies only the characters.
  if (path.empty() || path.size() >= sizeof(addr.sun_path)) {
    LogError("Automation socket path is empty or too long: " + path);
    return false;
  }
  struct stat st {};
  // lstat looks at a symbolic link itself, not at its target, so a link fails the socket test
  // below and is left alone.
  if (lstat(path.c_str(), &st) == 0) {
    // Replace only a stale socket of ours, never another kind of file.
    if (!S_ISSOCK(st.st_mode) || st.st_uid != getuid()) {
      LogError("Refusing to replace " + path + ": it is not our socket");
      return false;
    }
    unlink(path.c_str());
  }
  // Non-blocking, because PollSocket calls accept until it fails; a blocking socket would stop the
  // game there until somebody connected.
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    LogError(std::string("socket: ") + std::strerror(errno));
    return false;
  }
  addr.sun_family = AF_UNIX;
  std::memcpy(addr.sun_path, path.c_str(), path.size());
  mode_t old = umask(0077);  // owner-only from the moment it exists
  int rc = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  // The umask belongs to the whole process, so it is put back at once, whether or not bind worked.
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
    // Takes every waiting connection in one poll; a negative result normally means that no more
    // are waiting.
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
        // A stream keeps no line boundaries, so bytes collect per client until a newline arrives:
        // "ta" in one poll and "p 5 5\n" in the next still make one command.
        it->buffer.append(buf, static_cast<size_t>(n));
        if (it->buffer.size() > (1u << 20)) closed = true;  // no line is this long
        continue;
      }
      if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) closed = true;
      break;
    }
    size_t nl;
    // One read can hold several lines, and each is queued in the order it was sent. Text after the
    // last newline stays in the buffer for the next poll.
    while ((nl = it->buffer.find('\n')) != std::string::npos) {
      std::string line = it->buffer.substr(0, nl);
      it->buffer.erase(0, nl + 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      int fd = it->fd;
      Enqueue(line, [fd](const std::string& reply) {
        // MSG_NOSIGNAL turns a write to a peer that has gone into an error return; without it
        // SIGPIPE would by default end the game.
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

// The socket file is removed only if Listen succeeded, and setting listenFd_ to -1 makes a second
// call harmless.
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
