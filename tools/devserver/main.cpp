// devserver: the local stand-in for the game's web services, on loopback only. It serves the
// built content's resource folder (level packages) over HTTP and HTTPS, a time page whose
// answer carries a Date header, an analytics collector, and switchable faults for tests.
#include <dirent.h>
#include <fcntl.h>
#include <httplib.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "faults.h"
#include "leaderboard_service.h"
#include "request_log.h"
#include "server_clock.h"
#include "share_page.h"
#include "verification_services.h"

namespace fs = std::filesystem;
using devserver::Fault;

namespace {

constexpr const char* kHost = "127.0.0.1";

// Filled once by main from the command line. Services keeps a reference to it, so it must outlive
// the servers.
struct Options {
  std::string content = MOSSGATE_DEFAULT_CONTENT_DIR;
  std::string certs = MOSSGATE_DEFAULT_CERTS_DIR;
  // When empty, uploads are still accepted but not stored.
  std::string collect;
  std::string clock;  // --clock: the server clock starts there
  // When empty, no file is written; the log in memory is kept either way.
  std::string requestLog;
  std::string identities = MOSSGATE_DEFAULT_DATA_DIR "/identities.json";
  std::string holidays = MOSSGATE_DEFAULT_DATA_DIR "/holidays.json";
  std::string appCodeFile;  // --app-code-file: the identity service's application code
  // Read with ParsePort, so it tops out at 65535; main also refuses zero and below.
  int idRate = 60;
  std::string shareLink = "https://127.0.0.1:8443/share";  // --share-link: what the QR code holds
  int httpPort = 0, httpsPort = 0;                         // 0 = any free port, -1 = off
  // Kept as typed and parsed after all arguments have been read.
  std::vector<std::string> faults;
};

void Usage() {
  std::fprintf(
      stderr,
      "usage: devserver [--content <content dir>] [--certs <dir with server.pem, server.key>]\n"
      "                 [--http-port N] [--https-port N]   (0 = a free port, -1 = off)\n"
      "                 [--collect <file>] [--request-log <file>]\n"
      "                 [--fault <path prefix>=<kind>]...\n"
      "                 [--clock <date-time with offset>]\n"
      "                 [--identities <file>] [--holidays <file>] [--app-code-file <file>]\n"
      "                 [--id-rate <identity requests a minute>]\n"
      "                 [--share-link <address the share page's QR code holds>]\n"
      "  kinds: latency=<ms> <status 400-599> truncate reset trickle[=<bytes/s>]\n"
      "  --request-log: one line per answered request: <method> <path> <status> <body bytes>\n"
      "  run time control: POST /__fault?path=<prefix>&kind=<kind>, DELETE "
      "/__fault[?path=<prefix>],\n"
      "                    GET /__fault lists the rules\n"
      "  request log: GET /__requests (method, path, status, time), DELETE /__requests\n"
      "  server clock: GET /__clock, POST /__clock?set=<date-time+offset> | "
      "?advance=<90s|30m|2h|1d>"
      " | ?real\n");
}

// Set by main once a signal arrives. The latency and trickle loops poll it, so a long fault does
// not hold up the shutdown.
std::atomic<bool> gStopping{false};

// The port in host byte order, or -1 for an address that is neither IPv4 nor IPv6.
int PortOf(const sockaddr_storage& a) {
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(a).sin_port);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(a).sin6_port);
  return -1;
}

// httplib does not hand the connection to handlers, so a reset finds the socket by its two
// ports and swaps /dev/null in under it: the real socket closes at once (with SO_LINGER 0, as
// an RST) and whatever httplib writes afterwards goes nowhere.
bool ResetConnection(int localPort, int remotePort) {
  // Each entry of this folder is named after one open descriptor of the process.
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return false;
  int found = -1;
  while (dirent* e = readdir(dir)) {
    int fd = std::atoi(e->d_name);
    // Skips the standard streams, and also "." and "..", which atoi turns into 0.
    if (fd <= 2) continue;
    sockaddr_storage local{}, peer{};
    socklen_t ll = sizeof local, pl = sizeof peer;
    // Files and other non-sockets fail here; a listening socket fails the next call, as it has no
    // peer.
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &ll) != 0) continue;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &pl) != 0) continue;
    // Both ports must match: connections to the same server share the local one, and only the
    // remote one tells them apart.
    if (PortOf(local) == localPort && PortOf(peer) == remotePort) {
      found = fd;
      break;
    }
  }
  closedir(dir);
  if (found < 0) return false;
  // Linger on with a zero timeout is what makes the close send an RST instead of an orderly FIN.
  linger lg{1, 0};
  setsockopt(found, SOL_SOCKET, SO_LINGER, &lg, sizeof lg);
  // Opened before the socket is touched, so a failure here still leaves the connection open.
  int devnull = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devnull < 0) return false;
  // dup2 closes the socket and reuses its number in one step. The number httplib holds stays
  // valid, and no other thread's open can take it in between.
  dup2(devnull, found);
  close(devnull);
  return true;
}

// Says whether a requested path may be joined to the resource root. A leading slash must be
// refused because joining an absolute path would replace the root altogether. Whole components are
// compared, so "a/../b" fails while "a..b" passes.
bool SafeRelative(const std::string& rel) {
  if (rel.empty() || rel.front() == '/' || rel.find('\\') != std::string::npos ||
      rel.find('\0') != std::string::npos)
    return false;
  for (const auto& part : fs::path(rel))
    if (part == ".." || part == ".") return false;
  return true;
}

// Goes by the last extension and is case-sensitive: "a.PNG" is sent as application/octet-stream.
std::string ContentType(const std::string& path) {
  auto ext = fs::path(path).extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".json") return "application/json";
  if (ext == ".wav") return "audio/wav";
  if (ext == ".txt") return "text/plain; charset=utf-8";
  return "application/octet-stream";
}

// One instance is installed on both the HTTP and the HTTPS server, so faults, clock and logs are
// common to the two. Handlers run on the servers' worker threads, hence the mutexes around the
// files.
class Services {
 public:
  Services(const Options& o, devserver::FaultTable& faults, devserver::ServerClock& clock,
           devserver::RequestLog& log)
      : o_(o), faults_(faults), clock_(clock), log_(log) {}

  void Install(httplib::Server& s) {
    // Answers go out as soon as they are written: without this a header and body written
    // apart wait on the client's delayed acknowledgement (about 40 ms a request).
    s.set_tcp_nodelay(true);
    // Every answer is recorded once written, faults included: to the file when one is given,
    // and in memory for GET /__requests (the control paths are left out there).
    s.set_logger([this](const httplib::Request& req, const httplib::Response& res) {
      if (!o_.requestLog.empty()) LogRequest(req, res);
      // rfind with position 0 is a prefix test; it looks only at the start of the path.
      if (req.path.rfind("/__", 0) == 0) return;
      log_.Add({req.method, req.path, res.status,
                std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch())
                    .count()});
    });
    s.Get("/__requests", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(log_.Json(), "application/json");
    });
    s.Delete("/__requests", [this](const httplib::Request&, httplib::Response& res) {
      log_.Clear();
      res.set_content("ok\n", "text/plain");
    });
    s.set_pre_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { return PreRoute(req, res); });
    // Requests the server itself turns away (a POST without a body or length, say) get a reason
    // rather than an empty answer.
    s.set_error_handler(httplib::Server::HandlerWithResponse(
        [](const httplib::Request& req, httplib::Response& res) {
          // An answer that already explains itself, such as the 404 of ServeResource or an
          // injected status, is left as it is.
          if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
          std::string why =
              std::to_string(res.status) + (res.status == 404 ? " not found" : " refused");
          if (res.status == 400 && req.method == "POST" && !req.has_header("Content-Length"))
            why += ": a POST needs a body (its parameters) or Content-Length: 0";
          res.set_content(why + "\n", "text/plain");
          return httplib::Server::HandlerResponse::Handled;
        }));
    s.set_post_routing_handler(
        [this](const httplib::Request& req, httplib::Response& res) { PostRoute(req, res); });
    s.Get("/resource/(.*)", [this](const httplib::Request& req, httplib::Response& res) {
      ServeResource(req.matches[1], res);
    });
    devserver::AddSharePage(s, o_.shareLink);
    s.Get("/time", [this](const httplib::Request&, httplib::Response& res) {
      // The clock is read once, so header and body agree. The no-store below keeps a cache from
      // replaying an old time.
      std::string date = devserver::ServerClock::HttpDate(clock_.Now());
      res.set_header("Date", date);
      res.set_header("Cache-Control", "no-store");
      res.set_content(date + "\n", "text/plain; charset=utf-8");
    });
    s.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      // An upload with nothing in it is a broken client; saying so beats storing a blank line.
      if (req.body.find_first_not_of(" \t\r\n") == std::string::npos) {
        res.status = 400;
        res.set_content("empty upload: the body must hold the events\n", "text/plain");
        return;
      }
      // The answer is 204 whether or not a collect file was given.
      Collect(req.body);
      res.status = 204;
    });
    s.Get("/__clock", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(ClockLine(), "text/plain; charset=utf-8");
    });
    s.Post("/__clock", [this](const httplib::Request& req, httplib::Response& res) {
      // If several parameters are sent, only the first in this order counts: set, advance, real. A
      // value that does not parse returns before the clock is changed.
      if (req.has_param("set")) {
        auto t = devserver::ServerClock::ParseIso(req.get_param_value("set"));
        if (!t) return BadClock(res, "set wants a date-time with its offset");
        clock_.Set(*t);
      } else if (req.has_param("advance")) {
        auto d = devserver::ServerClock::ParseSpan(req.get_param_value("advance"));
        if (!d) return BadClock(res, "advance wants 90s, 30m, 2h or 1d");
        clock_.Advance(*d);
      } else if (req.has_param("real")) {
        clock_.FollowRealTime();
      } else {
        return BadClock(res, "need set=<date-time+offset>, advance=<span> or real");
      }
      // Built once so that the console and the client see the same second.
      std::string line = ClockLine();
      std::printf("clock %s", line.c_str());
      // Output to a pipe is block-buffered, so without the flush a reading script would see the
      // line late.
      std::fflush(stdout);
      res.set_content(line, "text/plain; charset=utf-8");
    });
    s.Get("/__fault", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content(faults_.List(), "text/plain; charset=utf-8");
    });
    s.Post("/__fault", [this](const httplib::Request& req, httplib::Response& res) {
      auto f = devserver::ParseFault(req.get_param_value("kind"));
      std::string path = req.get_param_value("path");
      // Request paths begin with a slash, so a prefix without one could match nothing and is
      // refused.
      if (path.empty() || path.front() != '/' || !f) {
        res.status = 400;
        res.set_content(
            "need path=/prefix and kind=latency=<ms>|<status 400-599>|truncate|reset|"
            "trickle[=<bytes/s>]\n",
            "text/plain");
        return;
      }
      faults_.Set(path, *f);
      std::printf("fault %s %s\n", path.c_str(), devserver::FaultText(*f).c_str());
      std::fflush(stdout);
      res.set_content("ok\n", "text/plain");
    });
    s.Delete("/__fault", [this](const httplib::Request& req, httplib::Response& res) {
      if (req.has_param("path")) {
        if (!faults_.Remove(req.get_param_value("path"))) res.status = 404;
      } else {
        // Without a path parameter all rules go at once.
        faults_.Clear();
      }
      res.set_content("ok\n", "text/plain");
    });
  }

 private:
  // For example "2026-03-01T01:00:00Z set" after the clock was set to 09:00 at +08:00; the last
  // word is "real" when no offset is in force.
  std::string ClockLine() const {
    return devserver::ServerClock::Iso(clock_.Now()) + (clock_.shifted() ? " set" : " real") + "\n";
  }
  static void BadClock(httplib::Response& res, const char* why) {
    res.status = 400;
    res.set_content(std::string(why) + "\n", "text/plain");
  }

  // Runs before a route is looked up. Handled ends the request with what is in `res`, while
  // Unhandled lets it go on to its handler. Latency, status and reset act here; truncate and
  // trickle need the finished body and are left to PostRoute.
  httplib::Server::HandlerResponse PreRoute(const httplib::Request& req, httplib::Response& res) {
    // Control paths are exempt, so a rule on "/" can still be listed and removed.
    if (req.path.rfind("/__", 0) == 0) return httplib::Server::HandlerResponse::Unhandled;
    auto f = faults_.Match(req.path);
    if (!f) return httplib::Server::HandlerResponse::Unhandled;
    switch (f->kind) {
      case Fault::kLatency:
        // Sleeps in steps of at most 10 ms to notice a shutdown: a value of 25 sleeps 10, 10 and
        // 5. The request is then served as usual.
        for (int waited = 0; waited < f->value && !gStopping; waited += 10)
          std::this_thread::sleep_for(std::chrono::milliseconds(std::min(10, f->value - waited)));
        return httplib::Server::HandlerResponse::Unhandled;
      case Fault::kStatus:
        // Answered before the body was read: the connection cannot carry another request.
        res.set_header("Connection", "close");
        res.status = f->value;
        res.set_content(std::to_string(f->value) + " (injected)\n", "text/plain");
        return httplib::Server::HandlerResponse::Handled;
      case Fault::kReset:
        // The two ports of this request are what identifies its socket.
        if (!ResetConnection(req.local_port, req.remote_port))
          std::fprintf(stderr, "devserver: reset: connection not found\n");
        // After a successful reset this status reaches only the logs, as the client's connection
        // is gone. If the socket was not found, the client receives the 500.
        res.status = 500;
        return httplib::Server::HandlerResponse::Handled;
      case Fault::kTruncate:
      case Fault::kTrickle:
        return httplib::Server::HandlerResponse::Unhandled;  // shaped after routing
    }
    return httplib::Server::HandlerResponse::Unhandled;
  }

  // Runs after the handler and before anything is written, and replaces the body with a provider
  // that delivers it badly. Empty bodies, such as the 204 of /collect, have nothing to cut or slow
  // down. The rule is looked up afresh, so one changed while the handler ran already applies.
  void PostRoute(const httplib::Request& req, httplib::Response& res) {
    if (req.path.rfind("/__", 0) == 0 || res.body.empty()) return;
    auto f = faults_.Match(req.path);
    if (!f || (f->kind != Fault::kTruncate && f->kind != Fault::kTrickle)) return;
    // The provider is called after this function has returned, so it must share ownership of the
    // bytes. A shared_ptr also keeps the lambda copyable, which std::function requires.
    auto body = std::make_shared<std::string>(std::move(res.body));
    res.body.clear();
    std::string type = res.get_header_value("Content-Type");
    if (f->kind == Fault::kTruncate) {
      // The full length is announced, half is sent, then the connection closes.
      res.set_content_provider(body->size(), type,
                               [body](size_t offset, size_t, httplib::DataSink& sink) {
                                 // Integer division: 1001 bytes send 500, and a body of one byte
                                 // sends none. Returning false then ends the transfer short of the
                                 // announced length.
                                 size_t half = body->size() / 2;
                                 if (offset < half)
                                   sink.write(body->data() + offset, half - offset);
                                 return false;
                               });
      return;
    }
    int bps = f->value;
    res.set_content_provider(
        body->size(), type, [body, bps](size_t offset, size_t length, httplib::DataSink& sink) {
          // Ten chunks a second: 2048 bytes per second gives 2048 / 10 + 1 = 205 bytes every 100
          // ms. The added 1 keeps rates below 10 moving, and the last chunk is cut to what
          // remains.
          size_t chunk = std::max<size_t>(
              1, std::min<size_t>({length, size_t(bps) / 10 + 1, body->size() - offset}));
          std::this_thread::sleep_for(std::chrono::milliseconds(100));
          // Returning false abandons the transfer, so a slow download does not delay the exit.
          if (gStopping) return false;
          sink.write(body->data() + offset, chunk);
          return true;
        });
  }

  void ServeResource(const std::string& rel, httplib::Response& res) {
    fs::path root = fs::path(o_.content) / "resource";
    std::error_code ec;
    fs::path file = root / rel;
    // The path is checked before the disk is asked. The error_code overload reports a failed
    // lookup as "not a file" instead of throwing, and both cases get the same 404.
    if (!SafeRelative(rel) || !fs::is_regular_file(file, ec)) {
      res.status = 404;
      res.set_content("not found\n", "text/plain");
      return;
    }
    // The whole file is read into memory, which also lets PostRoute truncate or trickle it like
    // any other body.
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    res.set_content(std::move(bytes), ContentType(file.string()));
  }

  // Appends one upload to the collect file. A CRLF inside the body becomes two spaces, since each
  // character is replaced by itself.
  void Collect(const std::string& body) {
    if (o_.collect.empty()) return;
    std::string line = body;
    // One upload per line: a body with line breaks (pretty-printed JSON) is joined with spaces.
    for (char& c : line)
      if (c == '\n' || c == '\r') c = ' ';
    // Workers of both servers can arrive together; the lock keeps their lines from mixing. The
    // file is opened anew for each upload, so it may be moved away between two of them.
    std::lock_guard<std::mutex> lock(collectMutex_);
    std::ofstream out(o_.collect, std::ios::app | std::ios::binary);
    out << line << '\n';
  }

  // What a peer's request got, fault or not, so tests can see retries and refusals.
  void LogRequest(const httplib::Request& req, const httplib::Response& res) {
    if (req.path.rfind("/__", 0) == 0) return;  // the test's own switches
    std::lock_guard<std::mutex> lock(requestLogMutex_);
    std::ofstream out(o_.requestLog, std::ios::app | std::ios::binary);
    out << req.method << ' ' << req.path << ' ' << res.status << ' ' << req.body.size() << '\n';
  }

  // Services owns none of these four; main declares them earlier, so they are destroyed later.
  const Options& o_;
  devserver::FaultTable& faults_;
  devserver::ServerClock& clock_;
  devserver::RequestLog& log_;
  std::mutex collectMutex_;
  std::mutex requestLogMutex_;
};

// Takes -1 to 65535 and refuses trailing characters, as in "80x". `*port` is written only on
// success, so a refused value leaves the default in place.
bool ParsePort(const char* s, int* port) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!end || *end || v < -1 || v > 65535) return false;
  *port = int(v);
  return true;
}

// Returns the port really in use, which for 0 is the one the system picked, or -1 on failure.
int Bind(httplib::Server& s, int port) {
  if (port == 0) return s.bind_to_any_port(kHost);
  return s.bind_to_port(kHost, port) ? port : -1;
}

}  // namespace

// Checks all settings first, then binds, then starts threads and waits for a signal. Exit codes
// are 2 for bad arguments or data files, 1 when a certificate or a port cannot be used, and 0
// after a signal.
int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Every option takes a value, so an argument in last place without one, "--help" included,
    // prints the usage.
    if (i + 1 >= argc) {
      Usage();
      return 2;
    }
    const char* v = argv[++i];
    if (a == "--content")
      o.content = v;
    else if (a == "--certs")
      o.certs = v;
    else if (a == "--collect")
      o.collect = v;
    else if (a == "--request-log")
      o.requestLog = v;
    else if (a == "--fault")
      o.faults.push_back(v);
    else if (a == "--clock")
      o.clock = v;
    else if (a == "--identities")
      o.identities = v;
    else if (a == "--holidays")
      o.holidays = v;
    else if (a == "--app-code-file")
      o.appCodeFile = v;
    else if (a == "--share-link")
      o.shareLink = v;
    else if (a == "--id-rate" && ParsePort(v, &o.idRate) && o.idRate > 0)
      continue;
    else if (a == "--http-port" && ParsePort(v, &o.httpPort))
      continue;
    else if (a == "--https-port" && ParsePort(v, &o.httpsPort))
      continue;
    else {
      Usage();
      return 2;
    }
  }
  devserver::FaultTable faults;
  for (const std::string& spec : o.faults) {
    // Splits at the first "=" only: "/resource=latency=250" gives the prefix "/resource" and the
    // kind "latency=250".
    size_t eq = spec.find('=');
    auto f = eq == std::string::npos ? std::nullopt : devserver::ParseFault(spec.substr(eq + 1));
    // An empty spec has no "=", so `f` is empty and front() is not reached.
    if (!f || spec.front() != '/') {
      std::fprintf(stderr, "devserver: bad --fault %s (want /path/prefix=kind)\n", spec.c_str());
      return 2;
    }
    faults.Set(spec.substr(0, eq), *f);
  }

  // Signals are taken by sigwait in this thread only; the server threads inherit the mask.
  // A shell starts background jobs with SIGINT ignored, and an ignored signal never reaches
  // sigwait, so the default disposition is restored first.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t sigs;
  sigemptyset(&sigs);
  sigaddset(&sigs, SIGINT);
  sigaddset(&sigs, SIGTERM);
  // Must come before any server thread is started: a thread created earlier would not have the
  // mask and could be killed by the signal.
  pthread_sigmask(SIG_BLOCK, &sigs, nullptr);
  // Writing to a connection the client has closed then returns an error instead of ending the
  // process.
  signal(SIGPIPE, SIG_IGN);

  devserver::ServerClock clock;
  if (!o.clock.empty()) {
    auto t = devserver::ServerClock::ParseIso(o.clock);
    if (!t) {
      std::fprintf(stderr, "devserver: bad --clock %s (want 2026-03-01T09:00:00+08:00)\n",
                   o.clock.c_str());
      return 2;
    }
    clock.Set(*t);
  }
  devserver::RequestLog requestLog;
  Services services(o, faults, clock, requestLog);
  devserver::VerificationOptions vo{o.identities, o.holidays, "", o.idRate};
  if (!o.appCodeFile.empty()) {
    std::ifstream in(o.appCodeFile);
    // Only the first line counts, and trailing white space is cut below, including the "\r" of a
    // CRLF file. A file that cannot be opened leaves the code empty and ends in the same error.
    std::getline(in, vo.appCode);
    while (!vo.appCode.empty() && std::isspace(static_cast<unsigned char>(vo.appCode.back())))
      vo.appCode.pop_back();
    if (vo.appCode.empty()) {
      std::fprintf(stderr, "devserver: no application code in %s\n", o.appCodeFile.c_str());
      return 2;
    }
  }
  // Gets the same clock as /time, so setting that clock reaches these services too.
  devserver::VerificationServices verification(vo, clock);
  std::string loadError;
  if (!verification.Load(&loadError)) {
    std::fprintf(stderr, "devserver: %s\n", loadError.c_str());
    return 2;
  }
  devserver::LeaderboardService leaderboard;
  // Both servers get the same three objects: a score posted over HTTP shows up in a list fetched
  // over HTTPS.
  auto installAll = [&](httplib::Server& s) {
    services.Install(s);
    verification.Install(s);
    leaderboard.Install(s);
  };
  std::unique_ptr<httplib::Server> http;
  std::unique_ptr<httplib::SSLServer> https;
  int httpPort = -1, httpsPort = -1;
  if (o.httpPort >= 0) {
    http = std::make_unique<httplib::Server>();
    installAll(*http);
    // Binding is separate from listening so that the port is known, and a failure reported, before
    // a thread exists.
    httpPort = Bind(*http, o.httpPort);
    if (httpPort < 0) {
      std::fprintf(stderr, "devserver: cannot listen on %s:%d\n", kHost, o.httpPort);
      return 1;
    }
  }
  if (o.httpsPort >= 0) {
    std::string cert = o.certs + "/server.pem", key = o.certs + "/server.key";
    if (!fs::exists(cert) || !fs::exists(key)) {
      std::fprintf(stderr,
                   "devserver: no certificate in %s; make one with scripts/devcerts.sh %s\n",
                   o.certs.c_str(), o.certs.c_str());
      return 1;
    }
    https = std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str());
    // The constructor does not report a bad certificate or key itself; this check does.
    if (!https->is_valid()) {
      std::fprintf(stderr, "devserver: cannot load %s / %s\n", cert.c_str(), key.c_str());
      return 1;
    }
    installAll(*https);
    httpsPort = Bind(*https, o.httpsPort);
    if (httpsPort < 0) {
      std::fprintf(stderr, "devserver: cannot listen on %s:%d\n", kHost, o.httpsPort);
      return 1;
    }
  }
  if (!http && !https) {
    std::fprintf(stderr, "devserver: both HTTP and HTTPS are off\n");
    return 2;
  }
  // From here on nothing returns early, so every thread started is also joined.
  std::vector<std::thread> threads;
  if (http) {
    // Prints the port actually bound, so a script that asked for 0 can read it from here.
    std::printf("http http://%s:%d\n", kHost, httpPort);
    threads.emplace_back([&] { http->listen_after_bind(); });
  }
  if (https) {
    std::printf("https https://%s:%d\n", kHost, httpsPort);
    threads.emplace_back([&] { https->listen_after_bind(); });
  }
  std::fflush(stdout);

  int sig = 0;
  // Blocks until one of the two masked signals is pending and takes it, so the shutdown runs as
  // ordinary code and not in a signal handler.
  sigwait(&sigs, &sig);
  // Set before the servers are stopped, so workers still sleeping in a fault give up instead of
  // holding up the joins.
  gStopping = true;
  if (http) http->stop();
  if (https) https->stop();
  // The threads use the servers and services above, so they must end before those locals are
  // destroyed.
  for (auto& t : threads) t.join();
  std::fprintf(stderr, "devserver: stopped (%s)\n", sig == SIGINT ? "SIGINT" : "SIGTERM");
  return 0;
}
