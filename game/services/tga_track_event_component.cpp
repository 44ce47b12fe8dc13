/*
 * Listens to the button on its own object and turns a click into one analytics call, chosen by
 * trackType, with key and value as a one-entry dictionary.
 */
#include "game/services/tga_track_event_component.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "game/services/tga_event.h"

void TGATrackEventComponent::Start() {
  selfButton = GetComponent<eng::Button>();
  // The Contains check prevents a second handler for this component, which would send the event
  // twice per click.
  if (eng::Button* button = selfButton.get())
    if (!button->onClick.Contains(this)) button->onClick.Add(this, [this] { TrackEvent(); });
}

void TGATrackEventComponent::OnDestroy() {
  if (eng::Button* button = selfButton.get()) button->onClick.Remove(this);
}

void TGATrackEventComponent::TrackEvent() {
  AnalyticsDict map{{key, value}};
  if (trackType == TrackType::BaseTrack)
    TGAEvent::TrackEvent(eventName, map);
  else if (trackType == TrackType::UserAdd)
    TGAEvent::TrackUserCumulativeProperty(eventName, map);
}
