#pragma once
// The App's UI bookkeeping: the enabled canvases and layout controllers, and the refresh that fits
// root canvases to the screen and runs layout. The event system refreshes before it ray casts and
// the frame renderer before it draws, so both see the same rectangles.
#include <vector>

#include "engine/core/app.h"

namespace eng {

class Canvas;
class LayoutController;

class UiSystem : public System {
 public:
  // The current App's UI system, or nullptr when the UI has not been installed.
  static UiSystem* Get();
  // Like Get, but never makes one (for unregistering, also during shutdown).
  static UiSystem* Find();

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(LayoutController* l);
  void Unregister(LayoutController* l);

  const std::vector<Canvas*>& canvases() const { return canvases_; }
  // Root canvases (and nested ones that override sorting) in draw order: overlay canvases last,
  // by sorting order, ties by registration order.
  std::vector<Canvas*> DrawOrder() const;

  // Fits root canvases to the screen and lays out every layout controller, parents first.
  void Refresh();

 private:
  std::vector<Canvas*> canvases_;
  std::vector<LayoutController*> layouts_;
};

// Adds the UI systems to `app` (screen, input, UI, event system and the frame renderer with a
// recording null device) unless present, and picks up canvases and ray casters that already
// exist. The SDL back end installs its own device on the renderer afterwards.
void InstallUi(App& app);

}  // namespace eng
