/*
 * Adds a click handler to the button on the same object in Start and takes it off in OnDestroy; a
 * click starts the shine and hands it the video request as a callback.
 */
#include "game/services/test_button.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "game/ui/base_static_anim.h"

void TestButton::Start() {
  if (auto* button = GetComponent<eng::Button>()) button->onClick.Add(this, [this] { OnClick(); });
}

void TestButton::OnDestroy() {
  if (auto* button = GetComponent<eng::Button>()) button->onClick.Remove(this);
  BaseReward::OnDestroy();
}

void TestButton::OnClick() {
  // Bound weakly, because the component may be destroyed while the shine is still running.
  BaseStaticAnim::ButtonShiny(transform(), eng::WeakBind(this, [](TestButton& button) {
                                button.ShowReward(RewardType::Five_Special);
                              }));
}
