#pragma once
// One place of the treasure box: a chest hatching on its countdown ("mm:ss"), then waiting to be
// opened. The countdown is the chest's own (named by its id, kept by the countdown manager); the
// place only shows it while it holds that chest, and lets go of it when it takes another.
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

class CountDown;
class SaveTreasure;
class TreasureItemData;
class TreasurePanel;
namespace eng {
class AnimationPlayer;
class Button;
class Text;
class UiImage;
}  // namespace eng

class BoxItem : public eng::Component {
 public:
  static constexpr int kSpeedUpMinutes = 30;

  std::shared_ptr<TreasureItemData> treasureItemData;
  std::shared_ptr<SaveTreasure> saveTreasure;
  eng::Ref<eng::Button> openButton;
  eng::Ref<eng::Text> countDown_text;
  eng::Ref<eng::Text> title_name;
  eng::Ref<eng::UiImage> skinSprite;
  eng::Ref<eng::AnimationPlayer> animator;
  eng::Ref<CountDown> countDown;
  // True until a chest is assigned, and again once its countdown has run out.
  bool finish = true;
  // The panel the place belongs to (set by the panel).
  eng::Ref<TreasurePanel> panel;

  // Shows `saved` (whose record is `record`; none hides the place).
  void Init(std::shared_ptr<TreasureItemData> record, std::shared_ptr<SaveTreasure> saved);
  // The countdown ran out: the chest can be opened.
  void Finish();
  // Takes 30 minutes off an unfinished chest's countdown (stored at once).
  void SpeedUp();
  // The open button: opens a finished chest once.
  void OpenReward();
  // Empties and hides the place.
  void Clear();
  // Whether the place holds a chest that is still hatching.
  bool Hatching() const;
  // Whether the place is opening `chest` (its rewards paid, its flight still to come).
  bool Opening(const std::shared_ptr<SaveTreasure>& chest) const;

 protected:
  void Awake() override;

 private:
  void Detach();
  void Play(const char* clip);
  bool opening_ = false;
};
