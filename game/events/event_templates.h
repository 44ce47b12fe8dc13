#pragma once
// The pooled bubbles of the home events, as the scene places them: "EventInteraction" (a frame
// with the event's picture, answered by a long press) and "EventOnClick" (the merchant's, answered
// by a tap).
#include "game/util/object_template.h"

namespace event_templates {

// Bubbles draw above the furniture, the guests and the mess they stand over.
constexpr int kBubbleOrder = 950;
constexpr const char* kBubbleFrame = "Assets/ProjectRes/UI/event_bubble.png";

ObjectTemplate Bubble();
ObjectTemplate TapBubble();

}  // namespace event_templates
