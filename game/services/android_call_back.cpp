/*
 * Links the Java bridge's "ADCallback" messages to ADMananger::Callback, and marks the network
 * error panel when a rewarded video fails to load.
 */
#include "game/services/android_call_back.h"

#include "engine/platform/java_bridge.h"
#include "game/services/ad_mananger.h"
#include "game/ui/network_error_panel.h"

void AndroidCallBack::Awake() {
  if (eng::JavaBridge* bridge = eng::JavaBridge::Current())
    bridge->AddMessageHandler(this, "ADCallback",
                              [this](const std::string& message) { ADCallback(message); });
}

void AndroidCallBack::Start() {
  // Done in Start rather than Awake because ADMananger sets its instance in its own Awake.
  if (ADMananger* bridge = ADMananger::instance.get())
    bridge->onRewardLoadFialed.Add(this, [this] { AdNotReady(); });
}

// Both registrations capture this and are keyed by it, so they must be removed before the object
// goes.
void AndroidCallBack::OnDestroy() {
  if (ADMananger* bridge = ADMananger::instance.get()) bridge->onRewardLoadFialed.Remove(this);
  if (eng::JavaBridge* bridge = eng::JavaBridge::Current()) bridge->RemoveMessageHandlers(this);
}

void AndroidCallBack::ADCallback(const std::string& callbackStr) {
  if (ADMananger* bridge = ADMananger::instance.get()) bridge->Callback(callbackStr);
}

void AndroidCallBack::AdNotReady() {
  NetworkErrorPanel::ErrorContent = false;
}
