/*
 * Serves text, raw bytes and sprites out of a zip archive held in memory. Opening checks the
 * entries and builds a lookup from lower-case names to entry positions; loads then go from name to
 * entry to unpacked bytes and, for pictures, to decoded pixels. Texts and sprites are cached by
 * entry position, so different names for one entry share a result. Pictures may be decoded small
 * at first and left to the refiner to finish. The byte buffer must outlive the open archive, which
 * sets the order of teardown.
 */
#include "engine/assets/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <system_error>
#include <thread>

#include "engine/assets/picture_refiner.h"
#include "engine/core/cpu_count.h"
#include "engine/core/log.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/render_device.h"

namespace eng {

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which bytes above
// 127 can be where char is signed.
std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view BaseName(std::string_view path) {
  auto slash = path.find_last_of('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view Stem(std::string_view file) {
  auto dot = file.find_last_of('.');
  return dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot);
}

// With no dot, find_last_of gives npos, and the min turns that into an empty extension instead of
// an out-of-range substr. "Door.PNG" counts as a picture because the extension is lowered first.
bool IsPictureName(std::string_view name) {
  std::string ext = Lower(name.substr(std::min(name.size(), name.find_last_of('.'))));
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

zip_t* Zip(void* p) {
  return static_cast<zip_t*>(p);
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::vector<uint8_t> bytes)
    : name_(std::move(name)), bytes_(std::move(bytes)) {}

// The archive is discarded here, before the members are destroyed, because it still reads from
// bytes_.
AssetBundle::~AssetBundle() {
  if (PictureRefiner* refiner = PictureRefiner::Find(App::Current())) refiner->Cancel(this);
  if (archive_) zip_discard(Zip(archive_));
}

// The constructor only stores the data. If Open fails part way, the bundle is destroyed on return
// and its destructor discards whatever archive was opened.
std::unique_ptr<AssetBundle> AssetBundle::FromBytes(std::vector<uint8_t> bytes, std::string name) {
  std::unique_ptr<AssetBundle> bundle(new AssetBundle(std::move(name), std::move(bytes)));
  if (!bundle->Open()) return nullptr;
  return bundle;
}

bool AssetBundle::Open() {
  auto fail = [&](std::string_view why) {
    LogError("Asset bundle \"" + name_ + "\" is not a valid bundle: " + std::string(why));
    return false;
  };
  if (bytes_.empty()) return fail("no data");
  zip_error_t error;
  zip_error_init(&error);
  // The archive reads straight from our buffer, which lives as long as the archive.
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  if (!source) {
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    return fail(why);
  }
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) {
    std::string why = zip_error_strerror(&error);
    zip_error_fini(&error);
    // A failed open leaves the source with the caller, so it is freed here; after a successful
    // open the archive owns it.
    zip_source_free(source);
    return fail(why);
  }
  zip_error_fini(&error);
  // Stored before the entries are checked, so that a failure below leaves the archive for the
  // destructor to discard.
  archive_ = archive;

  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    // libzip marks which fields it filled in, so the name and size are used only when their flags
    // are set. One unreadable entry rejects the whole bundle.
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st) != 0 ||
        !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
      return fail("unreadable entry " + std::to_string(i));
    std::string_view entryName = st.name;
    if (entryName.empty() || entryName.back() == '/') continue;  // folders
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE)
      return fail("encrypted entry " + std::string(entryName));
    if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
      return fail("unsupported compression in " + std::string(entryName));
    // Read allocates the stated size before unpacking a byte, so this limit bounds that
    // allocation.
    if (st.size > kMaxEntryBytes) return fail("entry too large: " + std::string(entryName));
    size_t index = entries_.size();
    entries_.push_back(
        {std::string(entryName), static_cast<uint64_t>(i), st.size, IsPictureName(entryName)});
    std::string base(BaseName(entryName));
    // "Level/Door.png" is filed under "level/door.png", "door.png" and "door". For a plain "door"
    // all three are equal, and without removing duplicates the entry would be listed three times
    // under one key.
    std::vector<std::string> keys = {Lower(entryName), Lower(base), Lower(Stem(base))};
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (auto& k : keys) lookup_[k].push_back(index);
  }
  return true;
}

// Several entries can share a key, such as door.json and door.png under "door"; the picture flag
// chooses between them. Among entries of the same kind the first in the archive wins.
const AssetBundle::Entry* AssetBundle::Find(std::string_view assetName, bool wantPicture) const {
  auto it = lookup_.find(Lower(assetName));
  if (it == lookup_.end()) return nullptr;
  for (size_t i : it->second)
    if (entries_[i].picture == wantPicture) return &entries_[i];
  return nullptr;
}

std::optional<std::vector<uint8_t>> AssetBundle::Read(const Entry& e) {
  if (!archive_) return std::nullopt;
  zip_file_t* file = zip_fopen_index(Zip(archive_), e.index, 0);
  if (!file) {
    LogError("Asset bundle \"" + name_ + "\": cannot open " + e.name + ": " +
             zip_strerror(Zip(archive_)));
    return std::nullopt;
  }
  std::vector<uint8_t> data(static_cast<size_t>(e.size));
  size_t got = 0;
  bool ok = true;
  // Read to the end, one byte past the stated size: libzip checks the CRC when it reaches the
  // end, and a stream longer than stated is damaged too.
  for (;;) {
    // An empty entry comes straight here. Reading one more byte gives 0 at a good end, 1 if the
    // stream is longer than stated, and -1 on an error such as a wrong checksum.
    if (got == data.size()) {
      uint8_t extra;
      zip_int64_t n = zip_fread(file, &extra, 1);
      ok = n == 0;
      break;
    }
    zip_int64_t n = zip_fread(file, data.data() + got, data.size() - got);
    // Zero here means the stream ended before the stated size, so it counts as damage just as an
    // error does.
    if (n <= 0) {
      ok = false;
      break;
    }
    got += static_cast<size_t>(n);
  }
  // The message is taken before zip_fclose, since the error text belongs to the open file.
  if (!ok)
    LogError("Asset bundle \"" + name_ + "\": " + e.name +
             " is damaged: " + zip_file_strerror(file));
  zip_fclose(file);
  if (!ok) return std::nullopt;
  return data;
}

std::optional<std::string> AssetBundle::LoadText(std::string_view assetName) {
  const Entry* e = Find(assetName, false);
  if (!e) return std::nullopt;
  // The position identifies the entry in the caches. It stays valid because entries_ grows only in
  // Open.
  size_t index = static_cast<size_t>(e - entries_.data());
  if (auto it = texts_.find(index); it != texts_.end()) return it->second;
  auto data = Read(*e);
  if (!data) return std::nullopt;
  std::string text(data->begin(), data->end());
  texts_.emplace(index, text);
  return text;
}

// Returns the cached sprite if there is one, whatever scale is asked for now. Otherwise it unpacks
// and decodes the picture, reduced only when that gives fewer pixels and a refiner exists to
// finish it. A failure is not cached, so a later call tries again.
std::shared_ptr<Sprite> AssetBundle::LoadSprite(std::string_view assetName, float firstDrawScale) {
  const Entry* e = Find(assetName, true);
  if (!e) return nullptr;
  size_t index = static_cast<size_t>(e - entries_.data());
  if (auto it = sprites_.find(index); it != sprites_.end()) return it->second;
  auto data = Read(*e);
  if (!data) return nullptr;
  int w = 0, h = 0;
  DecodeOptions options;
  PictureRefiner* refiner = nullptr;
  if (firstDrawScale > 0 && firstDrawScale < 1 && PictureSize(*data, &w, &h)) {
    // Rounded up so that the decode is not smaller than the drawn size: a width of 1001 at scale
    // 0.5 asks for at least 501.
    options.minWidth = static_cast<int>(std::ceil(static_cast<float>(w) * firstDrawScale));
    options.minHeight = static_cast<int>(std::ceil(static_cast<float>(h) * firstDrawScale));
    int rw = 0, rh = 0;
    if (DecodedSize(*data, options, &rw, &rh) && (rw < w || rh < h))
      refiner = PictureRefiner::Of(App::Current());
    if (!refiner) options = {};  // nothing to gain, or nobody to finish it: whole now
  }
  auto image = DecodeImage(*data, options);
  if (!image) {
    LogError("Asset bundle \"" + name_ + "\": " + e->name + " is not a readable picture");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(nullptr);
  if (refiner) {
    // The sprite is given the full w and h although the pixels are fewer. The encoded bytes move
    // to the refiner, which needs them for the full-size decode.
    texture->SetReducedImage(std::make_shared<const Image>(std::move(*image)), w, h);
    refiner->Queue(this, texture, std::move(*data));
  } else {
    texture->SetImage(std::make_shared<const Image>(std::move(*image)));
  }
  auto sprite = Sprite::FromTexture(std::move(texture), std::string(Stem(BaseName(e->name))));
  sprites_.emplace(index, sprite);
  return sprite;
}

// Fills the sprite cache ahead of LoadSprite. It reads the files, decides which to decode reduced,
// starts helper decoders, lets the device prepare big textures meanwhile, joins in the decoding
// and then builds the sprites. Names that are not found are skipped silently. Only decoding runs
// on the helpers; the archive, the caches and the device are used from the calling thread.
void AssetBundle::PreloadSprites(const std::vector<std::string>& assetNames, PixelSize firstDraw) {
  struct Job {
    size_t index = 0;
    std::vector<uint8_t> bytes;
    std::optional<Image> image;
    std::shared_ptr<Texture> texture;  // made before the pixels, so the device can get ready
    PixelSize full;                    // the picture's own size
    PixelSize decoded;                 // what this decode gives
    bool reduced = false;              // decoded smaller now, at full size on the refiner
  };
  std::vector<Job> jobs;
  for (const std::string& name : assetNames) {
    const Entry* e = Find(name, true);
    if (!e || !e->picture) continue;
    size_t index = static_cast<size_t>(e - entries_.data());
    if (sprites_.count(index)) continue;
    bool queued = false;
    // Compared by entry and not by name, because "Door" and "level/door.png" can mean the same
    // picture.
    for (const Job& j : jobs) queued = queued || j.index == index;
    if (queued) continue;
    if (auto data = Read(*e)) {
      Job& j = jobs.emplace_back();
      j.index = index;
      j.bytes = std::move(*data);
    }
  }
  if (jobs.empty()) return;
  // Biggest first, so the backdrop does not start last.
  std::sort(jobs.begin(), jobs.end(),
            [](const Job& a, const Job& b) { return a.bytes.size() > b.bytes.size(); });
  const DecodeOptions reduce{.minWidth = firstDraw.width, .minHeight = firstDraw.height};
  PictureRefiner* refiner = nullptr;
  for (Job& j : jobs) {
    if (!PictureSize(j.bytes, &j.full.width, &j.full.height) ||
        !DecodedSize(j.bytes, reduce, &j.decoded.width, &j.decoded.height))
      continue;  // the decoder reports it
    j.reduced = j.decoded.width < j.full.width || j.decoded.height < j.full.height;
    if (j.reduced && !refiner) refiner = PictureRefiner::Of(App::Current());
  }
  // Without an App to finish them later, the pictures are decoded whole now.
  for (Job& j : jobs)
    if (!refiner || !j.reduced) {
      j.reduced = false;
      j.decoded = j.full;
    }
  // The render device makes its own copy of every big picture while the decoders work, rather
  // than after them, when it first draws it.
  RenderDevice* device = nullptr;
  if (FrameRenderer* renderer = FrameRenderer::Get()) device = &renderer->device();
  std::vector<Job*> big;
  for (Job& j : jobs) {
    j.texture = std::make_shared<Texture>(nullptr);
    // Four bytes a pixel, multiplied in 64 bits so that a huge picture cannot overflow int. The
    // pointers kept in `big` stay valid because `jobs` is neither sorted nor grown from here on.
    if (device && int64_t{j.decoded.width} * j.decoded.height * 4 >= kPrepareBytes)
      big.push_back(&j);
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    // Each thread claims the next unclaimed position, so no job is decoded twice and the biggest
    // pictures go first.
    for (size_t i; (i = next.fetch_add(1)) < jobs.size();)
      jobs[i].image = DecodeImage(jobs[i].bytes, jobs[i].reduced ? reduce : DecodeOptions{});
  };
  // One decoder per spare processor, up to 3, and none more than there are pictures for besides
  // this thread's; at least one while this thread makes textures.
  size_t helpers = std::min<size_t>({UsableCores() - 1, 3, jobs.size() - 1});
  if (!big.empty()) helpers = std::max<size_t>(helpers, 1);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < helpers; ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // this thread decodes what the others do not
    }
  }
  // Runs after the helpers have started, so the two overlap, and before this thread takes its own
  // share of the decoding.
  for (Job* j : big) device->Prepare(j->texture, j->decoded.width, j->decoded.height);
  work();
  // The images are read below and the helpers refer to locals of this call, so they must be done
  // first.
  for (auto& t : threads) t.join();
  for (Job& j : jobs) {
    const Entry& e = entries_[j.index];
    if (!j.image) {
      LogError("Asset bundle \"" + name_ + "\": " + e.name + " is not a readable picture");
      continue;
    }
    if (j.reduced) {
      j.texture->SetReducedImage(std::make_shared<const Image>(std::move(*j.image)), j.full.width,
                                 j.full.height);
      refiner->Queue(this, j.texture, std::move(j.bytes));
    } else {
      j.texture->SetImage(std::make_shared<const Image>(std::move(*j.image)));
    }
    // The texture moves into the sprite, so this comes after its pixels are set and after the
    // refiner has been given its own reference.
    sprites_.emplace(
        j.index, Sprite::FromTexture(std::move(j.texture), std::string(Stem(BaseName(e.name)))));
  }
}

// Data files win over pictures when a name fits both: with door.json and door.png, "door" gives
// the JSON and "door.png" the picture. The result is not cached, so each call unpacks again.
std::optional<std::vector<uint8_t>> AssetBundle::LoadBytes(std::string_view assetName) {
  const Entry* e = Find(assetName, false);
  if (!e) e = Find(assetName, true);
  if (!e) return std::nullopt;
  return Read(*e);
}

std::vector<std::string> AssetBundle::AssetNames() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& e : entries_) names.push_back(e.name);
  return names;
}

// Cancels the refiner's work before releasing the textures it would fill, and discards the archive
// before freeing the buffer it reads from. Textures are released even if someone else still holds
// the sprite. Afterwards lookups find nothing, and a second call or the destructor does no harm
// because archive_ is null.
void AssetBundle::Unload() {
  if (PictureRefiner* refiner = PictureRefiner::Find(App::Current())) refiner->Cancel(this);
  for (auto& [index, sprite] : sprites_)
    if (sprite->texture) sprite->texture->Release();
  sprites_.clear();
  texts_.clear();
  if (archive_) zip_discard(Zip(archive_));
  archive_ = nullptr;
  entries_.clear();
  lookup_.clear();
  bytes_.clear();
  bytes_.shrink_to_fit();
}

}  // namespace eng
