// The same frame — 2,000 tinted sprites and 200 short Chinese texts on a 540 x 960 screen, drawn by
// SDL's software renderer — once through the engine (a whole App frame: update, layout, render
// list, batching, present) and once as a plain SDL loop (RenderCopy per sprite, texts pre-rendered
// to textures, the best a hand-written loop does). Prints both frame times and their ratio. A
// second pair draws the sprites rotated (triangles in the engine, RenderCopyEx in plain SDL).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>

#include "engine/backend/sdl_backend.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "engine/text/font.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/sprite_renderer.h"

using namespace eng;

namespace {

// Draws one scene through two paths and compares their frame times. SpriteLayout, TextOf and Disc
// supply the same positions, tints, strings and picture to Engine and to Plain, so a difference
// comes from the drawing path and not from the content. Both prepare everything before their timed
// loops. As the runs finish, Collect stores one time per benchmark name in the shared results map,
// which main reads once all of them are done to print the ratios.
constexpr int kW = 540, kH = 960, kSprites = 2000, kTexts = 200, kSpritePx = 32;
const char* const kWords[] = {"金币", "体力", "钻石", "关卡", "咖啡馆",
                              "猫咪", "任务", "奖励", "商人", "签到"};

// The angle is in degrees, the unit SDL_RenderCopyExF takes.
struct Layout {
  float x, y;  // sprite centre, screen pixels from the top-left
  Uint8 r, g, b;
  float angle;
};

// Positions come from the index alone, so each run gets the same scene. Centres stay within 16 to
// 523 across and 16 to 943 down, which keeps an unrotated sprite on the screen. Sprite 100 lands
// at x = 3700 % 508 + 16 = 160 and y = 5300 % 928 + 16 = 676.
std::vector<Layout> SpriteLayout(bool rotated) {
  std::vector<Layout> out;
  for (int i = 0; i < kSprites; ++i) {
    out.push_back({static_cast<float>((i * 37) % (kW - kSpritePx) + kSpritePx / 2),
                   static_cast<float>((i * 53) % (kH - kSpritePx) + kSpritePx / 2),
                   static_cast<Uint8>(128 + i % 128), static_cast<Uint8>(255 - i % 100),
                   static_cast<Uint8>(90 + i % 160),
                   rotated ? static_cast<float>((i * 13) % 360) : 0.0f});
  }
  return out;
}

// The number makes all 200 strings different although there are only ten words: index 23 gives "关卡
// 161".
std::string TextOf(int i) {
  return std::string(kWords[i % 10]) + " " + std::to_string(i * 7);
}

// The disc is white so that a tint comes out as its own colour. Distances are taken from pixel
// centres, hence the 0.5: pixel (16, 0) gives 240.5, below 256, and is opaque, while the corner
// (0, 0) gives 480.5 and is transparent.
Image Disc() {
  Image img;
  img.width = img.height = kSpritePx;
  img.rgba.resize(kSpritePx * kSpritePx * 4);
  for (int y = 0; y < kSpritePx; ++y)
    for (int x = 0; x < kSpritePx; ++x) {
      size_t k = (static_cast<size_t>(y) * kSpritePx + x) * 4;
      float dx = x + 0.5f - kSpritePx / 2.0f, dy = y + 0.5f - kSpritePx / 2.0f;
      img.rgba[k] = img.rgba[k + 1] = img.rgba[k + 2] = 255;
      img.rgba[k + 3] = dx * dx + dy * dy < kSpritePx * kSpritePx / 4.0f ? 255 : 0;
    }
  return img;
}

std::map<std::string, double> results;  // ms per frame by benchmark name

void Engine(benchmark::State& state, bool rotated) {
  SetLogToStderr(false);
  WindowOptions o;
  o.headless = true;
  o.width = kW;
  o.height = kH;
  auto backend = SdlBackend::Create(o);
  // Keep the raw pointer before the move: Attach needs the app, which exists only once the harness
  // has taken the backend.
  SdlBackend* sdl = backend.get();
  Harness h(std::move(backend));
  sdl->Attach(h.app());
  GameObject* camGo = GameObject::Create("Cam");
  auto* cam = camGo->AddComponent<Camera>();
  cam->SetOrthographicSize(kH / 200.0f);  // 100 pixels per world unit
  // Puts the world origin at the top-left corner of the screen with y going down as negative, so
  // the sprite at pixel (160, 676) sits at (1.6, -6.76).
  camGo->transform()->SetPosition({kW / 200.0f, -kH / 200.0f, -10});
  auto sprite = Sprite::FromImage(Disc(), "disc");
  for (const Layout& l : SpriteLayout(rotated)) {
    GameObject* go = GameObject::Create("S");
    go->transform()->SetPosition({l.x / 100, -l.y / 100, 0});
    go->transform()->SetLocalRotation(l.angle);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(sprite);
    r->SetColor(Color::Rgba8(l.r, l.g, l.b));
  }
  GameObject* cgo = GameObject::CreateWith<RectTransform>("Canvas");
  cgo->AddComponent<Canvas>();
  for (int i = 0; i < kTexts; ++i) {
    GameObject* go = GameObject::CreateWith<RectTransform>("T", cgo->transform());
    auto* rt = RectOf(go);
    // Canvas units are half a screen pixel here, so steps of 270 and 38 match the 135 and 19
    // pixels in Plain: four columns by fifty rows.
    rt->Place({0, 1}, {260, 40},
              {static_cast<float>((i % 4) * 270), -static_cast<float>((i / 4) * 38)});
    auto* t = go->AddComponent<Text>();
    t->SetFontSize(32);  // 16 pixels on this screen
    t->SetText(TextOf(i));
    t->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
  }
  // These frames run untimed, so first-frame work does not count against the engine.
  h.Step(3);
  for (auto _ : state) h.Step();
}

void Plain(benchmark::State& state, bool rotated) {
  SDL_Init(SDL_INIT_EVENTS);
  TTF_Init();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  Image disc = Disc();
  SDL_Texture* tex =
      SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSpritePx, kSpritePx);
  SDL_UpdateTexture(tex, nullptr, disc.rgba.data(), kSpritePx * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  TTF_Font* font = TTF_OpenFont(kDefaultFontPath, 16);
  std::vector<SDL_Texture*> texts;
  std::vector<SDL_Rect> textRects;
  for (int i = 0; i < kTexts; ++i) {
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, TextOf(i).c_str(), SDL_Color{255, 255, 255, 255});
    texts.push_back(SDL_CreateTextureFromSurface(r, s));
    // The size has to be read before the surface is freed on the next line.
    textRects.push_back({(i % 4) * 135, (i / 4) * 19, s->w, s->h});
    SDL_FreeSurface(s);
  }
  std::vector<Layout> layout = SpriteLayout(rotated);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 49, 77, 121, 255);
    SDL_RenderClear(r);
    for (const Layout& l : layout) {
      // The tint is state of the one shared texture, so it must be set again before each copy.
      SDL_SetTextureColorMod(tex, l.r, l.g, l.b);
      SDL_FRect dst{l.x - kSpritePx / 2.0f, l.y - kSpritePx / 2.0f, kSpritePx, kSpritePx};
      if (rotated)
        SDL_RenderCopyExF(r, tex, nullptr, &dst, l.angle, nullptr, SDL_FLIP_NONE);
      else
        SDL_RenderCopyF(r, tex, nullptr, &dst);
    }
    for (int i = 0; i < kTexts; ++i)
      SDL_RenderCopy(r, texts[static_cast<size_t>(i)], nullptr, &textRects[static_cast<size_t>(i)]);
    SDL_RenderPresent(r);
  }
  // Textures belong to the renderer and the renderer draws into the surface, so they are released
  // in that order.
  for (auto* t : texts) SDL_DestroyTexture(t);
  SDL_DestroyTexture(tex);
  TTF_CloseFont(font);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

class Collect : public benchmark::ConsoleReporter {
 public:
  std::set<std::string> medians;
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions the median stands for the set; a single run stands for itself.
    for (const Run& run : runs) {
      // Mean, deviation and other aggregates are passed over; only the median may stand for a set.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      std::string key = run.run_name.str();
      // Single runs overwrite one another until a median arrives, and cannot replace it
      // afterwards. Times of 10, 12, 9, 11 and 30 ms leave 30 in the map until the median, 11,
      // takes its place.
      if (run.run_type == Run::RT_Aggregate || !medians.count(key))
        results[key] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate) medians.insert(key);
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // The last argument reaches the function as rotated. The names must match the ones main puts
  // together below, or the pair is left out of the summary.
  benchmark::RegisterBenchmark("Frame/Engine/2000sprites+200texts", Engine, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Frame/PlainSDL/2000sprites+200texts", Plain, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Frame/Engine/2000rotated+200texts", Engine, true)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Frame/PlainSDL/2000rotated+200texts", Plain, true)
      ->Unit(benchmark::kMillisecond);
  // Engine and plain runs take turns and repeat, so a busy machine slows both alike.
  std::vector<char*> args(argv, argv + argc);
  std::string reps = "--benchmark_repetitions=5",
              mix = "--benchmark_enable_random_interleaving=true";
  // Placed right after the program name, so the same flags given on the command line are parsed
  // later and win. The vector holds pointers into reps and mix, which therefore have to outlive
  // Initialize.
  args.insert(args.begin() + 1, {reps.data(), mix.data()});
  argc = static_cast<int>(args.size());
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  Collect reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  for (const char* set : {"2000sprites+200texts", "2000rotated+200texts"}) {
    std::string e = std::string("Frame/Engine/") + set, p = std::string("Frame/PlainSDL/") + set;
    // A filter on the command line can leave out one half of a pair; the test for zero also guards
    // the division.
    if (!results.count(e) || !results.count(p) || results[p] <= 0) continue;
    std::printf("%s: engine %.3f ms, plain SDL %.3f ms, ratio %.2f (target <= 1.3)\n", set,
                results[e], results[p], results[e] / results[p]);
  }
  benchmark::Shutdown();
  return 0;
}
