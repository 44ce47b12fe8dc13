// A level package the size of a large find level: 40 pictures of 512x512 (PNG, stored), plus the
// layout text. Measures opening it from bytes, and opening it and decoding every picture.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstring>
#include <random>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_writer.h"
#include "engine/core/log.h"

namespace {

// Packs generated pictures and a short layout text into package bytes, then times two ways of
// using them. Package() builds the bytes on its first call and hands the same ones to both
// benchmarks. Each calls it ahead of its timed loop, so drawing, compressing and packing stay out
// of the figures.
constexpr int kPictures = 40, kSide = 512;

// Smooth shapes with some noise: compresses like a drawn picture, not like flat colour.
std::vector<uint8_t> Picture(int seed) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  std::vector<uint8_t> rgba(static_cast<size_t>(kSide) * kSide * 4);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      uint8_t* p = &rgba[(static_cast<size_t>(y) * kSide + x) * 4];
      // The disc is centred at (256, 256). 512 / 3 is cut to 170, so a pixel is inside while its
      // squared distance is below 28900.
      int cx = x - kSide / 2, cy = y - kSide / 2;
      bool inside = cx * cx + cy * cy < (kSide / 3) * (kSide / 3);
      // The noise flips only the low three bits and the cast wraps at 256: seed 2 at x 300 gives
      // 326, noise 5 makes it 323, stored as 67.
      p[0] = static_cast<uint8_t>((x + seed * 13) ^ (rng() & 7));
      p[1] = static_cast<uint8_t>((y * 2) ^ (rng() & 7));
      p[2] = static_cast<uint8_t>(inside ? 200 : 40);
      p[3] = inside ? 255 : 0;
    }
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  img.width = kSide;
  img.height = kSide;
  img.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // Without a buffer this call only works out the size. The next one writes the PNG and sets size
  // to the bytes used, to which out is then trimmed.
  png_image_write_to_memory(&img, nullptr, &size, 0, rgba.data(), 0, nullptr);
  std::vector<uint8_t> out(size);
  png_image_write_to_memory(&img, out.data(), &size, 0, rgba.data(), 0, nullptr);
  out.resize(size);
  return out;
}

const std::vector<uint8_t>& Package() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<eng::BundleEntry> entries;
    std::string layout = "{\"skins\":{\"default\":{}}}";
    entries.push_back({"Assets/FindLevels/level40/level40.json", {layout.begin(), layout.end()}});
    for (int i = 0; i < kPictures; ++i)
      entries.push_back(
          {"Assets/FindLevels/level40/item" + std::to_string(i) + ".png", Picture(i)});
    return eng::WriteBundle(entries).value_or(std::vector<uint8_t>{});
  }();
  return bytes;
}

void BM_BundleOpen(benchmark::State& state) {
  const auto& bytes = Package();
  for (auto _ : state) {
    auto bundle = eng::AssetBundle::FromBytes(bytes, "40");  // includes copying the bytes in
    benchmark::DoNotOptimize(bundle.get());
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_BundleOpen)->Unit(benchmark::kMicrosecond);

void BM_BundleOpenAndDecode40Pictures(benchmark::State& state) {
  eng::SetLogToStderr(false);
  const auto& bytes = Package();
  for (auto _ : state) {
    auto bundle = eng::AssetBundle::FromBytes(bytes, "40");
    int decoded = 0;
    for (const auto& name : bundle->AssetNames())
      if (name.ends_with(".png")) decoded += bundle->LoadSprite(name) != nullptr;
    // The package has 41 entries and the layout text is not a .png, so a full pass counts 40.
    // Unchecked, failed decodes could pass for a fast run.
    if (decoded != kPictures) state.SkipWithError("pictures failed to decode");
    bundle->Unload();
  }
  state.counters["MB"] = static_cast<double>(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_BundleOpenAndDecode40Pictures)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
