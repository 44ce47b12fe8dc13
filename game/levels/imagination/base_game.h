#pragma once
// The level engine of an imagination or story level: builds the level's items from its item
// list under the item container, answers the player's taps (a tap is taken when the pointer
// goes down, on the picture's outline of the top-most item under it), and toggles, moves and
// turns items as their entries say. Two variants: CompoundGame (imagination levels, downloaded)
// and StoryGame (a series of questions, built from its own list).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/input/input.h"
#include "game/levels/imagination/game_item_data.h"
#include "game/util/object_template.h"

namespace eng {
class Camera;
class CameraFollower;
class Collider2D;
class SpriteMask;
class Transform;
struct Sprite;
}  // namespace eng
class GameItem;

class BaseGame : public eng::Component {
 public:
  static inline eng::Ref<BaseGame> Instance;
  static constexpr const char* kLensTag = "Magnifier";

  std::unique_ptr<eng::AssetBundle> levelBundle;
  std::string levelDatatUrl;
  std::string loadPath = "Config/level";
  std::string abPath, abName;
  int curLevelNum = 0;
  eng::Ref<eng::CameraFollower> cameraMoveOut;
  bool test = false;
  std::vector<eng::Ref<GameItem>> itemList;
  eng::Ref<eng::Transform> itemParent;
  std::vector<eng::Ref<GameItem>> curPuzzleTargetItemList;
  std::map<std::string, eng::Ref<GameItem>> gameItemsDic;
  int curPuzzle = 0;
  eng::Ref<GameItem> item;
  GameItemData tipsData;
  std::vector<GameItemData> gameItems;

  // Set in the scene: the item template (picture, GameItem, tag "story"), the lens's window
  // and the level camera.
  ObjectTemplate itemTemplate;
  eng::Ref<eng::SpriteMask> lensMask;
  eng::Ref<eng::Camera> levelCamera;

  virtual void LoadData() {}
  virtual void InitGame();
  virtual std::shared_ptr<eng::Sprite> GetSprite(const std::string& name);
  virtual void CheckClick();
  // Shows the hidden ones of these items and hides the shown ones.
  void ResponseList(const std::vector<std::string>& names);
  virtual void FindTargetItem() {}
  virtual void OnClickTips(const std::string&) {}
  // The entries of the items as they stand under the level now, for authoring.
  std::vector<GameItemData> GetGameItemData() const;

  GameItem* Find(const std::string& name) const;
  // The object layers the level's taps look at (its own world, not the home under it).
  uint32_t tapLayers = 0xFFFFFFFFu;
  // Taps are not taken (the level is over or not yet built).
  bool acceptsTaps = true;

 protected:
  void Awake() override;
  void Update() override { CheckClick(); }
  void OnDestroy() override;
  // The picture folder inside the package.
  std::string PackageFolder() const;
  bool TapDown(eng::Vec2* screen) const;
  // Whether the pointer is in that phase this frame, and where.
  static bool PointerPhase(eng::TouchPhase phase, eng::Vec2* screen);
  eng::Camera* TapCamera() const;
  // The reactions of a tapped item besides being found.
  void React(GameItem& tapped);
  virtual bool CanFind(const GameItem& candidate) const;
};
