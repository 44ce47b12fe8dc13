#pragma once
// What the game does to the SDK in the upload tests: send an event through the Java bridge, and
// run frames with a little real time between them so a loopback server can answer.
#include <chrono>
#include <string>
#include <thread>

#include "engine/platform/java_bridge.h"
#include "engine/testing/harness.h"

namespace sdk_test {

inline void SendEvent(const std::string& name) {
  auto obj = eng::AndroidJavaClass("com.qz.ads.ADsManager")
                 .CallStatic<eng::AndroidJavaObject>("getInstance");
  obj.Call("TD_Event", name, std::string(R"({"n":1})"));
}

template <class Pred>
bool StepWithRealTime(eng::Harness& h, Pred pred, int maxFrames) {
  return h.StepUntil(
      [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return pred();
      },
      maxFrames);
}

}  // namespace sdk_test
