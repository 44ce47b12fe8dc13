// Puzzle play on the real game: supplying, dragging, snapping, the background a placed piece goes
// into, the countdown with the hint advert, and levels that cannot be played.
#include <cmath>

#include "game/levels/puzzle/progess_ui.h"
#include "game/levels/puzzle/puzzle_save_data.h"
#include "game/ui/iaa_panel.h"
#include "tests/game/levels_puzzle/puzzle_fixture.h"

namespace {

using puzzle_test::Json;
using puzzle_test::Piece;
using puzzle_test::PuzzleGame;

// Gives `loose` pieces in one row, with room_bg last. `loose` must stay between 0 and 3, because
// `names` holds three entries. The centres lie 250 apart (x = -300, -50, 200) and each piece is
// 120 wide, so no piece covers its neighbour.
std::vector<Piece> LooseAndBackground(int loose) {
  std::vector<Piece> pieces;
  const char* names[] = {"cup", "key", "bell"};
  for (int i = 0; i < loose; ++i) pieces.push_back({names[i], -300.0f + 250 * i, 200, 120, 120});
  pieces.push_back({"room_bg", 0, 0, 960, 1280});
  return pieces;
}

// Handed-out pieces are the active loose ones, the latest on top.
std::vector<std::string> HandedOut() {
  std::vector<std::string> out;
  eng::RectTransform* parent = GamePuzzelController::Instance->puzzleParent.get();
  // Children are walked in sibling order, so the piece supplied last ends up at back(); other
  // tests rely on that to pick the one just handed out. A placed piece moves under its background
  // and is no longer found here.
  for (int i = 0; i < parent->childCount(); ++i) {
    eng::GameObject* go = parent->GetChild(i)->gameObject();
    auto* piece = go->GetComponent<PuzzleItem>();
    if (piece && piece->puzzleItemData->IsLoose() && go->activeSelf())
      out.push_back(piece->itemName);
  }
  return out;
}

TEST(PuzzlePlay, DropWithinFiftyUnitsSnapsAndIsSaved) {
  // The limit is the straight-line distance and includes 50 itself. (30, 40) gives sqrt(900 +
  // 1600) = 50 and snaps; (30.01, 40) gives about 50.006 and stays loose, although each axis alone
  // is far below 50.
  struct Case {
    eng::Vec3 offset;
    bool snaps;
  } cases[] = {{{49.99f, 0, 0}, true}, {{50.0f, 0, 0}, true}, {{50.01f, 0, 0}, false},
               {{0, -50.0f, 0}, true}, {{30, 40, 0}, true},   {{30.01f, 40, 0}, false}};
  for (const Case& c : cases) {
    // Each case needs its own game: the third one expects no saved Level0_cup after the first two
    // have saved it.
    PuzzleGame g;
    g.Put(0, puzzle_test::Package(0, LooseAndBackground(1)));
    g.Boot();
    ASSERT_TRUE(g.OpenAndPlay(0));
    g.Supply();
    PuzzleItem* cup = PuzzleGame::Item("cup");
    ASSERT_TRUE(cup && cup->gameObject()->activeInHierarchy());
    // Dropped at exactly that distance: the drag's end is judged where the piece lies.
    cup->transform()->SetLocalPosition(cup->localPosition + c.offset);
    // OnEndDrag is called directly with an empty event, so no pointer movement can shift the cup
    // off the measured distance.
    eng::PointerEventData up;
    cup->OnEndDrag(up);
    // Leaves time for the snap to finish before position and tilt are read.
    g.h().Advance(1);
    const std::string what = std::to_string(c.offset.x) + "," + std::to_string(c.offset.y);
    EXPECT_EQ(g.Pref("Level0_cup"), c.snaps ? 1 : 0) << what;
    eng::Vec3 at = cup->transform()->localPosition();
    if (c.snaps) {
      EXPECT_NEAR(at.x, cup->localPosition.x, 0.01) << what;
      EXPECT_NEAR(cup->transform()->localRotation(), 0, 0.01) << what;
    } else {
      EXPECT_NEAR(at.x, cup->localPosition.x + c.offset.x, 0.01) << what;
      EXPECT_NEAR(cup->transform()->localRotation(), PuzzleItem::kLooseTilt, 0.01) << what;
    }
  }
}

TEST(PuzzlePlay, SupplyHandsOutEachLoosePieceOnceThenNothing) {
  for (int loose = 1; loose <= 3; ++loose) {
    PuzzleGame g;
    g.Put(1, puzzle_test::Package(1, LooseAndBackground(loose)));
    g.Boot();
    ASSERT_TRUE(g.OpenAndPlay(1));
    EXPECT_TRUE(HandedOut().empty());
    // Two presses more than there are pieces: with one loose piece the button is pressed three
    // times. The surplus presses must add nothing, which the size shows, and repeat nothing, which
    // the set shows.
    for (int press = 0; press < loose + 2; ++press) g.Supply();
    std::vector<std::string> out = HandedOut();
    std::set<std::string> distinct(out.begin(), out.end());
    EXPECT_EQ(out.size(), static_cast<size_t>(loose));
    EXPECT_EQ(distinct.size(), static_cast<size_t>(loose));
  }
}

TEST(PuzzlePlay, ShuffleSwapsEachPlaceWithTheDrawnOne) {
  // Pieces are made from the last in the file to the first: bell, key, cup. With every draw 0,
  // place 1 swaps with 0 and place 2 with 0: key, bell, cup becomes cup, bell, key.
  PuzzleGame g;
  g.Put(2, puzzle_test::Package(2, LooseAndBackground(3)));
  g.Boot();
  // The controller exists only once the puzzle scene has loaded, and the draw must be replaced
  // before the pieces are shuffled, so it is done in the scene's load event. The null check lets
  // scenes without a controller pass.
  g.h().app().scenes().sceneLoaded.Add(&g, [](eng::Scene*, eng::LoadSceneMode) {
    if (auto* c = GamePuzzelController::Instance.get()) c->shuffleDraw = [](int) { return 0; };
  });
  ASSERT_TRUE(g.OpenAndPlay(2));
  std::vector<std::string> order;
  for (int i = 0; i < 3; ++i) {
    g.Supply();
    // One piece is supplied at a time and the topmost noted, so `order` is the order of supply.
    order.push_back(HandedOut().back());
  }
  EXPECT_EQ(order, (std::vector<std::string>{"cup", "bell", "key"}));
}

TEST(PuzzlePlay, PlacedPiecesGoIntoTheirBackgroundInFileOrderWithoutMoving) {
  PuzzleGame g;
  g.Put(3, puzzle_test::Package(3, puzzle_test::ThreePieces()));
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(3));
  // Out of file order: whatever comes first is placed first.
  for (int i = 0; i < 3; ++i) {
    g.Supply();
    PuzzleItem* top = PuzzleGame::Item(HandedOut().back());
    g.DragHome(top);
    // The placed piece has to settle and change its parent before it is checked.
    g.h().Advance(0.6);
    EXPECT_TRUE(top->puzzleSuccess) << top->itemName;
    // The comparison is made on the screen because the piece now hangs under room_bg while its
    // home position is given in the container's space. Local coordinates under two different
    // parents could not be compared directly.
    EXPECT_NEAR(PuzzleGame::ScreenOf(eng::RectOf(top)).x,
                PuzzleGame::ScreenOfLocal(top->localPosition).x, 0.5)
        << top->itemName;
    EXPECT_NEAR(PuzzleGame::ScreenOf(eng::RectOf(top)).y,
                PuzzleGame::ScreenOfLocal(top->localPosition).y, 0.5)
        << top->itemName;
  }
  PuzzleItem* room = PuzzleGame::Item("room_bg");
  std::vector<std::string> drawn;
  // Child order is drawing order. The file lists cup, key, sun_show, bell, so the children must
  // come out reversed, however the shuffle ordered the supply. sun_show is a child too but was
  // never loose, which is why four children go with a counter of three.
  for (int i = 0; i < room->transform()->childCount(); ++i)
    drawn.push_back(room->transform()->GetChild(i)->gameObject()->name());
  // Earlier in the file is drawn later, over the rest.
  EXPECT_EQ(drawn, (std::vector<std::string>{"bell", "sun_show", "key", "cup"}));
  // The counter shows every piece placed.
  EXPECT_EQ(ProgessUI::Instance->progessNum->text(), "3 / 3");
}

TEST(PuzzlePlay, TimeStandsStillDuringTheHintVideoAndRunsOutOnce) {
  // The video lasts longer than the time left.
  PuzzleGame g(1, 40);
  g.Put(0, puzzle_test::Package(0, puzzle_test::ThreePieces()));
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(0));
  const int tipsBefore = g.game.store().GetTipsProp();
  // Leaves about ten seconds on the clock when the hint is pressed. The 30 seconds that follow
  // would use them up three times over if the countdown kept running under the 40-second video.
  g.h().Advance(GamePuzzelController::kLevelSeconds - 10);
  g.game.Press(GamePuzzelController::Instance->tipsButton);
  g.h().Advance(30);
  EXPECT_EQ(g.Losses(), 0) << "the level ran out while the video played";
  g.h().Advance(15);  // the video ends; about 10 s are left
  // Watching the video to its end pays one hint prop into the store.
  EXPECT_EQ(g.game.store().GetTipsProp(), tipsBefore + 1);
  EXPECT_EQ(g.Losses(), 0);
  // No more than ten seconds were left when the video began, so twelve more must end the level.
  // The further ten seconds after that check that the loss is not reported a second time.
  g.h().Advance(12);
  EXPECT_EQ(g.Losses(), 1);
  g.h().Advance(10);
  EXPECT_EQ(g.Losses(), 1);
  EXPECT_TRUE(g.game.results().IsShown());
  // After the end nothing moves: the hint and the supply do nothing, a drag leaves the piece.
  g.Supply();
  // Nothing was supplied earlier in this test, so an empty list proves that the late press handed
  // out nothing.
  EXPECT_TRUE(HandedOut().empty());
}

TEST(PuzzlePlay, TheHintVideoOnceOpensThePictureFromThenOn) {
  PuzzleGame g;
  g.Put(0, puzzle_test::Package(0, puzzle_test::ThreePieces()));
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(0));
  // A panel that cannot be found counts as not shown, so the check also works before the picture
  // has ever been opened.
  auto shows = [] {
    eng::GameObject* panel = eng::GameObject::Find("GameTipsPanel");
    return panel && panel->activeInHierarchy();
  };
  g.game.Press(GamePuzzelController::Instance->tipsButton);
  // The first press only starts the video; the picture must not open along with it.
  EXPECT_FALSE(shows());
  g.h().Advance(2);  // the video plays and completes
  EXPECT_TRUE(GamePuzzelController::Instance->usePorp);
  EXPECT_FALSE(GamePuzzelController::Instance->adIcon->activeSelf());
  for (int i = 0; i < 2; ++i) {
    g.game.Press(GamePuzzelController::Instance->tipsButton);
    EXPECT_TRUE(shows());
    // Closed by hand, so that the next press has to open it again and a panel left open cannot
    // pass for a new one.
    eng::GameObject::Find("GameTipsPanel")->SetActive(false);
  }
  // One video was asked for.
  EXPECT_EQ(g.game.Events("ShowAD").size(), 1u);
}

TEST(PuzzlePlay, NoDragAfterTheLevelEnded) {
  PuzzleGame g;
  g.Put(0, puzzle_test::Package(0, puzzle_test::ThreePieces()));
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(0));
  // The piece is supplied while the level still runs, because after the loss the button hands out
  // nothing and there would be no piece to drag.
  g.Supply();
  PuzzleItem* top = PuzzleGame::Item(HandedOut().back());
  g.h().Advance(GamePuzzelController::kLevelSeconds + 2);
  ASSERT_EQ(g.Losses(), 1);
  const eng::Vec2 before = PuzzleGame::ScreenOf(eng::RectOf(top));
  // The same gesture places a piece in a running level. Here the piece must neither follow the
  // finger nor snap nor be saved.
  g.DragHome(top);
  EXPECT_NEAR(PuzzleGame::ScreenOf(eng::RectOf(top)).x, before.x, 0.01);
  EXPECT_FALSE(top->puzzleSuccess);
  EXPECT_EQ(g.Pref("Level0_" + top->itemName), 0);
}

TEST(PuzzlePlay, AnUnplayableLevelShowsTheNoticeAndLeadsHome) {
  // The layouts fail in different ways: unreadable text, a wrong value type, a repeated name,
  // nothing to place. The repeated name is a duplicate JSON key, which a parser may silently merge
  // into one, so it has to be noticed while reading.
  struct Case {
    const char* what;
    std::optional<std::string> layout;  // nullopt: no package at all
  } cases[] = {
      {"no package", std::nullopt},
      {"not JSON", std::string("{skins")},
      {"units in a number", std::string(R"({"skins":{"default":{"a":{"a":{"x":"12px"}}}}})")},
      {"a flag for a number", std::string(R"({"skins":{"default":{"a":{"a":{"x":true}}}}})")},
      {"a piece named twice",
       std::string(R"({"skins":{"default":{"a":{"a":{}},"b_bg":{"b":{}},"a":{"a":{}}}}})")},
      {"no loose piece", std::string(R"({"skins":{"default":{"b_bg":{"b":{}}}}})")},
  };
  for (const Case& c : cases) {
    PuzzleGame g;
    // The bundle itself is well formed and holds the picture of b_bg each time; only the layout
    // text differs. Without a layout no package is written at all.
    if (c.layout) g.Put(4, puzzle_test::Package(4, {{"b_bg", 0, 0, 960, 1280}}, c.layout));
    g.Boot();
    g.Open(4);
    EXPECT_FALSE(g.WaitBuilt()) << c.what;
    g.h().Advance(3);
    EXPECT_TRUE(LoadPuzzleLevelData::instance->IsLoadfial) << c.what;
    EXPECT_TRUE(g.game.PromptShows(ItemType::None)) << c.what;
    EXPECT_TRUE(GamePuzzelController::Instance->Pieces().empty()) << c.what;
    EXPECT_TRUE(GamePuzzelController::Instance->countDown->countDownName.empty()) << c.what;
    // The loader still told analytics the level was entered.
    EXPECT_EQ(g.game.Events("enter_level").size(), 1u) << c.what;
    // The notice's button takes the player home.
    g.game.Press(g.game.panels().iaa_panel->okButton);
    g.h().Advance(3);
    // The loader goes away with the puzzle scene, so its missing instance shows that the player
    // has left.
    EXPECT_FALSE(LoadPuzzleLevelData::instance) << c.what;
  }
}

TEST(PuzzleProgress, KeysLandInThePreferenceFileAtOnce) {
  PuzzleGame g;
  g.Boot();
  // Before anything is saved the defaults differ by key: not placed, 0 stars, progress 1 and 2
  // hints.
  EXPECT_FALSE(PuzzleSaveData::GetSuccessPuzzleData(5, "cup"));
  EXPECT_EQ(PuzzleSaveData::GetStarNum(5), 0);
  EXPECT_EQ(PuzzleSaveData::GetProgress(5), 1);
  EXPECT_EQ(PuzzleSaveData::GetHintNum(), 2);
  PuzzleSaveData::SaveSuccessPuzzleData(5, "cup");
  PuzzleSaveData::SaveStarNum(5, 2);
  // The value comes first and the level second, the reverse of SaveStarNum: this stores 4 under
  // GameProgress_5.
  PuzzleSaveData::SetProgress(4, 5);
  PuzzleSaveData::SetHintNum(0);
  // The file is read from disk with no frame stepped in between, so a save put off to a later
  // frame would fail here.
  std::ifstream file(g.game.env.File("preferences.json"));
  // Parsing without exceptions turns a broken file into a discarded value, which the assertion
  // reports.
  Json saved = Json::parse(file, nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  const std::string text = saved.dump();
  for (const char* key : {"Level5_cup", "Level5_StarNum", "GameProgress_5", "puzzleHints"})
    EXPECT_NE(text.find(key), std::string::npos) << key;
  EXPECT_TRUE(PuzzleSaveData::GetSuccessPuzzleData(5, "cup"));
  EXPECT_EQ(PuzzleSaveData::GetStarNum(5), 2);
  EXPECT_EQ(PuzzleSaveData::GetProgress(5), 4);
  EXPECT_EQ(PuzzleSaveData::GetHintNum(), 0);
}

TEST(PuzzleStars, FollowThePlacedShare) {
  struct Case {
    // One star starts at 3 of 10, two at 6 of 10, and three need every piece. 1 of 3 (0.333) and 2
    // of 3 (0.667) fall just above those limits. 0 of 0 counts as complete and gives three stars,
    // without a division by zero.
    int placed, counted, stars;
  } cases[] = {{2, 10, 0},  {3, 10, 1}, {5, 10, 1}, {6, 10, 2}, {9, 10, 2},
               {10, 10, 3}, {0, 0, 3},  {0, 3, 0},  {1, 3, 1},  {2, 3, 2}};
  for (const Case& c : cases)
    EXPECT_EQ(GamePuzzelController::StarsFor(c.placed, c.counted), c.stars)
        << c.placed << " of " << c.counted;
}

}  // namespace

namespace {

TEST(PuzzleExit, TheExitButtonTakesThePlayerHome) {
  PuzzleGame g;
  g.Put(0, puzzle_test::Package(0, puzzle_test::ThreePieces()));
  g.Boot();
  ASSERT_TRUE(g.OpenAndPlay(0));
  eng::GameObject* exit = eng::GameObject::Find("Exit");
  ASSERT_TRUE(exit);
  // A finger tap at the button's centre goes through the event system, so a button that is covered
  // or cannot be hit would fail too.
  g.game.Tap(PuzzleGame::ScreenOf(eng::RectOf(exit)));
  g.h().Advance(3);
  EXPECT_FALSE(LoadPuzzleLevelData::instance);
  EXPECT_FALSE(eng::GameObject::Find("PuzzleUI"));
  EXPECT_EQ(g.game.Road({"Exit_puzzleLevel"}), (std::vector<std::string>{"Exit_puzzleLevel {}"}));
}

}  // namespace
