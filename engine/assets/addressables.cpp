/*
 * Turns asset addresses into files and loads them as bytes, text, font paths or sprites, either at
 * once or through a handle that completes on a later frame. A load goes from address to path to
 * bytes and, for sprites, on to decoded pixels; a failure is logged. Queued loads wait in a list
 * that the early update works through by calling the matching immediate loader. Decoded sprites
 * are remembered by weak pointer, so a picture still in use is shared rather than decoded again.
 * Shutdown drops the queued loads and cancels the work left with the refiner.
 */
#include "engine/assets/addressables.h"

#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <system_error>
#include <thread>
#include <type_traits>

#include "engine/assets/picture_refiner.h"
#include "engine/core/cpu_count.h"
#include "engine/core/log.h"
#include "engine/platform/file_io.h"

namespace eng {

namespace {

// The address is compared whole, and the path is absolute, so a font listed here lies outside the
// assets folder.
struct FontAlias {
  const char* address;
  const char* path;
};
// The game's font assets are stand-ins for fonts the system provides.
constexpr FontAlias kFonts[] = {
    {"Assets/Font/LM3.0.TTF", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
};

constexpr const char* kExtensions[] = {"", ".json", ".txt", ".png", ".ogg", ".wav"};

// A folder does not count: with a folder Config beside Config.json, the address "Config" passes
// over the folder and resolves to Config.json.
bool IsRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Relative, no "." or ".." segments, no empty segments, no NUL or backslash.
bool SafeAddress(std::string_view a) {
  if (a.empty() || a.front() == '/' || a.back() == '/') return false;
  if (a.find('\0') != std::string_view::npos || a.find('\\') != std::string_view::npos)
    return false;
  // Checks whole segments between slashes: "a/../b" is refused at its second part, while "a..b" is
  // one ordinary name and passes. The last segment ends at a.size(), which puts start one past it
  // and ends the loop.
  size_t start = 0;
  while (start <= a.size()) {
    size_t end = a.find('/', start);
    if (end == std::string_view::npos) end = a.size();
    std::string_view part = a.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    start = end + 1;
  }
  return true;
}

// Becomes the sprite's name: "Level/Level_12.png" gives "Level_12" and "a.b.png" gives "a.b". A
// name whose only dot comes first, such as ".icon", is kept whole.
std::string StemOf(std::string_view address) {
  auto slash = address.find_last_of('/');
  std::string_view file = slash == std::string_view::npos ? address : address.substr(slash + 1);
  auto dot = file.find_last_of('.');
  return std::string(dot == std::string_view::npos || dot == 0 ? file : file.substr(0, dot));
}

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

Addressables::Addressables(std::string contentDir)
    : assetsFolder_(std::move(contentDir) + "/assets") {}

// Without an App this is 0, and a load queued then becomes due only once an App reports a frame
// above 0.
uint64_t Addressables::CurrentFrame() {
  App* app = App::Current();
  return app ? static_cast<uint64_t>(app->time().frameCount) : 0;
}

std::optional<std::string> Addressables::ResolvePath(std::string_view address,
                                                     std::string* error) const {
  // Fonts are matched before the address check because their paths are not built from the assets
  // folder. A listed font that is not installed ends the lookup here instead of going on to the
  // content folder.
  for (const auto& f : kFonts)
    if (address == f.address) {
      if (IsRegularFile(f.path)) return std::string(f.path);
      SetError(error, "font for " + std::string(address) + " is not installed (" + f.path + ")");
      return std::nullopt;
    }
  if (!SafeAddress(address)) {
    SetError(error, "not a valid asset address: \"" + std::string(address) + "\"");
    return std::nullopt;
  }
  std::string base = assetsFolder_ + "/" + std::string(address);
  for (const char* ext : kExtensions)
    if (std::string path = base + ext; IsRegularFile(path)) return path;
  SetError(error, "no asset at address " + std::string(address));
  return std::nullopt;
}

// Resolving and reading share one local message, so the log and `error` give the same reason
// whichever step failed, and the log has its text even when `error` is null.
std::optional<Addressables::Bytes> Addressables::LoadBytesNow(std::string_view address,
                                                              std::string* error) {
  std::string why;
  auto path = ResolvePath(address, &why);
  if (path) {
    ReadResult file = ReadFile(*path);
    if (file.ok()) return std::move(file.bytes);
    why = file.error;
  }
  LogError("Asset load failed: " + why);
  SetError(error, why);
  return std::nullopt;
}

std::optional<std::string> Addressables::LoadTextNow(std::string_view address, std::string* error) {
  auto bytes = LoadBytesNow(address, error);
  if (!bytes) return std::nullopt;
  // Text assets may start with a UTF-8 byte-order mark; it is not part of the text.
  size_t skip =
      bytes->size() >= 3 && (*bytes)[0] == 0xEF && (*bytes)[1] == 0xBB && (*bytes)[2] == 0xBF ? 3
                                                                                              : 0;
  // A file holding just the mark gives an empty string, which is a success and not a failure.
  return std::string(bytes->begin() + static_cast<std::ptrdiff_t>(skip), bytes->end());
}

Addressables::SpritePtr Addressables::LoadSpriteNow(std::string_view address, std::string* error) {
  std::string key(address);
  // A live sprite is reused only while its texture still holds an image; otherwise the file is
  // read and decoded again. The key is the address as written, so "Icon" and "Icon.png" have
  // separate entries.
  if (auto it = sprites_.find(key); it != sprites_.end())
    if (auto alive = it->second.lock(); alive && alive->texture && alive->texture->image())
      return alive;
  auto bytes = LoadBytesNow(address, error);
  if (!bytes) return nullptr;
  auto image = DecodeImage(*bytes);
  if (!image) {
    std::string why = "asset " + key + " is not a readable picture";
    LogError("Asset load failed: " + why);
    SetError(error, why);
    return nullptr;
  }
  auto sprite = Sprite::FromImage(std::move(*image), StemOf(address));
  // Assignment replaces an entry whose sprite has expired or lost its image; emplace would keep
  // the old one.
  sprites_[key] = sprite;
  return sprite;
}

// Collects cached sprites and reads the missing files, picks a decode size for each, decodes them
// side by side, then builds the sprites and fills repeated slots. Only decoding runs on helper
// threads, so the cache, the file reads and the refiner are touched by the calling thread alone.
std::vector<Addressables::SpritePtr> Addressables::LoadSpritesNow(
    const std::vector<std::string>& addresses, float firstDrawScale) {
  struct Job {
    size_t at = 0;
    Bytes bytes;
    std::optional<Image> image;
    DecodeOptions options{.threads = 1};
    PixelSize full;  // set when decoded reduced
  };
  std::vector<SpritePtr> out(addresses.size());
  std::vector<Job> jobs;
  std::unordered_map<std::string, size_t> queued;  // address -> job, for repeated addresses
  for (size_t i = 0; i < addresses.size(); ++i) {
    const std::string& key = addresses[i];
    if (auto it = sprites_.find(key); it != sprites_.end())
      if (auto alive = it->second.lock(); alive && alive->texture && alive->texture->image()) {
        out[i] = alive;
        continue;
      }
    // A repeated address is read once and its slot is filled by the last loop. An address whose
    // read failed is not in `queued`, so a repeat tries and logs again.
    if (queued.count(key)) continue;
    if (auto bytes = LoadBytesNow(key)) {
      queued[key] = jobs.size();
      Job& j = jobs.emplace_back();
      j.at = i;
      j.bytes = std::move(*bytes);
    }
  }
  PictureRefiner* refiner = nullptr;
  if (firstDrawScale > 0 && firstDrawScale < 1)
    for (Job& j : jobs) {
      int w = 0, h = 0, rw = 0, rh = 0;
      // A job that leaves this loop early keeps its default options and is decoded whole. Sizes
      // round up so the result is never smaller than it is drawn: 1001 x 600 at scale 0.25 asks
      // for at least 251 x 150.
      if (!PictureSize(j.bytes, &w, &h)) continue;
      DecodeOptions reduced{.threads = 1,
                            .minWidth = static_cast<int>(std::ceil(float(w) * firstDrawScale)),
                            .minHeight = static_cast<int>(std::ceil(float(h) * firstDrawScale))};
      if (!DecodedSize(j.bytes, reduced, &rw, &rh) || (rw == w && rh == h)) continue;
      if (!refiner) refiner = PictureRefiner::Of(App::Current());
      if (!refiner) break;  // no App to finish them: whole pictures now
      j.options = reduced;
      j.full = {w, h};
    }
  // Biggest first, so that a big picture does not start last and keep everyone waiting.
  std::vector<Job*> order;
  // Pointers are sorted and not the jobs themselves, because `queued` holds positions in `jobs`
  // that the last loop still needs.
  for (Job& j : jobs) order.push_back(&j);
  std::sort(order.begin(), order.end(),
            [](const Job* a, const Job* b) { return a->bytes.size() > b->bytes.size(); });
  std::atomic<size_t> next{0};
  auto work = [&] {
    // fetch_add hands each position to one thread, so no two threads write the same job.
    for (size_t i; (i = next.fetch_add(1)) < order.size();)
      order[i]->image = DecodeImage(order[i]->bytes, order[i]->options);
  };
  // The empty test keeps size() - 1 from wrapping round. With 8 usable cores, 10 pictures give 3
  // helpers beside this thread, and 2 pictures give 1.
  size_t helpers = jobs.empty() ? 0 : std::min<size_t>({UsableCores() - 1, 3, jobs.size() - 1});
  std::vector<std::thread> threads;
  for (size_t t = 0; t < helpers; ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // this thread decodes what the others do not
    }
  }
  work();
  // The helpers use locals of this call by reference and write the images read below, so they must
  // finish first.
  for (auto& t : threads) t.join();
  for (Job& j : jobs) {
    const std::string& key = addresses[j.at];
    if (!j.image) {
      LogError("Asset load failed: asset " + key + " is not a readable picture");
      continue;
    }
    SpritePtr sprite;
    // A width above 0 marks a job decoded reduced. Its texture is told the full size along with
    // the smaller pixels, and the encoded bytes move to the refiner for the full-size decode.
    if (j.full.width > 0) {
      auto texture = std::make_shared<Texture>(nullptr);
      texture->SetReducedImage(std::make_shared<const Image>(std::move(*j.image)), j.full.width,
                               j.full.height);
      refiner->Queue(this, texture, std::move(j.bytes));
      sprite = Sprite::FromTexture(std::move(texture), StemOf(key));
    } else {
      sprite = Sprite::FromImage(std::move(*j.image), StemOf(key));
    }
    sprites_[key] = sprite;
    out[j.at] = sprite;
  }
  for (size_t i = 0; i < addresses.size(); ++i)
    if (!out[i])
      if (auto it = queued.find(addresses[i]); it != queued.end())
        out[i] = out[jobs[it->second].at];
  return out;
}

// Loads still waiting are dropped without completing their handles or calling their callbacks. The
// refiner's jobs were queued with this object as owner, which is how they are found to cancel.
void Addressables::OnShutdown() {
  pending_.clear();
  if (PictureRefiner* refiner = PictureRefiner::Find(App::Current())) refiner->Cancel(this);
}

std::optional<std::string> Addressables::FontPathNow(std::string_view address, std::string* error) {
  std::string why;
  if (auto path = ResolvePath(address, &why)) return path;
  LogError("Font load failed: " + why);
  SetError(error, why);
  return std::nullopt;
}

// Stores a closure that runs the given Now loader when due and then completes or fails the handle.
// The closure shares ownership of the handle, so the load still finishes if the caller lets go of
// it. Loaders return either T itself, as with sprite pointers, or an optional T that must be
// unwrapped. The callback runs last, on failure too, and so sees the final state.
template <class T, class Load>
std::shared_ptr<AssetHandle<T>> Addressables::Queue(std::string_view address, Callback<T> onDone,
                                                    Load load) {
  auto handle = std::make_shared<AssetHandle<T>>(std::string(address));
  pending_.push_back({CurrentFrame(), [this, handle, onDone = std::move(onDone), load] {
                        std::string error;
                        auto result = (this->*load)(handle->address(), &error);
                        if (!result)
                          handle->Fail(std::move(error));
                        else if constexpr (std::is_same_v<decltype(result), T>)
                          handle->Complete(std::move(result));  // a pointer already
                        else
                          handle->Complete(std::move(*result));
                        if (onDone) onDone(*handle);
                      }});
  return handle;
}

std::shared_ptr<AssetHandle<std::string>> Addressables::LoadText(std::string_view address,
                                                                 Callback<std::string> onDone) {
  return Queue<std::string>(address, std::move(onDone), &Addressables::LoadTextNow);
}

std::shared_ptr<AssetHandle<Addressables::SpritePtr>> Addressables::LoadSprite(
    std::string_view address, Callback<SpritePtr> onDone) {
  return Queue<SpritePtr>(address, std::move(onDone), &Addressables::LoadSpriteNow);
}

std::shared_ptr<AssetHandle<std::string>> Addressables::LoadFontPath(std::string_view address,
                                                                     Callback<std::string> onDone) {
  return Queue<std::string>(address, std::move(onDone), &Addressables::FontPathNow);
}

std::shared_ptr<AssetHandle<Addressables::Bytes>> Addressables::LoadBytes(std::string_view address,
                                                                          Callback<Bytes> onDone) {
  return Queue<Bytes>(address, std::move(onDone), &Addressables::LoadBytesNow);
}

void Addressables::OnEarlyUpdate() {
  uint64_t frame = CurrentFrame();
  // Loads asked for by these callbacks wait for the next frame, like every other.
  std::vector<Pending> due;
  std::vector<Pending> later;
  // A load queued in frame 5 is kept until frame 6. pending_ is replaced before any callback runs,
  // so a callback that queues another load adds to the new list and cannot disturb the loop over
  // `due`.
  for (auto& p : pending_) (p.requestedFrame < frame ? due : later).push_back(std::move(p));
  pending_ = std::move(later);
  for (auto& p : due) p.complete();
}

}  // namespace eng
