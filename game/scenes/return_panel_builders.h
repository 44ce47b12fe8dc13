#pragma once
// The panels of the whole-scene return path, for the scenes that offer it (level scenes that
// leave by reloading whole scenes).
#include "engine/core/game_object.h"

class ExitPanel;
class LoadingPanel;

namespace return_panel_builders {

// "ExitUI" with its question and the Back_Button (closes the panel) and Exit_Button (back to
// the main scene). Built inactive; show it and call OnEnter() to pop it in.
ExitPanel* BuildExitPanel(eng::Transform* parent);
// A full-screen bar that fills while the next scene loads. Built inactive.
LoadingPanel* BuildLoadingPanel(eng::Transform* parent);

}  // namespace return_panel_builders
