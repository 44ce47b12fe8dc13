#pragma once
// Sends an analytics event when the button on its own object is pressed; the event, key and value
// are set where the button is built.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Button;
}

enum class TrackType {
  BaseTrack = 0,  // an ordinary event
  UserAdd = 1,    // adds to a cumulative user property
};

class TGATrackEventComponent : public eng::Component {
 public:
  TrackType trackType = TrackType::BaseTrack;
  std::string eventName;
  std::string key;
  std::string value;

  // The button on this object, found when the component starts. An animated button is a kind of
  // button, so it is found here too, and its click is heard once.
  eng::Ref<eng::Button> selfButton;

  void TrackEvent();

 protected:
  void Start() override;
  void OnDestroy() override;
};
