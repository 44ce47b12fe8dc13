/*
 * Joins the simulated adverts, the event log, its upload and sharing into one engine system, and
 * shows them to the game as a Java class. A call from the game enters AdsManagerObject::Invoke,
 * which locks a weak reference to the shared Core and passes the work to the part concerned;
 * advert results travel back through Core::Send as bridge messages. The frame hooks drive the
 * rest: adverts, overlay and upload early in the frame, log sync and viewer clean-up at its end.
 */
#include "sdk/desktop_sdk.h"

#include <random>

#include "engine/core/log.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/web_client.h"
#include "sdk/ad_overlay.h"
#include "sdk/analytics_log.h"
#include "sdk/desktop_share.h"
#include "sdk/sdk_settings.h"

namespace sdk {

// Members are destroyed in reverse order, so the uploader, which keeps a reference to *analytics,
// goes before the log. Keep analytics declared ahead of it.
struct DesktopSdk::Core {
  eng::App* app = nullptr;
  DesktopSdkOptions options;
  std::unique_ptr<AdSimulator> ads;
  std::unique_ptr<AnalyticsLog> analytics;
  std::unique_ptr<AnalyticsUploader> uploader;
  std::unique_ptr<DesktopShare> share;
  std::unique_ptr<AdOverlay> overlay;

  void Send(const std::string& code) {
    // OnShutdown clears app, so an advert result that arrives later is dropped here.
    if (auto* bridge = app ? app->GetSystem<eng::JavaBridge>() : nullptr)
      bridge->PostMessage(options.callbackObject, "ADCallback", code);
  }
  std::string Now() const { return app->clock().Now().ToIso8601(); }
  void Record(AnalyticsKind kind, std::string_view name, std::string_view props) {
    // This test also protects Now(), which uses app unchecked: OnShutdown clears both.
    if (analytics) analytics->Record(kind, name, props, Now());
  }
  void ShowOverlay() {
    if (overlay) overlay->Show();
  }
};

namespace {

// Null covers both a missing argument and one that is not a string, so callers need a single test.
const std::string* StringArg(eng::JavaArgs args, size_t i) {
  return i < args.size() ? args[i].AsString() : nullptr;
}

// The SDK object the game holds. Calls after the SDK has shut down do nothing.
class AdsManagerObject : public eng::JavaObjectBody {
 public:
  explicit AdsManagerObject(std::weak_ptr<DesktopSdk::Core> core) : core_(std::move(core)) {}
  const std::string& javaClassName() const override { return name_; }

  std::optional<eng::JavaValue> Invoke(std::string_view method, eng::JavaArgs args) override {
    auto core = core_.lock();
    // The name is tested before the core, so an unknown method gives nullopt even once the core is
    // gone, while a known one then gives an empty value.
    if (!IsMethod(method)) return std::nullopt;
    if (!core) return eng::JavaValue();
    return Run(*core, method, args);
  }

 private:
  // Run treats whatever it has not matched as a user property call, so a name added here needs its
  // own branch there; otherwise its first argument would be recorded as UserSet.
  static bool IsMethod(std::string_view m) {
    for (std::string_view known :
         {"InitSDK", "HasRewardAd", "ShowRewardAd", "HasInterstitial", "ShowInterstitial",
          "ShareAndroid", "JumpOppo", "TD_Event", "setThinkingDataUserSuperProperty",
          "setThinkingDataUserProperty", "setThinkingDataUserOnce", "setThinkingDataUserAdd"})
      if (m == known) return true;
    return false;
  }

  static eng::JavaValue BadArguments(std::string_view method) {
    eng::LogError("Desktop SDK: " + std::string(method) + " called with unusable arguments");
    return {};
  }

  eng::JavaValue Run(DesktopSdk::Core& core, std::string_view method, eng::JavaArgs args) {
    if (method == "InitSDK") {
      core.ads->Init();
    } else if (method == "HasRewardAd") {
      return core.ads->HasRewardAd();
    } else if (method == "ShowRewardAd") {
      if (core.ads->ShowRewardAd()) core.ShowOverlay();
    } else if (method == "HasInterstitial") {
      return core.ads->HasInterstitial();
    } else if (method == "ShowInterstitial") {
      if (core.ads->ShowInterstitial()) core.ShowOverlay();
    } else if (method == "ShareAndroid") {
      const std::string* name = StringArg(args, 0);
      if (!name) return BadArguments(method);
      core.share->Share(*name);
    } else if (method == "JumpOppo") {
      eng::LogInfo("Desktop SDK: the store page exists only on phones");
    } else if (method == "TD_Event" || method == "setThinkingDataUserAdd") {
      const std::string* name = StringArg(args, 0);
      const std::string* props = StringArg(args, 1);
      if (!name || !props) return BadArguments(method);
      core.Record(method == "TD_Event" ? AnalyticsKind::Track : AnalyticsKind::UserAdd, *name,
                  *props);
    } else {
      const std::string* props = StringArg(args, 0);
      if (!props) return BadArguments(method);
      AnalyticsKind kind = method == "setThinkingDataUserSuperProperty"
                               ? AnalyticsKind::SuperProperties
                           : method == "setThinkingDataUserOnce" ? AnalyticsKind::UserSetOnce
                                                                 : AnalyticsKind::UserSet;
      core.Record(kind, "", *props);
    }
    return {};
  }

  std::weak_ptr<DesktopSdk::Core> core_;
  std::string name_ = DesktopSdk::kClassName;
};

// Zero asks for a random seed. random_device gives 32 bits a draw, so two are joined: 1 in the
// upper half and 2 in the lower give 0x100000002.
uint64_t SeedOf(uint64_t seed) {
  if (seed) return seed;
  std::random_device device;
  return (static_cast<uint64_t>(device()) << 32) ^ device();
}

}  // namespace

DesktopSdk::DesktopSdk(eng::App& app, DesktopSdkOptions options) : core_(std::make_shared<Core>()) {
  Core& c = *core_;
  c.app = &app;
  c.options = std::move(options);
  // Core owns the simulator, so a shared pointer inside its callback would keep Core alive through
  // itself; the weak one avoids that cycle.
  std::weak_ptr<Core> weak = core_;
  c.ads = std::make_unique<AdSimulator>(
      c.options.ads,
      [weak](const std::string& code) {
        if (auto core = weak.lock()) core->Send(code);
      },
      SeedOf(c.options.seed));
  c.share = std::make_unique<DesktopShare>(c.options.dataFolder, c.options.openShareViewer);
  c.analytics = std::make_unique<AnalyticsLog>(c.options.dataFolder / "analytics");
  if (!c.options.collectorUrl.empty()) {
    UploadSettings upload = c.options.upload;
    upload.url = c.options.collectorUrl;
    // Moved out of the stored options, so options().transport is null from here on.
    std::unique_ptr<UploadTransport> transport = std::move(c.options.transport);
    if (!transport) transport = MakeWebUploadTransport(app);
    c.uploader =
        std::make_unique<AnalyticsUploader>(*c.analytics, c.analytics->folder() / "upload_cursor",
                                            std::move(upload), std::move(transport));
  }
  if (c.options.showOverlay) c.overlay = std::make_unique<AdOverlay>(*this);
}

DesktopSdk::~DesktopSdk() = default;

AdSimulator& DesktopSdk::ads() {
  return *core_->ads;
}
void DesktopSdk::CloseAdvert() {
  core_->ads->Close();
}
void DesktopSdk::ClickAdvert() {
  core_->ads->Click();
}
AnalyticsLog* DesktopSdk::analytics() {
  return core_->analytics.get();
}
// Null when no collector URL was set, and again after OnShutdown.
AnalyticsUploader* DesktopSdk::uploader() {
  return core_->uploader.get();
}
DesktopShare& DesktopSdk::share() {
  return *core_->share;
}
const DesktopSdkOptions& DesktopSdk::options() const {
  return core_->options;
}

void DesktopSdk::OnEarlyUpdate() {
  Core& c = *core_;
  // Adverts run on real time: a paused game (time scale 0) still finishes its video.
  c.ads->Tick(c.app->time().unscaledDeltaTime);
  // Refreshed after Tick, so the overlay works from the advert state of this frame.
  if (c.overlay) c.overlay->Refresh();
  if (c.uploader) c.uploader->Update(c.app->time().realtimeSinceStartup);
}

void DesktopSdk::OnEndOfFrame() {
  // Only the log needs the test: OnShutdown releases it but leaves share in place.
  if (core_->analytics) core_->analytics->Sync();
  core_->share->Reap();
}

// The uploader goes before the log it refers to, and its destructor cancels a batch in flight; the
// cursor has not moved past that batch, so its events remain in the log to be sent.
void DesktopSdk::OnShutdown() {
  Core& c = *core_;
  c.overlay.reset();
  c.uploader.reset();
  c.analytics.reset();
  c.app = nullptr;
}

DesktopSdk& RegisterDesktopSdk(eng::App& app, DesktopSdkOptions options) {
  eng::JavaBridge& bridge = eng::JavaBridge::Ensure(app);
  // This must read the options before they are moved into the SDK below. A web client already in
  // the App is kept as it is, so caFile is not applied to it.
  if (!options.collectorUrl.empty() && !options.transport && !app.GetSystem<eng::WebClient>())
    app.AddSystem(std::make_unique<eng::WebClient>(options.caFile));
  DesktopSdk* sdk = app.AddSystem(std::make_unique<DesktopSdk>(app, std::move(options)));
  auto object = std::make_shared<AdsManagerObject>(sdk->core_);
  auto statics = std::make_shared<eng::JavaMethodTable>(DesktopSdk::kClassName);
  // The lambda keeps one object alive and returns it on every call. That object holds Core weakly,
  // so the registered class does not prolong the SDK's life.
  statics->Define("getInstance", [object](eng::JavaArgs) {
    return eng::JavaValue(std::shared_ptr<eng::JavaObjectBody>(object));
  });
  bridge.RegisterClass(DesktopSdk::kClassName, statics);
  return *sdk;
}

}  // namespace sdk
