// The disc-shaped wheel as a component on its own: which sector stands under the pointer for an
// angle, a spin that pays that sector through the reward panel, and the advert that adds spins.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>

#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/daily/turnplate.h"
#include "game/data/item_data.h"
#include "tests/game/daily/daily_fixture.h"

namespace {

using daily_test::Gained;
using daily_test::Held;
using daily_test::Saved;
using game_test::GameTestEnv;
using shell_test::Shell;

std::vector<TurnplateData> Sectors(std::vector<float> weights) {
  std::vector<TurnplateData> out;
  for (float w : weights) {
    TurnplateData t;
    t.pre = w;
    out.push_back(t);
  }
  return out;
}

TEST(Turnplate, TheSectorUnderThePointerIsTheOneWhoseShareHoldsTheAngle) {
  const auto half = Sectors({0.5f, 0.25f, 0.25f});
  struct Case {
    float angle;
    int sector;
  } cases[] = {{0, 0},      {179.9f, 0}, {180, 1},        {269.9f, 1}, {270, 2},
               {359.9f, 2}, {360, 0},    {3600 + 200, 1}, {-10, 2}};
  for (const Case& c : cases) EXPECT_EQ(Turnplate::SectorAt(half, c.angle), c.sector) << c.angle;
  // Weights need not add up to 1: each sector's share is its weight over the sum.
  EXPECT_EQ(Turnplate::SectorAt(Sectors({2, 2}), 190), 1);
  // A sector without weight never comes up; without sectors or weights nothing does.
  EXPECT_EQ(Turnplate::SectorAt(Sectors({1, 0, 1}), 180), 2);
  EXPECT_EQ(Turnplate::SectorAt({}, 10), -1);
  EXPECT_EQ(Turnplate::SectorAt(Sectors({0, 0}), 10), -1);
}

struct Disc {
  explicit Disc(eng::Transform* parent) {
    root = eng::GameObject::CreateWith<eng::RectTransform>("Turnplate", parent);
    root->SetActive(false);
    auto* discGo = eng::GameObject::CreateWith<eng::RectTransform>("Disc", root->transform());
    auto* buttonGo = eng::GameObject::CreateWith<eng::RectTransform>("Start", root->transform());
    buttonGo->AddComponent<eng::UiImage>();
    auto* button = buttonGo->AddComponent<eng::Button>();
    auto* label = eng::GameObject::CreateWith<eng::RectTransform>("Name", root->transform())
                      ->AddComponent<eng::Text>();
    result = eng::GameObject::CreateWith<eng::RectTransform>("Result", root->transform())
                 ->AddComponent<eng::Text>();
    time = eng::GameObject::CreateWith<eng::RectTransform>("Time", root->transform())
               ->AddComponent<eng::Text>();
    wheel = root->AddComponent<Turnplate>();
    wheel->turnplate = discGo->transform();
    wheel->startButton = button;
    wheel->awardName = label;
    wheel->awardItem_text = result;
    wheel->CurrentTime = time;
    wheel->rotationTime = 2;
    root->SetActive(true);
  }
  eng::GameObject* root;
  Turnplate* wheel;
  eng::Text* result;
  eng::Text* time;
};

TEST(Turnplate, ASpinPaysTheSectorTheDiscStopsOnAndAnAdvertAddsThreeSpins) {
  GameTestEnv env;
  Shell s(env);  // no SDK object: the advert completes at once
  Disc disc(s.panels->transform());
  env.h().Advance(1.2);  // the sectors come from the configuration a second after the start
  Turnplate* wheel = disc.wheel;
  ASSERT_EQ(wheel->turnplateData.size(), 8u);
  EXPECT_EQ(wheel->turnplate->childCount(), 8);  // one label per sector
  wheel->SeedRandom(11);

  const auto before = Held(env);
  ASSERT_EQ(Saved(env)["turnplate"], 1);
  wheel->StartTurnplate();
  EXPECT_EQ(Saved(env)["turnplate"], 0);
  EXPECT_FALSE(wheel->startButton->enabled());
  env.h().Advance(wheel->rotationTime + 0.2);
  EXPECT_TRUE(wheel->startButton->enabled());
  // The disc stands at the drawn angle, and the sector there is the result and the payment.
  float standing = std::fmod(wheel->turnplate->localRotation(), 360.0f);
  EXPECT_NEAR(standing, wheel->rotationAngle, 0.01f);
  const int sector = Turnplate::SectorAt(wheel->turnplateData, wheel->rotationAngle);
  ASSERT_GE(sector, 0);
  const TurnplateData& won = wheel->turnplateData[static_cast<size_t>(sector)];
  EXPECT_EQ(disc.result->text(), won.name);
  EXPECT_TRUE(std::regex_match(disc.time->text(), std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
      << disc.time->text();
  std::map<ItemType, int> pays;
  for (const RewardItemData& line : won.item) pays[line.reaward->itemType] += line.quantity;
  EXPECT_EQ(Gained(before, Held(env)), pays);

  // No spins left: the button asks for a video, which adds three and turns nothing.
  const float stood = wheel->turnplate->localRotation();
  wheel->StartTurnplate();
  EXPECT_EQ(Saved(env)["turnplate"], 3);
  env.h().Advance(0.5);
  EXPECT_EQ(wheel->turnplate->localRotation(), stood);
  EXPECT_EQ(Gained(before, Held(env)), pays);
}

}  // namespace
