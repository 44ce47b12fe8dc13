#pragma once
// Pre-scaled copies of pictures for SDL's software renderer. SDL stretches a scaled copy anew on
// every draw (for linear sampling through a temporary surface of the destination size), which is
// most of a software frame. A picture drawn with the same part, the same whole-pixel destination
// size, mirroring and sampling frame after frame (the café at a resting zoom, a panel's pictures)
// is stretched once here, with SDL's own stretch, into a texture of the destination size that
// then goes out as an unscaled copy. Tint and alpha are applied at each copy; a copy drawn with
// the same tint on two frames running (a locked room's grey) gets that tint baked into a second
// texture, so that it goes out as a plain copy too.
//
// A copy is made only for a key drawn on the frame before too, so a picture whose size changes
// every frame (a pinch zoom, a scale animation) costs nothing here. Copies unused for
// `idleFrames` frames go; when a new one would pass the byte budget the least recently used go
// first, and a copy that still does not fit is not made.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {

struct ScaledCopyKey {
  uint64_t id = 0;  // the picture
  uint32_t version = 0;
  int sx = 0, sy = 0, sw = 0, sh = 0;  // its part, picture pixels
  int dw = 0, dh = 0;                  // destination size, screen pixels
  bool flipX = false, flipY = false;
  bool linear = true;
  bool operator==(const ScaledCopyKey&) const = default;
};

class ScaledCopyCache {
 public:
  struct Limits {
    size_t budgetBytes = size_t(16) << 20;
    size_t maxCopyBytes = size_t(2) << 20;  // a bigger copy is never made
    int idleFrames = 180;
    // For a screen of w x h pixels: eight screens' worth in all, none bigger than the screen. A
    // picture bigger than the screen (the café zoomed right in) shows only in part, and keeping
    // copies of it all would cost more memory than the stretching it saves is worth.
    static Limits ForScreen(int w, int h);
  };
  explicit ScaledCopyCache(SDL_Renderer* renderer) : ScaledCopyCache(renderer, Limits{}) {}
  ScaledCopyCache(SDL_Renderer* renderer, Limits limits);
  ~ScaledCopyCache();
  ScaledCopyCache(const ScaledCopyCache&) = delete;
  ScaledCopyCache& operator=(const ScaledCopyCache&) = delete;

  struct Found {
    SDL_Texture* texture = nullptr;  // nullptr: draw it the usual way this time
    bool tinted = false;             // the tint is in its pixels: copy it unmodulated
  };
  // The copy for `key` of part of `picture` (a streaming texture of 32-bit `format`; the copy has
  // the same format and blends) to be drawn with `tint` (0xRRGGBBAA).
  Found Get(const ScaledCopyKey& key, SDL_Texture* picture, uint32_t format,
            uint32_t tint = 0xFFFFFFFF);
  // Every copy of picture `id` goes (it died or its pixels changed).
  void Drop(uint64_t id);
  // Copies unused for too long go.
  void EndFrame();
  void Clear();
  // Copies already made stay until they are unused or pushed out.
  void SetLimits(const Limits& limits) { limits_ = limits; }

  size_t bytes() const { return bytes_; }
  size_t copies() const { return copies_.size(); }
  const Limits& limits() const { return limits_; }

 private:
  struct KeyHash {
    size_t operator()(const ScaledCopyKey& k) const;
  };
  struct Copy {
    SDL_Texture* texture = nullptr;
    size_t bytes = 0;  // with the tinted one's
    uint64_t lastUsed = 0;
    SDL_Texture* tinted = nullptr;  // `texture` with `tint` baked in
    uint32_t tint = 0xFFFFFFFF;
    uint32_t lastTint = 0xFFFFFFFF;  // the tint it was last drawn with, on frame `tintFrame`
    uint64_t tintFrame = 0;
  };
  SDL_Texture* Make(const ScaledCopyKey& key, SDL_Texture* picture, uint32_t format);
  SDL_Texture* MakeTinted(const ScaledCopyKey& key, SDL_Texture* copy, uint32_t format,
                          uint32_t tint);
  // A new streaming texture of the key's destination size, filled by `draw` from `from`'s pixels
  // (both locked and seen as surfaces of `format`); nullptr when SDL fails.
  SDL_Texture* Fill(const ScaledCopyKey& key, SDL_Texture* from, uint32_t format,
                    const std::function<int(SDL_Surface*, SDL_Surface*)>& draw);
  bool MakeRoom(size_t bytes);
  void Free(Copy& copy);

  SDL_Renderer* renderer_;
  Limits limits_;
  uint64_t frame_ = 1;
  size_t bytes_ = 0;
  std::unordered_map<ScaledCopyKey, Copy, KeyHash> copies_;
  // Keys drawn without a copy this frame (carried over one frame): the candidates.
  std::unordered_map<ScaledCopyKey, uint64_t, KeyHash> seen_;
};

}  // namespace eng
