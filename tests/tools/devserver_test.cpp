// The devserver as the game and the play command use it: a child process on free loopback
// ports, packages over HTTPS checked against the development CA, the time page, the collector,
// and every injected fault as a client sees it.
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kBuiltContent = MOSSGATE_CONTENT_DIR;
// The path as it appears in a URL. Tests cut off its first 9 characters, "/resource", to build the
// path of the same file on disk.
const std::string kPackage = "/resource/Hollowcase/AssetBundle-Android/1";

// Keeps the transport result apart from the HTTP one: code says whether the transfer worked, and
// status stays 0 if no response arrived. The date is the raw text after "Date:", with its leading
// space and line ending.
struct Reply {
  CURLcode code = CURLE_OK;
  long status = 0;
  std::string body, date;
  double seconds = 0;
};

// libcurl may deliver a body in several pieces, so they are appended. Returning anything other
// than s * n would make it abort the transfer.
size_t Append(char* p, size_t s, size_t n, void* out) {
  static_cast<std::string*>(out)->append(p, s * n);
  return s * n;
}

// Called for each header line in turn; lines other than Date are reported as consumed and dropped.
size_t Header(char* p, size_t s, size_t n, void* out) {
  std::string line(p, s * n);
  if (line.rfind("Date:", 0) == 0) *static_cast<std::string*>(out) = line.substr(5);
  return s * n;
}

// `sendBody` false sends the method without any body or Content-Length at all.
Reply Fetch(const std::string& url, const std::string& method = "GET", const std::string& body = "",
            bool sendBody = true, const std::vector<std::string>& headers = {}) {
  Reply r;
  CURL* c = curl_easy_init();
  curl_slist* list = nullptr;
  // Appending returns the head of the list, which must be kept. libcurl does not copy the list, so
  // it is freed only after the transfer and the cleanup.
  for (const auto& h : headers) list = curl_slist_append(list, h.c_str());
  if (list) curl_easy_setopt(c, CURLOPT_HTTPHEADER, list);
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  const std::string ca = std::string(DEVCERTS_DIR) + "/ca.pem";
  // The development CA is what the server's certificate is checked against. With both verify
  // options on, the certificate must also match the address in the URL, or code holds an error and
  // no page is read.
  curl_easy_setopt(c, CURLOPT_CAINFO, ca.c_str());
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
  // A server that hangs ends the request with an error after 20 seconds and does not block the
  // test run.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, 20L);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Append);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.body);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, Header);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &r.date);
  if (method != "GET") {
    curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
    // Even an empty string here sends a Content-Length of 0, which is why leaving the body out
    // needs its own flag. libcurl keeps only the pointer, and body outlives the call that uses it.
    if (sendBody) curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
  }
  // A steady clock is not moved by changes to the system time, so the latency checks can rely on
  // it. The span covers connecting as well as the transfer.
  auto t0 = std::chrono::steady_clock::now();
  r.code = curl_easy_perform(c);
  r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(c);
  curl_slist_free_all(list);
  return r;
}

std::string FileText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the server as a child process and reads its stdout through a pipe. The constructor returns
// once both addresses have been printed, or with an address left empty if the server failed to
// start, so tests assert on the addresses first. Port 0 lets the system pick free ports.
class Devserver {
 public:
  explicit Devserver(std::vector<std::string> extra) {
    collect_ = fs::temp_directory_path() / ("devserver_collect_" + std::to_string(::getpid()));
    // An upload file left by an earlier server would otherwise show up in this one's results.
    fs::remove(collect_);
    std::vector<std::string> args = {DEVSERVER_EXE, "--content",      kBuiltContent.string(),
                                     "--certs",     DEVCERTS_DIR,     "--http-port",
                                     "0",           "--https-port",   "0",
                                     "--collect",   collect_.string()};
    // Extra flags go last, after the fixed ones.
    args.insert(args.end(), extra.begin(), extra.end());
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      // In the child, stdout becomes the pipe's write end; stderr still goes where the test's own
      // goes.
      dup2(fds[1], 1);
      close(fds[0]);
      // execv wants a list of writable char pointers ended by null. They point into args, which
      // stays alive until the new program takes over.
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      // Reached only if execv failed. _exit skips the exit handlers and stream buffers inherited
      // from the test program, which would otherwise run or be written twice.
      _exit(127);
    }
    // The parent has to give up its copy of the write end. While it stays open, the pipe never
    // reports its end, and the loop below or Output() would wait forever on a server that has
    // exited.
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
    char line[256];
    // The two address lines come first, then the server is ready.
    while ((http_.empty() || https_.empty()) && out_ && std::fgets(line, sizeof line, out_)) {
      std::string l(line);
      if (!l.empty() && l.back() == '\n') l.pop_back();
      // The space after the word matters: "http " does not match a line starting with "https ", so
      // the two lines may come in either order.
      if (l.rfind("http ", 0) == 0) http_ = l.substr(5);
      if (l.rfind("https ", 0) == 0) https_ = l.substr(6);
    }
  }
  ~Devserver() {
    // The pid test matters when no child was started: pid_ is then -1, and kill with -1 would
    // signal every process this user may signal.
    if (pid_ > 0 && !stopped_) Stop();
    if (out_) std::fclose(out_);
    fs::remove(collect_);
  }
  // SIGTERM, then the exit status (-1 if it did not stop within 10 s).
  int Stop() {
    // Set before anything else so that the destructor and Output() do not signal the process
    // again. Once it has been waited for, its id may belong to another process.
    stopped_ = true;
    kill(pid_, SIGTERM);
    // 1000 polls of 10 ms each make up the 10 seconds.
    for (int i = 0; i < 1000; ++i) {
      int st = 0;
      // A server that ended through a signal also gives -1, so a result of 0 means it handled
      // SIGTERM and exited by itself.
      if (waitpid(pid_, &st, WNOHANG) == pid_) return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid_, SIGKILL);
    // Waits without a time limit, which is fine after SIGKILL, and collects the child so that no
    // zombie is left.
    waitpid(pid_, nullptr, 0);
    return -1;
  }
  const std::string& http() const { return http_; }
  const std::string& https() const { return https_; }
  // What the server printed after its addresses, once it has stopped.
  std::string Output() {
    // Reading goes on until the pipe closes, which a running server would never let happen, so it
    // is stopped first. Lines the constructor has already taken are not returned again.
    if (!stopped_) Stop();
    std::string text;
    char buf[4096];
    size_t n;
    while (out_ && (n = std::fread(buf, 1, sizeof buf, out_)) > 0) text.append(buf, n);
    return text;
  }
  const fs::path& collectFile() const { return collect_; }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
  bool stopped_ = false;
  // Stay empty if the server never printed its addresses; tests take that as a failed start.
  std::string http_, https_;
  fs::path collect_;
};

TEST(Devserver, ServesPackagesTimeAndCollectorOnLoopback) {
  // The fault on package 3 is set by a start-up flag here, while the next test sets its faults
  // over HTTP.
  Devserver server({"--fault", "/resource/Hollowcase/AssetBundle-Android/3=404"});
  ASSERT_EQ(server.https().rfind("https://127.0.0.1:", 0), 0u) << server.https();
  ASSERT_EQ(server.http().rfind("http://127.0.0.1:", 0), 0u) << server.http();
  // "resource" is put back without a leading slash on purpose: joining an absolute path would
  // discard kBuiltContent.
  std::string package = FileText(kBuiltContent / ("resource" + kPackage.substr(9)));
  ASSERT_FALSE(package.empty());

  Reply tls = Fetch(server.https() + kPackage);
  EXPECT_EQ(tls.code, CURLE_OK) << curl_easy_strerror(tls.code);
  EXPECT_EQ(tls.status, 200);
  // Compared inside EXPECT_TRUE so that a mismatch prints this message and not the whole binary
  // package.
  EXPECT_TRUE(tls.body == package) << "package bytes differ from the built file";
  Reply plain = Fetch(server.http() + kPackage);
  EXPECT_EQ(plain.status, 200);
  EXPECT_TRUE(plain.body == package);

  Reply time = Fetch(server.https() + "/time");
  EXPECT_EQ(time.status, 200);
  EXPECT_NE(time.date.find("GMT"), std::string::npos) << "no Date header";

  EXPECT_EQ(Fetch(server.http() + "/collect", "POST", "{\"event\":\"a\"}").status, 204);
  // The collector keeps one line per upload. The two line breaks in this body come back as spaces,
  // hence the two spaces after the brace in the expected text.
  EXPECT_EQ(Fetch(server.http() + "/collect", "POST", "{\n \"event\": \"b\"\n}").status, 204);
  EXPECT_EQ(FileText(server.collectFile()), "{\"event\":\"a\"}\n{  \"event\": \"b\" }\n");

  EXPECT_EQ(Fetch(server.http() + "/resource/Hollowcase/AssetBundle-Android/3").status,
            404);  // from the flag
  EXPECT_EQ(Fetch(server.http() + "/resource/Hollowcase/AssetBundle-Android/99999").status, 404);
  // %2e%2e is ".." in encoded form. Following it would lead out of the served folder, so the
  // answer must be the same 404 as for a missing file.
  EXPECT_EQ(Fetch(server.http() + "/resource/%2e%2e/%2e%2e/CMakeCache.txt").status, 404);
  EXPECT_EQ(server.Stop(), 0);
}

TEST(Devserver, InjectsEachFaultAtRunTime) {
  Devserver server({});
  ASSERT_FALSE(server.http().empty());
  std::string package = FileText(kBuiltContent / ("resource" + kPackage.substr(9)));
  // The fault is set over plain HTTP but must show on both listeners. Each call replaces the
  // previous fault on the same path, as nothing is cleared between the cases.
  auto setFault = [&](const std::string& kind) {
    Reply r = Fetch(server.http() + "/__fault", "POST", "path=" + kPackage + "&kind=" + kind);
    ASSERT_EQ(r.status, 200) << r.body;
  };
  struct Case {
    const char* kind;
    std::function<void(const Reply&)> check;
  };
  const Case cases[] = {
      {"404", [](const Reply& r) { EXPECT_EQ(r.status, 404); }},
      {"500", [](const Reply& r) { EXPECT_EQ(r.status, 500); }},
      {"429", [](const Reply& r) { EXPECT_EQ(r.status, 429); }},
      {"latency:400",
       [&](const Reply& r) {
         EXPECT_EQ(r.status, 200);
         EXPECT_TRUE(r.body == package);
         // 400 is in milliseconds, so the whole request takes at least 0.4 s.
         EXPECT_GE(r.seconds, 0.4);
       }},
      {"truncate",
       [&](const Reply& r) {
         // The server announces the full length and then stops half-way, which libcurl reports as
         // a partial file. The division rounds down, so a package of 101 bytes would give 50.
         EXPECT_EQ(r.code, CURLE_PARTIAL_FILE) << curl_easy_strerror(r.code);
         EXPECT_EQ(r.body.size(), package.size() / 2);
       }},
      {"reset",
       [](const Reply& r) {
         // Which code appears depends on the moment the connection breaks: while reading, before
         // any byte has come, or during the TLS handshake.
         EXPECT_TRUE(r.code == CURLE_RECV_ERROR || r.code == CURLE_GOT_NOTHING ||
                     r.code == CURLE_SSL_CONNECT_ERROR)
             << curl_easy_strerror(r.code);
         EXPECT_TRUE(r.body.empty());
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    setFault(c.kind);
    c.check(Fetch(server.http() + kPackage));
    c.check(Fetch(server.https() + kPackage));
  }
  // A slow trickle still delivers the whole body, a few bytes at a time.
  ASSERT_EQ(Fetch(server.http() + "/__fault", "POST", "path=/time&kind=trickle:100").status, 200);
  // Finding the time in the body shows that the page came through, and the duration shows that it
  // really was slowed down.
  Reply slow = Fetch(server.https() + "/time");
  EXPECT_EQ(slow.code, CURLE_OK);
  EXPECT_NE(slow.body.find("GMT"), std::string::npos);
  EXPECT_GE(slow.seconds, 0.2);

  // 399 and 600 lie just outside the 4xx and 5xx codes. 4040 and 404=1 begin with a valid code, so
  // the whole text has to be checked and not just its start.
  for (const char* bad : {"sometimes", "600", "399", "4040", "404=1"})
    EXPECT_EQ(
        Fetch(server.http() + "/__fault", "POST", std::string("path=/time&kind=") + bad).status,
        400)
        << bad;
  // With a path, DELETE lifts the fault on that path; here it is the reset left by the last case.
  // The trickle on /time stays until the DELETE without a path below.
  EXPECT_EQ(Fetch(server.http() + "/__fault?path=" + kPackage, "DELETE").status, 200);
  Reply healed = Fetch(server.https() + kPackage);
  EXPECT_EQ(healed.status, 200);
  EXPECT_TRUE(healed.body == package);
  EXPECT_EQ(Fetch(server.http() + "/__fault", "DELETE").status, 200);
  EXPECT_EQ(Fetch(server.https() + "/time").code, CURLE_OK);
  EXPECT_EQ(server.Stop(), 0);
}

}  // namespace

namespace {

// "Sun, 01 Mar 2026 01:00:00 GMT" -> seconds since 1970.
double DateSeconds(const std::string& header) {
  std::tm tm{};
  std::string h = header;
  while (!h.empty() && (h.front() == ' ')) h.erase(0, 1);
  // The format accounts for the text up to GMT, and the line ending after it is ignored. Text that
  // does not fit gives -1, far from any time the test expects.
  if (!strptime(h.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &tm)) return -1;
  // timegm takes the fields as UTC; mktime would shift them by the machine's own time zone.
  return static_cast<double>(timegm(&tm));
}

}  // namespace

TEST(Devserver, TheTimePageFollowsASettableServerClock) {
  // 2026-03-01T09:00:00+08:00 is 01:00 UTC, 1772326800 seconds since 1970.
  constexpr double kStart = 1772326800;
  Devserver server({"--clock", "2026-03-01T09:00:00+08:00"});
  ASSERT_FALSE(server.http().empty());
  // Makes a fresh request each time, so it shows the clock as it stands after the latest change.
  auto dateNow = [&] { return DateSeconds(Fetch(server.https() + "/time").date); };
  // The clock keeps running after it is set, so a few seconds are allowed for starting the server
  // and for the request.
  EXPECT_NEAR(dateNow(), kStart, 5);

  struct Step {
    std::string query;
    double expected;  // seconds since 1970; 0 for the machine's own time
  };
  // The steps run in order and the advances add up: 7200, then 93600, then 91800 seconds after
  // kStart. "set" then jumps to an absolute time, and "real" drops the offset again.
  const std::vector<Step> steps = {
      {"advance=2h", kStart + 7200},
      {"advance=1d", kStart + 7200 + 86400},
      {"advance=-30m", kStart + 7200 + 86400 - 1800},
      {"set=2026-12-31T23:59:00Z", 1798761540},
      {"real", 0},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.query);
    Reply r = Fetch(server.http() + "/__clock?" + s.query, "POST");
    ASSERT_EQ(r.status, 200) << r.body;
    double expected = s.expected ? s.expected : static_cast<double>(std::time(nullptr));
    EXPECT_NEAR(dateNow(), expected, 5);
  }
  EXPECT_NE(Fetch(server.http() + "/__clock").body.find(" real"), std::string::npos);
  // In turn: a time without a zone, a word, an unknown unit, a unit without a number, and nothing
  // at all.
  for (const char* bad :
       {"set=2026-03-01T09:00:00", "set=tomorrow", "advance=2w", "advance=h", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(Fetch(server.http() + "/__clock?" + bad, "POST").status, 400);
  }
  // A fault or clock request without any body is answered with the reason, not silently.
  for (const char* path : {"/__fault", "/__clock"}) {
    SCOPED_TRACE(path);
    // Sent without a Content-Length, unlike the empty uploads to /collect below, which announce a
    // length of 0.
    Reply bare = Fetch(server.http() + path, "POST", "", /*sendBody=*/false);
    EXPECT_EQ(bare.status, 400);
    EXPECT_NE(bare.body.find("needs a body"), std::string::npos) << bare.body;
  }
  // An upload without a body is refused, not stored as a blank line.
  EXPECT_EQ(Fetch(server.http() + "/collect", "POST", "").status, 400);
  EXPECT_EQ(Fetch(server.http() + "/collect", "POST", " \n").status, 400);
  // FileText also returns "" for a file that does not exist, so this passes whether or not the
  // collector has created it.
  EXPECT_EQ(FileText(server.collectFile()), "");
  EXPECT_EQ(server.Stop(), 0);
}

// The real-name services: the identity check's answers and refusals, and the holiday calendar
// by the server clock.
TEST(Devserver, IdentityCheckAndHolidayCalendar) {
  const fs::path codeFile =
      fs::temp_directory_path() / ("devserver_code_" + std::to_string(getpid()));
  const std::string code = "00112233445566778899aabbccddeeff";
  // The file ends in a line break but the clients send the code without one, so the server must
  // not count it as part of the code. The temporary stream closes here, before the server starts
  // and reads the file.
  std::ofstream(codeFile) << code << "\n";
  Devserver server({"--app-code-file", codeFile.string(), "--id-rate", "8", "--clock",
                    "2026-10-02T21:00:00+08:00"});
  ASSERT_FALSE(server.https().empty());
  const std::string url = server.https() + "/idcheck/Post";
  const std::string auth = "Authorization: APPCODE " + code;
  const std::string form = "Content-Type: application/x-www-form-urlencoded; charset=UTF-8";
  // The good number carries the birthday 19900101 in its 7th to 14th digits, which the first
  // answer returns. The second case changes the name and the third only the last digit, 6 to 7.
  // Then come a missing and a repeated field, and three bad credentials: none, one digit too many,
  // and no APPCODE word.
  struct Case {
    std::string body;
    std::vector<std::string> headers;
    long status;
    std::string answer;  // a piece of the answer
  } cases[] = {
      {"cardNo=999999199001010016&realName=%E6%B5%8B%E8%AF%95%E6%88%90%E5%B9%B4",
       {auth, form},
       200,
       R"("result":{"IdCardInfor":{"birthday":"1990-01-01"},"isok":true})"},
      {"cardNo=999999199001010016&realName=%E5%BC%A0%E4%B8%89",
       {auth, form},
       200,
       R"("IdCardInfor":null,"isok":false)"},
      {"cardNo=999999199001010017&realName=%E5%BC%A0%E4%B8%89",
       {auth, form},
       200,
       R"("error_code":80008)"},
      // An encoded "&" stays inside the number: no field is added.
      {"cardNo=999999199001010016%26realName%3D%E5%BC%A0&realName=x",
       {auth, form},
       200,
       R"("error_code":80008)"},
      {"cardNo=999999199001010016", {auth, form}, 400, "80001"},
      {"cardNo=1&cardNo=2&realName=x", {auth, form}, 400, "80001"},
      {"cardNo=999999199001010016&realName=x", {form}, 401, "unauthorized"},
      {"cardNo=999999199001010016&realName=x",
       {"Authorization: APPCODE " + code + "0", form},
       401,
       "unauthorized"},
      {"cardNo=999999199001010016&realName=x",
       {"Authorization: " + code, form},
       401,
       "unauthorized"},
  };
  for (const auto& c : cases) {
    Reply r = Fetch(url, "POST", c.body, true, c.headers);
    EXPECT_EQ(r.status, c.status) << c.body;
    EXPECT_NE(r.body.find(c.answer), std::string::npos) << c.body << " -> " << r.body;
  }
  // Eight a minute: six were counted above (the refused ones are not), the ninth is too many.
  long last = 0;
  for (int i = 0; i < 3; ++i)
    last = Fetch(url, "POST", "cardNo=1&realName=x", true, {auth, form}).status;
  EXPECT_EQ(last, 429);

  // The first path names no day, so the answer depends on the server clock, set to 2 October. The
  // 9th is an ordinary Friday and the 10th a Saturday; 30 February does not exist and gives code
  // -1.
  struct Day {
    std::string path;
    std::string answer;
  } days[] = {
      {"/api/holiday/info", R"("holiday":{"date":"2026-10-02","holiday":true)"},  // today
      {"/api/holiday/info/2026-10-09",
       R"("holiday":null,"type":{"name":"周五","type":0,"week":5})"},
      {"/api/holiday/info/2026-10-10",
       R"("holiday":null,"type":{"name":"周六","type":1,"week":6})"},
      {"/api/holiday/info/2026-02-30", R"("code":-1)"},
  };
  for (const auto& d : days) {
    Reply r = Fetch(server.https() + d.path);
    EXPECT_NE(r.body.find(d.answer), std::string::npos) << d.path << " -> " << r.body;
  }
  // The form's "learn more" page states the minors' hours.
  Reply notice = Fetch(server.https() + "/regulation");
  EXPECT_EQ(notice.status, 200);
  EXPECT_NE(notice.body.find("20时至21时"), std::string::npos);

  // The time page and the calendar read the same clock.
  EXPECT_NE(Fetch(server.https() + "/time").date.find("Fri, 02 Oct 2026 13:00"), std::string::npos);

  // The request log has methods, paths and statuses; the server's own output has codes only.
  Reply log = Fetch(server.https() + "/__requests");
  EXPECT_NE(log.body.find(R"("method":"POST","path":"/idcheck/Post","status":401)"),
            std::string::npos);
  // Both texts are joined so that one search for each private value covers the server's output and
  // its request log.
  std::string out = server.Output() + log.body;
  for (const char* secret : {"999999199001010016", "测试成年", "1990-01-01", "APPCODE"})
    EXPECT_EQ(out.find(secret), std::string::npos) << secret;
  EXPECT_EQ(out.find(code), std::string::npos);
  // Shows that the check was really logged, so the private values are not absent merely because
  // the output is empty.
  EXPECT_NE(out.find("idcheck code=0 isok=true"), std::string::npos);
  fs::remove(codeFile);
}

// The leaderboard takes JSON objects of strings only, of bounded size, and keeps each player's
// best score.
TEST(Devserver, LeaderboardValidatesItsBodies) {
  Devserver server({});
  ASSERT_FALSE(server.https().empty());
  const std::string add = server.https() + "/index.php/addGameRanking";
  const std::string list = server.https() + "/index.php/getGameRankingList";
  // Compared with the one-character names above the refusals, only the length differs, so the 400
  // must come from the size limit.
  const std::string longName(65, 'n');
  struct Case {
    std::string url, body;
    long status;
  } cases[] = {
      {add, R"({"game":"g","uid":"a","score":"10","name":"甲","ext":""})", 200},
      {add, R"({"game":"g","uid":"a","score":"7","name":"甲","ext":""})", 200},  // kept: 10
      {add, R"({"game":"g","uid":"b","score":"-3","name":"乙","ext":"x"})", 200},
      {add, R"({"game":"g","uid":"a","score":10,"name":"甲","ext":""})", 400},
      {add, R"({"game":"g","uid":"a","score":"1e3","name":"甲","ext":""})", 400},
      {add, R"({"game":"g","uid":"a","score":"10","ext":""})", 400},
      {add, R"({"game":"","uid":"a","score":"10","name":"甲","ext":""})", 400},
      {add, R"({"game":"g","uid":"a","score":"10","name":")" + longName + R"(","ext":""})", 400},
      {add, R"(["g","a","10"])", 400},
      {add, "not json", 400},
      {list, R"({"game":"g","limit":"101"})", 400},
      {list, R"({"game":"g","limit":5})", 400},
      {list, R"({"game":"g"})", 400},
  };
  // The order matters: the first three calls store the scores that the ranking below shows, and
  // the refused ones must leave them unchanged.
  for (const auto& c : cases) EXPECT_EQ(Fetch(c.url, "POST", c.body).status, c.status) << c.body;
  // A limit of 1 returns the top player only. Player a still has 10 although 7 was sent later, and
  // b with -3 is cut off.
  Reply r = Fetch(list, "POST", R"({"game":"g","limit":"1"})");
  EXPECT_EQ(r.status, 200);
  EXPECT_NE(r.body.find(R"("data":[{"ext":"","name":"甲","rank":1,"score":"10","uid":"a"}])"),
            std::string::npos)
      << r.body;
}
