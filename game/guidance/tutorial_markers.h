#pragma once
// The markers the tutorials point at on the main scene's own screens, placed as an editor would
// have placed them: the play button, the fold-out and task buttons of the top bar, and the
// results' close button. (The level list's cell, 103, and the pieces of level 1 carry theirs in
// their prefabs; the pieces are numbered 105 + index (+1 past the first), and as the backdrop
// comes first in every layout, the first item is 107.) IDs:
//   101  the top bar's play button              (beginner guidance)
//   151  the results' close button               (beginner guidance)
//   300  the top bar's fold-out button           (tasks)
//   301  the top bar's task button               (tasks)
class PanelManager;
class TopCanvasManager;

namespace tutorial_markers {

constexpr int kPlayButton = 101;
constexpr int kLevelCell = 103;
constexpr int kResultsClose = 151;
constexpr int kPullOpen = 300;
constexpr int kTaskButton = 301;

void Place(PanelManager* panels, TopCanvasManager* top);

}  // namespace tutorial_markers
