/*
 * Runs HTTP and file transfers on one curl multi handle without blocking the caller. Send checks
 * the options, sets up a Transfer and hands it to curl, whose callbacks fill the shared WebRequest
 * while curl_multi_perform runs. Poll collects aborted and completed transfers, has Finish settle
 * each outcome, and only then runs the completion callbacks. A Transfer must leave the multi
 * handle before it is destroyed, while its WebRequest lives on for as long as somebody holds it.
 */
#include "engine/platform/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/core/log.h"

namespace eng {

namespace {

constexpr const char* kSystemCaFolder = "/etc/ssl/certs";

// curl's global set-up must come before its other calls and is wanted once per process, however
// many clients are created.
void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The size check comes first because this form of std::equal reads as many characters from b as
  // a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool HasLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// Rounds to the nearest millisecond, so 1.5 gives 1500. Zero or less gives 0, which curl takes as
// no limit for the whole transfer and as its own default for connecting.
long Millis(double seconds) {
  return seconds > 0 ? static_cast<long>(seconds * 1000 + 0.5) : 0;
}

}  // namespace

const char* ToString(WebOutcome outcome) {
  switch (outcome) {
    case WebOutcome::Pending:
      return "pending";
    case WebOutcome::Ok:
      return "ok";
    case WebOutcome::HttpError:
      return "http error";
    case WebOutcome::NetworkError:
      return "network error";
    case WebOutcome::TimedOut:
      return "timed out";
    case WebOutcome::Aborted:
      return "aborted";
  }
  return "?";
}

// Ignores case, as HTTP header names do, and returns the first match when a header was sent more
// than once.
std::optional<std::string> WebRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers_)
    if (EqualsNoCase(key, name)) return value;
  return std::nullopt;
}

// Stays at 0 while the total size is unknown and jumps to 1 when the request is done, whatever its
// outcome. With 50 of 200 bytes received it gives 0.25.
float WebRequest::progress() const {
  if (done()) return 1.0f;
  if (expected_ <= 0) return 0.0f;
  return std::min(
      1.0f, static_cast<float>(static_cast<double>(downloaded_) / static_cast<double>(expected_)));
}

// Everything curl needs for one request. curl holds raw pointers to this object and its error
// buffer, so it lives behind a unique_ptr and keeps its address when active_ grows or shifts.
struct WebClient::Transfer {
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  std::shared_ptr<WebRequest> request;
  Callback onDone;
  bool isFile = false;
  char errorText[CURL_ERROR_SIZE] = {};

  // The easy handle goes first because curl does not copy the header list and refers to it until
  // then.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(headerList);
  }

  static size_t OnBody(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    WebRequest& r = *t->request;
    size_t n = size * count;
    // Checked before the chunk is stored, so the body never exceeds the limit. The bytes arrive
    // already decompressed, so the limit applies to the unpacked size.
    if (r.body_.size() + n > r.options_.maxBodyBytes) {
      r.tooLarge_ = true;
      return 0;  // makes curl fail the transfer with a write error
    }
    // On the first chunk, reserves the announced length to avoid repeated regrowth. The cap keeps
    // a huge announced length from reserving more than the limit allows.
    if (r.body_.empty()) {
      curl_off_t announced = -1;
      if (curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced) == CURLE_OK &&
          announced > 0)
        r.body_.reserve(std::min(static_cast<size_t>(announced), r.options_.maxBodyBytes));
    }
    r.body_.insert(r.body_.end(), data, data + n);
    return n;
  }

  // Takes one header line per call: "Content-Type: text/html" is split at the first colon, and
  // Trim also drops the line ending. Lines without a colon, such as the blank one closing the
  // headers, are passed over; returning n tells curl to carry on.
  static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    size_t n = size * count;
    std::string_view line(data, n);
    // Each answer (a redirect, a 100 Continue, the final one) starts with its status line; only
    // the final answer's headers are kept.
    if (line.starts_with("HTTP/")) {
      t->request->headers_.clear();
      return n;
    }
    auto colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0)
      t->request->headers_.emplace_back(std::string(Trim(line.substr(0, colon))),
                                        std::string(Trim(line.substr(colon + 1))));
    return n;
  }

  // curl reports a total of 0 while the size is unknown, so expected_ changes only for a real
  // total. A non-zero return makes curl stop the transfer with CURLE_ABORTED_BY_CALLBACK.
  static int OnProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(self);
    WebRequest& r = *t->request;
    r.downloaded_ = static_cast<uint64_t>(std::max<curl_off_t>(dlnow, 0));
    if (dltotal > 0) r.expected_ = dltotal;
    return r.abortRequested_ ? 1 : 0;
  }
};

WebClient::WebClient(std::string extraCaFile) : extraCaFile_(std::move(extraCaFile)) {
  GlobalInit();
  multi_ = curl_multi_init();
}

// The transfers are detached and freed before the multi handle they belong to.
WebClient::~WebClient() {
  AbortAll();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::shared_ptr<WebRequest> WebClient::Get(std::string url, Callback onDone) {
  WebRequestOptions o;
  o.url = std::move(url);
  return Send(std::move(o), std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::Post(std::string url, std::string body,
                                            std::string contentType, Callback onDone) {
  WebRequestOptions o;
  o.method = "POST";
  o.url = std::move(url);
  o.body = std::move(body);
  if (!contentType.empty()) o.headers.emplace_back("Content-Type", std::move(contentType));
  return Send(std::move(o), std::move(onDone));
}

std::shared_ptr<WebRequest> WebClient::Send(WebRequestOptions options, Callback onDone) {
  auto request = std::make_shared<WebRequest>();
  request->options_ = std::move(options);
  // Refers to the copy inside the request, which the Transfer shares, so the body pointer given to
  // curl below stays valid for the whole transfer.
  const WebRequestOptions& o = request->options_;

  // Marks the request done on the spot but only queues it for Poll, so no callback runs inside
  // Send.
  auto failNow = [&](std::string why) {
    request->state_ = WebState::Done;
    request->outcome_ = WebOutcome::NetworkError;
    request->error_ = std::move(why);
    failedAtStart_.emplace_back(request, std::move(onDone));
    return request;
  };
  // The comparison is exact, so "get" in lower case is refused.
  static constexpr std::string_view kMethods[] = {"GET", "POST", "PUT", "DELETE", "HEAD"};
  if (std::find(std::begin(kMethods), std::end(kMethods), o.method) == std::end(kMethods))
    return failNow("unsupported method " + o.method);
  if (o.url.empty() || HasLineBreak(o.url)) return failNow("bad address");
  // A line break would end the header early and turn the rest of the value into another header
  // line; a colon in the name would shift the split between name and value.
  for (const auto& [name, value] : o.headers)
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) ||
        name.find(':') != std::string::npos)
      return failNow("bad request header \"" + name + "\"");
  if (!multi_) return failNow("web client not initialised");

  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->onDone = std::move(onDone);
  // File transfers have no HTTP status, so Finish needs to know to supply one.
  t->isFile = StartsWithNoCase(o.url, "file:");
  t->easy = curl_easy_init();
  if (!t->easy) return failNow("cannot create a transfer");
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, o.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  // Keeps curl from using signals for its timeouts, which would affect the whole process.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  // A redirect may never lead from the web to a local file.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Millis(o.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Millis(o.timeoutSeconds));
  curl_easy_setopt(e, CURLOPT_USERAGENT, "Mossgate/1.0");
  // An empty string offers every compression this curl build supports and has curl unpack the
  // answer.
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  // Bigger reads mean fewer trips through the write callback per frame for level packages.
  curl_easy_setopt(e, CURLOPT_BUFFERSIZE, 256L * 1024);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!extraCaFile_.empty()) {
    // CAINFO replaces curl's default bundle, so the system store comes back through CAPATH.
    curl_easy_setopt(e, CURLOPT_CAINFO, extraCaFile_.c_str());
    curl_easy_setopt(e, CURLOPT_CAPATH, kSystemCaFolder);
  }
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());

  if (o.method == "POST" || o.method == "PUT") {
    // PUT is sent as a POST under another method name, so the body comes straight from memory
    // rather than through a read callback.
    if (o.method == "PUT") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // The explicit size lets the body hold zero bytes; without it curl would measure the body as a
    // C string.
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, o.body.data());  // the request outlives the transfer
  } else if (o.method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (o.method == "DELETE") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "DELETE");
  }
  // No "Expect: 100-continue" round trip before larger bodies.
  t->headerList = curl_slist_append(t->headerList, "Expect:");
  for (const auto& [name, value] : o.headers) {
    // curl leaves out a header written as "Name:" with nothing after it; "Name;" is its notation
    // for sending one with an empty value.
    std::string line = name + (value.empty() ? ";" : ": " + value);
    t->headerList = curl_slist_append(t->headerList, line.c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headerList);

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK)
    return failNow("cannot start the transfer");
  active_.push_back(std::move(t));
  // Under way at once (the name lookup started, the connection opening) rather than at the next
  // frame's poll: a whole frame sooner for a level package, which a player waits for. What
  // finishes is still taken up, and its callback run, only by Poll().
  int running = 0;
  curl_multi_perform(static_cast<CURLM*>(multi_), &running);
  return request;
}

// Turns curl's result into the request's final state. The easy handle must still exist, as status
// and size are read from it, but callbacks are left to the caller.
void WebClient::Finish(Transfer& t, int code) {
  WebRequest& r = *t.request;
  auto result = static_cast<CURLcode>(code);
  long status = 0;
  curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t size = 0;
  if (curl_easy_getinfo(t.easy, CURLINFO_SIZE_DOWNLOAD_T, &size) == CURLE_OK && size > 0)
    r.downloaded_ = static_cast<uint64_t>(size);
  r.state_ = WebState::Done;
  r.status_ = static_cast<int>(status);
  if (result == CURLE_OK) {
    if (t.isFile) r.status_ = 200;
    // An HTTP error is a completed answer, so its body is kept. Any status below 400 counts as Ok,
    // including a 304.
    r.outcome_ = r.status_ >= 400 ? WebOutcome::HttpError : WebOutcome::Ok;
    if (r.outcome_ == WebOutcome::HttpError) r.error_ = "HTTP status " + std::to_string(r.status_);
    // No total was ever announced, so the received size serves as the total.
    if (r.expected_ < 0) r.expected_ = static_cast<int64_t>(r.downloaded_);
    return;
  }
  // The error buffer usually says more than the generic text for the code, but curl may leave it
  // empty.
  std::string detail = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
  if (result == CURLE_OPERATION_TIMEDOUT) {
    r.outcome_ = WebOutcome::TimedOut;
  } else if (result == CURLE_ABORTED_BY_CALLBACK && r.abortRequested_) {
    r.outcome_ = WebOutcome::Aborted;
    detail = "aborted";
  } else {
    r.outcome_ = WebOutcome::NetworkError;
    // Without the tooLarge_ mark, an answer cut off by OnBody would show only as curl's plain
    // write error.
    if (result == CURLE_WRITE_ERROR && r.tooLarge_)
      detail = "answer larger than " + std::to_string(r.options_.maxBodyBytes) + " bytes";
  }
  r.error_ = std::move(detail);
  // A failed transfer's partial body is not an answer.
  r.body_.clear();
  // Asks for the memory back too, since callers may hold on to a failed request for long.
  r.body_.shrink_to_fit();
}

void WebClient::Poll() {
  auto* multi = static_cast<CURLM*>(multi_);
  // Takes the queue over, so that a request failing inside a callback lands in the emptied member
  // and waits for the next Poll.
  std::vector<std::pair<std::shared_ptr<WebRequest>, Callback>> finished =
      std::move(failedAtStart_);
  failedAtStart_.clear();

  // Aborts are honoured here even for a transfer that is waiting on the network.
  for (auto it = active_.begin(); it != active_.end();) {
    Transfer& t = **it;
    if (!t.request->abortRequested_) {
      ++it;
      continue;
    }
    // Detaching the handle also drops any completion message curl has queued for it, so the loop
    // below cannot meet this transfer again.
    curl_multi_remove_handle(multi, t.easy);
    Finish(t, CURLE_ABORTED_BY_CALLBACK);
    finished.emplace_back(t.request, std::move(t.onDone));
    it = active_.erase(it);
  }

  if (multi && !active_.empty()) {
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      // The result is copied out before the handle is removed, because the message does not
      // survive curl_multi_remove_handle.
      int code = msg->data.result;
      auto it = std::find_if(active_.begin(), active_.end(),
                             [&](const auto& t) { return t->easy == easy; });
      if (it == active_.end()) continue;
      Transfer& t = **it;
      curl_multi_remove_handle(multi, easy);
      Finish(t, code);
      // Request and callback are moved to the finished list before the erase destroys the
      // Transfer.
      finished.emplace_back(t.request, std::move(t.onDone));
      active_.erase(it);
    }
  }

  // Callbacks last: they may start new requests.
  for (auto& [request, onDone] : finished)
    if (onDone) onDone(*request);
}

// Only sleeps; Poll must follow to complete anything. It returns at once with no active transfer,
// even if requests that failed at the start are still queued.
void WebClient::Wait(int timeoutMs) {
  if (!multi_ || active_.empty()) return;
  int fds = 0;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, timeoutMs, &fds);
}

void WebClient::AbortAll() {
  auto* multi = static_cast<CURLM*>(multi_);
  for (auto& t : active_) {
    if (multi) curl_multi_remove_handle(multi, t->easy);
    // Set before Finish, which reports Aborted only when this flag accompanies the abort code;
    // otherwise the outcome would be NetworkError.
    t->request->abortRequested_ = true;
    Finish(*t, CURLE_ABORTED_BY_CALLBACK);
  }
  active_.clear();
  // Requests that failed at the start are already Done, so dropping the queue discards only their
  // callbacks.
  failedAtStart_.clear();
}

void WebClient::OnShutdown() {
  // Callbacks are not run: the objects they would reach are being torn down.
  AbortAll();
}

}  // namespace eng
