/*
 * Builds a find level's picture from the loaded entries and runs the view around it: fitting, tap
 * effects and the rotating tip line. Init clears the lists, then InitLevel makes the backdrop, the
 * targets, the fitted size and the top bar in that order, because later steps rely on earlier
 * ones. Wrong taps raise IsClick for a short time, and Update tracks whether the current touch
 * belongs to a multi-finger gesture.
 */
#include "game/levels/find/game_view_controller.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/ya_single_mono.h"
#include "game/guidance/tutorial_button.h"
#include "game/levels/find/find_links.h"
#include "game/levels/find/load_level_data.h"
#include "game/levels/find/scrap_item.h"
#include "game/levels/find/top_ui_controller.h"
#include "game/player/game_data_manager.h"

void GameViewController::Awake() {
  ClaimFirst(Instance, this);
}

void GameViewController::Start() {
  InitLoopTip();
  if (tipSeconds > 0)
    InvokeRepeating("ChangeContent", tipSeconds, tipSeconds, [this] { ChangeContent(); });
}

void GameViewController::Update() {
  const auto& touches = eng::Input::touches();
  // The flag outlives the second finger: after a pinch, the finger left on the screen still counts
  // as part of the gesture. It clears when no touch is left or when a single new touch begins.
  if (touches.size() >= 2) {
    multiTouchGesture_ = true;
  } else if (touches.empty() ||
             std::all_of(touches.begin(), touches.end(),
                         [](const eng::Touch& t) { return t.phase == eng::TouchPhase::Began; })) {
    multiTouchGesture_ = false;
  }
}

void GameViewController::Init() {
  // InitLevel appends to scollViewList, so without this a second Init would list the targets
  // twice.
  centerList.clear();
  scollViewList.clear();
  find_links::PlayMusic(BackgroundMusic::GameBackgroundMusic1);
  InitLevel();
}

eng::GameObject* GameViewController::MakePiece(const std::shared_ptr<LevelItemData>& entry) {
  // Returns null when the template or parent is not set, or when the build fails; InitLevel then
  // simply goes on without that piece.
  if (!scrapTemplate || !ScrapParents) return nullptr;
  eng::GameObject* go = scrapTemplate.build(ScrapParents.get());
  if (!go) return nullptr;
  go->SetName(entry->Name);
  if (auto* scrap = go->GetComponent<ScrapItem>()) scrap->InitData(entry);
  return go;
}

void GameViewController::InitLevel() {
  LoadLevelData* loader = LoadLevelData::instance.get();
  if (!loader) return;
  centerList.assign(loader->levelDataDic.begin(), loader->levelDataDic.end());
  const int count = static_cast<int>(centerList.size());
  GameDataManager* store = GameDataManager::Instance.get();
  const bool firstLevel = store && store->currentLookLevel == 1;
  // The backdrop comes first so it lies under everything else.
  for (int i = count - 1; i >= 0; --i)
    if (centerList[static_cast<size_t>(i)]->Name == kBackdropName)
      MakePiece(centerList[static_cast<size_t>(i)]);
  // Targets in reverse file order: later children draw on top and take a tap first, so where
  // items overlap the one nearer the top of the file wins.
  for (int i = count - 1; i >= 0; --i) {
    const auto& entry = centerList[static_cast<size_t>(i)];
    if (entry->Name == kBackdropName) continue;
    // Holds targets only, in build order, and is what the top bar receives; the backdrop is not
    // something to find.
    scollViewList.push_back(entry);
    eng::GameObject* piece = MakePiece(entry);
    // The marker number is the entry's position in centerList, not the build order: with five
    // entries, the one built first from the end gets 4.
    if (piece && firstLevel)
      if (auto* marker = piece->GetComponent<TutorialButton>()) marker->SetID(i);
  }
  // Needs the pieces in place, since it measures the first child as the backdrop.
  FitPicture();
  if (auto* top = topController.get()) top->InitData(scollViewList);
  if (auto* root = pivot.get()) {
    root->SetLocalScale({kOpeningZoom, kOpeningZoom, 1});
    eng::Tweens::Scale(root, {1, 1, 1}, kOpeningZoomSeconds);
  }
}

void GameViewController::FitPicture() {
  eng::RectTransform* area = pictureArea.get();
  eng::RectTransform* frame = limitFrame.get();
  eng::RectTransform* root = pivot.get();
  eng::RectTransform* pieces = ScrapParents.get();
  if (!area || !frame || !root || !pieces || pieces->childCount() == 0) return;
  // Relies on the backdrop being built first. If the first child is anything else, the sizes stay
  // as they are.
  auto* backdrop = pieces->GetChild(0)->gameObject()->GetComponent<ScrapItem>();
  if (!backdrop || !backdrop->isBackdrop() || !backdrop->scrapImage) return;
  eng::Vec2 picture = backdrop->scrapImage->size();
  eng::Vec2 room = area->size();
  // Guards the divisions below and keeps the picture from being scaled to nothing.
  if (picture.x <= 0 || picture.y <= 0 || room.x <= 0 || room.y <= 0) return;
  // The whole picture shows at rest; zooming in brings the details up.
  float k = std::min(room.x / picture.x, room.y / picture.y);
  // A 2000 by 1000 picture in a 1000 by 800 area gets k = min(0.5, 0.8) = 0.5 and becomes 1000 by
  // 500.
  eng::Vec2 fitted = picture * k;
  frame->SetSizeDelta(fitted);
  root->SetSizeDelta(fitted);
  // Scaling the parent lets the pieces keep their positions in the picture's own units. The frame
  // and root above take the fitted size instead.
  pieces->SetLocalScale({k, k, 1});
}

std::vector<ScrapItem*> GameViewController::Pieces() const {
  std::vector<ScrapItem*> out;
  if (!ScrapParents) return out;
  for (eng::Transform* child : ScrapParents->children())
    if (auto* s = child->gameObject()->GetComponent<ScrapItem>()) out.push_back(s);
  return out;
}

eng::Vec2 GameViewController::PointerScreenPosition() {
  // A finger takes priority; the mouse position is used only when nothing touches the screen.
  if (eng::Input::touchCount() > 0) return eng::Input::GetTouch(0).position;
  return eng::Input::mousePosition();
}

void GameViewController::LevelClickCoupleback(bool click) {
  const ObjectTemplate& make = click ? ClickCorrect : ClickFailed;
  eng::GameObject* effect = make ? make.build(transform()) : nullptr;
  if (effect)
    if (eng::RectTransform* fx = eng::RectOf(effect)) {
      // Placed under the pointer in the view's own units, whatever the canvas scale.
      eng::Vec2 local{};
      eng::Canvas* canvas = GetComponentInParent<eng::Canvas>();
      const eng::Camera* camera = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
      if (auto* self = eng::RectOf(this))
        eng::RectTransform::ScreenPointToLocalPointInRectangle(self, PointerScreenPosition(),
                                                               camera, &local);
      fx->SetAnchoredPosition(local);
    }
  // A correct tap needs no lock, and its effect is not tracked or removed here.
  if (click) return;
  IsClick = true;
  wrongEffect_ = effect;
  Invoke("WrongTapOver", kWrongTapLockSeconds, [this] {
    IsClick = false;
    // The effect is reached through a reference, so one that is already gone is skipped.
    if (eng::GameObject* fx = wrongEffect_.get()) eng::GameObject::Destroy(fx);
    wrongEffect_.Reset();
  });
}

void GameViewController::InitLoopTip() {
  startLoop = true;
  if (auto* text = bottomText.get()) text->SetText(loopContentArray[0]);
}

void GameViewController::ChangeContent() {
  eng::Text* text = bottomText.get();
  if (!text) return;
  // The current tip is found by its displayed text, so the tips must all differ: a repeated one
  // would be found at its first place and send the loop back. Text from elsewhere stops the
  // rotation.
  auto it = std::find(loopContentArray.begin(), loopContentArray.end(), text->text());
  if (it == loopContentArray.end()) return;
  // Wraps round: with three tips, index 2 leads to (2 + 1) % 3 = 0.
  size_t next = (static_cast<size_t>(it - loopContentArray.begin()) + 1) % loopContentArray.size();
  std::string tip = loopContentArray[next];
  // The line flips over: squashed to nothing, the new tip, back to full height.
  eng::Transform* t = text->transform();
  eng::Ref<eng::Text> ref(text);
  eng::Tweens::Kill(t);
  // A flip killed halfway could leave the line squashed, so the new one starts from full height.
  t->SetLocalScale({1, 1, 1});
  eng::TweenHandle flip = eng::Tweens::Sequence();
  flip.Append(eng::Tweens::Scale(t, {1, 0, 1}, kTipFlipSeconds / 2));
  flip.AppendCallback([ref, tip] {
    if (eng::Text* label = ref.get()) label->SetText(tip);
  });
  flip.Append(eng::Tweens::Scale(t, {1, 1, 1}, kTipFlipSeconds / 2));
  // Tags the sequence with the transform, the same key that the Kill call above uses for a flip
  // still running.
  flip.SetId(t);
}

void GameViewController::GameBannerAdaptation() {
  int w = eng::Screen::width(), h = eng::Screen::height();
  eng::LogInfo("Adaptation [width: " + std::to_string(w) + "]  [height:" + std::to_string(h) + "]");
  // Only an exact 9:16 screen is adjusted: 1080 by 1920 gives 0.5625, which a float holds exactly,
  // while 1080 by 2340 gives about 0.46 and is left alone.
  if (h <= 0 || static_cast<float>(w) / static_cast<float>(h) != 0.5625f) return;
  eng::LogInfo("Adaptation Banner ~ ");
  if (auto* top = TopUI_rect.get()) top->SetAnchoredPosition({top->anchoredPosition().x, 211});
  if (auto* bg = CenterBG_rect.get()) bg->SetLocalScale({0.84f, 0.84f, 1});
}
