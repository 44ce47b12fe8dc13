#pragma once
// Application quit, as the game asks for it (e.g. a minor outside the permitted play time). The
// frame loop checks the flag and ends after the current frame, so shutdown hooks (preference
// flush) still run.
namespace eng {

void RequestQuit();
bool QuitRequested();
// For tests that run several apps in one process.
void ClearQuitRequest();

}  // namespace eng
