#pragma once
// One web request and, once it has finished, its answer. Requests are made by WebClient and
// advance only inside WebClient::Poll (the frame's early update), on the main thread, so a
// request's fields never change while game code is looking at them during a frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

enum class WebState { Pending, Done };

enum class WebOutcome {
  Pending,
  Ok,            // a 1xx-3xx answer (after redirects), or a file:// read
  HttpError,     // the server answered with a 4xx or 5xx status; body() holds its answer
  NetworkError,  // no usable answer: refused, reset, TLS failure, bad address, missing file ...
  TimedOut,      // the connect or total time-out ran out
  Aborted,       // Abort() or the client shut down
};

const char* ToString(WebOutcome outcome);

using WebHeaders = std::vector<std::pair<std::string, std::string>>;

struct WebRequestOptions {
  std::string method = "GET";  // GET, POST, PUT, DELETE or HEAD
  std::string url;             // http://, https:// or file://
  WebHeaders headers;          // names and values must not contain line breaks
  std::string body;            // sent for POST and PUT
  double connectTimeoutSeconds = 10;
  double timeoutSeconds = 120;  // whole request; 0 for none
  // Answers larger than this fail as NetworkError rather than fill memory.
  size_t maxBodyBytes = size_t{512} << 20;
};

class WebRequest {
 public:
  WebState state() const { return state_; }
  bool done() const { return state_ == WebState::Done; }
  WebOutcome outcome() const { return outcome_; }
  bool ok() const { return outcome_ == WebOutcome::Ok; }
  // The HTTP status of the final answer; 200 for a file:// read; 0 when nothing was answered.
  int status() const { return status_; }
  const std::vector<uint8_t>& body() const { return body_; }
  // Moves the answer's bytes out (body() is empty afterwards), for a caller that keeps them.
  std::vector<uint8_t> TakeBody() { return std::move(body_); }
  std::string_view text() const {
    return {reinterpret_cast<const char*>(body_.data()), body_.size()};
  }
  // What went wrong, for the log; empty when ok.
  const std::string& error() const { return error_; }
  // Headers of the final answer, in arrival order.
  const WebHeaders& headers() const { return headers_; }
  // Header lookup ignoring case (HTTP header names are case-insensitive); first match.
  std::optional<std::string> Header(std::string_view name) const;

  // Download progress: bytes so far, and the announced total (-1 while unknown).
  uint64_t downloadedBytes() const { return downloaded_; }
  int64_t expectedBytes() const { return expected_; }
  // 0..1; 0 while the total is unknown, 1 once done.
  float progress() const;

  const std::string& url() const { return options_.url; }
  const WebRequestOptions& options() const { return options_; }

  // Stops the request at the next poll; it then ends as Aborted and its callback runs.
  void Abort() { abortRequested_ = true; }

 private:
  friend class WebClient;
  WebRequestOptions options_;
  WebState state_ = WebState::Pending;
  WebOutcome outcome_ = WebOutcome::Pending;
  int status_ = 0;
  std::vector<uint8_t> body_;
  WebHeaders headers_;
  std::string error_;
  uint64_t downloaded_ = 0;
  int64_t expected_ = -1;
  bool abortRequested_ = false;
  bool tooLarge_ = false;
};

}  // namespace eng
