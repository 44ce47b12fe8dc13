#pragma once
// The maker's SDK as the game sees it. Analytics calls go straight to the SDK object through the
// Java bridge, with string arguments, synchronously on the main thread.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/platform/java_bridge.h"
#include "game/services/analytics_dict.h"

class LMSDK {
 public:
  static constexpr const char* kSdkClass = "com.qz.ads.ADsManager";

  // The SDK's static "getInstance", or a null object when there is no SDK (no such class, or
  // it gave nothing).
  static eng::AndroidJavaObject GetSdkInstance();

  class Analytics {
   public:
    // The SDK object, obtained when the class is first used (again only if the bridge it came
    // from has gone, which happens between tests).
    static eng::AndroidJavaObject AnalyitcsInstance;

    // Each does nothing without an SDK object; the event operations also skip an empty name and
    // the property operations a missing map.
    static void SetThinkTrackEvent(std::string_view eventName,
                                   const std::optional<AnalyticsDict>& dict);
    static void SetThinkSuperProperties(const std::optional<AnalyticsDict>& dict);
    static void SetThinkUser(const std::optional<AnalyticsDict>& dict);
    static void SetThinkUserOnce(const std::optional<AnalyticsDict>& dict);
    static void SetThinkUserAdd(std::string_view eventName,
                                const std::optional<AnalyticsDict>& dict);

   private:
    static const eng::AndroidJavaObject& Sdk();
    static uint64_t bridgeSerial_;
  };
};
