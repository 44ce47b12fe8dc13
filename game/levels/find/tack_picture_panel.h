#pragma once
// The home's photo panel: a viewfinder over the home with a take button; taking flashes the
// screen, the photo fades in, and the share page shows it in a frame with the game's QR code,
// ready to be saved (into the data folder) or handed to the share sheet. The QR picture comes
// from `QRUrl` when it answers with a picture, else the one drawn here for the share link.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/ui/base_panel.h"

namespace eng {
class Button;
class GameObject;
class RawImage;
class RectTransform;
class Text;
class Texture;
class UiImage;
}  // namespace eng

class TackPicturePanel : public BasePanel {
 public:
  static inline eng::Ref<TackPicturePanel> instance;
  static constexpr float kFlashAlpha = 0.85f;
  static constexpr float kFlashSeconds = 0.35f;
  static constexpr float kFadeInSeconds = 1.2f;
  static constexpr float kSharePhotoDelay = 0.2f;
  static constexpr float kNoticeSeconds = 2.0f;

  eng::Ref<eng::RectTransform> picTackPanel;
  eng::Ref<eng::UiImage> flashImg;
  eng::Ref<eng::RawImage> picRawImage;
  eng::Ref<eng::Button> tackPicButton, shareButton, saveButton;
  eng::Ref<eng::RectTransform> picSharePanel;
  eng::Ref<eng::RawImage> shareRawImage;
  eng::Ref<eng::RawImage> QRRawImage;
  std::shared_ptr<eng::Texture> localQRCode;
  std::string QRUrl;
  std::vector<uint8_t> bytes;
  std::string picName;
  std::vector<uint8_t> share_bytes;
  std::string share_picName;
  // The area the photo covers, the buttons that leave, and the line telling how a save went.
  eng::Ref<eng::RectTransform> viewfinder;
  eng::Ref<eng::Button> closeButton, doneButton;
  eng::Ref<eng::Text> notice;
  // The home's button that opens the panel: out of the photo while the panel is open.
  eng::Ref<eng::GameObject> openButton;

  // Opens the panel on the taking page (the home's camera button).
  void InitPicPanel();
  void OnClickTackPic();
  void OnClickSave();
  void OnClickShare();
  void GameSharePanleInit();
  void GamePhoto();
  void PhotoComplete();
  void AndroidSave();
  void AndroidShare();

  // Whether the QR picture shown is the downloaded one.
  bool qrDownloaded() const { return qrDownloaded_; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void LoadQRCode();
  void FlashEnded();
  void ShowSharePage();
  void Notice(const char* key, const char* fallback);

  bool qrDownloaded_ = false;
};
