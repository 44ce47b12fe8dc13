#pragma once
// An asset package (bundle): a zip archive held in memory, read with libzip and never unpacked to
// disk. Entry names are the assets' full paths ("Assets/FindLevels/level3/level3.json").
//
// Assets are found by their full path or by their bare file name with or without extension
// ("level3.json", "level3", "backdrop"), ignoring case. When a bare name fits several entries,
// LoadSprite prefers pictures and LoadText everything else; ties go to the first entry in the
// archive. Loaded assets are cached until Unload(), which also drops the pixels of every sprite
// handed out, so a level's pictures leave memory with the level even if a stray pointer remains.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/sprite.h"

namespace eng {

class AssetBundle {
 public:
  // nullptr and one log line when the bytes are not a valid bundle.
  static std::unique_ptr<AssetBundle> FromBytes(std::vector<uint8_t> bytes, std::string name);
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // The text of an asset; nullopt if there is none by that name or it cannot be read.
  std::optional<std::string> LoadText(std::string_view assetName);
  // A decoded PNG/JPEG asset as a whole-picture sprite named after the file (without extension);
  // nullptr if missing or not a readable picture.
  // `firstDrawScale` below 1 says the picture is drawn at no more than that fraction of its
  // pixels at first (a canvas scaled down to a small screen): a JPEG that can be decoded that
  // big or bigger, but smaller than whole, is, and whole after on the PictureRefiner, as
  // PreloadSprites does.
  std::shared_ptr<Sprite> LoadSprite(std::string_view assetName, float firstDrawScale = 1);
  // Decodes these pictures at once, on several threads (the archive is read on this one), so
  // that the LoadSprite calls that follow find them ready; meanwhile the App's render device
  // makes the textures of the big ones (main thread only, then). Names that are not pictures of
  // this bundle are skipped. Meant for a level's pictures, which are all needed for its first
  // frame.
  // `firstDraw` is the most screen pixels (width, height) any of them covers on that frame: a
  // JPEG bigger than that on both sides is decoded reduced first, no smaller than it, and at
  // full size after, on the App's PictureRefiner (its sprite keeps its full size throughout).
  // {0, 0}: everything at full size now.
  void PreloadSprites(const std::vector<std::string>& assetNames, PixelSize firstDraw = {});
  // The raw bytes of an asset.
  std::optional<std::vector<uint8_t>> LoadBytes(std::string_view assetName);

  // Full entry names in archive order (folders left out).
  std::vector<std::string> AssetNames() const;
  const std::string& name() const { return name_; }
  bool loaded() const { return archive_ != nullptr; }
  // The package as it was opened (empty after Unload), e.g. for keeping a copy on disk.
  const std::vector<uint8_t>& bytes() const { return bytes_; }

  // Releases the archive, its bytes and everything loaded from it, and cancels the full-size
  // decodes still to come for its pictures. Later loads give nothing.
  void Unload();

  // Pictures with at least this many bytes of pixels have their texture made while they decode.
  static constexpr int64_t kPrepareBytes = int64_t{4} << 20;

  // Largest single entry this will unpack; bigger ones count as damaged.
  static constexpr uint64_t kMaxEntryBytes = uint64_t{256} << 20;

 private:
  struct Entry {
    std::string name;
    uint64_t index;
    uint64_t size;
    bool picture;
  };
  AssetBundle(std::string name, std::vector<uint8_t> bytes);
  bool Open();
  // The entry for `assetName`; pictures first when `wantPicture`, else non-pictures first.
  const Entry* Find(std::string_view assetName, bool wantPicture) const;
  std::optional<std::vector<uint8_t>> Read(const Entry& e);

  std::string name_;
  std::vector<uint8_t> bytes_;
  void* archive_ = nullptr;  // zip_t*
  std::vector<Entry> entries_;
  std::unordered_map<std::string, std::vector<size_t>> lookup_;  // lowercased name -> entries
  std::unordered_map<size_t, std::shared_ptr<Sprite>> sprites_;
  std::unordered_map<size_t, std::string> texts_;
};

}  // namespace eng
