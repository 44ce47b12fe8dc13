/*
 * Forwards every call to the LMSDK analytics functions and keeps no state of its own. Events and
 * cumulative properties pass their name beside the dictionary. The update and once properties have
 * no separate name: it becomes the key of a one-entry dictionary, with the new value behind it.
 */
#include "game/services/tga_event.h"

#include <string>

#include "game/services/lmsdk.h"

void TGAEvent::TrackEvent(std::string_view eventName, const std::optional<AnalyticsDict>& events) {
  LMSDK::Analytics::SetThinkTrackEvent(eventName, events);
}

void TGAEvent::TrackGuide(int step) {
  // TrackGuide(3) sends guide_finish with step = 3.
  TrackEvent("guide_finish", AnalyticsDict{{"step", step}});
}

void TGAEvent::TrackUserCumulativeProperty(std::string_view propertyName,
                                           const std::optional<AnalyticsDict>& events) {
  LMSDK::Analytics::SetThinkUserAdd(propertyName, events);
}

void TGAEvent::TrackUserUpdateProperty(std::string_view propertyName, int latestNum) {
  LMSDK::Analytics::SetThinkUser(AnalyticsDict{{std::string(propertyName), latestNum}});
}

void TGAEvent::TrackUserUpdateProperty(std::string_view propertyName,
                                       std::string_view latestValue) {
  LMSDK::Analytics::SetThinkUser(AnalyticsDict{{std::string(propertyName), latestValue}});
}

void TGAEvent::TrackUserOnceProperty(std::string_view eventName, std::string_view eventProperty) {
  LMSDK::Analytics::SetThinkUserOnce(AnalyticsDict{{std::string(eventName), eventProperty}});
}
