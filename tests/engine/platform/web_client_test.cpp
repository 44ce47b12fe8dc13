/*
 * Runs WebClient against servers on the loopback address, so status, bodies, redirects, time
 * limits and certificates are tested over real sockets. WebClientTest runs an httplib server on
 * its own thread, and RawServer stands in where a test needs a stalled or reset connection.
 * HttpsTest does the same over TLS with certificates made for each test. A test starts a request,
 * then alternates a short wait with a harness frame until the request is done, since results and
 * callbacks are handed over only by a poll on the main thread. The client must go before the
 * server is stopped, so each TearDown drops the harness first.
 */
#include "engine/platform/web_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/platform/crypto.h"
#include "engine/platform/file_io.h"
#include "engine/testing/harness.h"
#include "tests/engine/platform/temp_dir.h"
#include "tests/engine/platform/test_certs.h"

namespace eng {
namespace {

using namespace std::chrono_literals;
using testutil::TempDir;

// 20 MiB, or 20,971,520 bytes: far more than one socket read delivers, and twenty times the limit
// the capped request sets.
constexpr size_t kLargeBody = 20u << 20;

// The i / 4096 term moves the letters on by one more step in each 4096-byte block, so a lost or
// swapped neighbouring block changes the digest. Byte 0 is 'a', while byte 4096 gives (28672 + 1)
// % 26 = 21, which is 'v'.
std::string LargeBody() {
  std::string s(kLargeBody, '\0');
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 4096) % 26);
  return s;
}

// Serves both fixtures: httplib's SSLServer derives from Server, so the same routes answer over
// plain HTTP and over TLS.
void AddRoutes(httplib::Server& s) {
  s.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("X-Greeting", "hi there");
    res.set_content("hello", "text/plain");
  });
  s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
    res.status = 404;
    res.set_content("no such level", "text/plain");
  });
  s.Get("/redirect",
        [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
  // Sends the client from http to a file: address, a scheme change that it has to refuse.
  s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
    res.set_redirect("file:///etc/hostname");
  });
  // Returns what the server really received, joined with '|', so one string comparison covers the
  // method, both headers and the body.
  s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
    res.set_content(req.method + "|" + req.get_header_value("Authorization") + "|" +
                        req.get_header_value("Content-Type") + "|" + req.body,
                    "text/plain");
  });
  // 16 pieces of 64 KiB with a pause between them, so progress can be seen on the way.
  s.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
    constexpr size_t kPiece = 64 * 1024, kPieces = 16;
    // Giving the total length up front, 16 * 65536 = 1,048,576 bytes, lets the client work out a
    // fraction while the body is still arriving. httplib calls the provider again with a higher
    // offset until that total has been written. The pauses add up to at least 240 ms.
    res.set_content_provider(kPiece * kPieces, "application/octet-stream",
                             [](size_t offset, size_t, httplib::DataSink& sink) {
                               std::this_thread::sleep_for(15ms);
                               std::string piece(kPiece,
                                                 static_cast<char>('0' + offset / kPiece % 10));
                               // A false result from the sink, as when the client has dropped the
                               // connection, is passed on and ends the transfer.
                               return sink.write(piece.data(), piece.size());
                             });
  });
  // Static, so the body is built once per process, the handler can use it without a capture, and
  // it outlives each server that refers to it.
  static const std::string large = LargeBody();
  s.Get("/large", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(large, "application/octet-stream");
  });
}

// A raw TCP listener for the faults httplib cannot make: it accepts, reads the request and then
// either never answers or resets the connection.
class RawServer {
 public:
  // Hang keeps the accepted socket open and silent; Reset sends the start of an answer and then
  // breaks the connection.
  enum class Mode { Hang, Reset };
  // The socket is bound and listening before the thread starts, so a client can connect to url()
  // as soon as the constructor returns, even if Serve() has not reached its first accept.
  explicit RawServer(Mode mode) : mode_(mode) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Zero-initialised, so the port is 0 and the kernel picks a free one; getsockname below reads
    // back which.
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 8);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  // Shutting down the listening socket wakes a thread blocked in accept4, whose error return ends
  // Serve(). The join has to come before the loop over clients_, because the serving thread may
  // still be adding to that vector until it ends.
  ~RawServer() {
    stop_ = true;
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
    for (int c : clients_) ::close(c);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }
  // Connections taken so far.
  int accepted() const { return accepted_; }

 private:
  // Runs on thread_ and handles one connection at a time. The read blocks until the client has
  // sent something, so the fault comes after the request is on its way; the bytes themselves are
  // not looked at.
  void Serve() {
    while (!stop_) {
      int c = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
      if (c < 0) return;
      ++accepted_;
      char buf[4096];
      (void)!::read(c, buf, sizeof buf);
      // The header promises 1000 body bytes and only a few follow, so the client has a valid
      // status line and an incomplete body when the reset arrives.
      if (mode_ == Mode::Reset) {
        (void)!::write(c, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\npartial", 47);
        linger l{1, 0};  // close with an RST instead of a FIN
        ::setsockopt(c, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        ::close(c);
      } else {
        // Kept open until the destructor: closing it here would show the client an end of stream
        // instead of silence.
        clients_.push_back(c);
      }
    }
  }
  Mode mode_;
  int fd_ = -1, port_ = 0;
  std::atomic<bool> stop_{false};
  // Atomic because the serving thread counts while the test thread polls accepted().
  std::atomic<int> accepted_{0};
  // Touched only by the serving thread until it is joined, so it needs no lock.
  std::vector<int> clients_;
  std::thread thread_;
};

// Gives each test a fresh server on a free port and an empty harness, to which the test adds its
// own client.
class WebClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AddRoutes(http_);
    // Binding is separate from listening so that port_ is known before the thread starts.
    // listen_after_bind() then blocks until stop(), hence the thread, and the loop after it holds
    // the test back until the server is running.
    port_ = http_.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { http_.listen_after_bind(); });
    while (!http_.is_running()) std::this_thread::sleep_for(1ms);
  }
  void TearDown() override {
    h_.reset();  // closes the client's kept-alive connections, which the server waits for
    http_.stop();
    thread_.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Frames until the request is done, as the game loop would run them.
  void RunUntilDone(WebClient& web, const WebRequest& r, std::vector<float>* progress = nullptr) {
    // A limit for the whole wait, so a request that never finishes fails the test instead of
    // hanging the run.
    auto end = std::chrono::steady_clock::now() + 30s;
    while (!r.done() && std::chrono::steady_clock::now() < end) {
      web.Wait(5);
      h_->Step();
      // Sampled after the frame, so the last sample is taken when the request is already done.
      if (progress) progress->push_back(r.progress());
    }
    // A fatal assertion leaves only this helper; the calling test goes on with its own checks.
    ASSERT_TRUE(r.done()) << r.url() << " still pending after 30 s";
  }
  // The app owns the client, so the reference is good until TearDown resets h_.
  WebClient& AddClient(std::string caFile = {}) {
    return *h_->app().AddSystem(std::make_unique<WebClient>(std::move(caFile)));
  }

  // Held by pointer so that TearDown can destroy the app, and the client with it, while the server
  // is still running.
  std::unique_ptr<Harness> h_ = std::make_unique<Harness>();
  httplib::Server http_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(WebClientTest, GetGivesStatusBodyAndHeadersAndRunsTheCallbackOnTheMainThread) {
  WebClient& web = AddClient();
  int calls = 0;
  std::thread::id callbackThread;
  auto r = web.Get(Url("/hello"), [&](const WebRequest& done) {
    ++calls;
    callbackThread = std::this_thread::get_id();
    EXPECT_TRUE(done.done());
  });
  // No frame has run yet, so the request cannot have been reported as finished, however fast the
  // server is.
  EXPECT_EQ(r->state(), WebState::Pending);
  RunUntilDone(web, *r);
  EXPECT_EQ(r->outcome(), WebOutcome::Ok) << r->error();
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->text(), "hello");
  // Header names are matched without regard to case: the route set "X-Greeting".
  EXPECT_EQ(r->Header("x-GREETING"), "hi there");
  EXPECT_EQ(r->Header("content-type"), "text/plain");
  EXPECT_FALSE(r->Header("X-Absent"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  // Three more frames show that the callback is not repeated once the request is over.
  h_->Step(3);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(web.pendingCount(), 0u);
}

TEST_F(WebClientTest, ProgressIsVisibleWhileABodyArrives) {
  WebClient& web = AddClient();
  auto r = web.Get(Url("/trickle"));
  std::vector<float> seen;
  RunUntilDone(web, *r, &seen);
  ASSERT_EQ(r->outcome(), WebOutcome::Ok) << r->error();
  EXPECT_EQ(r->body().size(), 16u * 64 * 1024);
  EXPECT_EQ(r->expectedBytes(), 16 * 64 * 1024);
  EXPECT_EQ(r->downloadedBytes(), 16u * 64 * 1024);
  // At least one frame must see a part of the body; the sorted check then allows equal neighbours
  // but no step backwards.
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](float p) { return p > 0 && p < 1; }));
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  EXPECT_EQ(seen.back(), 1.0f);
}

// The transfer itself succeeds here; the status alone makes it an error, and the body stays
// readable.
TEST_F(WebClientTest, ErrorStatusIsAnHttpErrorWithTheServersAnswer) {
  WebClient& web = AddClient();
  auto r = web.Get(Url("/missing"));
  RunUntilDone(web, *r);
  EXPECT_EQ(r->outcome(), WebOutcome::HttpError);
  EXPECT_EQ(r->status(), 404);
  EXPECT_EQ(r->text(), "no such level");
}

TEST_F(WebClientTest, PostSendsHeadersAndBody) {
  WebClient& web = AddClient();
  WebRequestOptions o;
  o.method = "POST";
  o.url = Url("/echo");
  o.headers = {{"Authorization", "APPCODE 0123"},
               {"Content-Type", "application/x-www-form-urlencoded; charset=UTF-8"}};
  // Already percent-encoded, and expected back byte for byte: the client must not encode it again.
  o.body = "cardNo=110101&realName=%E5%BC%A0%E4%B8%89";
  auto r = web.Send(o);
  RunUntilDone(web, *r);
  ASSERT_EQ(r->outcome(), WebOutcome::Ok) << r->error();
  EXPECT_EQ(r->text(),
            "POST|APPCODE 0123|application/x-www-form-urlencoded; charset=UTF-8|" + o.body);
}

TEST_F(WebClientTest, RedirectsAreFollowedButNeverToLocalFiles) {
  WebClient& web = AddClient();
  auto ok = web.Get(Url("/redirect"));
  // Both requests are under way together; by the time the first is done the second may be too, and
  // then its wait returns at once.
  auto toFile = web.Get(Url("/to-file"));
  RunUntilDone(web, *ok);
  RunUntilDone(web, *toFile);
  EXPECT_EQ(ok->outcome(), WebOutcome::Ok);
  EXPECT_EQ(ok->text(), "hello");
  EXPECT_EQ(ok->Header("X-Greeting"), "hi there");  // headers of the final answer
  // The same client does read file: addresses when asked for one directly, so it is the redirect
  // that is refused.
  EXPECT_EQ(toFile->outcome(), WebOutcome::NetworkError);
  EXPECT_TRUE(toFile->body().empty());
}

TEST_F(WebClientTest, ALargeBodyArrivesWhole) {
  WebClient& web = AddClient();
  auto r = web.Get(Url("/large"));
  RunUntilDone(web, *r);
  ASSERT_EQ(r->outcome(), WebOutcome::Ok) << r->error();
  ASSERT_EQ(r->body().size(), kLargeBody);
  // Compares digests, so a mismatch does not print 20 MiB of text.
  EXPECT_EQ(HexLower(Md5(r->body())), Md5Hex(LargeBody()));

  // The same answer over the limit set for it fails instead of filling memory.
  WebRequestOptions o;
  o.url = Url("/large");
  // 1,048,576 bytes against a body of 20,971,520.
  o.maxBodyBytes = 1 << 20;
  auto capped = web.Send(o);
  RunUntilDone(web, *capped);
  EXPECT_EQ(capped->outcome(), WebOutcome::NetworkError);
  EXPECT_NE(capped->error().find("larger than"), std::string::npos) << capped->error();
}

TEST_F(WebClientTest, AServerThatNeverAnswersTimesOut) {
  RawServer hang(RawServer::Mode::Hang);
  WebClient& web = AddClient();
  WebRequestOptions o;
  o.url = hang.url();
  o.timeoutSeconds = 0.5;
  auto r = web.Send(o);
  RunUntilDone(web, *r);
  EXPECT_EQ(r->outcome(), WebOutcome::TimedOut) << r->error();
  // No status line ever arrived, so the status keeps its zero.
  EXPECT_EQ(r->status(), 0);
}

TEST_F(WebClientTest, AResetConnectionIsANetworkError) {
  RawServer reset(RawServer::Mode::Reset);
  WebClient& web = AddClient();
  auto r = web.Get(reset.url());
  RunUntilDone(web, *r);
  EXPECT_EQ(r->outcome(), WebOutcome::NetworkError) << r->error();
  EXPECT_TRUE(r->body().empty()) << "a cut-off answer is not an answer";
  EXPECT_FALSE(r->error().empty());
}

TEST_F(WebClientTest, RefusedConnectionAndBadRequestsFailWithoutThrowing) {
  WebClient& web = AddClient();
  // A port nobody listens on: take a free one and close it again.
  RawServer* probe = new RawServer(RawServer::Mode::Hang);
  // The address has to be copied out before the probe is deleted; deleting it closes the port.
  std::string closed = probe->url();
  delete probe;
  int callbacks = 0;
  auto refused = web.Get(closed, [&](const WebRequest&) { ++callbacks; });
  WebRequestOptions injected;
  injected.url = Url("/hello");
  // The CR LF inside the value would end this header and begin a second one on the wire, so the
  // request is turned down before anything is sent.
  injected.headers = {{"X-A", "1\r\nX-Injected: 2"}};
  auto bad = web.Send(injected, [&](const WebRequest&) { ++callbacks; });
  WebRequestOptions method;
  method.method = "BREW";
  method.url = Url("/hello");
  auto badMethod = web.Send(method);
  EXPECT_TRUE(bad->done());  // refused at once, reported like any other failure
  EXPECT_EQ(bad->outcome(), WebOutcome::NetworkError);
  EXPECT_EQ(badMethod->outcome(), WebOutcome::NetworkError);
  EXPECT_EQ(callbacks, 0) << "callbacks only run inside the frame's poll";
  RunUntilDone(web, *refused);
  EXPECT_EQ(refused->outcome(), WebOutcome::NetworkError);
  // One from the refused connection and one from the bad header, which waited for a poll; the bad
  // method was sent without a callback.
  EXPECT_EQ(callbacks, 2);
}

TEST_F(WebClientTest, ATransferIsUnderWayBeforeTheNextFrame) {
  RawServer server(RawServer::Mode::Hang);
  WebClient& web = AddClient();
  auto r = web.Get(server.url());
  // No frame has run since the request was made: the server has the connection all the same.
  auto end = std::chrono::steady_clock::now() + 5s;
  // Neither Wait() nor Step() is called in this loop, so a connection can only come from a
  // transfer that proceeds without frames.
  while (server.accepted() == 0 && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(1ms);
  EXPECT_EQ(server.accepted(), 1);
  EXPECT_FALSE(r->done());  // what happens to it is still told by a poll
  r->Abort();
  // Abort() is followed by a direct poll, which is enough to finish the request without a whole
  // frame.
  web.Poll();
  EXPECT_TRUE(r->done());
}

TEST_F(WebClientTest, AbortEndsAPendingRequest) {
  WebClient& web = AddClient();
  bool called = false;
  auto r = web.Get(Url("/trickle"), [&](const WebRequest& done) {
    called = true;
    EXPECT_EQ(done.outcome(), WebOutcome::Aborted);
  });
  // The body needs at least 240 ms to arrive, so the request is still pending when it is aborted.
  // An abort also runs the callback.
  h_->Step(2);
  r->Abort();
  h_->Step();
  EXPECT_EQ(r->outcome(), WebOutcome::Aborted);
  EXPECT_TRUE(called);
  EXPECT_EQ(web.pendingCount(), 0u);
}

TEST_F(WebClientTest, FileAddressesReadLocalFiles) {
  TempDir dir;
  ASSERT_TRUE(WriteFileAtomic(dir / "12", std::string_view("package bytes")));
  WebClient& web = AddClient();
  // The / binds tighter than the +, so the path is joined first and then put behind the scheme.
  auto r = web.Get("file://" + dir / "12");
  auto missing = web.Get("file://" + dir / "13");
  RunUntilDone(web, *r);
  RunUntilDone(web, *missing);
  EXPECT_EQ(r->outcome(), WebOutcome::Ok) << r->error();
  // A local file that was read reports 200, so callers can treat it like a web answer; a missing
  // one is a NetworkError, not a 404.
  EXPECT_EQ(r->status(), 200);
  EXPECT_EQ(r->text(), "package bytes");
  EXPECT_EQ(missing->outcome(), WebOutcome::NetworkError);
}

// The TLS counterpart of the fixture above, with a certificate authority made afresh for each
// test.
class HttpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testutil::MakeTestPki(dir_.path(), "Mossgate Test CA"));
    ASSERT_TRUE(MakeFolders(dir_ / "other"));
    // A second, unrelated authority: its ca.pem is well formed but did not sign the server's
    // certificate.
    ASSERT_TRUE(testutil::MakeTestPki(dir_ / "other", "Some Other CA"));
    server_ = std::make_unique<httplib::SSLServer>((dir_ / "server.pem").c_str(),
                                                   (dir_ / "server.key").c_str());
    ASSERT_TRUE(server_->is_valid());
    AddRoutes(*server_);
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(1ms);
  }
  // googletest calls this even after a fatal failure in SetUp, when the server may not exist or
  // its thread may not have started, hence both checks.
  void TearDown() override {
    h_.reset();
    if (server_) server_->stop();
    if (thread_.joinable()) thread_.join();
  }
  // Adds a client that trusts caFile and runs one request to its end. If the 30 s pass first, the
  // request is returned still pending and the caller's outcome check fails.
  std::shared_ptr<WebRequest> Fetch(const std::string& caFile) {
    WebClient& web = *h_->app().AddSystem(std::make_unique<WebClient>(caFile));
    auto r = web.Get("https://127.0.0.1:" + std::to_string(port_) + "/hello");
    auto end = std::chrono::steady_clock::now() + 30s;
    while (!r->done() && std::chrono::steady_clock::now() < end) {
      web.Wait(5);
      h_->Step();
    }
    return r;
  }

  // Declared first and so destroyed last: the certificate files outlast the client and the server.
  TempDir dir_;
  std::unique_ptr<Harness> h_ = std::make_unique<Harness>();
  std::unique_ptr<httplib::SSLServer> server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpsTest, TheConfiguredAuthorityIsTrusted) {
  auto r = Fetch(dir_ / "ca.pem");
  EXPECT_EQ(r->outcome(), WebOutcome::Ok) << r->error();
  EXPECT_EQ(r->text(), "hello");
}

TEST_F(HttpsTest, AnUnknownAuthorityIsRefused) {
  // Each round adds another client to the same app. Neither the other authority nor the system's
  // own store knows the one that signed the server's certificate.
  for (std::string ca : {dir_ / "other/ca.pem", std::string()}) {
    auto r = Fetch(ca);
    EXPECT_EQ(r->outcome(), WebOutcome::NetworkError) << (ca.empty() ? "system store" : ca);
    // The message has to name the certificate, so that some other network fault cannot pass for a
    // refusal.
    EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
    EXPECT_TRUE(r->body().empty());
  }
}

}  // namespace
}  // namespace eng
