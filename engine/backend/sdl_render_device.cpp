/*
 * Turns lists of textured triangles into SDL renderer calls and keeps one SDL texture per picture
 * id between frames. BeginFrame has to come first: it aims the viewport at the game screen, so
 * later rectangles are relative to that screen's corner. DrawTriangles brings the picture up to
 * date through Upload, then hands the triangles to SDL or, with the software renderer, picks out
 * upright quads for cheaper copies and fills. EndFrame presents and only then frees textures whose
 * owners have died. clipOn_ and clip_ mirror SDL's clip state, which lets SetClip skip repeats.
 */
#include "engine/backend/sdl_render_device.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/blend_fill.h"
#include "engine/core/app.h"
#include "engine/core/log.h"

namespace eng {

namespace {

// Time spent in SDL's drawing calls is the rasteriser's, not the frame builder's.
FrameProfiler* Profiler() {
  App* app = App::Current();
  return app ? &app->profiler() : nullptr;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer,
                                 std::optional<ScaledCopyCache::Limits> scaledCopyLimits)
    : renderer_(renderer),
      scaled_(renderer, scaledCopyLimits.value_or(ScaledCopyCache::Limits{})),
      scaledLimitsFollowScreen_(!scaledCopyLimits) {
  // The game screen is the whole output until SetScreenRect narrows it.
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  screen_ = {0, 0, w, h};
  SDL_RendererInfo info;
  // If the query fails, software_ stays false and pictures take the GPU path. format_ is derived
  // from this flag, so it has to be set afterwards.
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  // SDL's software blitters are fast for pictures in the screen's own channel order: the usual
  // window surface and the offscreen one are 0xAARRGGBB words. In the pictures' RGBA bytes,
  // every tinted or faded copy and every translucent fill took SDL's generic per-pixel path.
  format_ = software_ ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
}

// The renderer is borrowed, and its textures have to be destroyed while it still exists, so the
// device must go before its renderer does.
SdlRenderDevice::~SdlRenderDevice() {
  DropTextures();
}

void SdlRenderDevice::SetScaledCopiesEnabled(bool on) {
  scaledOn_ = on;
  if (!on) scaled_.Clear();
}

// Pictures come back by themselves: the next draw finds no entry, and Upload creates and fills the
// texture again.
void SdlRenderDevice::DropTextures() {
  scaled_.Clear();
  for (auto& [id, e] : cache_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  cache_.clear();
}

void SdlRenderDevice::BeginFrame(std::optional<Color> clear) {
  FrameProfiler::Scope raster(Profiler(), FrameProfiler::kRaster);
  stats_ = {};
  // The limits are recomputed only when the screen size changes, and only if the constructor was
  // given none. The remembered size starts at 0 x 0, so the first frame with a non-empty screen
  // sets them.
  if (scaledLimitsFollowScreen_ &&
      (screen_.width != scaledLimitsW_ || screen_.height != scaledLimitsH_)) {
    scaled_.SetLimits(ScaledCopyCache::Limits::ForScreen(screen_.width, screen_.height));
    scaledLimitsW_ = screen_.width;
    scaledLimitsH_ = screen_.height;
  }
  // Viewport and clip are reset in SDL directly, because SetClip would skip the call while clipOn_
  // is false. clipOn_ is cleared along with them to keep both sides in step.
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  bool letterboxed =
      screen_.x != 0 || screen_.y != 0 || screen_.width != ow || screen_.height != oh;
  // SDL_RenderClear ignores the viewport and paints the whole output, which makes the bars black.
  // A 540 x 960 screen at x = 100 in a 740 x 960 output, for instance, counts as letterboxed.
  if (letterboxed) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_Rect vp{screen_.x, screen_.y, screen_.width, screen_.height};
  SDL_RenderSetViewport(renderer_, &vp);
  if (clear) {
    SDL_SetRenderDrawColor(renderer_, ToByte(clear->r), ToByte(clear->g), ToByte(clear->b), 255);
    // Filled as a rectangle inside the viewport, since SDL_RenderClear would paint over the bars
    // as well.
    SDL_Rect all{0, 0, screen_.width, screen_.height};
    SDL_RenderFillRect(renderer_, &all);
  }
}

void SdlRenderDevice::ClearRect(const RectInt& a, Color c) {
  FrameProfiler::Scope raster(Profiler(), FrameProfiler::kRaster);
  // The clip is lifted so that the whole rectangle is painted, and it stays off until the next
  // draw sets its own. With blending off, the colour's alpha is written as it is, not mixed with
  // what is below.
  SetClip(nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
  SDL_Rect r{a.x, a.y, a.width, a.height};
  SDL_RenderFillRect(renderer_, &r);
}

void SdlRenderDevice::SetClip(const RectInt* clip) {
  if (!clip) {
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    return;
  }
  // clip_ keeps its last value after clipping is switched off, so a match only counts while
  // clipOn_ is true.
  if (clipOn_ && *clip == clip_) return;
  SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
  SDL_RenderSetClipRect(renderer_, &r);
  clipOn_ = true;
  clip_ = *clip;
}

SDL_Texture* SdlRenderDevice::Create(int width, int height, bool linear) {
  // Only streaming textures can be locked, and Fill locks them to convert pixels into the software
  // renderer's format. Static ones are written through SDL_UpdateTexture.
  SDL_Texture* t = SDL_CreateTexture(
      renderer_, format_, software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, width,
      height);
  if (!t) {
    LogError(std::string("SDL_CreateTexture failed: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  return t;
}

void SdlRenderDevice::Prepare(const std::shared_ptr<const Texture>& texture, int width,
                              int height) {
  if (!texture || width <= 0 || height <= 0 || cache_.count(texture->id())) return;
  // Linear sampling is a guess at this point; Upload sets the real mode when it first fills the
  // texture.
  SDL_Texture* t = Create(width, height, true);
  if (!t) return;  // the first draw tries again
  Entry& e = cache_[texture->id()];
  e.texture = t;
  e.version = 0;
  e.width = width;
  e.height = height;
  // Held weakly, so the cache does not keep a picture alive.
  e.life = std::shared_ptr<const void>(texture);
}

void SdlRenderDevice::Fill(SDL_Texture* t, const SDL_Rect& r, const uint8_t* rgba, int pitch) {
  if (format_ == SDL_PIXELFORMAT_RGBA32) {
    SDL_UpdateTexture(t, &r, rgba, pitch);
    return;
  }
  void* pixels = nullptr;
  int texturePitch = 0;
  // A failed lock leaves pixels null and skips the conversion. The unlock below depends on that
  // pointer, so it still follows a successful lock when only the conversion fails.
  if (SDL_LockTexture(t, &r, &pixels, &texturePitch) != 0 ||
      SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_RGBA32, rgba, pitch, format_, pixels,
                        texturePitch) != 0)
    LogError(std::string("Texture upload failed: ") + SDL_GetError());
  if (pixels) SDL_UnlockTexture(t);
}

// Returns the current SDL texture for a picture, or null if it has no pixels or SDL cannot create
// one. The same size and version returns the cached texture untouched; the same size with another
// version rewrites its pixels in place; a first use or a new size creates a texture and fills it
// whole.
SDL_Texture* SdlRenderDevice::Upload(const TextureRef& ref) {
  const Image* img = ref.image();
  uint64_t id = ref.id();
  if (!img || img->empty()) return nullptr;
  Entry& e = cache_[id];
  bool fresh = !e.texture || e.width != img->width || e.height != img->height;
  if (!fresh && e.version == ref.version()) return e.texture;
  scaled_.Drop(id);  // copies of the old pixels
  if (fresh) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = Create(img->width, img->height, ref.linear);
    if (!e.texture) {
      // The entry made by the lookup above is removed again, so no null texture stays in the cache
      // and the next draw starts afresh.
      cache_.erase(id);
      return nullptr;
    }
    e.width = img->width;
    e.height = img->height;
    if (ref.texture)
      e.life = std::shared_ptr<const void>(ref.texture);
    else
      e.life = std::shared_ptr<const void>(ref.dynamic);
  }
  if (!fresh && e.version == 0)  // made ahead, before anyone said how it is sampled
    SDL_SetTextureScaleMode(e.texture, ref.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  const int pitch = img->width * 4;
  DynamicTexture* dyn = ref.dynamic.get();
  // Only a texture that already holds the earlier pixels can take just the changed part. The pitch
  // stays that of the full picture and the start moves to the changed corner: in a page 256 pixels
  // wide, corner (10, 2) begins (2 * 256 + 10) * 4 = 2088 bytes in.
  if (!fresh && dyn && dyn->dirty.width > 0 && dyn->dirty.height > 0) {
    const RectInt& d = dyn->dirty;
    SDL_Rect r{d.x, d.y, d.width, d.height};
    Fill(e.texture, r, img->rgba.data() + (static_cast<size_t>(d.y) * img->width + d.x) * 4, pitch);
  } else {
    Fill(e.texture, SDL_Rect{0, 0, img->width, img->height}, img->rgba.data(), pitch);
  }
  if (dyn) dyn->dirty = {};
  e.opaque = img->opaque;
  e.version = ref.version();
  stats_.uploads++;
  return e.texture;
}

void SdlRenderDevice::DrawTriangles(const TextureRef& texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices, const RectInt* clip) {
  FrameProfiler::Scope raster(Profiler(), FrameProfiler::kRaster);
  SDL_Texture* tex = nullptr;
  bool opaque = false;
  // Id 0 means no picture: tex stays null and the vertex colours are drawn alone.
  if (texture.id() != 0) {
    tex = Upload(texture);
    if (!tex) return;  // a released or broken picture draws nothing
    opaque = cache_[texture.id()].opaque;
  }
  SetClip(clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  stats_.drawCalls++;
  stats_.triangles += static_cast<int>(indices.size() / 3);
  if (software_) return DrawSoftware(texture, tex, opaque, vertices, indices);
  Geometry(tex, vertices, indices);
}

void SdlRenderDevice::Geometry(SDL_Texture* tex, std::span<const Vertex> v,
                               std::span<const int> idx) {
  // An empty list must not reach SDL: with a null index pointer it would draw the vertices in
  // their stored order instead of nothing.
  if (idx.empty()) return;
  // The cast requires Vertex to match SDL_Vertex byte for byte: position, four colour bytes, then
  // texture coordinates.
  if (SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(v.data()),
                         static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size())) != 0)
    LogError(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
}

void SdlRenderDevice::DrawSoftware(const TextureRef& ref, SDL_Texture* tex, bool opaque,
                                   std::span<const Vertex> v, std::span<const int> idx) {
  const Image* img = ref.image();
  pending_.clear();
  auto flush = [&] {
    Geometry(tex, v, pending_);
    pending_.clear();
  };
  size_t i = 0;
  // Quads are looked for only at multiples of six indices; one that starts elsewhere goes out as
  // triangles. For 0 1 2 0 2 3, the corners a to d are vertices 0 to 3.
  for (; i + 6 <= idx.size(); i += 6) {
    const int* q = &idx[i];
    // The batcher's quad shape: (a, b, c) (a, c, d).
    bool quad = q[0] == q[3] && q[2] == q[4];
    const Vertex *a = &v[static_cast<size_t>(q[0])], *b = &v[static_cast<size_t>(q[1])];
    const Vertex *c = &v[static_cast<size_t>(q[2])], *d = &v[static_cast<size_t>(q[5])];
    // One line accepts corners that go along a vertical edge first, the other a horizontal edge
    // first. The comparison is exact, so even a slightly rotated quad stays with the triangles.
    bool aligned = quad && ((a->x == b->x && c->x == d->x && b->y == c->y && a->y == d->y) ||
                            (a->y == b->y && c->y == d->y && b->x == c->x && a->x == d->x));
    bool even = aligned && a->r == b->r && a->r == c->r && a->r == d->r && a->g == b->g &&
                a->g == c->g && a->g == d->g && a->b == b->b && a->b == c->b && a->b == d->b &&
                a->a == b->a && a->a == c->a && a->a == d->a;
    if (!even) {
      pending_.insert(pending_.end(), q, q + 6);
      continue;
    }
    // Triangles waiting from before this quad lie below it, so they have to be drawn first.
    flush();
    // a and c are opposite corners, so their minimum and maximum give the whole rectangle.
    float x0 = std::min(a->x, c->x), x1 = std::max(a->x, c->x);
    float y0 = std::min(a->y, c->y), y1 = std::max(a->y, c->y);
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (!tex) {
      if (FillDirect(dst, *a)) continue;
      SDL_SetRenderDrawColor(renderer_, a->r, a->g, a->b, a->a);
      SDL_RenderFillRectF(renderer_, &dst);
      continue;
    }
    // Texture coordinates at the quad's left/right and top/bottom edges.
    const Vertex* left = a->x == x0 ? a : c;
    const Vertex* top = a->y == y0 ? a : c;
    const Vertex* right = left == a ? c : a;
    const Vertex* bottom = top == a ? c : a;
    float uL = left->u, uR = right->u, vT = top->v, vB = bottom->v;
    // Coordinates that run backwards mean a mirrored picture. With uL = 0.5, uR = 0.25 and a width
    // of 256, the source starts at pixel 64, is 64 wide and is flipped horizontally.
    int flip = (uL > uR ? SDL_FLIP_HORIZONTAL : 0) | (vT > vB ? SDL_FLIP_VERTICAL : 0);
    float tw = static_cast<float>(img->width), th = static_cast<float>(img->height);
    float su0 = std::min(uL, uR) * tw, su1 = std::max(uL, uR) * tw;
    float sv0 = std::min(vT, vB) * th, sv1 = std::max(vT, vB) * th;
    SDL_Rect src{static_cast<int>(std::lround(su0)), static_cast<int>(std::lround(sv0)),
                 static_cast<int>(std::lround(su1 - su0)),
                 static_cast<int>(std::lround(sv1 - sv0))};
    if (src.w <= 0 || src.h <= 0) continue;
    if (scaledOn_ && CopyScaled(ref, src, dst, flip, *a, opaque)) continue;
    // Tint and alpha are stored in the texture and carry over from the previous copy, so both are
    // set before each one.
    SDL_SetTextureColorMod(tex, a->r, a->g, a->b);
    SDL_SetTextureAlphaMod(tex, a->a);
    // An opaque picture at full alpha covers what is below: blending it gives the same pixels
    // as copying it, at several times the cost per pixel on SDL's software path.
    const bool plain = opaque && a->a == 255;
    if (plain) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    if (flip)
      SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr,
                        static_cast<SDL_RendererFlip>(flip));
    else
      SDL_RenderCopyF(renderer_, tex, &src, &dst);
    // The blend mode also stays with the texture; triangles and faded copies drawn from it later
    // rely on blending being on.
    if (plain) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  }
  // Fewer than six indices remain here, such as one lone triangle.
  for (; i < idx.size(); ++i) pending_.push_back(idx[i]);
  flush();
}

// True means the fill is dealt with, even if nothing of it was visible. With the screen at x = 5,
// a quad at x = 10.7 and 0.4 wide becomes column 15, one pixel wide.
bool SdlRenderDevice::FillDirect(const SDL_FRect& dst, const Vertex& c) {
  if (!fastFillsOn_ || !BlendFillSupported(target_)) return false;
  if (c.a == 0) return true;   // blending nothing changes nothing
  SDL_RenderFlush(renderer_);  // what is queued goes below
  // SDL's rectangle: corner and size cut down to whole pixels (at least one), moved by the
  // viewport, then cut to the clip rectangle inside the viewport.
  SDL_Rect r{static_cast<int>(dst.x) + screen_.x, static_cast<int>(dst.y) + screen_.y,
             std::max(static_cast<int>(dst.w), 1), std::max(static_cast<int>(dst.h), 1)};
  SDL_Rect bound{screen_.x, screen_.y, screen_.width, screen_.height};
  // clip_ is relative to the game screen while the surface is addressed in output pixels, hence
  // the shift. A clip that misses the screen leaves nothing to draw.
  if (clipOn_) {
    const SDL_Rect clip{clip_.x + screen_.x, clip_.y + screen_.y, clip_.width, clip_.height};
    if (!SDL_IntersectRect(&bound, &clip, &bound)) return true;
  }
  SDL_Rect cut;
  if (SDL_IntersectRect(&r, &bound, &cut)) BlendFill(target_, cut, c.r, c.g, c.b, c.a);
  return true;
}

// Needs the picture to have been uploaded already, since the copy is made from its cache entry. On
// false nothing has been drawn, and DrawSoftware goes on to copy from the full texture.
bool SdlRenderDevice::CopyScaled(const TextureRef& ref, const SDL_Rect& src, const SDL_FRect& dst,
                                 int flip, const Vertex& tint, bool opaque) {
  const Image* img = ref.image();
  // What SDL draws: the part inside the picture, stretched to the destination's size cut down to
  // whole pixels.
  SDL_Rect whole{0, 0, img->width, img->height}, part;
  if (!SDL_IntersectRect(&src, &whole, &part)) return false;
  const int dw = static_cast<int>(dst.w), dh = static_cast<int>(dst.h);
  if (dw <= 0 || dh <= 0) return false;
  if (part.w == dw && part.h == dh && !flip) return false;  // a plain blit already
  // Nothing of it shows: SDL skips it, and no copy is kept for it.
  float vx0 = 0, vy0 = 0, vx1 = static_cast<float>(screen_.width),
        vy1 = static_cast<float>(screen_.height);
  // The visible area is the screen narrowed by the clip. Its right and bottom edges are exclusive:
  // on a screen 540 wide, a picture at x = 540 is out of sight.
  if (clipOn_) {
    vx0 = std::max(vx0, static_cast<float>(clip_.x));
    vy0 = std::max(vy0, static_cast<float>(clip_.y));
    vx1 = std::min(vx1, static_cast<float>(clip_.x + clip_.width));
    vy1 = std::min(vy1, static_cast<float>(clip_.y + clip_.height));
  }
  if (dst.x >= vx1 || dst.y >= vy1 || dst.x + static_cast<float>(dw) <= vx0 ||
      dst.y + static_cast<float>(dh) <= vy0)
    return false;
  // Everything that changes the copy's pixels belongs in the key, except the tint, which is passed
  // beside it. A new version or another size thus asks for a different copy.
  ScaledCopyKey key{ref.id(),
                    ref.version(),
                    part.x,
                    part.y,
                    part.w,
                    part.h,
                    dw,
                    dh,
                    (flip & SDL_FLIP_HORIZONTAL) != 0,
                    (flip & SDL_FLIP_VERTICAL) != 0,
                    ref.linear};
  const uint32_t rgba =
      uint32_t(tint.r) << 24 | uint32_t(tint.g) << 16 | uint32_t(tint.b) << 8 | tint.a;
  const ScaledCopyCache::Found found = scaled_.Get(key, cache_[ref.id()].texture, format_, rgba);
  SDL_Texture* copy = found.texture;
  if (!copy) return false;
  // A copy that already carries the tint gets neutral modulation, or the colour would be applied
  // twice: a red of 128 would end up near 64.
  SDL_SetTextureColorMod(copy, found.tinted ? 255 : tint.r, found.tinted ? 255 : tint.g,
                         found.tinted ? 255 : tint.b);
  SDL_SetTextureAlphaMod(copy, found.tinted ? 255 : tint.a);
  // Stretching an opaque picture keeps it opaque: copied, not blended, at full alpha.
  SDL_SetTextureBlendMode(copy, opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  // The same corner as SDL would take (it cuts the position to whole pixels itself).
  SDL_FRect at{dst.x, dst.y, static_cast<float>(dw), static_cast<float>(dh)};
  SDL_RenderCopyF(renderer_, copy, nullptr, &at);
  return true;
}

void SdlRenderDevice::EndFrame() {
  FrameProfiler* profiler = Profiler();
  {
    // A batching renderer draws what it queued here; the rest of presenting is the swap.
    FrameProfiler::Scope raster(profiler, FrameProfiler::kRaster);
    SDL_RenderFlush(renderer_);
  }
  FrameProfiler::Scope present(profiler, FrameProfiler::kPresent);
  SDL_RenderPresent(renderer_);
  // Swept after presenting, when the queued draws that used these textures are done. The
  // pre-scaled copies of a dead picture are dropped with it.
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.life.expired()) {
      scaled_.Drop(it->first);
      SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
  stats_.liveTextures = static_cast<int>(cache_.size());
  scaled_.EndFrame();
  stats_.scaledCopies = static_cast<int>(scaled_.copies());
  stats_.scaledCopyBytes = scaled_.bytes();
}

// The area is relative to the game screen, and the result can be smaller than asked: x = -10 with
// width 100 yields the 90 columns from 0 to 89 on a screen at least that wide.
std::optional<Image> SdlRenderDevice::ReadPixels(const RectInt& area) {
  // Clamp to the screen; an empty request reads nothing.
  int x0 = std::max(0, area.x), y0 = std::max(0, area.y);
  int x1 = std::min(screen_.width, area.x + area.width),
      y1 = std::min(screen_.height, area.y + area.height);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  Image img;
  img.width = x1 - x0;
  img.height = y1 - y0;
  img.rgba.resize(static_cast<size_t>(img.width) * img.height * 4);
  // Read with the whole output as viewport, so the rectangle means output pixels whichever way
  // this SDL interprets it.
  SDL_Rect vp;
  SDL_RenderGetViewport(renderer_, &vp);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_Rect r{screen_.x + x0, screen_.y + y0, img.width, img.height};
  int rc =
      SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), img.width * 4);
  SDL_RenderSetViewport(renderer_, &vp);
  // The clip is set again after the viewport changes, because SetClip skips a rectangle it
  // believes to be active.
  if (clipOn_) {
    SDL_Rect c{clip_.x, clip_.y, clip_.width, clip_.height};
    SDL_RenderSetClipRect(renderer_, &c);
  }
  if (rc != 0) {
    LogError(std::string("SDL_RenderReadPixels failed: ") + SDL_GetError());
    return std::nullopt;
  }
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;  // the screen is opaque
  return img;
}

}  // namespace eng
