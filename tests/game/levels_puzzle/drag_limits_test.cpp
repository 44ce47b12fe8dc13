// A loose piece dragged by a finger stays inside its container, reaching each of its four edges
// and its place, whatever the pivots of piece and container and however the canvas and the
// picture frame are scaled.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "game/levels/puzzle/puzzle_item.h"
#include "tests/game/levels_puzzle/puzzle_ui_objects.h"
#include "tests/game/player/game_test_env.h"

namespace {

struct Screenset {
  eng::Vec2 pivot;       // of the piece and of its container
  int screenW, screenH;  // the canvas matches the height: 960 gives 0.5, 2560 about 1.33
  float frameScale;      // the picture frame between canvas and container
};

class Board {
 public:
  explicit Board(const Screenset& s) {
    eng::InstallUi(env.app());
    env.app().GetSystem<eng::Screen>()->Set(s.screenW, s.screenH, 96);
    eng::GameObject* canvas = puzzle_ui_test::Canvas("PuzzleUI", 5);
    eng::GameObject* frame =
        puzzle_ui_test::Rect("Frame", canvas->transform(), {0.5f, 0.5f}, {700, 900}, {40, -30});
    frame->transform()->SetLocalScale({s.frameScale, s.frameScale, 1});
    eng::GameObject* room =
        puzzle_ui_test::Rect("Room", frame->transform(), {0.5f, 0.5f}, {600, 800}, {10, 20});
    container = eng::RectOf(room);
    container->SetPivot(s.pivot);
    eng::GameObject* go =
        puzzle_ui_test::Rect("cup", room->transform(), {0.5f, 0.5f}, {100, 80}, {0, 0});
    go->SetActive(false);
    eng::RectOf(go)->SetPivot(s.pivot);
    go->AddComponent<eng::UiImage>();
    piece = go->AddComponent<PuzzleItem>();
    auto data = std::make_shared<PuzzleItemData>();
    data->Name = "cup";
    data->pos_x = 120;
    data->pos_y = 150;
    piece->puzzleItemData = data;
    piece->itemName = "cup";
    piece->localPosition = {120, 150, 0};
    go->SetActive(true);
    env.h().Step(2);
  }

  eng::Rect Screen(const eng::RectTransform* rt) const { return rt->ScreenRect(nullptr); }
  eng::Vec2 PieceCentre() const { return Screen(eng::RectOf(piece)).center(); }

  void Drag(eng::Vec2 to) {
    eng::Input* input = eng::Input::Get();
    const eng::Vec2 from = PieceCentre();
    input->PushScriptPointer(0, eng::TouchPhase::Began, from);
    env.h().Step();
    for (int i = 1; i <= 16; ++i) {
      input->PushScriptPointer(0, eng::TouchPhase::Moved, from + (to - from) * (i / 16.0f));
      env.h().Step();
    }
    input->PushScriptPointer(0, eng::TouchPhase::Ended, to);
    env.h().Step(2);
  }

  game_test::GameTestEnv env;
  eng::RectTransform* container = nullptr;
  PuzzleItem* piece = nullptr;
};

TEST(PuzzleDragLimits, ReachEveryEdgeAndThePlace) {
  const Screenset setups[] = {
      {{0, 0}, 540, 960, 1},
      {{0.5f, 0.5f}, 540, 960, 1},
      {{0, 0}, 1080, 1920, 1},
      {{0.5f, 0.5f}, 1080, 1920, 1},
      {{0, 0}, 1440, 2560, 1},
      {{0.5f, 0.5f}, 1440, 2560, 1},
      {{0.5f, 0.5f}, 1080, 1920, 0.84f},
      {{0, 0}, 886, 1920, 0.82f},
  };
  for (const Screenset& s : setups) {
    Board b(s);
    const std::string what = "pivot " + std::to_string(s.pivot.x) + " screen " +
                             std::to_string(s.screenW) + "x" + std::to_string(s.screenH) +
                             " frame " + std::to_string(s.frameScale);
    const eng::Rect room = b.Screen(b.container);
    const float far = 4000;
    // Upright, so its screen rectangle is its own.
    b.piece->transform()->SetLocalRotation(0);
    b.Drag(b.PieceCentre() + eng::Vec2{-far, 0});
    EXPECT_NEAR(b.Screen(eng::RectOf(b.piece)).xMin(), room.xMin(), 0.6) << what;
    b.Drag(b.PieceCentre() + eng::Vec2{far, 0});
    EXPECT_NEAR(b.Screen(eng::RectOf(b.piece)).xMax(), room.xMax(), 0.6) << what;
    b.Drag(b.PieceCentre() + eng::Vec2{0, far});
    EXPECT_NEAR(b.Screen(eng::RectOf(b.piece)).yMax(), room.yMax(), 0.6) << what;
    b.Drag(b.PieceCentre() + eng::Vec2{0, -far});
    EXPECT_NEAR(b.Screen(eng::RectOf(b.piece)).yMin(), room.yMin(), 0.6) << what;
    // And to its place, where it snaps.
    const eng::Vec3 target = b.piece->localPosition;
    const eng::Vec3 world = b.container->TransformPoint(target);
    // The place is where the piece's pivot goes; the finger holds the piece by its middle.
    const eng::Vec2 pivotOnScreen =
        eng::RectTransform::WorldToScreenPoint(nullptr, b.piece->transform()->position());
    b.Drag(b.PieceCentre() + eng::RectTransform::WorldToScreenPoint(nullptr, world) -
           pivotOnScreen);
    EXPECT_TRUE(b.piece->puzzleSuccess) << what;
    b.env.h().Advance(1);
    EXPECT_NEAR(b.piece->transform()->localPosition().x, target.x, 0.01) << what;
    EXPECT_NEAR(b.piece->transform()->localPosition().y, target.y, 0.01) << what;
  }
}

}  // namespace
