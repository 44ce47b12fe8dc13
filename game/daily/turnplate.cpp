/*
 * Runs a prize wheel whose sectors are as wide as their weights. Bounds turns the weights into
 * angles, and both the labels and SectorAt use it, so what is drawn agrees with what is paid.
 * StartTurnplate draws an angle and turns the disc to it; TurnEnd then looks up the sector and
 * passes its item to the reward panel. With no spin left and no free one, a press asks for an
 * advert instead, and its completion grants spins for a later press.
 */
#include "game/daily/turnplate.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/data/load_config_manager.h"
#include "game/player/game_data_manager.h"
#include "game/rewards/award_panel.h"
#include "game/startup/panel_manager.h"
#include "game/timers/get_now_time.h"

namespace {

std::string TimeText(const eng::DateTime& t) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(),
                t.Hour(), t.Minute(), t.Second());
  return text;
}

}  // namespace

// Returns one more bound than there are sectors, in degrees from 0 to 360. Weights that are zero,
// negative or not finite get no width: 1, 0, 3 gives 0, 90, 90, 360. If no weight counts, every
// bound is 0.
std::vector<float> Turnplate::Bounds(const std::vector<TurnplateData>& sectors) {
  double total = 0;
  for (const TurnplateData& s : sectors)
    if (std::isfinite(s.pre) && s.pre > 0) total += s.pre;
  std::vector<float> bounds{0};
  double sum = 0;
  for (const TurnplateData& s : sectors) {
    if (total > 0 && std::isfinite(s.pre) && s.pre > 0) sum += s.pre;
    bounds.push_back(total > 0 ? static_cast<float>(360 * sum / total) : 0);
  }
  return bounds;
}

// A sector owns its lower bound but not its upper one: with bounds 0, 90, 90, 360 the angle 90
// falls in sector 2, and the empty sector 1 cannot match. Returns -1 when no sector has any width
// or the angle is not finite.
int Turnplate::SectorAt(const std::vector<TurnplateData>& sectors, float angle) {
  if (sectors.empty() || !std::isfinite(angle)) return -1;
  const std::vector<float> bounds = Bounds(sectors);
  if (bounds.back() <= 0) return -1;
  float a = std::fmod(angle, 360.0f);
  // fmod keeps the sign, so -30 becomes 330 here; a tiny negative angle can round to exactly 360,
  // which the last search catches.
  if (a < 0) a += 360;
  for (size_t i = 0; i < sectors.size(); ++i)
    if (a >= bounds[i] && a < bounds[i + 1]) return static_cast<int>(i);
  // Rounding left the angle just past the last bound.
  for (size_t i = sectors.size(); i-- > 0;)
    if (bounds[i + 1] > bounds[i]) return static_cast<int>(i);
  return -1;
}

void Turnplate::Awake() {
  if (eng::Button* b = startButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &Turnplate::StartTurnplate));
  // This text is the pattern whose font, size and colour MakeLabels copies, so it is hidden
  // itself.
  if (eng::Text* look = awardName.get()) look->gameObject()->SetActive(false);
}

void Turnplate::Start() {
  Invoke("InitTurnplate", 1, eng::WeakBind(this, &Turnplate::InitTurnplate));
}

void Turnplate::InitTurnplate() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store || store->GetTurnplateAD()) return;
  if (store->GetTurnplate() <= 0) {
    if (store->GetFreeTurnplate()) {
      isFree = true;
      ShowSprite(freeSprite);
      store->SetTurnplateAD(false);
    } else if (!store->GetTurnplateAD()) {
      ShowSprite(adSprite);
    }
  }
  if (LoadConfigManager* config = LoadConfigManager::Instance.get())
    turnplateData = config->turnplateDatas;
  MakeLabels();
}

void Turnplate::MakeLabels() {
  // The old labels go first, so building them again does not leave two sets on the disc.
  for (auto& label : labels_)
    if (label) eng::GameObject::Destroy(label->gameObject());
  labels_.clear();
  eng::Text* look = awardName.get();
  eng::Transform* disc = turnplate.get();
  if (!look || !disc) return;
  const std::vector<float> bounds = Bounds(turnplateData);
  for (size_t i = 0; i < turnplateData.size(); ++i) {
    const float mid = (bounds[i] + bounds[i + 1]) / 2;
    const float rad = mid * std::numbers::pi_v<float> / 180;
    eng::GameObject* go =
        eng::GameObject::CreateWith<eng::RectTransform>("Sector" + std::to_string(i), disc);
    auto* rect = static_cast<eng::RectTransform*>(go->transform());
    auto* lookRect = static_cast<eng::RectTransform*>(look->transform());
    rect->SetSizeDelta(lookRect->sizeDelta());
    // Sine for x and cosine for y measure the angle clockwise from the top: a middle of 90 puts
    // the label on the right side.
    rect->SetAnchoredPosition({labelRadius * std::sin(rad), labelRadius * std::cos(rad)});
    rect->SetLocalRotation(-mid);
    auto* text = go->AddComponent<eng::Text>();
    text->SetFont(look->font());
    text->SetFontSize(look->fontSize());
    text->SetColor(look->color());
    text->SetAlignment(look->alignment());
    text->SetText(turnplateData[i].name);
    labels_.emplace_back(text);
  }
}

void Turnplate::StartTurnplate() {
  GameDataManager* store = GameDataManager::Instance.get();
  if (!store || turn_.IsActive()) return;
  if (store->GetTurnplate() <= 0 && !isFree) {
    ShowReward(RewardType::Turntable);
    return;
  }
  store->SetTurnplate(-1);
  if (eng::Button* b = startButton.get()) b->SetEnabled(false);
  // The result is fixed here, before the disc moves; a sector's chance is its share of the circle.
  rotationAngle = std::uniform_real_distribution<float>(0, 360)(random_);
  eng::Transform* disc = turnplate.get();
  if (!disc) {
    // With no disc to turn, the spin is settled at once; otherwise the button would stay disabled.
    TurnEnd();
    return;
  }
  // Far enough round from where it stands to land on the new angle after ten whole turns.
  const float from = std::fmod(disc->localRotation(), 360.0f);
  // Dropping whole turns looks the same and keeps the angle from growing with every spin.
  disc->SetLocalRotation(from);
  // From 200 to 90 the added 360 makes the disc travel 250 degrees beyond the whole turns; without
  // it, it would travel 110 short of them.
  const float to = rotationAngle + kExtraTurnDegrees + (from > rotationAngle ? 360 : 0);
  turn_ = eng::Tweens::LocalRotate(disc, to, rotationTime)
              .SetEase(eng::Ease::InOutCirc)
              .OnComplete(eng::WeakBind(this, &Turnplate::TurnEnd));
}

void Turnplate::TurnEnd() {
  if (eng::Button* b = startButton.get()) b->SetEnabled(true);
  const std::string now = TimeText(GetNowTime::GetWebTime());
  if (eng::Text* t = CurrentTime.get()) t->SetText(now);
  // The disc turns counter-clockwise by the angle, so the sector that clockwise angle away
  // from the top now stands under the pointer.
  const int sector = SectorAt(turnplateData, rotationAngle);
  result_ = sector < 0 ? kError : turnplateData[static_cast<size_t>(sector)].name;
  eng::LogInfo(now + "-----------" + result_);
  if (eng::Text* t = awardItem_text.get()) t->SetText(result_);
  if (sector >= 0) {
    PanelManager* panels = PanelManager::Instance.get();
    AwardPanel* award = panels ? panels->award_panel.get() : nullptr;
    if (award)
      award->OnEnter(turnplateData[static_cast<size_t>(sector)].item, 0);
    else
      eng::LogError("Turnplate: no reward panel; the sector is not paid");
  }
  GameDataManager* store = GameDataManager::Instance.get();
  if (isFree) {
    // Cleared after the free turn, so the next press needs a stored spin or an advert.
    isFree = false;
    ShowSprite(adSprite);
    if (store) store->SetFreeTurnplate();
  }
  if (store && store->GetTurnplate() <= 0) ShowSprite(adSprite);
}

void Turnplate::RewardVideoCompleted(RewardType rewardType) {
  BaseReward::RewardVideoCompleted(rewardType);
  if (rewardType != RewardType::Turntable) return;
  if (GameDataManager* store = GameDataManager::Instance.get()) store->SetTurnplate(kAdvertSpins);
}

void Turnplate::ShowSprite(const std::shared_ptr<eng::Sprite>& sprite) {
  eng::Button* b = startButton.get();
  // With no sprite set the button keeps its present picture.
  if (!b || !sprite) return;
  if (auto* image = b->GetComponent<eng::UiImage>()) image->SetSprite(sprite);
}
