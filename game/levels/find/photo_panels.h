#pragma once
// The photo parts of the main scene: the screen grabber, the home's photo panel on the panel
// canvas, and the camera button that opens it, on the home canvas (over the home, not in it, so
// it stays put however the home camera moves). Call it while the canvases are still inactive.
class Capture;
class PanelManager;
class TackPicturePanel;

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace photo_panels {

inline constexpr const char* kTackPicturePanel = "Prefabs/Panels/TackPicturePanel";
inline constexpr const char* kCameraButton = "Prefabs/Common/CameraButton";

struct Built {
  Capture* capture = nullptr;
  TackPicturePanel* panel = nullptr;
  eng::Button* cameraButton = nullptr;
};

Built Build(PanelManager* panels, eng::GameObject* homeCanvas);

}  // namespace photo_panels
