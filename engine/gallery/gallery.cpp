/*
 * Builds the widget page of the gallery in code and registers it together with the world page.
 * Build makes a camera with a row of pebbles, then a canvas with cards stacked down it. Node turns
 * top-left coordinates into anchored rects, Box and Label put graphics on such rects, and
 * MakeButton, MakeToggle and Section combine those. One Kit made at the start of Build supplies
 * the sprites they share. After Build returns, FillSpinner keeps the ring turning, GalleryList
 * fills its rows and the click handlers do the rest.
 */
#include "engine/gallery/gallery.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/gallery/shapes.h"
#include "engine/render/frame_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/recycling_list.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"

namespace eng::gallery {

namespace {

const Color kInk = Color::Rgba8(52, 58, 52);
const Color kMoss = Color::Rgba8(86, 138, 92);
const Color kMossDark = Color::Rgba8(52, 96, 60);
const Color kCard = Color::Rgba8(255, 252, 244);
const Color kLine = Color::Rgba8(214, 206, 186);

// Constructing a Kit draws all four images pixel by pixel, so the helpers take it by reference
// instead of making their own.
struct Kit {
  std::shared_ptr<Sprite> rounded = RoundedRectSprite(48, 16);
  std::shared_ptr<Sprite> circle = CircleSprite(96);
  std::shared_ptr<Sprite> check = CheckSprite(64);
  std::shared_ptr<Sprite> stripes = StripesSprite(160, 80);
};

// A child placed by its top-left corner, in canvas units from the parent's top-left.
RectTransform* Node(const std::string& name, Transform* parent, Vec2 pos, Vec2 size) {
  GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
  auto* rt = RectOf(go);
  rt->SetAnchors({0, 1}, {0, 1});
  rt->SetPivot({0, 1});
  rt->SetSizeDelta(size);
  // Anchored y grows upward while the callers count downward, hence the minus: pos {28, 80}
  // becomes (28, -80) from the parent's top-left corner.
  rt->SetAnchoredPosition({pos.x, -pos.y});
  return rt;
}

UiImage* Box(const Kit& k, Transform* parent, const std::string& name, Vec2 pos, Vec2 size,
             Color c) {
  auto* img = Node(name, parent, pos, size)->gameObject()->AddComponent<UiImage>();
  img->SetSprite(k.rounded);
  img->SetType(ImageType::Sliced);
  // The 16 equals the corner radius of Kit::rounded, so the corners keep their shape and the 16
  // pixels left in the middle of the 48 stretch. Change the radius and the border together.
  img->SetBorder({16, 16, 16, 16});
  img->SetColor(c);
  return img;
}

Text* Label(Transform* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& s,
            int fontSize, Color c, TextAnchor align = TextAnchor::MiddleLeft) {
  auto* t = Node(name, parent, pos, size)->gameObject()->AddComponent<Text>();
  t->SetText(s);
  t->SetFontSize(fontSize);
  t->SetColor(c);
  t->SetAlignment(align);
  // Labels lie on top of buttons, toggles and the input field; they must not take the tap meant
  // for the graphic behind them.
  t->SetRaycastTarget(false);
  return t;
}

// Fills its own text into a stretched child label.
Text* FillLabel(Transform* parent, const std::string& s, int fontSize, Color c) {
  GameObject* go = GameObject::CreateWith<RectTransform>("Text", parent);
  // Stretching ties the label to its parent's rect, so unlike Label it needs no size and follows
  // the parent when that is resized.
  RectOf(go)->Stretch();
  auto* t = go->AddComponent<Text>();
  t->SetText(s);
  t->SetFontSize(fontSize);
  t->SetColor(c);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetRaycastTarget(false);
  return t;
}

// The background box is both the tap area and the graphic the button tints. The caller gets the
// Button and adds its own onClick handler.
Button* MakeButton(const Kit& k, Transform* parent, const std::string& name, Vec2 pos, Vec2 size,
                   const std::string& label, Color c) {
  UiImage* bg = Box(k, parent, name, pos, size, c);
  auto* b = bg->gameObject()->AddComponent<Button>();
  b->SetTargetGraphic(bg);
  FillLabel(bg->transform(), label, 40, Color::White());
  return b;
}

// The root rect of 300 x 72 covers box and label together. The box is built in layers, each made
// after the one it must cover: background, frame, inner, checkmark.
Toggle* MakeToggle(const Kit& k, Transform* parent, const std::string& name, Vec2 pos,
                   const std::string& label, bool on, ToggleGroup* group = nullptr) {
  RectTransform* root = Node(name, parent, pos, {300, 72});
  UiImage* hit = root->gameObject()->AddComponent<UiImage>();
  hit->SetColor(Color::Clear());  // catches taps on the label too
  UiImage* box = Box(k, root, "Background", {0, 8}, {56, 56}, kCard);
  UiImage* frame = Box(k, box->transform(), "Frame", {0, 0}, {56, 56}, kMoss);
  frame->SetColor(kMoss);
  // Inset by 5 on each side (56 - 2 * 5 = 46), it leaves a 5-unit ring of the frame visible. The
  // frame is the target graphic, so that ring is what shows the toggle's state colours.
  UiImage* inner = Box(k, box->transform(), "Inner", {5, 5}, {46, 46}, kCard);
  (void)inner;
  auto* mark =
      Node("Checkmark", box->transform(), {4, 4}, {48, 48})->gameObject()->AddComponent<UiImage>();
  mark->SetSprite(k.check);
  mark->SetColor(kMossDark);
  mark->SetRaycastTarget(false);
  Label(root, "Label", {72, 0}, {228, 72}, label, 38, kInk);
  auto* t = root->gameObject()->AddComponent<Toggle>();
  t->SetTargetGraphic(frame);
  t->SetGraphic(mark);
  // Sets the starting state without running change callbacks, and does so before the toggle joins
  // its group.
  t->SetIsOnWithoutNotify(on);
  if (group) t->SetGroup(group);
  return t;
}

// Returns the card's rect as parent for the content, so positions inside a section count from the
// card's corner. The title ends at y 14 + 56 = 70; content should start at or below that.
RectTransform* Section(const Kit& k, Transform* canvas, const std::string& name,
                       const std::string& title, Vec2 pos, Vec2 size) {
  UiImage* card = Box(k, canvas, name, pos, size, kCard);
  Box(k, card->transform(), "Edge", {0, 0}, {size.x, 6}, kLine);
  Label(card->transform(), "Title", {28, 14}, {size.x - 56, 56}, title, 40, kMossDark);
  return RectOf(card);
}

// Turns the radial fill round and round so screenshots show it part-way.
class FillSpinner : public Component {
 public:
  // Set by the creator after AddComponent; until then Update does nothing. The ring sits on the
  // same object and the label on a child of it, so the raw pointers live as long as this
  // component.
  UiImage* image = nullptr;
  Text* label = nullptr;
  // In full turns per second of game time: 0.25 takes four seconds for one round.
  float speed = 0.25f;

 protected:
  void Update() override {
    if (!image) return;
    // The image's own fill amount is the only state. fmod keeps the part beyond a full turn: 0.98
    // plus a step of 0.05 gives 0.03, so the pace stays even across the wrap.
    float a = std::fmod(image->fillAmount() + speed * Time::deltaTime(), 1.0f);
    image->SetFillAmount(a);
    // The cast cuts the fraction off, so 0.709 shows as 70% and the label never reaches 100%.
    if (label) label->SetText(std::to_string(static_cast<int>(a * 100)) + "%");
  }
};

// A list with two kinds of row. CreateViewsHolder fixes the look that belongs to a kind, and
// UpdateViewsHolder writes what belongs to an index, so a holder can show another item of the same
// kind without being rebuilt.
class GalleryList : public RecyclingList {
 public:
  Kit kit;

 protected:
  struct Row : ViewsHolder {
    Text* label = nullptr;
    UiImage* bg = nullptr;
  };
  // Rows 0, 10, 20 and so on are headers. Size, look and text all branch on this one function, so
  // a new kind must be handled in each of them.
  int ItemKind(int index) const override { return index % 10 == 0 ? 1 : 0; }
  // For 1000 rows this gives 100 * 90 + 900 * 70 = 72000 units, before spacing.
  float ItemSize(int index) const override { return ItemKind(index) == 1 ? 90 : 70; }
  // Makes the objects for one row under content(), which must therefore be set first. The text
  // stays empty here; UpdateViewsHolder fills it in.
  std::unique_ptr<ViewsHolder> CreateViewsHolder(int index) override {
    auto row = std::make_unique<Row>();
    bool header = ItemKind(index) == 1;
    GameObject* go = GameObject::CreateWith<RectTransform>(header ? "HeaderRow" : "Row", content());
    row->root = RectOf(go);
    row->bg = go->AddComponent<UiImage>();
    row->bg->SetColor(header ? kMoss : Color::Rgba8(246, 240, 226));
    GameObject* lg = GameObject::CreateWith<RectTransform>("Label", go->transform());
    auto* lrt = RectOf(lg);
    lrt->Stretch();
    lrt->SetOffsetMin({24, 0});
    row->label = lg->AddComponent<Text>();
    row->label->SetFontSize(header ? 38 : 34);
    row->label->SetColor(header ? Color::White() : kInk);
    row->label->SetAlignment(TextAnchor::MiddleLeft);
    row->label->SetRaycastTarget(false);
    return row;
  }
  void UpdateViewsHolder(ViewsHolder& vh) override {
    // The cast holds because CreateViewsHolder makes nothing but Row. Index 30 is a header and
    // reads as group 30 / 10 + 1 = 4; index 7 is a plain row with the extra suffix for odd
    // numbers.
    auto& row = static_cast<Row&>(vh);
    int i = vh.itemIndex;
    if (ItemKind(i) == 1)
      row.label->SetText("第 " + std::to_string(i / 10 + 1) + " 组");
    else
      row.label->SetText("循环行 " + std::to_string(i) + (i % 2 ? "  · 复用" : ""));
    // Written in every case, not just for odd rows: a holder that last showed an odd item would
    // otherwise keep its 0.6.
    row.bg->SetAlpha(ItemKind(i) == 1 ? 1.0f : (i % 2 ? 0.6f : 1.0f));
  }
};

// Cards are placed by hand with a gap of 16 to 20 units: Buttons ends at 150 + 200 = 350 and
// Toggles starts at 370. Making a card taller means moving every card below it.
void Build(Scene&) {
  Kit k;
  // World layer: a camera that clears to the page colour and a few sprites at the bottom.
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform()->SetPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  // Half the visible height in world units, so the view reaches down to y = -9.6 and the pebbles
  // at about -9.3 lie just inside it.
  cam->SetOrthographicSize(9.6f);
  cam->SetBackgroundColor(Color::Rgba8(238, 232, 214));
  const Color stones[4] = {Color::Rgba8(120, 170, 110), Color::Rgba8(96, 150, 96),
                           Color::Rgba8(150, 190, 120), Color::Rgba8(80, 130, 90)};
  // A path of pebbles along the bottom edge, below the last card.
  for (int i = 0; i < 9; ++i) {
    GameObject* s = GameObject::Create("Stone" + std::to_string(i));
    // Nine pebbles run from x = -4.6 to -4.6 + 8 * 1.15 = 4.6, centred on the camera; odd ones sit
    // 0.06 higher.
    s->transform()->SetPosition({-4.6f + i * 1.15f, -9.3f + (i % 2) * 0.06f, 0});
    s->transform()->SetLocalScale({0.9f, 0.42f, 1});
    // A fixed scatter of angles from -15 to 14 degrees instead of random ones, so every screenshot
    // matches: i = 0 gives -15, i = 1 gives 7 - 15 = -8, i = 2 gives 14 - 15 = -1.
    s->transform()->SetLocalRotation(static_cast<float>((i * 37) % 30 - 15));
    auto* r = s->AddComponent<SpriteRenderer>();
    r->SetSprite(k.circle);
    r->SetColor(stones[i % 4]);
    r->SetSortingOrder(i);
  }

  GameObject* canvasGo = GameObject::CreateWith<RectTransform>("Canvas");
  canvasGo->AddComponent<Canvas>();
  canvasGo->AddComponent<GraphicRaycaster>();
  Transform* C = canvasGo->transform();

  // Title bar.
  UiImage* bar = Box(k, C, "TitleBar", {0, 0}, {1080, 130}, kMossDark);
  Label(bar->transform(), "Title", {40, 10}, {1000, 110}, "Mossgate 控件展示", 60, Color::White());
  // Loading works by scene name, so Register has to register the world page as well.
  MakeButton(k, bar->transform(), "WorldPage", {880, 17}, {180, 96}, "世界", kMoss)
      ->onClick.Add([] { SceneManager::LoadSceneAsync(kWorldSceneName); });

  // Buttons.
  RectTransform* sb = Section(k, C, "Buttons", "按钮 Button", {30, 150}, {1020, 200});
  MakeButton(k, sb, "Button", {28, 80}, {280, 96}, "按钮", kMoss);
  Button* off = MakeButton(k, sb, "DisabledButton", {330, 80}, {280, 96}, "不可用", kMoss);
  off->SetInteractable(false);
  Text* count = Label(sb, "ClickCount", {640, 80}, {360, 96}, "点击次数：0", 38, kInk);
  // Looks the first button up by name, and the result is used directly, so the name given to
  // MakeButton above must stay "Button".
  Button* main = RectOf(sb->gameObject())->Find("Button")->gameObject()->GetComponent<Button>();
  // The handler holds the label weakly and owns the counter through the shared pointer, as the
  // local variables are gone by the time of a click. Copies of the handler share one count.
  Ref<Text> countRef(count);
  auto clicks = std::make_shared<int>(0);
  main->onClick.Add([countRef, clicks] {
    // The increment is inside the check, so the count stands still once the label is gone. The
    // first click shows 1.
    if (countRef) countRef->SetText("点击次数：" + std::to_string(++*clicks));
  });

  // Toggles.
  RectTransform* st = Section(k, C, "Toggles", "开关 Toggle", {30, 370}, {1020, 250});
  MakeToggle(k, st, "Music", {28, 80}, "音乐", true);
  MakeToggle(k, st, "Sound", {28, 160}, "音效", false);
  // The group object holds no toggles as children; they join through SetGroup. Just one of the
  // three starts switched on.
  GameObject* groupGo = GameObject::CreateWith<RectTransform>("Group", st);
  auto* group = groupGo->AddComponent<ToggleGroup>();
  MakeToggle(k, st, "OptionA", {360, 80}, "选项一", false, group);
  MakeToggle(k, st, "OptionB", {360, 160}, "选项二", true, group);
  MakeToggle(k, st, "OptionC", {690, 80}, "选项三", false, group);

  // Images and fills.
  RectTransform* si = Section(k, C, "Images", "图片与填充 Image", {30, 640}, {1020, 330});
  auto* circle = Node("Circle", si, {28, 90}, {120, 120})->gameObject()->AddComponent<UiImage>();
  circle->SetSprite(k.circle);
  circle->SetColor(Color::Rgba8(230, 120, 90));
  auto* aspect =
      Node("PreserveAspect", si, {170, 90}, {200, 120})->gameObject()->AddComponent<UiImage>();
  aspect->SetSprite(k.stripes);
  // The sprite is 160 x 80, a ratio of 2:1, while the rect is 200 x 120, so the kept proportion
  // can be seen.
  aspect->SetPreserveAspect(true);
  auto* raw = Node("RawImage", si, {390, 90}, {120, 120})->gameObject()->AddComponent<RawImage>();
  raw->SetTexture(k.stripes->texture);
  // Shows u from 0.4 to 0.8 at full height. The texture has five equal bands of 0.2, so exactly
  // the third and fourth appear.
  raw->SetUVRect({0.4f, 0, 0.4f, 1});
  Label(si, "ImagesCaption", {28, 222}, {500, 44}, "精灵 · 保持比例 · 原始图", 30, kInk);

  // Same rect as the ring and made before it, so the grey disc shows wherever the ring is not
  // filled.
  auto* ringBg =
      Node("RadialBack", si, {560, 80}, {150, 150})->gameObject()->AddComponent<UiImage>();
  ringBg->SetSprite(k.circle);
  ringBg->SetColor(kLine);
  auto* ring = Node("RadialFill", si, {560, 80}, {150, 150})->gameObject()->AddComponent<UiImage>();
  ring->SetSprite(k.circle);
  ring->SetColor(kMoss);
  ring->SetType(ImageType::Filled);
  ring->SetFillMethod(FillMethod::Radial360);
  ring->SetFillOrigin(2);
  // Matches the "70%" label until FillSpinner's first update takes both over.
  ring->SetFillAmount(0.7f);
  Text* pct = Label(ring->transform(), "Percent", {0, 0}, {150, 150}, "70%", 36, Color::White(),
                    TextAnchor::MiddleCenter);
  auto* spin = ring->gameObject()->AddComponent<FillSpinner>();
  spin->image = ring;
  spin->label = pct;
  Box(k, si, "BarBack", {740, 100}, {200, 40}, kLine);
  UiImage* barFill = Box(k, si, "BarFill", {740, 100}, {200, 40}, Color::Rgba8(240, 176, 64));
  // Replaces the Sliced type that Box has set; the fill method and amount belong to the Filled
  // type.
  barFill->SetType(ImageType::Filled);
  barFill->SetFillMethod(FillMethod::Horizontal);
  barFill->SetFillAmount(0.65f);
  Label(si, "BarLabel", {740, 146}, {200, 40}, "进度条 65%", 30, kInk);
  Box(k, si, "RightBack", {740, 196}, {200, 40}, kLine);
  UiImage* rfill = Box(k, si, "RightFill", {740, 196}, {200, 40}, Color::Rgba8(70, 140, 200));
  rfill->SetType(ImageType::Filled);
  rfill->SetFillMethod(FillMethod::Horizontal);
  rfill->SetFillOrigin(1);
  rfill->SetFillAmount(0.4f);
  Box(k, si, "VBack", {958, 80}, {36, 170}, kLine);
  UiImage* vfill = Box(k, si, "VFill", {958, 80}, {36, 170}, Color::Rgba8(150, 100, 190));
  vfill->SetType(ImageType::Filled);
  vfill->SetFillMethod(FillMethod::Vertical);
  vfill->SetFillAmount(0.55f);
  // The percentages in this caption and in BarLabel are plain text. Change them along with the
  // SetFillAmount calls.
  Label(si, "FillCaption", {560, 250}, {450, 60}, "径向 · 从右 40% · 纵向 55%", 30, kInk);

  // Scroll view (left) and recycling list (right).
  RectTransform* ss = Section(k, C, "Scroll", "滚动列表 ScrollRect", {30, 990}, {500, 470});
  RectTransform* view = Node("Viewport", ss, {20, 80}, {460, 370});
  view->gameObject()->AddComponent<UiImage>()->SetColor(Color::Rgba8(246, 240, 226));
  view->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = Node("Content", view, {0, 0}, {460, 0});
  content->SetAnchors({0, 1}, {1, 1});
  // With anchors spanning the viewport's width, the size delta is added to that width: 0 gives
  // 460, while a leftover 460 would give 920. The height is left to the fitter below.
  content->SetSizeDelta({0, 0});
  auto* vlg = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  vlg->padding = {12, 12, 12, 12};
  vlg->spacing = 10;
  vlg->childControlWidth = true;
  vlg->childForceExpandWidth = true;
  // Takes the content's height from the layout group. With rows of 76 that is 20 * 76 + 19 * 10 +
  // 24 = 1734, well over the viewport's 370, so there is something to scroll.
  auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  for (int i = 1; i <= 20; ++i) {
    // Position and width are placeholders, since the layout group places the items and controls
    // their width: 460 - 24 = 436.
    UiImage* item = Box(k, content, "Item" + std::to_string(i), {0, 0}, {100, 76},
                        i % 2 ? kCard : Color::Rgba8(232, 242, 226));
    Label(item->transform(), "Label", {20, 0}, {400, 76}, "第" + std::to_string(i) + "项  滚动内容",
          34, kInk);
  }
  auto* scroll = ss->gameObject()->AddComponent<ScrollRect>();
  scroll->SetContent(content);
  scroll->SetViewport(view);
  scroll->horizontal = false;

  RectTransform* sr = Section(k, C, "Recycling", "循环列表 1000 行", {550, 990}, {500, 470});
  RectTransform* rview = Node("Viewport", sr, {20, 80}, {460, 370});
  rview->gameObject()->AddComponent<UiImage>()->SetColor(Color::Rgba8(246, 240, 226));
  rview->gameObject()->AddComponent<RectMask2D>();
  // No layout group or fitter here, unlike the scroll view: the list makes and sizes its own rows.
  RectTransform* rcontent = Node("Content", rview, {0, 0}, {460, 0});
  auto* list = sr->gameObject()->AddComponent<GalleryList>();
  list->SetContent(rcontent);
  list->SetViewport(rview);
  list->spacing = 4;
  // Comes last, so that content, viewport and spacing are in place when the list learns its row
  // count.
  list->ResetItems(1000);

  // Input field.
  RectTransform* sf = Section(k, C, "Input", "输入框 InputField", {30, 1480}, {1020, 170});
  UiImage* fieldBg = Box(k, sf, "Field", {28, 74}, {964, 80}, Color::White());
  // An underline: 74 + 6 = 80 puts it on the field's bottom edge.
  Box(k, fieldBg->transform(), "Border", {0, 74}, {964, 6}, kMoss);
  Text* ph = Label(fieldBg->transform(), "Placeholder", {24, 0}, {916, 80},
                   "请输入昵称（最多 12 个字）…", 36, Color::Rgba8(160, 160, 150));
  // Shares the placeholder's rect, size and alignment so that typed text appears exactly where the
  // hint stood.
  Text* ft = Label(fieldBg->transform(), "Text", {24, 0}, {916, 80}, "", 36, kInk);
  auto* field = fieldBg->gameObject()->AddComponent<InputField>();
  field->SetTextComponent(ft);
  field->SetPlaceholder(ph);
  // The placeholder text names this limit; keep the two equal.
  field->characterLimit = 12;
  field->SetTargetGraphic(fieldBg);

  // Grid, text wrapping, best fit and a faded group.
  RectTransform* sg = Section(k, C, "Grid", "网格 · 文本 · 画布组", {30, 1666}, {1020, 206});
  // Four columns need 4 * 72 + 3 * 10 = 318 of the 330 units, and two rows need 2 * 60 + 10 = 130,
  // the full height.
  RectTransform* grid = Node("GridCells", sg, {28, 76}, {330, 130});
  auto* gl = grid->gameObject()->AddComponent<GridLayoutGroup>();
  gl->cellSize = {72, 60};
  gl->spacing = {10, 10};
  gl->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  gl->constraintCount = 4;
  const char* names[8] = {"春", "夏", "秋", "冬", "东", "南", "西", "北"};
  for (int i = 0; i < 8; ++i) {
    // The grid sets position and size. The colour runs from moss at i = 0 to amber at i = 7, where
    // i / 7.0f reaches 1.
    UiImage* cell = Box(k, grid, std::string("Cell") + std::to_string(i), {0, 0}, {72, 60},
                        Color::Lerp(kMoss, Color::Rgba8(240, 176, 64), i / 7.0f));
    FillLabel(cell->transform(), names[i], 34, Color::White());
  }
  Text* para = Label(sg, "Paragraph", {380, 70}, {330, 140},
                     "自动换行的中文段落：咖啡馆里的猫咪，今天也在晒太阳。", 28, kInk,
                     TextAnchor::UpperLeft);
  para->SetLineSpacing(1.1f);
  UiImage* faded = Box(k, sg, "FadedGroup", {730, 76}, {262, 130}, kMossDark);
  // Set on the box's object, the group's alpha fades its child label too, without touching either
  // colour.
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  Text* fit2 = FillLabel(faded->transform(), "半透明画布组（自适应字号）", 60, Color::White());
  // Size 60 is only the upper end: the text may shrink as far as 16 to fit the 262 x 130 box.
  fit2->SetResizeTextForBestFit(true);
  fit2->SetBestFitRange(16, 60);

  // Same colour as the camera's background above; change both together.
  if (FrameRenderer* r = FrameRenderer::Get()) r->clearColor = Color::Rgba8(238, 232, 214);
}

}  // namespace

void Register(SceneManager& scenes) {
  scenes.Register(SceneManager::AddressOf(kSceneName), Build);
  RegisterWorldPage(scenes);
}

}  // namespace eng::gallery
