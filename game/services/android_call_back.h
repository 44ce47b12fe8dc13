#pragma once
// Receives the SDK's messages: it sits on the scene object the SDK addresses them to, and its
// "ADCallback" passes each one to the advert bridge.
#include <string>

#include "engine/core/component.h"

class AndroidCallBack : public eng::Component {
 public:
  // The object name the desktop SDK sends to unless its settings say otherwise.
  static constexpr const char* kDefaultObjectName = "AndroidCallBack";

  void ADCallback(const std::string& callbackStr);
  // The network error panel's next opening shows the advert-failure wording.
  void AdNotReady();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};
