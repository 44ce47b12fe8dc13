#pragma once
// Every scene's short name, spelled once. Scenes load by address "Assets/Scenes/" + short name
// + ".scene"; the whole-scene return path takes the name with the extension (kMainSceneFile).
namespace scene_names {

inline constexpr const char* kStartScene = "startscene";
inline constexpr const char* kMainScene = "mainscene";
inline constexpr const char* kMainSceneFile = "mainscene.scene";
inline constexpr const char* kFindScene = "findscene";
inline constexpr const char* kFindBigScene = "findbigscene";
inline constexpr const char* kPuzzleScene = "puzzlescene";
inline constexpr const char* kImaginationScene = "imagination";
// What the whole-scene return path appends to a short name.
inline constexpr const char* kSceneFileExtension = ".scene";

}  // namespace scene_names
