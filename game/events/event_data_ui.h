#pragma once
// One entry of the home's event list: the event's picture in its frame and its description.
// Pressing it sends the home camera to the event.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

class HomeEventData;
namespace eng {
class Button;
class Text;
class UiImage;
}  // namespace eng

class EventDataUi : public eng::Component {
 public:
  // Fills the entry from the record; each picture only where the entry has an image for it.
  void Init(const HomeEventData& record);
  // The camera moves to the first shown event of this entry's name; with none it stays.
  void OnPress();

  eng::Ref<eng::Text> des;
  eng::Ref<eng::UiImage> icon;
  eng::Ref<eng::UiImage> iconFram;
  eng::Ref<eng::Button> button;
  std::string eventName;

 protected:
  void Start() override;
};
