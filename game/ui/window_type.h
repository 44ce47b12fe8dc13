#pragma once

// How a panel enters the screen.
enum class WindowType {
  Scale = 0,     // pops from zero size
  UpToDown = 1,  // slides down from above the screen
};
