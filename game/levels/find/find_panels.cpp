#include "game/levels/find/find_panels.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/guidance/tutorial_button.h"
#include "game/levels/find/find_cell_item.h"
#include "game/levels/find/find_common_cell_group.h"
#include "game/levels/find/find_list_enter_manager.h"
#include "game/levels/find/find_scene_parts.h"
#include "game/levels/find/finish_panel.h"
#include "game/levels/find/scroll_view_modified.h"
#include "game/scenes/ui_builder.h"
#include "game/startup/panel_manager.h"
#include "game/ui/sound_component.h"
#include "game/ui/sprite_lookup.h"

namespace find_panels {

namespace {

using namespace ui_builder;
using Com::Quenta::FindList::Grids::ScrollViewModified;
using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Transform;
using eng::Vec2;

const Color kInk = Color::Rgba8(92, 58, 33);
const Color kDim = {0, 0, 0, 0.55f};

constexpr Vec2 kCellSize{420, 600};
constexpr float kRowHeight = 640;

RectTransform* RT(GameObject* go) {
  return static_cast<RectTransform*>(go->transform());
}

eng::UiImage* UiSprite(GameObject* go, const std::string& name, float border = 0) {
  auto* image = go->AddComponent<eng::UiImage>();
  image->SetSprite(LookupSprite("Assets/ProjectRes/UI/" + name + ".png"));
  if (border > 0) {
    image->SetType(eng::ImageType::Sliced);
    image->SetBorder({border, border, border, border});
  }
  return image;
}

eng::Button* MakeButton(GameObject* go) {
  auto* b = go->AddComponent<eng::Button>();
  if (auto* image = go->GetComponent<eng::UiImage>()) b->SetTargetGraphic(image);
  go->AddComponent<SoundComponent>();
  return b;
}

eng::Button* TextButton(const std::string& name, Transform* parent, Vec2 anchor, Vec2 size,
                        Vec2 pos, const std::string& sprite, const std::string& label) {
  GameObject* go = Rect(name, parent, anchor, size, pos);
  UiSprite(go, sprite, 40);
  Label(Rect("Label", go->transform(), {0.5f, 0.55f}, size), label, 48, Color::White())
      ->SetHorizontalOverflow(eng::HorizontalWrapMode::Overflow);
  return MakeButton(go);
}

// A full-screen panel root, inactive, with a closed canvas group and a dimmed backdrop.
GameObject* PanelRoot(const std::string& name, Transform* parent, eng::CanvasGroup** group) {
  GameObject* root = Fill(name, parent);
  root->SetActive(false);
  *group = root->AddComponent<eng::CanvasGroup>();
  (*group)->SetAlpha(0);
  (*group)->SetBlocksRaycasts(false);
  Image(Fill("Dim", root->transform()), kDim);
  return root;
}

// The beginner tutorial's step that points at level 1's cell in the list.
constexpr int kLevelOneCellTutorialId = 103;

GameObject* MakeCell(Transform* parent, Vec2 anchor, Vec2 pos, FindCellItem** out) {
  GameObject* cell = Rect("Cell", parent, anchor, kCellSize, pos);
  UiSprite(cell, "panel_inner", 30);
  GameObject* thumb = Rect("Thumb", cell->transform(), {0.5f, 1}, {300, 480}, {0, -20});
  auto* picture = thumb->AddComponent<eng::UiImage>();
  picture->SetRaycastTarget(false);
  GameObject* loading = Rect("Loading", cell->transform(), {0.5f, 1}, {110, 110}, {0, -205});
  UiSprite(loading, "loading_spinner")->SetRaycastTarget(false);
  loading->AddComponent<Spin>()->degreesPerSecond = 240;
  auto* name = Label(Rect("Name", cell->transform(), {0.5f, 0}, {400, 70}, {0, 20}), "", 44, kInk);
  // Over the whole cell while the level is locked: a tap there says how to open it.
  GameObject* lock = Fill("Lock", cell->transform());
  Image(lock, Color::Clear());
  UiSprite(Rect("Padlock", lock->transform(), {0.5f, 1}, {120, 120}, {0, -200}), "badge_lock")
      ->SetRaycastTarget(false);
  lock->SetActive(false);
  auto* item = cell->AddComponent<FindCellItem>();
  // A button of its own: the cell's button, switched off, would take the press and drop it.
  eng::Ref<FindCellItem> itemRef(item);
  MakeButton(lock)->onClick.Add(item, [itemRef] {
    if (FindCellItem* c = itemRef.get())
      if (FindListEnterManager* list = FindListEnterManager::Instance.get())
        list->ShowLockedHint(c->level());
  });
  item->lockBadge = lock;
  item->contentSprite = picture;
  item->loadingTrans = loading;
  item->nameText = name;
  item->button = MakeButton(cell);
  // Off until the list marks level 1's cell for the beginner tutorial.
  auto* marker = cell->AddComponent<TutorialButton>();
  marker->tutorialId = kLevelOneCellTutorialId;
  marker->tran = cell->transform();
  marker->complete = item->button;
  marker->SetEnabled(false);
  *out = item;
  return cell;
}

ObjectTemplate CommonRowTemplate() {
  return {"CommonRow", [](Transform* parent) {
            GameObject* row = Rect("CommonRow", parent, {0.5f, 1}, {0, kRowHeight});
            row->SetActive(false);
            auto* group = row->AddComponent<FindCommonCellGroup>();
            FindCellItem* first = nullptr;
            FindCellItem* second = nullptr;
            MakeCell(row->transform(), {0, 0.5f}, {30, 0}, &first);
            MakeCell(row->transform(), {1, 0.5f}, {-30, 0}, &second);
            group->cellItem1 = first;
            group->cellItem2 = second;
            row->SetActive(true);
            return row;
          }};
}

}  // namespace

FindListEnterManager* BuildFindList(Transform* panelCanvas) {
  eng::CanvasGroup* group = nullptr;
  GameObject* root = PanelRoot("FindListPanel", panelCanvas, &group);
  GameObject* body = Fill("Body", root->transform());
  RT(body)->SetOffsetMin({40, 120});
  RT(body)->SetOffsetMax({-40, -150});
  UiSprite(body, "panel", 56);
  GameObject* title = Rect("Title", body->transform(), {0.5f, 1}, {600, 140}, {0, 20});
  UiSprite(title, "panel_title")->SetRaycastTarget(false);
  Label(Rect("Label", title->transform(), {0.5f, 0.55f}, {600, 140}), "选择关卡", 56,
        Color::White());
  GameObject* close = Rect("Close", body->transform(), {1, 1}, {110, 110}, {-40, -40});
  UiSprite(close, "button_close");

  GameObject* viewport = Fill("List", body->transform());
  RT(viewport)->SetOffsetMin({30, 180});
  RT(viewport)->SetOffsetMax({-30, -130});
  Image(viewport, Color::Rgba8(250, 238, 214));
  viewport->AddComponent<eng::RectMask2D>();
  GameObject* content = GameObject::CreateWith<RectTransform>("Content", viewport->transform());
  auto* list = viewport->AddComponent<ScrollViewModified>();
  list->SetContent(RT(content));
  list->SetViewport(RT(viewport));
  list->spacing = 20;
  list->paddingTop = 20;
  list->paddingBottom = 20;
  list->twinPassSizes = true;
  list->Parameters.commonRow = CommonRowTemplate();
  list->Parameters.commonRowSize = {kCellSize.x * 2, kRowHeight};

  eng::Button* focus = TextButton("Focus", body->transform(), {0.5f, 0}, {360, 120}, {0, 90},
                                  "button_green", "定位");

  // Over the foot of the list, on a dark band of its own so it reads over any thumbnail.
  GameObject* hintBox = Rect("LockedHint", body->transform(), {0.5f, 0}, {760, 84}, {0, 210});
  Image(hintBox, Color::Rgba8(40, 30, 24, 220))->SetRaycastTarget(false);
  eng::Text* hint = Label(Fill("Text", hintBox->transform()), "", 38, Color::White());
  hintBox->SetActive(false);

  auto* manager = root->AddComponent<FindListEnterManager>();
  manager->lockedHint = hint;
  manager->lockedHintBox = hintBox;
  manager->viewModified = list;
  manager->focusButton = focus;
  manager->closeButton = MakeButton(close);
  manager->canvasGroup = group;
  root->SetActive(true);
  return manager;
}

FinishPanel* BuildFinishPanel(Transform* panelCanvas) {
  eng::CanvasGroup* group = nullptr;
  GameObject* root = PanelRoot("FinishPanel", panelCanvas, &group);
  GameObject* body = Rect("PanelUi", root->transform(), {0.5f, 0.5f}, {900, 1100});
  UiSprite(body, "panel", 56);
  // The win view: the rays behind, the ribbon, the stars, the reward line and the way on.
  GameObject* win = Fill("WinPanel", body->transform());
  // Small enough that its corners stay inside the body while it turns.
  GameObject* rays = Rect("Rays", win->transform(), {0.5f, 0.5f}, {620, 620}, {0, 140});
  auto* glow = UiSprite(rays, "result_rays");
  glow->SetRaycastTarget(false);
  glow->SetColor({1, 1, 1, 0.7f});
  rays->AddComponent<Spin>()->degreesPerSecond = 20;
  rays->SetActive(false);
  GameObject* ribbon = Rect("Ribbon", win->transform(), {0.5f, 1}, {800, 200}, {0, 40});
  UiSprite(ribbon, "result_ribbon_win")->SetRaycastTarget(false);
  Label(Rect("Label", ribbon->transform(), {0.5f, 0.58f}, {700, 120}), "恭喜过关", 64,
        Color::White());
  for (int i = 0; i < 3; ++i) {
    float x = (i - 1) * 230.0f, y = i == 1 ? -300.0f : -330.0f;
    UiSprite(Rect("Star", win->transform(), {0.5f, 1}, {220, 220}, {x, y}), "result_star")
        ->SetRaycastTarget(false);
  }
  auto* des =
      Label(Rect("WinDes", win->transform(), {0.5f, 0.5f}, {760, 120}, {0, -10}), "", 40, kInk);
  GameObject* reward = Rect("Reward", win->transform(), {0.5f, 0.5f}, {400, 120}, {0, -120});
  UiSprite(Rect("Icon", reward->transform(), {0, 0.5f}, {110, 110}, {30, 0}), "icon_star")
      ->SetRaycastTarget(false);
  auto* count =
      Label(Rect("Count", reward->transform(), {0.5f, 0.5f}, {200, 110}, {60, 0}), "+2", 72, kInk);
  eng::Button* next = TextButton("Next", win->transform(), {0.5f, 0}, {440, 140}, {0, 150},
                                 "button_green", "下一关");

  // The loss view.
  GameObject* fail = Fill("FailPanel", body->transform());
  GameObject* lose = Rect("Ribbon", fail->transform(), {0.5f, 1}, {800, 200}, {0, 40});
  UiSprite(lose, "result_ribbon_lose")->SetRaycastTarget(false);
  Label(Rect("Label", lose->transform(), {0.5f, 0.58f}, {700, 120}), "时间到了", 64,
        Color::White());
  UiSprite(Rect("Timer", fail->transform(), {0.5f, 0.5f}, {260, 260}, {0, 140}), "icon_timer")
      ->SetRaycastTarget(false);
  Label(Rect("Text", fail->transform(), {0.5f, 0.5f}, {760, 160}, {0, -80}),
        "差一点就全部找到了，再试一次吧！", 44, kInk);
  eng::Button* again = TextButton("TryAgain", fail->transform(), {0.5f, 0}, {440, 140}, {0, 150},
                                  "button_yellow", "再试一次");
  fail->SetActive(false);
  // Last, so it lies over both views and clear of the ribbon.
  GameObject* close = Rect("Close", body->transform(), {1, 1}, {110, 110}, {-24, -180});
  UiSprite(close, "button_close");

  auto* panel = root->AddComponent<FinishPanel>();
  panel->panelUi = RT(body);
  panel->winPanel = win;
  panel->failPanel = fail;
  panel->reward = reward;
  panel->rewardCount = count;
  panel->winDes = des;
  panel->finishParticle = rays;
  panel->nextButton = next;
  panel->tryAgainButton = again;
  panel->closeButton = MakeButton(close);
  root->SetActive(true);
  return panel;
}

void Build(PanelManager* panels) {
  if (!panels) return;
  Transform* canvas = panels->transform();
  FinishPanel* finish = BuildFinishPanel(canvas);
  FindListEnterManager* list = BuildFindList(canvas);
  panels->finish_panel = finish;
  // The list takes the home's place; the results are a dialog (a BasePanel, placed when it wakes).
  panels->AddPanel(list->gameObject(), PanelLayer::Home);
}

}  // namespace find_panels
