#pragma once
// Addressable assets: the game's own files in the built content folder (<content>/assets), found
// by address ("Config/LevelConfig", "Assets/ProjectRes/Level/Level_12.png").
//
// An address without extension resolves to the first existing of: the exact path, then + ".json",
// ".txt", ".png", ".ogg", ".wav". Fonts are system fonts: "Assets/Font/LM3.0.TTF" is the
// installed CJK font. Addresses are relative paths inside the assets folder; absolute paths and
// ".." are refused, so no address reaches outside it.
//
// Load*() completes on a later frame (in the early update), like the engine's other asynchronous
// loads; Load*Now() is for code that needs the asset while building a scene.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset_handle.h"
#include "engine/core/app.h"
#include "engine/render/sprite.h"

namespace eng {

class Addressables : public System {
 public:
  template <class T>
  using Callback = std::function<void(const AssetHandle<T>&)>;
  using SpritePtr = std::shared_ptr<Sprite>;
  using Bytes = std::vector<uint8_t>;

  // `contentDir` holds assets/ (the content_dir setting).
  explicit Addressables(std::string contentDir);

  const std::string& assetsFolder() const { return assetsFolder_; }

  // The file an address stands for; nullopt (with the reason in `error`) if there is none.
  std::optional<std::string> ResolvePath(std::string_view address,
                                         std::string* error = nullptr) const;

  std::shared_ptr<AssetHandle<std::string>> LoadText(std::string_view address,
                                                     Callback<std::string> onDone = {});
  std::shared_ptr<AssetHandle<SpritePtr>> LoadSprite(std::string_view address,
                                                     Callback<SpritePtr> onDone = {});
  // The font file's path, for the text renderer to open at the sizes it needs.
  std::shared_ptr<AssetHandle<std::string>> LoadFontPath(std::string_view address,
                                                         Callback<std::string> onDone = {});
  std::shared_ptr<AssetHandle<Bytes>> LoadBytes(std::string_view address,
                                                Callback<Bytes> onDone = {});

  std::optional<std::string> LoadTextNow(std::string_view address, std::string* error = nullptr);
  SpritePtr LoadSpriteNow(std::string_view address, std::string* error = nullptr);
  // The sprites at these addresses, in order, as LoadSpriteNow gives them one by one, but the
  // ones not yet decoded are decoded side by side on up to 4 processors: a scene needing dozens
  // of pictures at once waits for the slowest share, not for the sum. nullptr (logged) where
  // LoadSpriteNow would give none.
  // `firstDrawScale` below 1 says the pictures are drawn at no more than that fraction of their
  // pixels at first (a world seen from its resting zoom): a JPEG that can be decoded at that
  // size or more, but smaller than whole, is, and at full size after on the PictureRefiner. The
  // sprite keeps its full size throughout.
  std::vector<SpritePtr> LoadSpritesNow(const std::vector<std::string>& addresses,
                                        float firstDrawScale = 1);
  std::optional<std::string> FontPathNow(std::string_view address, std::string* error = nullptr);
  std::optional<Bytes> LoadBytesNow(std::string_view address, std::string* error = nullptr);

  size_t pendingCount() const { return pending_.size(); }

  void OnEarlyUpdate() override;
  void OnShutdown() override;

 private:
  struct Pending {
    uint64_t requestedFrame;
    std::function<void()> complete;
  };
  template <class T, class Load>
  std::shared_ptr<AssetHandle<T>> Queue(std::string_view address, Callback<T> onDone, Load load);
  static uint64_t CurrentFrame();

  std::string assetsFolder_;
  std::vector<Pending> pending_;
  // Sprites already decoded and still in use somewhere share one texture.
  std::unordered_map<std::string, std::weak_ptr<Sprite>> sprites_;
};

}  // namespace eng
