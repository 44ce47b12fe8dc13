#pragma once
// The panels of the whole-scene return path, for the scenes that offer it (level scenes that
// leave by reloading whole scenes).
#include "engine/core/game_object.h"

class ExitPanel;
class LoadingPanel;
class NetworkErrorPanel;

namespace return_panel_builders {

// Their prefabs; a prefab that cannot be built gives nullptr, its errors logged.
inline constexpr const char* kExitPanel = "Prefabs/Panels/ExitPanel";
inline constexpr const char* kLoadingPanel = "Prefabs/Panels/LoadingPanel";
inline constexpr const char* kNetworkErrorPanel = "Prefabs/Panels/NetworkErrorPanel";

// "ExitUI" with its question and the Back_Button (closes the panel) and Exit_Button (back to
// the main scene). Built inactive; show it and call OnEnter() to pop it in.
ExitPanel* BuildExitPanel(eng::Transform* parent);
// A full-screen bar that fills while the next scene loads. Built inactive.
LoadingPanel* BuildLoadingPanel(eng::Transform* parent);
// "NetworkUi" with its text, Back and Retry (a picture download failed) and Notarize (an
// advert failed; it closes the notice), from its prefab. Made inactive: OpenNetworkErrorPanel
// shows it.
NetworkErrorPanel* BuildNetworkErrorPanel(eng::Transform* parent);
// Shows a built notice with the wording of NetworkErrorPanel::ErrorContent.
void OpenNetworkErrorPanel(NetworkErrorPanel* panel);

}  // namespace return_panel_builders
