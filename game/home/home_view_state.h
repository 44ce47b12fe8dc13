#pragma once
// The driver's view of the home camera and the home's selling panels: the livestate section
// "homeView" (camera place and zoom, which panel is open for what, the replacement panel's page
// and rows) and the command "homefocus <x> <y>", a focus move as a tutorial step or a home event
// asks for one.
class CameraMove;

namespace home_view_state {

constexpr const char* kSection = "homeView";

void Register(CameraMove& camera);
void Unregister();

}  // namespace home_view_state
