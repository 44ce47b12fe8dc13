#pragma once
// A small stand-alone countdown label: a name and hh:mm:ss running down at `Speed` times real
// time; the label hides itself when no time is left.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Text;
}

class CropTime : public eng::Component {
 public:
  eng::Ref<eng::Text> nameText;
  eng::Ref<eng::Text> timeText;
  float Speed = 2;
  float remaining = 0;  // seconds
  bool running = false;

  // Shows `name` and starts counting down from `seconds`.
  void InitCrop(const std::string& name, float seconds);
  void SetNameInfo(const std::string& name);
  void SettimeInfo(const std::string& time);

  // "hh:mm:ss" of whole seconds, two digits each.
  static std::string Format(float seconds);

 protected:
  void Update() override;
};
