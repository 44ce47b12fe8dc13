#pragma once
// The home UI root of the main scene. It switches the main scene between home mode (home UI
// and input on) and level mode (a level scene is open over it: home UI hidden, home input off,
// the input mask shown).
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
class Raycaster;
}  // namespace eng

class MainManager : public eng::Component {
 public:
  static inline eng::Ref<MainManager> Instance;

  void CloseMain();
  void EnterMain();

  // The home camera's pointer ray caster: while it is off, taps do not reach the home world.
  eng::Ref<eng::Raycaster> physics2DRaycaster;
  eng::Ref<eng::GameObject> mask;
  bool isGame = false;
  // The screen's refresh rate in frames per second, from the back end.
  static int ScreenRefreshRate();

 protected:
  void Awake() override;
  void Start() override;
};
