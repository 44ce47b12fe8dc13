#include "game/levels/puzzle/puzzle_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/weak_bind.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "game/levels/find/game_tips_panel.h"
#include "game/levels/puzzle/ecptoma_manager.h"
#include "game/levels/puzzle/game_puzzel_controller.h"
#include "game/levels/puzzle/load_puzzle_level_data.h"
#include "game/levels/puzzle/loading_canvas.h"
#include "game/levels/puzzle/progess_ui.h"
#include "game/levels/puzzle/puzzle_item.h"
#include "game/scenes/return_panel_builders.h"
#include "game/scenes/ui_builder.h"
#include "game/timers/count_down.h"
#include "game/ui/sound_component.h"
#include "game/ui/spin.h"
#include "game/ui/sprite_lookup.h"

namespace puzzle_scene {

namespace {

using namespace ui_builder;
using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Transform;

const Color kTable = Color::Rgba8(64, 92, 84);
const Color kPaper = Color::Rgba8(250, 243, 228);
const Color kEdge = Color::Rgba8(214, 160, 92);
const Color kInk = Color::Rgba8(92, 58, 33);
const Color kCream = Color::Rgba8(255, 244, 222);

RectTransform* RT(GameObject* go) {
  return static_cast<RectTransform*>(go->transform());
}

eng::UiImage* UiSprite(GameObject* go, const std::string& name) {
  auto* image = go->AddComponent<eng::UiImage>();
  image->SetSprite(LookupSprite("Assets/ProjectRes/UI/" + name + ".png"));
  return image;
}

eng::Button* MakeButton(GameObject* go) {
  auto* b = go->AddComponent<eng::Button>();
  if (auto* image = go->GetComponent<eng::UiImage>()) b->SetTargetGraphic(image);
  go->AddComponent<SoundComponent>();
  return b;
}

void BuildTopBar(Transform* view, GamePuzzelController* controller) {
  GameObject* exit = Rect("Exit", view, {0, 1}, {124, 124}, {36, -36});
  UiSprite(exit, "icon_home");
  MakeButton(exit)->onClick.Add(controller,
                                eng::WeakBind(controller, &GamePuzzelController::OnExitButton));
  controller->exit_rect = RT(exit);

  GameObject* timer = Rect("Timer", view, {0.5f, 1}, {300, 104}, {0, -46});
  Image(timer, Color::Rgba8(30, 40, 36, 120))->SetRaycastTarget(false);
  UiSprite(Rect("Icon", timer->transform(), {0, 0.5f}, {84, 84}, {16, 0}), "icon_timer")
      ->SetRaycastTarget(false);
  auto* time = Label(Rect("Time", timer->transform(), {0.5f, 0.5f}, {190, 100}, {50, 0}),
                     CountDown::FormatTime(eng::TimeSpan::FromSeconds(150)), 60, kCream);
  auto* countDown = timer->AddComponent<CountDown>();
  countDown->countDown_text.emplace_back(time);
  controller->countDown = countDown;

  GameObject* hint = Rect("Hint", view, {1, 1}, {140, 140}, {-30, -28});
  UiSprite(hint, "magnifier");
  controller->tipsButton = MakeButton(hint);
  controller->hint_rect = RT(hint);
  GameObject* ad = Rect("AdIcon", hint->transform(), {1, 0}, {80, 60}, {-6, 4});
  UiSprite(ad, "badge_ad")->SetRaycastTarget(false);
  controller->adIcon = ad;

  // Beside the hint button, so it follows the button wherever the screen puts it; a tap on it
  // is a tap on the button.
  GameObject* tips = Rect("TipsUseProp", hint->transform(), {0, 0.5f}, {230, 72}, {-244, 0});
  Image(tips, Color::Rgba8(255, 214, 102));
  Label(Fill("Label", tips->transform()), "看看完整图 →", 28, kInk);
  controller->TipsUseProp = RT(tips);
}

void BuildSupply(Transform* view) {
  GameObject* supply = Rect("EcptomaButton", view, {0.5f, 0}, {330, 150}, {0, 70});
  UiSprite(supply, "button_green");
  MakeButton(supply);
  UiSprite(Rect("Icon", supply->transform(), {0, 0.5f}, {96, 96}, {26, 4}), "icon_puzzle")
      ->SetRaycastTarget(false);
  Label(Rect("Label", supply->transform(), {0.5f, 0.5f}, {200, 100}, {44, 4}), "拿碎片", 50,
        Color::White());
  supply->AddComponent<EcptomaManager>();

  GameObject* progress = Rect("Progress", view, {0, 0}, {250, 120}, {40, 84});
  auto* ui = progress->AddComponent<ProgessUI>();
  ui->progessNum =
      Label(Rect("Num", progress->transform(), {0.5f, 1}, {250, 64}), "0 / 0", 48, kCream);
  GameObject* track = Rect("Track", progress->transform(), {0.5f, 0}, {230, 30}, {0, 8});
  UiSprite(track, "bar_bg")->SetRaycastTarget(false);
  auto* fill = UiSprite(Fill("Fill", track->transform()), "bar_fill_yellow");
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  fill->SetRaycastTarget(false);
  ui->progessImg = fill;
}

GameTipsPanel* BuildTipsPanel(Transform* canvas) {
  GameObject* root = Fill("GameTipsPanel", canvas);
  root->SetActive(false);
  Image(root, Color{0, 0, 0, 0.62f});
  auto* panel = root->AddComponent<GameTipsPanel>();
  panel->back = MakeButton(root);
  GameObject* frame = Rect("Frame", root->transform(), {0.5f, 0.5f}, {760, 1000}, {0, 40});
  Image(frame, kPaper)->SetRaycastTarget(false);
  auto* icon = Image(Rect("Icon", frame->transform(), {0.5f, 0.5f}, {720, 960}), Color::White());
  icon->SetPreserveAspect(true);
  icon->SetRaycastTarget(false);
  panel->icon = icon;
  Label(Rect("Close", root->transform(), {0.5f, 0}, {700, 80}, {0, 180}), "点击任意处关闭", 40,
        kCream);
  return panel;
}

void BuildLoadingCover(Transform* canvas) {
  GameObject* root = Fill("LoadingCanvas", canvas);
  Image(root, kTable);
  root->AddComponent<eng::CanvasGroup>();
  auto* cover = root->AddComponent<LoadingCanvas>();
  cover->isStart = true;
  GameObject* spinner = Rect("Spinner", root->transform(), {0.5f, 0.5f}, {128, 128}, {0, 90});
  UiSprite(spinner, "loading_spinner")->SetRaycastTarget(false);
  spinner->AddComponent<Spin>()->turnSeconds = 1.5f;
  Label(Rect("Label", root->transform(), {0.5f, 0.5f}, {800, 80}, {0, -30}), "拼图加载中…", 44,
        kCream);
  GameObject* track = Rect("Track", root->transform(), {0.5f, 0.5f}, {600, 36}, {0, -120});
  UiSprite(track, "bar_bg")->SetRaycastTarget(false);
  auto* fill = UiSprite(Fill("Fill", track->transform()), "bar_fill_green");
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetFillAmount(0);
  fill->SetRaycastTarget(false);
  cover->Slider = fill;
}

void Build(eng::Scene&) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->transform()->SetLocalPosition({0, 0, -10});
  cameraObject->AddComponent<eng::Camera>()->SetBackgroundColor(kTable);

  GameObject* canvas = Canvas("PuzzleUI", 5);
  canvas->SetActive(false);
  GameObject* viewObject = Fill("GameView", canvas->transform());
  Image(viewObject, kTable)->SetRaycastTarget(false);
  auto* controller = viewObject->AddComponent<GamePuzzelController>();

  const eng::Vec2 frameAt{0, 30};
  GameObject* outline = Rect("CenterBGOutline", viewObject->transform(), {0.5f, 0.5f},
                             {kPictureWidth + 44, kPictureHeight + 44}, frameAt);
  Image(outline, kEdge)->SetRaycastTarget(false);
  GameObject* frame = Rect("CenterBG", viewObject->transform(), {0.5f, 0.5f},
                           {kPictureWidth + 24, kPictureHeight + 24}, frameAt);
  Image(frame, kPaper)->SetRaycastTarget(false);
  GameObject* pieces =
      Rect("PuzzleParent", frame->transform(), {0.5f, 0.5f}, {kPictureWidth, kPictureHeight});
  controller->puzzleParent = RT(pieces);
  controller->CenterBG_rect = RT(frame);
  controller->CenterBGOutline_rect = RT(outline);
  controller->adaptaTransArray = {RT(outline), RT(frame)};
  controller->pieceTemplate = PieceTemplate();
  controller->overlayTemplate = OverlayTemplate();

  BuildTopBar(viewObject->transform(), controller);
  BuildSupply(viewObject->transform());
  controller->tipsPanel = BuildTipsPanel(canvas->transform());
  BuildLoadingCover(canvas->transform());
  // The notice a level shows when its pictures or its advert fail, ready over everything.
  return_panel_builders::BuildNetworkErrorPanel(canvas->transform());

  auto* loader = GameObject::Create("LoadPuzzleLevelData")->AddComponent<LoadPuzzleLevelData>();
  controller->loadPuzzleLevel = loader;
  canvas->SetActive(true);
}

}  // namespace

ObjectTemplate PieceTemplate() {
  return {"Piece", [](Transform* parent) {
            GameObject* root = Rect("Piece", parent, {0.5f, 0.5f}, {100, 100});
            root->SetActive(false);
            root->AddComponent<eng::UiImage>();
            auto* piece = root->AddComponent<PuzzleItem>();
            // Every piece counts unless its own name marks it as a line piece.
            piece->nameArray = {"Puzzle", "piece"};
            // A loose piece a shade warmer, so it stands apart from the faint board under it.
            piece->defaultMaterial.tint = Color{1.0f, 0.97f, 0.92f, 1.0f};
            piece->lineMaterial.tint = Color{1.0f, 1.0f, 1.0f, 0.85f};
            root->SetActive(true);
            return root;
          }};
}

ObjectTemplate OverlayTemplate() {
  return {"SpecialMask", [](Transform* parent) {
            // A soft inner frame over the picture: the finished puzzle reads as framed.
            GameObject* root = Fill("SpecialMask", parent);
            struct Side {
              eng::Vec2 min, max, offMin, offMax;
            } sides[] = {{{0, 1}, {1, 1}, {0, -10}, {0, 0}},
                         {{0, 0}, {1, 0}, {0, 0}, {0, 10}},
                         {{0, 0}, {0, 1}, {0, 0}, {10, 0}},
                         {{1, 0}, {1, 1}, {-10, 0}, {0, 0}}};
            for (const Side& s : sides) {
              GameObject* edge = GameObject::CreateWith<RectTransform>("Edge", root->transform());
              RT(edge)->SetAnchors(s.min, s.max);
              RT(edge)->SetOffsetMin(s.offMin);
              RT(edge)->SetOffsetMax(s.offMax);
              Image(edge, Color::Rgba8(92, 58, 33, 60))->SetRaycastTarget(false);
            }
            return root;
          }};
}

void Register(eng::SceneManager& scenes) {
  scenes.Register(eng::SceneManager::AddressOf(kName), Build);
}

}  // namespace puzzle_scene
