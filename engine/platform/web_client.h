#pragma once
// Web requests on libcurl's multi interface, driven from the frame: OnEarlyUpdate calls Poll(),
// which does one non-blocking curl_multi_perform, completes what finished and runs completion
// callbacks (Send also does one, so a transfer starts without waiting for the next frame).
// Everything happens on the main thread, so no locks, and answers arrive at a known point of the
// frame ("downloads are polled once per frame"). Name lookups run on curl's resolver thread and
// sockets are non-blocking, so a poll never waits on the network.
//
// HTTPS peers are verified against the system certificate store and, if given, one extra CA file
// (the ca_file setting, e.g. the local development CA); there is no way to switch checking off.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/platform/web_request.h"

namespace eng {

class WebClient : public System {
 public:
  using Callback = std::function<void(const WebRequest&)>;

  explicit WebClient(std::string extraCaFile = {});
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Starts a request. It is Pending until a later Poll() finishes it; `onDone` then runs on the
  // main thread inside Poll(). A request that cannot even start (bad method, header with a line
  // break) is Done at once as NetworkError, and its callback runs at the next Poll().
  std::shared_ptr<WebRequest> Send(WebRequestOptions options, Callback onDone = {});
  std::shared_ptr<WebRequest> Get(std::string url, Callback onDone = {});
  std::shared_ptr<WebRequest> Post(std::string url, std::string body, std::string contentType,
                                   Callback onDone = {});

  void Poll();
  // Sleeps until some transfer has news or `timeoutMs` passes. For tools and tests that run
  // their own loop; never call it from the frame.
  void Wait(int timeoutMs);

  size_t pendingCount() const { return active_.size() + failedAtStart_.size(); }
  const std::string& extraCaFile() const { return extraCaFile_; }

  void OnEarlyUpdate() override { Poll(); }
  void OnShutdown() override;

 private:
  struct Transfer;
  void Finish(Transfer& t, int curlCode);
  void AbortAll();

  std::string extraCaFile_;
  void* multi_ = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> active_;
  std::vector<std::pair<std::shared_ptr<WebRequest>, Callback>> failedAtStart_;
};

}  // namespace eng
