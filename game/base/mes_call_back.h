#pragma once
// The one shared "redraw the currency displays" notice. Displays subscribe when they start and
// leave when they are destroyed; any code that changed the player's state outside a reward pop
// calls RefreshText().
#include "engine/core/callbacks.h"
#include "game/base/ya_single_mono.h"

class MesCallBack : public YaSingleMono<MesCallBack> {
 public:
  // Handlers in the order added.
  eng::Callbacks<> refreshText;

  void RefreshText() { refreshText.Invoke(); }
  // The registered instance's RefreshText, if there is one.
  static void Refresh() {
    if (MesCallBack* m = Instance.get()) m->RefreshText();
  }
};
