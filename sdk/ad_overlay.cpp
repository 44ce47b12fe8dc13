/*
 * Draws the simulated advert with a UI tree built in code. Show builds the tree if there is none,
 * activates it and refreshes it; Refresh then turns the simulator's kind, elapsed time and
 * countdown into texts, a fill amount and shape positions. The overlay keeps no advert time of its
 * own and passes clicks on to the sdk. The simulator must have begun the advert before Show is
 * called, because Refresh hides the tree again as soon as nothing is showing.
 */
#include "sdk/ad_overlay.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "sdk/desktop_sdk.h"

namespace sdk {

namespace {

constexpr int kSortingOrder = 30000;  // above every canvas of the game
constexpr int kShapes = 6;

// The cast relies on CreateWith having just made the object with a RectTransform; RectOf makes the
// same assumption, so it must not be given an object with another transform type.
eng::GameObject* Element(const std::string& name, eng::Transform* parent, eng::Vec2 anchor,
                         eng::Vec2 size, eng::Vec2 position = {}) {
  eng::GameObject* go = eng::GameObject::CreateWith<eng::RectTransform>(name, parent);
  static_cast<eng::RectTransform*>(go->transform())->Place(anchor, size, position);
  return go;
}

// Hits are off by default, so decorative images do not take touches. The backdrop, the video and
// the close button pass true.
eng::UiImage* Paint(eng::GameObject* go, eng::Color c, bool hit = false) {
  auto* image = go->AddComponent<eng::UiImage>();
  image->SetColor(c);
  image->SetRaycastTarget(hit);
  return image;
}

eng::Text* Write(eng::GameObject* go, const std::string& text, int size, eng::Color c) {
  auto* label = go->AddComponent<eng::Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(c);
  label->SetAlignment(eng::TextAnchor::MiddleCenter);
  // A label takes no touches, so a tap on the text of a button goes to the button's own image.
  label->SetRaycastTarget(false);
  return label;
}

eng::RectTransform* RectOf(eng::GameObject* go) {
  return static_cast<eng::RectTransform*>(go->transform());
}

// A colour wheel for the "video": hue in turns.
eng::Color Hue(float h, float light) {
  // Each channel follows a cosine shifted by a third of a turn and lifted by light. At h = 0 red
  // is at its peak; with light 0.3 a channel runs from 0.3 to 0.3 + 0.7 * 0.8 = 0.86.
  auto channel = [&](float offset) {
    float v = 0.5f + 0.5f * std::cos(6.2831853f * (h + offset));
    return light + (1 - light) * v * 0.8f;
  };
  return {channel(0), channel(1.0f / 3), channel(2.0f / 3), 1};
}

}  // namespace

// The parts that outlive Build. They are Refs because the UI tree can be gone while the View is
// still allocated, which is why the methods test root as well as view_. kind is the advert kind
// the title was last written for.
struct AdOverlay::View {
  eng::Ref<eng::GameObject> root;
  eng::Ref<eng::UiImage> screen;
  eng::Ref<eng::RectTransform> shapes[kShapes];
  eng::Ref<eng::UiImage> shapeImages[kShapes];
  eng::Ref<eng::Text> title;
  eng::Ref<eng::Text> countdown;
  eng::Ref<eng::Text> hint;
  eng::Ref<eng::UiImage> progress;
  eng::Ref<eng::Button> close;
  AdKind kind = AdKind::None;
};

AdOverlay::AdOverlay(DesktopSdk& sdk) : sdk_(sdk) {}

AdOverlay::~AdOverlay() {
  // The tree goes first, since it is reached through the View. The test on root covers a tree that
  // no longer exists.
  if (view_ && view_->root) eng::GameObject::Destroy(view_->root.get());
  delete view_;
}

eng::GameObject* AdOverlay::root() const {
  return view_ ? view_->root.get() : nullptr;
}

bool AdOverlay::visible() const {
  return view_ && view_->root && view_->root->activeSelf();
}

void AdOverlay::Show() {
  if (!eng::UiSystem::Get()) {
    // Tools and tests without a UI still get the advert's messages, just no picture.
    return;
  }
  // A View without its root is of no use, so the whole tree is built again and not just the root.
  if (!view_ || !view_->root) Build();
  view_->root->SetActive(true);
  view_->kind = AdKind::None;  // the labels follow the advert on the next refresh
  Refresh();
}

void AdOverlay::Build() {
  // Frees the View of a tree that has gone; on the first build view_ is null and this does
  // nothing.
  delete view_;
  view_ = new View();
  View& v = *view_;
  eng::GameObject* root = eng::GameObject::CreateWith<eng::RectTransform>("DesktopAdOverlay");
  auto* canvas = root->AddComponent<eng::Canvas>();
  canvas->SetScaleMode(eng::ScaleMode::ScaleWithScreenSize);
  canvas->SetReferenceResolution({1080, 1920});
  canvas->SetMatchWidthOrHeight(1);
  canvas->SetSortingOrder(kSortingOrder);
  root->AddComponent<eng::GraphicRaycaster>();
  eng::GameObject::DontDestroyOnLoad(root);
  v.root = root;

  // The backdrop takes every touch, so the game underneath cannot be played during the advert.
  eng::GameObject* backdrop =
      eng::GameObject::CreateWith<eng::RectTransform>("Backdrop", root->transform());
  RectOf(backdrop)->Stretch();
  Paint(backdrop, eng::Color::Rgba8(12, 14, 20, 235), true);

  eng::GameObject* screen = Element("Video", root->transform(), {0.5f, 0.5f}, {900, 1200}, {0, 40});
  // Tapping the video is the viewer's click on the advert.
  v.screen = Paint(screen, eng::Color::Rgba8(40, 60, 90), true);
  auto* videoButton = screen->AddComponent<eng::Button>();
  videoButton->transition = eng::Transition::None;  // the video keeps its own colours
  videoButton->onClick.Add(this, [this] { sdk_.ClickAdvert(); });
  for (int i = 0; i < kShapes; ++i) {
    eng::GameObject* shape =
        Element("Shape" + std::to_string(i), screen->transform(), {0.5f, 0.5f}, {160, 160});
    v.shapes[i] = RectOf(shape);
    // The starting hues are spread evenly, i / 6 of a turn apart, so shape 3 begins half a turn
    // from shape 0. Refresh repaints them as time passes.
    v.shapeImages[i] = Paint(shape, Hue(i / float(kShapes), 0.3f));
  }
  v.title = Write(Element("Title", screen->transform(), {0.5f, 1}, {860, 140}, {0, -110}), "", 72,
                  eng::Color::White());
  v.hint = Write(Element("Hint", screen->transform(), {0.5f, 0}, {860, 120}, {0, 150}), "", 44,
                 eng::Color::White());

  eng::GameObject* bar =
      Element("ProgressBack", screen->transform(), {0.5f, 0}, {820, 24}, {0, 60});
  Paint(bar, eng::Color::Rgba8(255, 255, 255, 60));
  // The fill stretches over the whole 820 by 24 bar and only its fill amount changes, so progress
  // needs no resizing.
  eng::GameObject* fill =
      eng::GameObject::CreateWith<eng::RectTransform>("Progress", bar->transform());
  RectOf(fill)->Stretch();
  v.progress = Paint(fill, eng::Color::Rgba8(255, 208, 80));
  v.progress->SetType(eng::ImageType::Filled);
  v.progress->SetFillMethod(eng::FillMethod::Horizontal);
  v.progress->SetFillOrigin(0);

  eng::GameObject* count =
      Element("Countdown", root->transform(), {1, 1}, {220, 110}, {-150, -120});
  Paint(count, eng::Color::Rgba8(0, 0, 0, 140));
  v.countdown =
      Write(eng::GameObject::CreateWith<eng::RectTransform>("Seconds", count->transform()), "", 56,
            eng::Color::White());
  // The seconds sit on a stretched child, so the centred text stays in the middle of the dark
  // panel.
  RectOf(v.countdown->gameObject())->Stretch();

  eng::GameObject* close = Element("Close", root->transform(), {0, 1}, {220, 110}, {150, -120});
  Paint(close, eng::Color::Rgba8(255, 255, 255, 200), true);
  v.close = close->AddComponent<eng::Button>();
  v.close->onClick.Add(this, [this] { sdk_.CloseAdvert(); });
  auto* closeLabel =
      Write(eng::GameObject::CreateWith<eng::RectTransform>("Label", close->transform()), "关闭",
            48, eng::Color::Rgba8(30, 30, 30));
  RectOf(closeLabel->gameObject())->Stretch();
}

void AdOverlay::Refresh() {
  // Covers calls before the first Show and after the tree has gone; Refresh itself does not build
  // one.
  if (!view_ || !view_->root) return;
  View& v = *view_;
  const AdSimulator& ads = sdk_.ads();
  if (ads.showing() == AdKind::None) {
    if (v.root->activeSelf()) v.root->SetActive(false);
    return;
  }
  if (!v.root->activeSelf()) return;  // shown again only through Show()
  bool rewarded = ads.showing() == AdKind::Rewarded;
  // The title is rewritten only when the kind differs from the last one written. Show resets kind
  // to None, so a new advert of the same kind passes this test too.
  if (v.kind != ads.showing()) {
    v.kind = ads.showing();
    v.title->SetText(rewarded ? "激励视频（模拟）" : "插屏广告（模拟）");
  }
  int left = ads.countdown();
  v.countdown->SetText(std::to_string(left) + " 秒");
  v.hint->SetText(rewarded ? "看完即可获得奖励，提前关闭没有奖励" : "广告结束后自动关闭");
  float t = static_cast<float>(ads.elapsed());
  // A duration of 0 would mean a division by zero, so the bar is drawn full instead. At 2 of 5
  // seconds the amount is 0.4.
  v.progress->SetFillAmount(ads.duration() > 0 ? t / static_cast<float>(ads.duration()) : 1);

  // The "video": a slowly turning colour field with shapes orbiting and pulsing.
  v.screen->SetColor(Hue(t * 0.15f, 0.1f));
  // Positions, sizes and colours are computed from the elapsed time alone, not added up per frame,
  // so the frame rate does not change the motion.
  for (int i = 0; i < kShapes; ++i) {
    // 1.0472 radians is a sixth of a turn, which spaces the six shapes evenly at t = 0. Their
    // speeds differ, from 0.6 radians per second for shape 0 to 1.35 for shape 5, so the ring
    // breaks up over time.
    float phase = t * (0.6f + 0.15f * i) + i * 1.0472f;
    // The radius swings between 90 and 270 units, which keeps shapes of at most 160 units inside
    // the 900 wide video.
    float radius = 180 + 90 * std::sin(t * 1.3f + i);
    v.shapes[i]->SetAnchoredPosition({radius * std::cos(phase), radius * std::sin(phase)});
    float s = 0.7f + 0.3f * std::sin(t * 3 + i);
    v.shapes[i]->SetLocalScale({s, s, 1});
    v.shapes[i]->SetLocalRotation(t * 40 * (i % 2 ? 1 : -1));
    v.shapeImages[i]->SetColor(Hue(i / float(kShapes) + t * 0.1f, 0.35f));
  }
}

}  // namespace sdk
