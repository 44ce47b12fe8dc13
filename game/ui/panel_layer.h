#pragma once
// The layers of the panel canvas, bottom to top. A panel draws over every panel of a lower
// layer, and over the panels of its own layer that registered before it; taps reach the topmost
// panel that blocks them.
enum class PanelLayer {
  Home,     // screens that take the home's place (the level list, the special levels)
  Panel,    // dialogs opened from the home or a level (settings, results, the feature panels)
  Popup,    // what a dialog brings up over itself (rewards, a treasure to open)
  Prompt,   // the common prompt, which any screen may call up
  Cover,    // the loading covers, which hide everything while a scene loads
  Overlay,  // notices that must be read even over a cover
};
