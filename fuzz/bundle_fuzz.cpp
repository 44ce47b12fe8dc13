// Opens a bundle from arbitrary bytes and loads every asset in it as text, bytes and picture.
// Bundles arrive from the network, so none of this may crash, hang or over-allocate.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (eng::SetLogToStderr(false), true);
  (void)quiet;
  auto bundle = eng::AssetBundle::FromBytes(std::vector<uint8_t>(data, data + size), "fuzz");
  if (!bundle) return 0;
  for (const auto& name : bundle->AssetNames()) {
    bundle->LoadText(name);
    bundle->LoadBytes(name);
    bundle->LoadSprite(name);
  }
  // Bare-name lookups go through the same index.
  bundle->LoadText("level1");
  bundle->LoadSprite("backdrop");
  bundle->Unload();
  return 0;
}
