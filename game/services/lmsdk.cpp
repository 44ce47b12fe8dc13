/*
 * Obtains the SDK object by class name and forwards analytics calls to it, with maps turned into
 * JSON text. The Analytics methods go through Sdk(), which keeps one object per bridge, and return
 * quietly when it is null.
 */
#include "game/services/lmsdk.h"

#include <string>

eng::AndroidJavaObject LMSDK::GetSdkInstance() {
  eng::AndroidJavaClass sdkClass(kSdkClass);
  if (sdkClass.isNull()) return {};
  return sdkClass.CallStatic<eng::AndroidJavaObject>("getInstance");
}

eng::AndroidJavaObject LMSDK::Analytics::AnalyitcsInstance;
uint64_t LMSDK::Analytics::bridgeSerial_ = 0;

const eng::AndroidJavaObject& LMSDK::Analytics::Sdk() {
  eng::JavaBridge* bridge = eng::JavaBridge::Current();
  uint64_t serial = bridge ? bridge->serial() : 0;
  // Serial 0 stands for no bridge and matches the initial value, so nothing is looked up until a
  // bridge appears. A null result is kept as well, until the serial changes.
  if (serial != bridgeSerial_) {
    bridgeSerial_ = serial;
    AnalyitcsInstance = bridge ? GetSdkInstance() : eng::AndroidJavaObject();
  }
  return AnalyitcsInstance;
}

// Unlike the property calls, a missing map does not stop the event: it is sent with the text
// "null".
void LMSDK::Analytics::SetThinkTrackEvent(std::string_view eventName,
                                          const std::optional<AnalyticsDict>& dict) {
  if (eventName.empty()) return;
  const auto& sdk = Sdk();
  if (sdk.isNull()) return;
  sdk.Call("TD_Event", eventName, AnalyticsJson(dict));
}

// The map is tested first, so a call without one does not even fetch the SDK object.
void LMSDK::Analytics::SetThinkSuperProperties(const std::optional<AnalyticsDict>& dict) {
  if (!dict) return;
  const auto& sdk = Sdk();
  if (sdk.isNull()) return;
  sdk.Call("setThinkingDataUserSuperProperty", dict->ToJson());
}

void LMSDK::Analytics::SetThinkUser(const std::optional<AnalyticsDict>& dict) {
  if (!dict) return;
  const auto& sdk = Sdk();
  if (sdk.isNull()) return;
  sdk.Call("setThinkingDataUserProperty", dict->ToJson());
}

void LMSDK::Analytics::SetThinkUserOnce(const std::optional<AnalyticsDict>& dict) {
  if (!dict) return;
  const auto& sdk = Sdk();
  if (sdk.isNull()) return;
  sdk.Call("setThinkingDataUserOnce", dict->ToJson());
}

void LMSDK::Analytics::SetThinkUserAdd(std::string_view eventName,
                                       const std::optional<AnalyticsDict>& dict) {
  if (!dict) return;
  const auto& sdk = Sdk();
  if (sdk.isNull()) return;
  sdk.Call("setThinkingDataUserAdd", eventName, dict->ToJson());
}
