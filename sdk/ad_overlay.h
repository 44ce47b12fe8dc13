#pragma once
// The simulated advert on screen: a full-screen overlay canvas above everything, with a short
// animated "video", a countdown of the seconds left and a close button. It blocks input to the
// game beneath while it shows.
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace sdk {

class DesktopSdk;

class AdOverlay {
 public:
  explicit AdOverlay(DesktopSdk& sdk);
  ~AdOverlay();

  // Builds the overlay on first use (it survives scene loads) and shows it.
  void Show();
  // Per frame: moves the animation, updates the countdown, hides once the advert is over.
  void Refresh();
  bool visible() const;
  // The overlay's root object, for the automation driver and tests; null before the first show.
  eng::GameObject* root() const;

 private:
  struct View;
  void Build();
  DesktopSdk& sdk_;
  View* view_ = nullptr;
};

}  // namespace sdk
