#pragma once
// The analytics facade every feature calls. Events are sent at once, on the main thread.
#include <optional>
#include <string_view>

#include "game/services/analytics_dict.h"

class TGAEvent {
 public:
  // `events` absent goes as the text "null"; an empty name sends nothing.
  static void TrackEvent(std::string_view eventName, const std::optional<AnalyticsDict>& events);
  static void TrackGuide(int step);
  static void TrackUserCumulativeProperty(std::string_view propertyName,
                                          const std::optional<AnalyticsDict>& events);
  static void TrackUserUpdateProperty(std::string_view propertyName, int latestNum);
  static void TrackUserUpdateProperty(std::string_view propertyName, std::string_view latestValue);
  static void TrackUserOnceProperty(std::string_view eventName, std::string_view eventProperty);
};
