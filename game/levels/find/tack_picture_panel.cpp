/*
 * Runs the photo panel from framing to saving or sharing. Awake readies the QR picture and hides
 * both pages, Start binds the buttons, and InitPicPanel opens the taking page. A tap there leads
 * from OnClickTackPic through the flash to FlashEnded, which fades the photo in and switches to
 * the share page; GameSharePanleInit goes to that page directly. The photo data lives in the
 * shared Capture instance: Update polls it to enable the save and share buttons, and their
 * handlers copy from it.
 */
#include "game/levels/find/tack_picture_panel.h"

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/tween.h"
#include "engine/core/weak_bind.h"
#include "engine/platform/web_client.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_tweens.h"
#include "game/base/game_platform.h"
#include "game/base/game_settings.h"
#include "game/levels/find/capture.h"
#include "game/levels/find/photo_file.h"
#include "game/levels/find/qr_picture.h"
#include "game/services/ad_mananger.h"
#include "game/services/tga_event.h"
#include "game/ui/game_prefabs.h"

namespace {

void Show(const eng::Ref<eng::RectTransform>& rt, bool on) {
  if (eng::RectTransform* r = rt.get()) r->gameObject()->SetActive(on);
}

// Keeps the other colour channels, so a tinted graphic keeps its tint; null is ignored.
void SetAlpha(eng::Graphic* g, float a) {
  if (!g) return;
  eng::Color c = g->color();
  c.a = a;
  g->SetColor(c);
}

eng::WebClient* QrWeb() {
  eng::App* app = eng::App::Current();
  if (!app) return nullptr;
  // An existing client is reused; one with the settings' CA file is added just when the app has
  // none.
  if (auto* web = app->GetSystem<eng::WebClient>()) return web;
  return app->AddSystem(std::make_unique<eng::WebClient>(GameSettings().caFile()));
}

}  // namespace

void TackPicturePanel::Awake() {
  BasePanel::Awake();
  ClaimFirst(instance, this);
  // An address already set on the panel wins over the one in the settings.
  if (QRUrl.empty()) QRUrl = GameSettings().Text(game_settings::kShareQrUrl);
  // An empty share link yields no picture, and `localQRCode` then stays null.
  if (!localQRCode)
    if (auto qr = qr_picture::Make(GameSettings().Text(game_settings::kShareLink)))
      localQRCode =
          std::make_shared<eng::Texture>(std::make_shared<const eng::Image>(std::move(*qr)));
  // Has to follow the two steps above, because it shows `localQRCode` at once and then reads
  // `QRUrl`.
  LoadQRCode();
  Show(picTackPanel, false);
  Show(picSharePanel, false);
  if (eng::UiImage* flash = flashImg.get()) SetAlpha(flash, 0);
  if (eng::Text* t = notice.get()) t->gameObject()->SetActive(false);
}

void TackPicturePanel::Start() {
  if (eng::Button* b = tackPicButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &TackPicturePanel::OnClickTackPic));
  if (eng::Button* b = shareButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &TackPicturePanel::OnClickShare));
  if (eng::Button* b = saveButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &TackPicturePanel::OnClickSave));
  if (eng::Button* b = closeButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &TackPicturePanel::PhotoComplete));
  if (eng::Button* b = doneButton.get())
    b->onClick.Add(this, eng::WeakBind(this, &TackPicturePanel::PhotoComplete));
}

void TackPicturePanel::Update() {
  // The pictures are encoded off the frame: each button waits for its own.
  Capture* capture = Capture::Instance.get();
  // An empty vector stands for "not ready". The buttons below are touched only when their state
  // differs from this, not on every frame.
  const bool photo = capture && !capture->bytes.empty();
  const bool share = capture && !capture->share_bytes.empty();
  if (eng::Button* b = saveButton.get(); b && b->interactable() != photo) b->SetInteractable(photo);
  if (eng::Button* b = shareButton.get(); b && b->interactable() != share)
    b->SetInteractable(share);
}

void TackPicturePanel::LoadQRCode() {
  if (eng::RawImage* qr = QRRawImage.get()) qr->SetTexture(localQRCode);
  if (QRUrl.empty()) return;  // nothing to ask for: the built-in code stays
  eng::WebClient* web = QrWeb();
  if (!web) return;
  // The answer may come after the panel is gone, so the callback tests a Ref instead of using
  // `this`.
  eng::Ref<TackPicturePanel> self(this);
  web->Get(QRUrl, [self](const eng::WebRequest& r) {
    TackPicturePanel* panel = self.get();
    if (!panel) return;
    if (!r.ok()) {
      eng::LogError("QR code: " + r.error());
      return;
    }
    // An answer that is not a picture (an error page, a captive portal) keeps the built-in one.
    std::optional<eng::Image> picture = eng::DecodeImage(r.body());
    if (!picture) {
      eng::LogError("QR code: the answer from " + r.url() + " is not a picture");
      return;
    }
    eng::LogInfo("QR code: downloaded " + std::to_string(r.downloadedBytes()) + " bytes");
    if (eng::RawImage* qr = panel->QRRawImage.get())
      qr->SetTexture(
          std::make_shared<eng::Texture>(std::make_shared<const eng::Image>(std::move(*picture))));
    panel->qrDownloaded_ = true;
  });
}

void TackPicturePanel::InitPicPanel() {
  if (!IsShown()) Open();
  if (eng::GameObject* b = openButton.get()) b->SetActive(false);
  // Hides the photo of an earlier round, which FlashEnded faded in to full alpha. The steps below
  // likewise bring back the take button, left disabled and switched off by that round.
  SetAlpha(picRawImage.get(), 0);
  if (eng::Button* b = tackPicButton.get()) {
    b->gameObject()->SetActive(true);
    b->SetInteractable(true);
  }
  Show(picTackPanel, true);
  Show(picSharePanel, false);
}

void TackPicturePanel::OnClickTackPic() {
  // Keeps a second tap from starting another capture meanwhile. FlashEnded enables the button
  // again if no photo came; otherwise the next InitPicPanel does.
  if (eng::Button* b = tackPicButton.get()) b->SetInteractable(false);
  if (Capture* capture = Capture::Instance.get()) {
    // The capture area has to be in place before the capture starts.
    capture->UIRect = viewfinder;
    capture->StartCaptureScreenshot();
  }
  if (eng::UiImage* flash = flashImg.get()) {
    SetAlpha(flash, 0);
    auto seq = eng::Tweens::Sequence();
    // Up to alpha 0.85 in 0.35 s and back to 0 in another 0.35 s, so FlashEnded runs about 0.7 s
    // after the tap. Without a flash image it is called directly.
    seq.Append(eng::UiTweens::Fade(flash, kFlashAlpha, kFlashSeconds))
        .Append(eng::UiTweens::Fade(flash, 0, kFlashSeconds))
        .OnComplete(eng::WeakBind(this, &TackPicturePanel::FlashEnded));
  } else {
    FlashEnded();
  }
  TGAEvent::TrackEvent("photograph", AnalyticsDict{});
}

void TackPicturePanel::FlashEnded() {
  Capture* capture = Capture::Instance.get();
  if (!capture || !capture->tex) {
    // No photo came: the player may try again.
    if (eng::Button* b = tackPicButton.get()) b->SetInteractable(true);
    return;
  }
  // Both pages get the same texture: the taking page for the fade-in, the share page for its
  // frame.
  if (eng::RawImage* pic = picRawImage.get()) pic->SetTexture(capture->tex);
  if (eng::RawImage* pic = shareRawImage.get()) pic->SetTexture(capture->tex);
  eng::UiTweens::Fade(picRawImage.get(), 1, kFadeInSeconds)
      .OnComplete(eng::WeakBind(this, [](TackPicturePanel& p) {
        // Runs when the 1.2 s fade is over, so the pages do not swap under a half-visible photo.
        // The share page is switched on before GamePhoto starts the share capture.
        Show(p.picTackPanel, false);
        if (eng::Button* b = p.tackPicButton.get()) b->gameObject()->SetActive(false);
        Show(p.picSharePanel, true);
        p.GamePhoto();
      }));
}

// Opens the share page without taking a photo, showing the texture Capture holds at the moment, or
// none without a Capture. GamePhoto follows 0.2 s later, once the page has been switched on for
// that long.
void TackPicturePanel::GameSharePanleInit() {
  if (!IsShown()) Open();
  Capture* capture = Capture::Instance.get();
  if (eng::RawImage* pic = shareRawImage.get()) pic->SetTexture(capture ? capture->tex : nullptr);
  Show(picTackPanel, false);
  Show(picSharePanel, true);
  Invoke("GamePhoto", kSharePhotoDelay, [this] { GamePhoto(); });
}

void TackPicturePanel::GamePhoto() {
  if (Capture* capture = Capture::Instance.get()) capture->Start_ShareCaptureScreenshot();
}

void TackPicturePanel::PhotoComplete() {
  Show(picSharePanel, false);
  Show(picTackPanel, false);
  // Gives back the button that InitPicPanel hid. The close and done buttons both end here.
  if (eng::GameObject* b = openButton.get()) b->SetActive(true);
  if (IsShown()) Close();
}

void TackPicturePanel::OnClickSave() {
  Capture* capture = Capture::Instance.get();
  // Copied, so a later capture cannot change the data being saved. Without a Capture the copy is
  // empty and the save stops below.
  bytes = capture ? capture->bytes : std::vector<uint8_t>{};
  picName = photo_file::PhotoNameNow();
  if (bytes.empty()) {
    eng::LogError("Capture byte array is null ! ");
    return;
  }
  AndroidSave();
}

void TackPicturePanel::AndroidSave() {
  photo_file::Saved saved = photo_file::SavePhoto(GameDataFolder(), picName, bytes);
  // A failed write tells the player and returns early, so no analytics event is sent for a photo
  // that was not saved.
  if (!saved.ok) {
    eng::LogError("保存失败: " + saved.error);
    Notice("photo.saveFailed", "保存失败");
    return;
  }
  eng::LogInfo("已保存: " + saved.path);
  Notice("photo.saved", "已保存");
  TGAEvent::TrackEvent("shareandsave", AnalyticsDict{{"trigger_scene", "main_save"}});
}

void TackPicturePanel::OnClickShare() {
  Capture* capture = Capture::Instance.get();
  // Uses the share capture, a separate set of bytes from the plain photo that OnClickSave takes.
  share_bytes = capture ? capture->share_bytes : std::vector<uint8_t>{};
  share_picName = photo_file::PhotoNameNow();
  if (share_bytes.empty()) {
    eng::LogError("Capture byte array is null ! ");
    return;
  }
  AndroidShare();
}

void TackPicturePanel::AndroidShare() {
  ADMananger* ads = ADMananger::instance.get();
  // A missing ADMananger is handled like a refused share. Success shows no notice here, unlike a
  // save; it only sends the event.
  if (!ads || !ads->ShareAndroid(share_picName, share_bytes)) {
    Notice("photo.shareFailed", "分享失败");
    return;
  }
  TGAEvent::TrackEvent("shareandsave", AnalyticsDict{{"trigger_scene", "main_share"}});
}

void TackPicturePanel::Notice(const char* key, const char* fallback) {
  eng::Text* t = notice.get();
  if (!t) return;
  t->SetText(game_prefabs::Text(key, fallback));
  t->gameObject()->SetActive(true);
  // The label may be gone when the two seconds are over, so the delayed call holds a Ref and tests
  // it before hiding.
  eng::Ref<eng::Text> ref(t);
  Invoke("HideNotice", kNoticeSeconds, [ref] {
    if (eng::Text* text = ref.get()) text->gameObject()->SetActive(false);
  });
}
