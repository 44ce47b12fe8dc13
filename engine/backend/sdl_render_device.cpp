#include "engine/backend/sdl_render_device.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace eng {

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer) : renderer_(renderer) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  screen_ = {0, 0, w, h};
}

SdlRenderDevice::~SdlRenderDevice() {
  DropTextures();
}

void SdlRenderDevice::DropTextures() {
  for (auto& [id, e] : cache_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  cache_.clear();
}

void SdlRenderDevice::BeginFrame(Color clear) {
  stats_ = {};
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipOn_ = false;
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect vp{screen_.x, screen_.y, screen_.width, screen_.height};
  SDL_RenderSetViewport(renderer_, &vp);
  SDL_SetRenderDrawColor(renderer_, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255);
  SDL_Rect all{0, 0, screen_.width, screen_.height};
  SDL_RenderFillRect(renderer_, &all);
}

void SdlRenderDevice::ClearRect(const RectInt& a, Color c) {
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
  if (clipOn_ && *clip == clip_) return;
  SDL_Rect r{clip->x, clip->y, clip->width, clip->height};
  SDL_RenderSetClipRect(renderer_, &r);
  clipOn_ = true;
  clip_ = *clip;
}

SDL_Texture* SdlRenderDevice::Upload(const TextureRef& ref) {
  const Image* img = ref.image();
  uint64_t id = ref.id();
  if (!img || img->empty()) return nullptr;
  Entry& e = cache_[id];
  bool fresh = !e.texture || e.width != img->width || e.height != img->height;
  if (!fresh && e.version == ref.version()) return e.texture;
  if (fresh) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                  img->width, img->height);
    if (!e.texture) {
      LogError(std::string("SDL_CreateTexture failed: ") + SDL_GetError());
      cache_.erase(id);
      return nullptr;
    }
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, ref.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    e.width = img->width;
    e.height = img->height;
    if (ref.texture)
      e.life = std::shared_ptr<const void>(ref.texture);
    else
      e.life = std::shared_ptr<const void>(ref.dynamic);
  }
  const int pitch = img->width * 4;
  DynamicTexture* dyn = ref.dynamic.get();
  if (!fresh && dyn && dyn->dirty.width > 0 && dyn->dirty.height > 0) {
    const RectInt& d = dyn->dirty;
    SDL_Rect r{d.x, d.y, d.width, d.height};
    SDL_UpdateTexture(e.texture, &r,
                      img->rgba.data() + (static_cast<size_t>(d.y) * img->width + d.x) * 4, pitch);
  } else {
    SDL_UpdateTexture(e.texture, nullptr, img->rgba.data(), pitch);
  }
  if (dyn) dyn->dirty = {};
  e.version = ref.version();
  stats_.uploads++;
  return e.texture;
}

void SdlRenderDevice::DrawTriangles(const TextureRef& texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices, const RectInt* clip) {
  SDL_Texture* tex = nullptr;
  if (texture.id() != 0) {
    tex = Upload(texture);
    if (!tex) return;  // a released or broken picture draws nothing
  }
  SetClip(clip);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (SDL_RenderGeometry(renderer_, tex, reinterpret_cast<const SDL_Vertex*>(vertices.data()),
                         static_cast<int>(vertices.size()), indices.data(),
                         static_cast<int>(indices.size())) != 0) {
    LogError(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
    return;
  }
  stats_.drawCalls++;
  stats_.triangles += static_cast<int>(indices.size() / 3);
}

void SdlRenderDevice::EndFrame() {
  SDL_RenderPresent(renderer_);
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->second.life.expired()) {
      SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
  stats_.liveTextures = static_cast<int>(cache_.size());
}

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
