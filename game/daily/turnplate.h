#pragma once
// The disc-shaped lucky wheel: sectors from the wheel's configuration, sized by their chance
// weights, round a disc that turns to a random angle; the sector under the pointer (at the top)
// is paid through the reward panel. It shares the spin count with the panel wheel, so it is not
// placed in a scene while the panel wheel is. Without spins, the start button asks for a video
// that adds 3 spins.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/tween.h"
#include "game/data/probability_reward.h"
#include "game/services/base_reward.h"

namespace eng {
class Button;
struct Sprite;
class Text;
class Transform;
class UiImage;
}  // namespace eng

class Turnplate : public BaseReward {
 public:
  static constexpr int kAdvertSpins = 3;
  static constexpr float kExtraTurnDegrees = 3600;
  static constexpr const char* kError = "error";

  eng::Ref<eng::Transform> turnplate;  // the disc
  eng::Ref<eng::Button> startButton;
  eng::Ref<eng::Text> awardItem_text;
  // The look of a sector's label; one copy per sector is made under the disc.
  eng::Ref<eng::Text> awardName;
  float rotationTime = 4;  // seconds
  float rotationAngle = 0;
  float radius = 0;  // not used
  std::vector<TurnplateData> turnplateData;
  bool isFree = false;
  std::shared_ptr<eng::Sprite> freeSprite, adSprite;
  eng::Ref<eng::Text> CurrentTime;
  // How far from the centre the labels sit (UI units).
  float labelRadius = 220;

  void InitTurnplate();
  void StartTurnplate();
  void RewardVideoCompleted(RewardType rewardType) override;

  // The sector under the pointer when the disc stands at `angle` degrees: sector i spans its
  // share of the circle (its weight over the sum), clockwise from the top, in order. -1 without
  // sectors or weights.
  static int SectorAt(const std::vector<TurnplateData>& sectors, float angle);
  // The start of each sector and the end of the last, in degrees clockwise from the top.
  static std::vector<float> Bounds(const std::vector<TurnplateData>& sectors);

  void SeedRandom(uint32_t seed) { random_.seed(seed); }
  // The result text of the last spin (empty before the first).
  const std::string& result() const { return result_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  void TurnEnd();
  void MakeLabels();
  void ShowSprite(const std::shared_ptr<eng::Sprite>& sprite);

  std::mt19937 random_{std::random_device{}()};
  std::string result_;
  std::vector<eng::Ref<eng::Text>> labels_;
  eng::TweenHandle turn_;
};
