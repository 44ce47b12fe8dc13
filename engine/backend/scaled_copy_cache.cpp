/*
 * Keeps stretched, mirrored and optionally tinted textures so that repeated draws become plain
 * copies. Get notes a key on its first frame in `seen_` and builds its texture on the next one
 * through Make and Fill, after MakeRoom has found space in the budget. EndFrame must run once
 * after each frame's draws: it advances `frame_`, which decides whether a key or tint is steady,
 * which copies are idle and which may be evicted. `bytes_` has to match the sum of the copies'
 * `bytes` at all times.
 */
#include "engine/backend/scaled_copy_cache.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"

namespace eng {

namespace {

// Mirrors a 32-bit picture in place.
void Mirror(uint8_t* pixels, int w, int h, int pitch, bool flipX, bool flipY) {
  if (flipX) {
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<size_t>(y) * pitch);
      std::reverse(row, row + w);
    }
  }
  if (flipY) {
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
      std::swap_ranges(pixels + static_cast<size_t>(top) * pitch,
                       pixels + static_cast<size_t>(top) * pitch + static_cast<size_t>(w) * 4,
                       pixels + static_cast<size_t>(bottom) * pitch);
  }
}

}  // namespace

// Pairs of ints are packed into 64 bits through uint32_t, so a negative value does not spread its
// sign bits over its partner. Every field that equality compares goes into the hash.
size_t ScaledCopyCache::KeyHash::operator()(const ScaledCopyKey& k) const {
  uint64_t h = k.id * 0x9E3779B97F4A7C15ull ^ k.version;
  auto mix = [&h](uint64_t v) { h = (h ^ v) * 0x100000001B3ull; };
  mix(static_cast<uint32_t>(k.sx) | uint64_t(static_cast<uint32_t>(k.sy)) << 32);
  mix(static_cast<uint32_t>(k.sw) | uint64_t(static_cast<uint32_t>(k.sh)) << 32);
  mix(static_cast<uint32_t>(k.dw) | uint64_t(static_cast<uint32_t>(k.dh)) << 32);
  mix(uint64_t(k.flipX) | uint64_t(k.flipY) << 1 | uint64_t(k.linear) << 2);
  return static_cast<size_t>(h ^ (h >> 29));
}

// A 1280 x 720 screen gives 3,686,400 bytes for one copy and 29,491,200 in all. Sizes below 1
// count as 1, so the limits never become zero or negative; `idleFrames` keeps its default.
ScaledCopyCache::Limits ScaledCopyCache::Limits::ForScreen(int w, int h) {
  Limits l;
  l.maxCopyBytes = static_cast<size_t>(std::max(w, 1)) * static_cast<size_t>(std::max(h, 1)) * 4;
  l.budgetBytes = 8 * l.maxCopyBytes;
  return l;
}

ScaledCopyCache::ScaledCopyCache(SDL_Renderer* renderer, Limits limits)
    : renderer_(renderer), limits_(limits) {}

ScaledCopyCache::~ScaledCopyCache() {
  Clear();
}

// Destroys the textures and takes their bytes off the total, but leaves the map entry, which the
// caller must erase.
void ScaledCopyCache::Free(Copy& copy) {
  SDL_DestroyTexture(copy.texture);
  if (copy.tinted) SDL_DestroyTexture(copy.tinted);
  bytes_ -= copy.bytes;
}

void ScaledCopyCache::Clear() {
  for (auto& [key, copy] : copies_) Free(copy);
  copies_.clear();
  seen_.clear();
  bytes_ = 0;
}

// An empty result means no copy exists yet. A copy that exists is returned untinted until its tint
// has proved steady, and `tinted` tells the caller whether modulation is still needed.
ScaledCopyCache::Found ScaledCopyCache::Get(const ScaledCopyKey& key, SDL_Texture* picture,
                                            uint32_t format, uint32_t tint) {
  const size_t bytes = static_cast<size_t>(key.dw) * static_cast<size_t>(key.dh) * 4;
  auto it = copies_.find(key);
  if (it == copies_.end()) {
    auto [seen, first] = seen_.try_emplace(key, frame_);
    // A key first drawn on frame 10 is stored with 10 and becomes steady on frame 11. A second
    // draw within frame 10 does not count, as 10 + 1 is not 10.
    const bool steady = !first && seen->second + 1 == frame_;
    seen->second = frame_;
    if (!steady || !MakeRoom(bytes)) return {};
    SDL_Texture* texture = Make(key, picture, format);
    // The key stays in `seen_` with this frame's number, so a failed copy is tried again if it is
    // drawn on the next frame.
    if (!texture) return {};
    seen_.erase(seen);
    it = copies_.emplace(key, Copy{texture, bytes, frame_}).first;
    bytes_ += bytes;
  }
  Copy& copy = it->second;
  copy.lastUsed = frame_;
  if (tint == 0xFFFFFFFF) return {copy.texture, false};
  if (copy.tinted && copy.tint == tint) return {copy.tinted, true};
  // Steady means the same tint on the frame before. Two tints taking turns within each frame keep
  // replacing `lastTint`, so neither is baked.
  const bool steady = copy.lastTint == tint && copy.tintFrame + 1 == frame_;
  if (copy.lastTint != tint || copy.tintFrame + 1 < frame_) {
    copy.lastTint = tint;
    copy.tintFrame = frame_;
  }
  if (!steady) return {copy.texture, false};
  // A new tint replaces the old one's texture.
  if (copy.tinted) {
    SDL_DestroyTexture(copy.tinted);
    copy.tinted = nullptr;
    // The old tinted texture's bytes come off before MakeRoom runs, so the replacement is not
    // counted on top of it.
    copy.bytes -= bytes;
    bytes_ -= bytes;
  }
  // This copy's `lastUsed` is already the current frame, so MakeRoom cannot evict it and the
  // `copy` reference stays valid.
  if (!MakeRoom(bytes)) return {copy.texture, false};
  copy.tinted = MakeTinted(key, copy.texture, format, tint);
  if (!copy.tinted) return {copy.texture, false};
  copy.tint = tint;
  copy.bytes += bytes;
  bytes_ += bytes;
  return {copy.tinted, true};
}

// A size that could never fit is refused before anything is evicted. Otherwise copies go one by
// one until there is room, and the result is false if only copies used on this frame are left,
// since their textures may already have been handed out. Some copies may have gone even when the
// result is false.
bool ScaledCopyCache::MakeRoom(size_t bytes) {
  if (bytes > limits_.budgetBytes || bytes > limits_.maxCopyBytes) return false;
  while (bytes_ + bytes > limits_.budgetBytes) {
    // The least recently used copy that this frame has not drawn.
    auto oldest = copies_.end();
    for (auto it = copies_.begin(); it != copies_.end(); ++it)
      if (it->second.lastUsed < frame_ &&
          (oldest == copies_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    if (oldest == copies_.end()) return false;
    Free(oldest->second);
    copies_.erase(oldest);
  }
  return true;
}

SDL_Texture* ScaledCopyCache::Make(const ScaledCopyKey& key, SDL_Texture* picture,
                                   uint32_t format) {
  return Fill(key, picture, format, [&key](SDL_Surface* src, SDL_Surface* dst) {
    SDL_Rect part{key.sx, key.sy, key.sw, key.sh};
    int rc;
    if (key.sw == key.dw && key.sh == key.dh) {  // only mirrored
      // Without blending, the blit overwrites the new texture's pixels and carries alpha over as
      // it is.
      SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
      rc = SDL_BlitSurface(src, &part, dst, nullptr);
    } else {
      rc = key.linear ? SDL_SoftStretchLinear(src, &part, dst, nullptr)
                      : SDL_SoftStretch(src, &part, dst, nullptr);
    }
    // Mirroring works on the finished destination pixels, so the source picture is not altered.
    if (rc == 0)
      Mirror(static_cast<uint8_t*>(dst->pixels), dst->w, dst->h, dst->pitch, key.flipX, key.flipY);
    return rc;
  });
}

SDL_Texture* ScaledCopyCache::MakeTinted(const ScaledCopyKey& key, SDL_Texture* copy,
                                         uint32_t format, uint32_t tint) {
  return Fill(key, copy, format, [tint](SDL_Surface* src, SDL_Surface* dst) {
    // SDL's own modulation, as the copy call would apply it.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    // The tint is 0xRRGGBBAA and each cast keeps one byte: 0x808080FF gives 128, 128, 128 here and
    // alpha 255 below.
    SDL_SetSurfaceColorMod(src, uint8_t(tint >> 24), uint8_t(tint >> 16), uint8_t(tint >> 8));
    SDL_SetSurfaceAlphaMod(src, uint8_t(tint));
    return SDL_BlitSurface(src, nullptr, dst, nullptr);
  });
}

// Makes the texture, locks both, wraps their pixels as surfaces and lets `draw` fill the new one.
// The caller owns the result; on failure the half-made texture is destroyed.
SDL_Texture* ScaledCopyCache::Fill(const ScaledCopyKey& key, SDL_Texture* from, uint32_t format,
                                   const std::function<int(SDL_Surface*, SDL_Surface*)>& draw) {
  int fw = 0, fh = 0;
  if (!from || SDL_QueryTexture(from, nullptr, nullptr, &fw, &fh) != 0) return nullptr;
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, key.dw, key.dh);
  if (!texture) {
    LogWarning(std::string("No scaled copy: ") + SDL_GetError());
    return nullptr;
  }
  // Both are surfaces of the software renderer: locking gives their pixels.
  void *src = nullptr, *dst = nullptr;
  int srcPitch = 0, dstPitch = 0;
  SDL_Surface* fromSurface = nullptr;
  SDL_Surface* toSurface = nullptr;
  int rc = SDL_LockTexture(from, nullptr, &src, &srcPitch);
  if (rc == 0) rc = SDL_LockTexture(texture, nullptr, &dst, &dstPitch);
  if (rc == 0) {
    fromSurface = SDL_CreateRGBSurfaceWithFormatFrom(src, fw, fh, 32, srcPitch, format);
    toSurface = SDL_CreateRGBSurfaceWithFormatFrom(dst, key.dw, key.dh, 32, dstPitch, format);
    rc = fromSurface && toSurface ? draw(fromSurface, toSurface) : -1;
  }
  // The surfaces only borrow the locked pixels, so they are freed before the unlocks. The `dst`
  // and `src` pointers tell which locks succeeded, which keeps the cleanup right after a partial
  // failure.
  if (fromSurface) SDL_FreeSurface(fromSurface);
  if (toSurface) SDL_FreeSurface(toSurface);
  if (dst) SDL_UnlockTexture(texture);
  if (src) SDL_UnlockTexture(from);
  if (rc != 0) {
    LogWarning(std::string("No scaled copy: ") + SDL_GetError());
    SDL_DestroyTexture(texture);
    return nullptr;
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// The candidates go too, so the picture must again be drawn on two frames running before it gets a
// copy.
void ScaledCopyCache::Drop(uint64_t id) {
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (it->first.id == id) {
      Free(it->second);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
  std::erase_if(seen_, [id](const auto& s) { return s.first.id == id; });
}

void ScaledCopyCache::EndFrame() {
  for (auto it = copies_.begin(); it != copies_.end();) {
    // With 180 idle frames, a copy last used on frame 100 goes at the end of frame 280.
    if (frame_ - it->second.lastUsed >= static_cast<uint64_t>(limits_.idleFrames)) {
      Free(it->second);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
  // Only keys noted on this frame survive. The increment comes after, which leaves them exactly
  // one frame behind, as Get expects.
  std::erase_if(seen_, [this](const auto& s) { return s.second != frame_; });
  ++frame_;
}

}  // namespace eng
