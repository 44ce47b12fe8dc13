/*
 * Declares the SDK's settings, turns their values into DesktopSdkOptions, and supplies the upload
 * transport built on the engine's web client. The one-argument RegisterDesktopSdk is the entry
 * that links them: it finds the settings and data folder, builds the options and passes them to
 * the two-argument overload.
 */
#include "sdk/sdk_settings.h"

#include <unistd.h>

#include <filesystem>

#include "engine/core/log.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/web_client.h"

namespace sdk {

void DeclareSettings(eng::Settings& s) {
  s.DeclareNumber(kAdVideoSecondsKey, 5, 0, 3600, "length of a simulated advert");
  s.DeclareNumber(kAdFillRateKey, 1, 0, 1, "chance that a rewarded video load is filled");
  s.DeclareNumber(kInterstitialFillRateKey, 1, 0, 1, "chance that an interstitial load is filled");
  s.DeclareNumber(kAdLoadSecondsKey, 0.5, 0, 600, "from a load request to its answer");
  s.DeclareNumber(kAdRetrySecondsKey, 30, 0, 86400,
                  "how long a failed load stands before the next request");
  s.DeclareNumber(kAdInitFailRateKey, 0, 0, 1, "chance that initialisation answers INIT_FAIL");
  s.DeclareNumber(kAdPlayErrorRateKey, 0, 0, 1,
                  "chance that a loaded rewarded video fails to play");
  // This text is not empty, so upload is on unless a settings source changes it; an empty value
  // means no uploader is created.
  s.DeclareText(kAnalyticsCollectorUrlKey, "https://127.0.0.1:8443/collect",
                "where the analytics log is uploaded; empty for none");
}

DesktopSdkOptions OptionsFromSettings(const eng::Settings& given, std::string dataFolder) {
  // Settings loaded without the SDK's declarations (a tool, a test) still give the SDK what their
  // sources say: declaring on a copy takes the values read for each key.
  eng::Settings settings = given;
  // One key stands for the whole set, so the SDK's keys have to be declared together through
  // DeclareSettings.
  if (!settings.Description(kAdFillRateKey)) DeclareSettings(settings);
  // Fields not filled below keep their defaults, among them the random seed, the visible overlay
  // and the null transport that selects the web one.
  DesktopSdkOptions options;
  options.dataFolder = std::move(dataFolder);
  auto number = [&](const char* key, double& into) { into = settings.Number(key); };
  number(kAdVideoSecondsKey, options.ads.videoSeconds);
  number(kAdFillRateKey, options.ads.adFillRate);
  number(kInterstitialFillRateKey, options.ads.interstitialFillRate);
  number(kAdLoadSecondsKey, options.ads.loadSeconds);
  number(kAdRetrySecondsKey, options.ads.retrySeconds);
  number(kAdInitFailRateKey, options.ads.initFailRate);
  number(kAdPlayErrorRateKey, options.ads.playErrorRate);
  options.collectorUrl = settings.Text(kAnalyticsCollectorUrlKey);
  options.caFile = settings.caFile();
  return options;
}

DesktopSdk& RegisterDesktopSdk(eng::App& app) {
  if (auto* platform = app.GetSystem<eng::PlatformServices>())
    return RegisterDesktopSdk(
        app, OptionsFromSettings(platform->settings(), platform->dataFolder().path()));
  // The process id keeps two games running at once out of each other's log: process 4242 gets
  // mossgate-sdk-4242.
  auto scratch =
      std::filesystem::temp_directory_path() / ("mossgate-sdk-" + std::to_string(::getpid()));
  eng::LogError("Desktop SDK: no platform services; keeping files in " + scratch.string());
  return RegisterDesktopSdk(app, OptionsFromSettings(eng::Settings(), scratch.string()));
}

namespace {

// Holds at most one request. Start creates it, Poll gives nullopt until it is done, then hands out
// its result once and releases it.
class WebUploadTransport : public UploadTransport {
 public:
  explicit WebUploadTransport(eng::App& app) : app_(app) {}
  ~WebUploadTransport() override { Cancel(); }

  bool Start(const std::string& url, const std::string& body) override {
    auto* client = app_.GetSystem<eng::WebClient>();
    // A client made here gets no CA file, so a collector that needs options.caFile depends on the
    // client RegisterDesktopSdk adds beforehand.
    if (!client) client = app_.AddSystem(std::make_unique<eng::WebClient>());
    eng::WebRequestOptions options;
    options.method = "POST";
    options.url = url;
    options.body = body;
    options.headers = {{"Content-Type", "application/json"}};
    options.connectTimeoutSeconds = 5;
    // The uploader sends nothing else while a request is open, so this limit also bounds how long
    // a silent collector can hold up the queue.
    options.timeoutSeconds = 30;
    options.maxBodyBytes = 1 << 20;
    request_ = client->Send(std::move(options));
    // The uploader puts this text in its warning, as there is no HTTP status to show.
    if (!request_) lastError_ = "the request could not start";
    return request_ != nullptr;
  }

  std::optional<int> Poll() override {
    if (!request_) return 0;
    if (!request_->done()) return std::nullopt;
    // An HTTP error is still an answer, so its status is passed on: 400 refuses the batch, 503
    // retries it. Any other failure becomes 0, which ClassifyUploadStatus also maps to Retry.
    bool answered = request_->ok() || request_->outcome() == eng::WebOutcome::HttpError;
    int status = answered ? request_->status() : 0;
    if (!answered)
      lastError_ =
          request_->error().empty() ? eng::ToString(request_->outcome()) : request_->error();
    request_.reset();
    return status;
  }

  std::string lastError() const override { return lastError_; }

  void Cancel() override {
    // The test matters because the destructor calls Cancel again after the uploader may already
    // have done so.
    if (request_) request_->Abort();
    request_.reset();
  }

 private:
  eng::App& app_;
  std::shared_ptr<eng::WebRequest> request_;
  std::string lastError_;
};

}  // namespace

std::unique_ptr<UploadTransport> MakeWebUploadTransport(eng::App& app) {
  return std::make_unique<WebUploadTransport>(app);
}

}  // namespace sdk
