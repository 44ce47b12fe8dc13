#include "game/levels/find/find_scene.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "game/guidance/tutorial_button.h"
#include "game/levels/find/find_scene_parts.h"
#include "game/levels/find/finger_touch.h"
#include "game/levels/find/game_view_controller.h"
#include "game/levels/find/load_level_data.h"
#include "game/levels/find/pinch_zoom.h"
#include "game/levels/find/scrap_item.h"
#include "game/levels/find/top_scrap_item.h"
#include "game/levels/find/top_ui_controller.h"
#include "game/scenes/ui_builder.h"
#include "game/timers/count_down.h"
#include "game/ui/sound_component.h"
#include "game/ui/sprite_lookup.h"

namespace find_scene {

namespace {

using namespace ui_builder;
using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Transform;
using eng::Vec2;

const Color kWood = Color::Rgba8(74, 52, 38);
const Color kBar = Color::Rgba8(255, 244, 222);
const Color kInk = Color::Rgba8(92, 58, 33);
const Color kEdge = Color::Rgba8(214, 160, 92);
const Color kStrip = Color::Rgba8(250, 233, 205);

// Height of the top UI (bar and strip) and of the tips line, UI units.
constexpr float kTopHeight = 390;
constexpr float kBottomHeight = 120;
constexpr float kCellSize = 182;
constexpr float kCellSpacing = 16;

RectTransform* RT(GameObject* go) {
  return static_cast<RectTransform*>(go->transform());
}

eng::UiImage* UiSprite(GameObject* go, const std::string& name) {
  auto* image = go->AddComponent<eng::UiImage>();
  image->SetSprite(LookupSprite("Assets/ProjectRes/UI/" + name + ".png"));
  return image;
}

// `clickSound` false for buttons that play their own sound (an item, the magnifier).
eng::Button* MakeButton(GameObject* go, bool tint = true, bool clickSound = true) {
  auto* b = go->AddComponent<eng::Button>();
  if (auto* image = go->GetComponent<eng::UiImage>()) b->SetTargetGraphic(image);
  if (!tint) b->transition = eng::Transition::None;
  if (clickSound) go->AddComponent<SoundComponent>();
  return b;
}

// Anchored to the top edge across the whole width.
GameObject* TopBand(const std::string& name, Transform* parent, float top, float height) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  RectTransform* rt = RT(go);
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSizeDelta({0, height});
  rt->SetAnchoredPosition({0, -top});
  return go;
}

}  // namespace

ObjectTemplate ScrapTemplate(std::shared_ptr<eng::Sprite> ring) {
  return {"Scrap", [ring](Transform* parent) {
            GameObject* root = Rect("Scrap", parent, {0.5f, 0.5f}, {100, 100});
            root->SetActive(false);
            GameObject* picture = Rect("Picture", root->transform(), {0.5f, 0.5f}, {100, 100});
            picture->AddComponent<eng::UiImage>();
            // No press tint: a tinted press would give away where an item's picture lies.
            MakeButton(picture, false, false);
            GameObject* glow = Rect("Highlight", root->transform(), {0.5f, 0.5f}, {150, 150});
            auto* ringImage = glow->AddComponent<eng::UiImage>();
            ringImage->SetSprite(ring);
            ringImage->SetRaycastTarget(false);
            auto* highlight = glow->AddComponent<ScrapHighlight>();
            glow->SetActive(false);
            auto* scrap = root->AddComponent<ScrapItem>();
            scrap->scrapImage = RT(picture);
            scrap->tipsAnimation = highlight;
            // Off until the piece is one of level 1's, where the tutorial points at it.
            auto* marker = root->AddComponent<TutorialButton>();
            marker->tran = picture->transform();
            marker->complete = picture->GetComponent<eng::Button>();
            marker->SetEnabled(false);
            root->SetActive(true);
            return root;
          }};
}

ObjectTemplate CellTemplate() {
  return {"TargetCell", [](Transform* parent) {
            GameObject* root = Rect("TargetCell", parent, {0, 0.5f}, {kCellSize, kCellSize});
            root->SetActive(false);
            auto* background = UiSprite(root, "target_cell");
            background->SetRaycastTarget(false);
            GameObject* item = Rect("Item", root->transform(), {0.5f, 0.5f}, {120, 120}, {0, 18});
            auto* picture = item->AddComponent<eng::UiImage>();
            picture->SetPreserveAspect(true);
            picture->SetRaycastTarget(false);
            auto* name =
                Label(Rect("Name", root->transform(), {0.5f, 0}, {170, 36}, {0, 6}), "", 26, kInk);
            name->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
            auto* cell = root->AddComponent<TopScrapItem>();
            cell->itemImage = picture;
            cell->itemName_text = name;
            cell->background = background;
            cell->finishImage = LookupSprite("Assets/ProjectRes/UI/target_cell_found.png");
            root->SetActive(true);
            return root;
          }};
}

ObjectTemplate TapTemplate(bool correct) {
  return {correct ? "ClickCorrect" : "ClickFailed", [correct](Transform* parent) {
            GameObject* go =
                Rect(correct ? "ClickCorrect" : "ClickFailed", parent, {0.5f, 0.5f}, {160, 160});
            go->SetActive(false);
            UiSprite(go, correct ? "tap_correct" : "tap_wrong")->SetRaycastTarget(false);
            // The right-tap mark goes by itself; the wrong-tap one lasts the lock and the level
            // view removes it.
            go->AddComponent<TapEffect>()->lifeSeconds = correct ? 0.6f : 0.0f;
            go->SetActive(true);
            return go;
          }};
}

namespace {

struct PictureParts {
  RectTransform* area = nullptr;
  RectTransform* frame = nullptr;
  RectTransform* limit = nullptr;
  RectTransform* picture = nullptr;
  RectTransform* pieces = nullptr;
  FingerTouch* drag = nullptr;
  PinchZoom* pinch = nullptr;
};

PictureParts BuildPicture(Transform* view, RectTransform* canvasRect) {
  PictureParts p;
  GameObject* area = Fill("PictureArea", view);
  p.area = RT(area);
  p.area->SetOffsetMin({24, kBottomHeight + 16});
  p.area->SetOffsetMax({-24, -(kTopHeight + 16)});
  GameObject* frame = Rect("PictureFrame", area->transform(), {0.5f, 0.5f}, {1000, 1400});
  p.frame = RT(frame);
  GameObject* viewport = Fill("Viewport", frame->transform());
  viewport->AddComponent<eng::RectMask2D>();
  p.limit = RT(Fill("LimitContainer", viewport->transform()));
  GameObject* picture = Rect("Picture", viewport->transform(), {0.5f, 0.5f}, {1000, 1400});
  p.picture = RT(picture);
  // Catches drags and pinches that start on no piece.
  Image(picture, Color::Clear());
  p.pieces = RT(Rect("ScrapParents", picture->transform(), {0.5f, 0.5f}, {0, 0}));
  // A thin edge around the picture, outside the clipped part.
  struct Side {
    Vec2 min, max, offMin, offMax;
  } sides[] = {{{0, 1}, {1, 1}, {-8, 0}, {8, 8}},
               {{0, 0}, {1, 0}, {-8, -8}, {8, 0}},
               {{0, 0}, {0, 1}, {-8, 0}, {0, 0}},
               {{1, 0}, {1, 1}, {0, 0}, {8, 0}}};
  for (const Side& s : sides) {
    GameObject* edge = GameObject::CreateWith<RectTransform>("Edge", frame->transform());
    RT(edge)->SetAnchors(s.min, s.max);
    RT(edge)->SetOffsetMin(s.offMin);
    RT(edge)->SetOffsetMax(s.offMax);
    Image(edge, kEdge)->SetRaycastTarget(false);
  }

  p.drag = picture->AddComponent<FingerTouch>();
  p.drag->rt = p.picture;
  p.drag->LimitContainer = p.limit;
  p.drag->canvasRec = canvasRect;
  p.pinch = picture->AddComponent<PinchZoom>();
  p.pinch->_t = p.picture;
  p.pinch->fingerTouch = p.drag;
  return p;
}

TopUIController* BuildTopUi(Transform* view, GameObject** topUi) {
  GameObject* top = TopBand("TopUI", view, 0, kTopHeight);
  *topUi = top;
  Image(Fill("Background", top->transform()), kBar);
  auto* strip = top->AddComponent<TopUIController>();
  strip->countDown = top->AddComponent<CountDown>();

  GameObject* back = Rect("Back", top->transform(), {0, 1}, {124, 124}, {30, -24});
  UiSprite(back, "icon_home");
  strip->backButton = MakeButton(back);

  GameObject* timer = Rect("Timer", top->transform(), {0.5f, 1}, {300, 104}, {0, -34});
  Image(timer, Color::Rgba8(92, 58, 33, 40));
  UiSprite(Rect("Icon", timer->transform(), {0, 0.5f}, {84, 84}, {16, 0}), "icon_timer")
      ->SetRaycastTarget(false);
  strip->timeText =
      Label(Rect("Time", timer->transform(), {0.5f, 0.5f}, {190, 100}, {50, 0}), "01:30", 60, kInk);
  strip->timerGroup = timer;

  GameObject* prop = Rect("PropButton", top->transform(), {1, 1}, {140, 140}, {-30, -16});
  UiSprite(prop, "magnifier");
  strip->PropButton = MakeButton(prop, true, false);
  // A round shade over the round button, swept away as the cool-down runs out.
  GameObject* cd = Rect("HintCD", prop->transform(), {0.5f, 0.5f}, {112, 112}, {-6, 6});
  auto* fill = UiSprite(cd, "badge_dot");
  fill->SetColor({0, 0, 0, 0.5f});
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Radial360);
  fill->SetFillOrigin(2);
  fill->SetRaycastTarget(false);
  strip->hintCD = fill;
  GameObject* count = Rect("PropNum", prop->transform(), {1, 0}, {60, 60}, {-8, 8});
  UiSprite(count, "badge_count")->SetRaycastTarget(false);
  // With no props left the advert badge, drawn after it, covers the count badge.
  strip->propNum = Label(Fill("Num", count->transform()), "0", 34, Color::White());
  GameObject* ad = Rect("HintAd", prop->transform(), {1, 0}, {80, 60}, {-10, 6});
  UiSprite(ad, "badge_ad")->SetRaycastTarget(false);
  strip->hintAd = ad;
  // Between the timer and the magnifier, clear of both even at the top of its pulse.
  GameObject* tips = Rect("TipsUseProp", top->transform(), {1, 1}, {180, 72}, {-190, -50});
  Image(tips, Color::Rgba8(255, 214, 102));
  Label(Fill("Label", tips->transform()), "试试放大镜 →", 28, kInk);
  strip->TipsUseProp = RT(tips);

  GameObject* band = TopBand("Strip", top->transform(), 170, 206);
  RT(band)->SetSizeDelta({-40, 206});
  Image(band, kStrip);
  band->AddComponent<eng::RectMask2D>();
  auto* scroll = band->AddComponent<eng::ScrollRect>();
  scroll->horizontal = true;
  scroll->vertical = false;
  scroll->movementType = eng::MovementType::Clamped;
  GameObject* content = GameObject::CreateWith<RectTransform>("Content", band->transform());
  RectTransform* crt = RT(content);
  crt->SetAnchors({0, 0.5f}, {0, 0.5f});
  crt->SetPivot({0, 0.5f});
  crt->SetSizeDelta({0, TopUIController::kStripHeight});
  auto* row = content->AddComponent<eng::HorizontalLayoutGroup>();
  row->spacing = kCellSpacing;
  row->padding.left = kCellSpacing;
  row->childAlignment = eng::TextAnchor::MiddleLeft;
  scroll->SetContent(crt);
  scroll->SetViewport(RT(band));
  strip->viewContent = crt;
  strip->topScrollRect = scroll;
  strip->taskItem = CellTemplate();
  return strip;
}

void Build(eng::Scene&) {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->transform()->SetLocalPosition({0, 0, -10});
  cameraObject->AddComponent<eng::Camera>()->SetBackgroundColor(kWood);

  GameObject* canvas = Canvas("FindCanvas", 5);
  canvas->SetActive(false);
  GameObject* viewObject = Fill("GameView", canvas->transform());
  GameObject* background = Fill("CenterBG", viewObject->transform());
  Image(background, kWood)->SetRaycastTarget(false);
  auto* view = viewObject->AddComponent<GameViewController>();
  view->CenterBG_rect = RT(background);

  PictureParts picture = BuildPicture(viewObject->transform(), RT(canvas));
  GameObject* topUi = nullptr;
  TopUIController* strip = BuildTopUi(viewObject->transform(), &topUi);
  strip->fingerTouch = picture.drag;
  strip->pinchZoom = picture.pinch;

  GameObject* bottom = GameObject::CreateWith<RectTransform>("Bottom", viewObject->transform());
  RT(bottom)->SetAnchors({0, 0}, {1, 0});
  RT(bottom)->SetPivot({0.5f, 0});
  RT(bottom)->SetSizeDelta({0, kBottomHeight});
  Image(bottom, Color::Rgba8(40, 28, 20, 200))->SetRaycastTarget(false);
  auto* tips = Label(Fill("Tips", bottom->transform()), "", 40, Color::Rgba8(255, 236, 200));

  GameObject* loading = Rect("Loading", viewObject->transform(), {0.5f, 0.5f}, {800, 300});
  auto* loadingView = loading->AddComponent<FindLoadingView>();
  GameObject* spinner = Rect("Spinner", loading->transform(), {0.5f, 0.5f}, {128, 128}, {0, 70});
  auto* spin = UiSprite(spinner, "loading_spinner");
  spin->SetRaycastTarget(false);
  spinner->AddComponent<Spin>()->degreesPerSecond = 240;
  loadingView->spinner = spin;
  loadingView->label = Label(Rect("Label", loading->transform(), {0.5f, 0.5f}, {800, 80}, {0, -60}),
                             "关卡加载中…", 44, Color::Rgba8(255, 236, 200));

  GameObject* station = Fill("TransferStation", canvas->transform());
  strip->transferStation = RT(station);

  view->ScrapParents = picture.pieces;
  view->topController = strip;
  view->pivot = picture.picture;
  view->pictureArea = picture.area;
  view->limitFrame = picture.frame;
  view->bottomText = tips;
  view->TopUI_rect = RT(topUi);
  view->scrapTemplate = ScrapTemplate(MakeHighlightRing());
  view->ClickCorrect = TapTemplate(true);
  view->ClickFailed = TapTemplate(false);

  GameObject::Create("LoadLevelData")->AddComponent<LoadLevelData>();
  canvas->SetActive(true);
}

}  // namespace

void Register(eng::SceneManager& scenes) {
  scenes.Register(eng::SceneManager::AddressOf(kName), Build);
}

}  // namespace find_scene
