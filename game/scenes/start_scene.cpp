#include "game/scenes/start_scene.h"

#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/base/click_binding.h"
#include "game/player/player_state_dump.h"
#include "game/scenes/certifiction_panel_builder.h"
#include "game/scenes/scene_content.h"
#include "game/scenes/ui_builder.h"
#include "game/startup/age_tips.h"
#include "game/startup/main_loading_panel.h"
#include "game/verification/anti_addiction_mgr.h"

namespace start_scene {

namespace {

using namespace ui_builder;

const eng::Color kBackdrop = eng::Color::Rgba8(46, 84, 70);
const eng::Color kBarBack = eng::Color::Rgba8(24, 44, 37);
const eng::Color kBarFill = eng::Color::Rgba8(246, 205, 97);
const eng::Color kPaper = eng::Color::Rgba8(255, 250, 238);
const eng::Color kInk = eng::Color::Rgba8(70, 52, 40);

eng::GameObject* BuildAgeNotice(eng::Transform* parent, const nlohmann::ordered_json& settings) {
  eng::GameObject* notice = Fill("AgeTips", parent);
  Image(notice, {0, 0, 0, 0.55f});
  auto* tips = notice->AddComponent<AgeTips>();
  eng::GameObject* window = Rect("Window", notice->transform(), {0.5f, 0.5f}, {900, 980});
  Image(window, kPaper);
  Label(Rect("Title", window->transform(), {0.5f, 1}, {800, 110}, {0, -80}),
        settings.value("ageTitle", "适龄提示"), 56, kInk);
  auto* body = Label(Rect("Body", window->transform(), {0.5f, 0.5f}, {780, 600}, {0, -30}),
                     settings.value("ageText", ""), 38, kInk, eng::TextAnchor::UpperLeft);
  body->SetLineSpacing(1.3f);
  eng::GameObject* close = Rect("Close", window->transform(), {0.5f, 0}, {360, 110}, {0, 100});
  Image(close, kBarFill);
  Label(Rect("Label", close->transform(), {0.5f, 0.5f}, {360, 110}),
        settings.value("ageClose", "我知道了"), 42, kInk);
  eng::Ref<AgeTips> ref(tips);
  BindClick(close, [ref] {
    if (auto* t = ref.get()) t->Back();
  });
  return notice;
}

void Build(eng::Scene&) {
  RegisterPlayerStateCommand();
  const nlohmann::ordered_json settings = scene_content::Settings(kName);

  eng::GameObject* canvas = Canvas("Canvas", 0);
  eng::GameObject* panelObject = Fill("MainLoadingPanel", canvas->transform());
  panelObject->SetActive(false);  // its fields are set before it wakes
  Image(Fill("Background", panelObject->transform()), kBackdrop);
  Label(Rect("Title", panelObject->transform(), {0.5f, 0.62f}, {900, 200}), "Mossgate", 120,
        kPaper);
  eng::GameObject* bottom =
      Rect("Bottom", panelObject->transform(), {0.5f, 0}, {1080, 300}, {0, 260});
  eng::GameObject* slider = Rect("slider", bottom->transform(), {0.5f, 0.5f}, {760, 36});
  Image(slider, kBarBack);
  eng::UiImage* fill = Image(Fill("Image", slider->transform()), kBarFill);
  fill->SetType(eng::ImageType::Filled);
  fill->SetFillMethod(eng::FillMethod::Horizontal);
  fill->SetFillOrigin(0);
  fill->SetFillAmount(0);

  auto* loading = panelObject->AddComponent<MainLoadingPanel>();
  loading->Agetips_pre = [settings](eng::Transform* parent) {
    return BuildAgeNotice(parent, settings);
  };

  eng::GameObject* badge =
      Rect("AgeBadge", panelObject->transform(), {0, 1}, {150, 150}, {110, -110});
  Image(badge, kBarFill);
  Label(Rect("Label", badge->transform(), {0.5f, 0.5f}, {150, 150}),
        settings.value("ageBadge", "8+"), 56, kInk);
  eng::Ref<MainLoadingPanel> ref(loading);
  BindClick(badge, [ref] {
    if (auto* p = ref.get()) p->AgeTips();
  });
  panelObject->SetActive(true);

  Fill("Guidance", canvas->transform());

  // The real-name gate: the game underneath loads on as usual while its overlay covers it.
  eng::GameObject* gate = eng::GameObject::Create("AntiAddictionMgr");
  gate->SetActive(false);
  auto* mgr = gate->AddComponent<AntiAddictionMgr>();
  mgr->certifictionTemplate = certifiction_builder::BuildPanel;
  mgr->closingNoticeTemplate = certifiction_builder::BuildClosingNotice;
  gate->SetActive(true);
}

}  // namespace

void Register(eng::SceneManager& scenes) {
  scenes.Register(eng::SceneManager::AddressOf(kName), Build);
}

}  // namespace start_scene
