#include "game/scenes/certifiction_panel_builder.h"

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/scenes/ui_builder.h"
#include "game/verification/certifiction_panel.h"
#include "game/verification/closing_notice.h"
#include "game/verification/masked_text.h"

namespace certifiction_builder {

namespace {

using namespace ui_builder;

// Above every other canvas of the game, the advert overlay included.
constexpr int kOverlayOrder = 200;

const eng::Color kDim{0, 0, 0, 0.85f};
const eng::Color kPaper = eng::Color::Rgba8(255, 250, 238);
const eng::Color kInk = eng::Color::Rgba8(70, 52, 40);
const eng::Color kMuted = eng::Color::Rgba8(150, 136, 120);
const eng::Color kMoss = eng::Color::Rgba8(46, 84, 70);
const eng::Color kGold = eng::Color::Rgba8(246, 205, 97);
const eng::Color kField = eng::Color::Rgba8(240, 232, 216);

using Handler = void (CertifictionPanel::*)();

eng::Button* MakeButton(eng::Transform* parent, const std::string& name, const std::string& text,
                        eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 pos, eng::Color color,
                        eng::Color ink) {
  eng::GameObject* go = Rect(name, parent, anchor, size, pos);
  eng::UiImage* bg = Image(go, color);
  auto* b = go->AddComponent<eng::Button>();
  b->SetTargetGraphic(bg);
  Label(Fill("Label", go->transform()), text, 44, ink);
  return b;
}

void Bind(eng::Button* b, CertifictionPanel* panel, Handler h) {
  eng::Ref<CertifictionPanel> ref(panel);
  b->onClick.Add([ref, h] {
    if (auto* p = ref.get()) (p->*h)();
  });
}

// A centred window over the dim backdrop: title, body text, and its root to add buttons to.
eng::GameObject* Window(eng::Transform* parent, const std::string& name, eng::Vec2 size,
                        const std::string& title, const std::string& body) {
  eng::GameObject* root = Fill(name, parent);
  eng::GameObject* box = Rect("Window", root->transform(), {0.5f, 0.5f}, size);
  Image(box, kPaper);
  Label(Rect("Title", box->transform(), {0.5f, 1}, {size.x - 80, 110}, {0, -90}), title, 56, kInk);
  if (!body.empty()) {
    // Objects are placed by their anchor's edge: the body hangs from below the title.
    auto* text =
        Label(Rect("Body", box->transform(), {0.5f, 1}, {size.x - 120, size.y - 560}, {0, -220}),
              body, 40, kInk, eng::TextAnchor::UpperLeft);
    text->SetLineSpacing(1.3f);
  }
  root->SetActive(false);
  return root;
}

eng::Transform* Box(eng::GameObject* window) {
  return window->transform()->Find("Window");
}

// A one-line field whose text the automation dump sees only as stars.
eng::InputField* Field(eng::Transform* parent, const std::string& name, const std::string& hint,
                       float y, int limit) {
  eng::GameObject* go = Rect(name, parent, {0.5f, 1}, {760, 110}, {0, y});
  eng::UiImage* bg = Image(go, kField);
  auto* placeholder = Label(Rect("Placeholder", go->transform(), {0.5f, 0.5f}, {700, 110}), hint,
                            40, kMuted, eng::TextAnchor::MiddleLeft);
  eng::GameObject* textGo = Rect("Text", go->transform(), {0.5f, 0.5f}, {700, 110});
  auto* text = textGo->AddComponent<MaskedText>();
  text->SetFontSize(42);
  text->SetColor(kInk);
  text->SetAlignment(eng::TextAnchor::MiddleLeft);
  text->SetRaycastTarget(false);
  auto* field = go->AddComponent<eng::InputField>();
  field->SetTextComponent(text);
  field->SetPlaceholder(placeholder);
  field->SetTargetGraphic(bg);
  field->characterLimit = limit;
  return field;
}

eng::GameObject* Notice(CertifictionPanel* panel, eng::Transform* parent, const std::string& name,
                        const std::string& title, const std::string& body, Handler confirm) {
  eng::GameObject* w = Window(parent, name, {900, 760}, title, body);
  Image(w, {0, 0, 0, 0.45f});  // dims the form underneath and keeps its taps
  Bind(MakeButton(Box(w), "Confirm", "确定", {0.5f, 0}, {360, 120}, {0, 70}, kGold, kInk), panel,
       confirm);
  return w;
}

}  // namespace

CertifictionPanel* BuildPanel() {
  eng::GameObject* root = Canvas("CertifictionPanel", kOverlayOrder);
  root->SetActive(false);                            // its parts are set before it wakes
  Image(Fill("Backdrop", root->transform()), kDim);  // catches every tap meant for the game
  auto* panel = root->AddComponent<CertifictionPanel>();
  eng::Transform* t = root->transform();

  eng::GameObject* nonFinish = Window(
      t, "NonFinishTip", {900, 900}, "实名认证",
      "根据国家关于防止未成年人沉迷网络游戏的规定，游戏用户须使用有效身份信息完成实名认证后方可进入"
      "游戏。");
  Bind(
      MakeButton(Box(nonFinish), "Confirm", "去认证", {0.5f, 0}, {420, 120}, {0, 170}, kGold, kInk),
      panel, &CertifictionPanel::NonFinishTipConfirm);
  Bind(MakeButton(Box(nonFinish), "DetailInfo", "了解详情", {0.5f, 0}, {420, 90}, {0, 50}, kPaper,
                  kMoss),
       panel, &CertifictionPanel::OnClickDetailInfo);
  panel->NonFinishTip = nonFinish;

  eng::GameObject* form = Window(t, "CertifictionWindow", {900, 1000}, "实名认证", "");
  eng::Transform* box = Box(form);
  Label(Rect("Hint", box, {0.5f, 1}, {780, 120}, {0, -220}),
        "请填写您的真实姓名和身份证号码，信息仅用于实名认证。", 36, kMuted);
  panel->nameInput = Field(box, "NameInput", "请输入真实姓名", -380, 20);
  panel->idInput = Field(box, "IdInput", "请输入18位身份证号码", -530, 18);
  auto* submit = MakeButton(box, "SubmitBtn", "提交", {0.5f, 0}, {420, 120}, {0, 170}, kGold, kInk);
  panel->SubmitBtn = submit;
  Bind(MakeButton(box, "DetailInfo", "了解详情", {0.5f, 0}, {420, 90}, {0, 50}, kPaper, kMoss),
       panel, &CertifictionPanel::OnClickDetailInfo);
  panel->CertifictionWindow = form;

  eng::GameObject* nonAdult = Window(
      t, "NonAdultTip", {900, 980}, "防沉迷提示",
      "根据国家关于防止未成年人沉迷网络游戏的规定，未成年用户仅可在允许的日期每日20时至21时进行"
      "游戏。当前不在可游戏时段，请在规定时间内再来。");
  Bind(MakeButton(Box(nonAdult), "ChildQuit", "退出游戏", {0.5f, 0}, {420, 120}, {0, 170}, kGold,
                  kInk),
       panel, &CertifictionPanel::ChildQuit);
  Bind(MakeButton(Box(nonAdult), "DetailInfo", "了解详情", {0.5f, 0}, {420, 90}, {0, 50}, kPaper,
                  kMoss),
       panel, &CertifictionPanel::OnClickDetailInfo);
  panel->NonAdultTip = nonAdult;

  panel->firstTip = Notice(panel, t, "firstTip", "认证未通过",
                           "身份信息有误或未满18周岁，请核对姓名和身份证号码后重试。",
                           &CertifictionPanel::FirstConfirm);
  panel->SecondTip =
      Notice(panel, t, "SecondTip", "认证未通过", "今日认证失败次数已达上限，请明天再试。",
             &CertifictionPanel::SecondConfirm);
  panel->NameNotCorrectWindow = Notice(panel, t, "NameNotCorrectWindow", "姓名有误",
                                       "请输入正确的姓名：2至20个汉字，少数民族姓名可用“·”分隔。",
                                       &CertifictionPanel::HideNameWindow);
  panel->IDNotCorrectWindow =
      Notice(panel, t, "IDNotCorrectWindow", "身份证号码有误", "请输入正确的18位身份证号码。",
             &CertifictionPanel::HideIDWindow);
  panel->UnavailableTip =
      Notice(panel, t, "UnavailableTip", "提示", CertifictionPanel::kUnavailableText,
             &CertifictionPanel::HideUnavailableTip);
  root->SetActive(true);
  return panel;
}

ClosingNotice* BuildClosingNotice() {
  eng::GameObject* root = Canvas("ClosingNotice", kOverlayOrder - 1);
  root->SetActive(false);
  eng::GameObject::DontDestroyOnLoad(root);
  eng::GameObject* banner = Rect("Banner", root->transform(), {0.5f, 1}, {1000, 180}, {0, -200});
  Image(banner, kMoss);
  auto* notice = root->AddComponent<ClosingNotice>();
  notice->label =
      Label(Rect("Text", banner->transform(), {0.5f, 0.5f}, {940, 160}), "", 38, kPaper);
  return notice;
}

}  // namespace certifiction_builder
