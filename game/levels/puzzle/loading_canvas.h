#pragma once
// The puzzle scene's loading cover: a bar that fills over about a second of physics steps while
// the level's package arrives. It goes as soon as the loader is done (the level built, or given
// up); gone before the pictures came, it makes the network error panel's next notice speak of
// the picture download.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class UiImage;
}

class LoadingCanvas : public eng::Component {
 public:
  static inline eng::Ref<LoadingCanvas> instance;
  eng::Ref<eng::UiImage> Slider;
  bool isStart = false;
  float timeOut = 0;

  void InitLoading();
  void StartExit();

 protected:
  void Awake() override;
  void FixedUpdate() override;
};
