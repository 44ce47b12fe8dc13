#pragma once
// The desktop stand-in for the maker's SDK, Java class "com.qz.ads.ADsManager": simulated
// rewarded and interstitial adverts shown as a full-screen overlay, analytics kept in a durable
// log in the data folder (and sent to a collector when one is set), and sharing to the desktop.
// The game reaches it only through the engine's Java bridge; it answers through bridge messages
// to the object carrying the game's advert callback component.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "sdk/ad_simulator.h"
#include "sdk/analytics_uploader.h"

namespace sdk {

class AnalyticsLog;
class DesktopShare;
class AdOverlay;

struct DesktopSdkOptions {
  std::filesystem::path dataFolder;  // analytics/ and share/ go here; the game writes savePath/
  AdSettings ads;
  std::string collectorUrl;  // empty: no upload
  std::string caFile;        // extra CA for an https collector
  UploadSettings upload;     // its url is taken from collectorUrl
  // Where the SDK's messages go: the scene object carrying the advert callback component.
  std::string callbackObject = "AndroidCallBack";
  bool openShareViewer = true;
  bool showOverlay = true;  // false: adverts run without a picture (headless tests)
  uint64_t seed = 0;        // fill-rate draws; 0 picks a random seed
  // Tests may supply their own; by default the engine's web requests carry the upload.
  std::unique_ptr<UploadTransport> transport;
};

class DesktopSdk : public eng::System {
 public:
  static constexpr const char* kClassName = "com.qz.ads.ADsManager";

  DesktopSdk(eng::App& app, DesktopSdkOptions options);
  ~DesktopSdk() override;

  // The advert now showing, for the overlay and for tests.
  AdSimulator& ads();
  // The viewer pressed the overlay's close button.
  void CloseAdvert();
  // The viewer tapped the advert itself.
  void ClickAdvert();
  AnalyticsLog* analytics();
  AnalyticsUploader* uploader();
  DesktopShare& share();
  const DesktopSdkOptions& options() const;

  void OnEarlyUpdate() override;
  void OnEndOfFrame() override;
  void OnShutdown() override;

  struct Core;

 private:
  friend DesktopSdk& RegisterDesktopSdk(eng::App& app, DesktopSdkOptions options);
  std::shared_ptr<Core> core_;
};

// Adds the bridge when the App has none, the SDK system, and registers the Java class. With a
// collector set and no web client in the App, a web client is added too.
DesktopSdk& RegisterDesktopSdk(eng::App& app, DesktopSdkOptions options);

}  // namespace sdk
