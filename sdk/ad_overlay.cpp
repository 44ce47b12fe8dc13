#include "sdk/ad_overlay.h"

#include "sdk/desktop_sdk.h"

namespace sdk {

struct AdOverlay::View {};

AdOverlay::AdOverlay(DesktopSdk& sdk) : sdk_(sdk) {}
AdOverlay::~AdOverlay() {
  delete view_;
}
void AdOverlay::Show() {}
void AdOverlay::Refresh() {}
bool AdOverlay::visible() const {
  return false;
}
eng::GameObject* AdOverlay::root() const {
  return nullptr;
}

}  // namespace sdk
