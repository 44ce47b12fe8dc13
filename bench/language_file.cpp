// Reading a language file of 5,000 keys, the size a fully worded game reaches: the whole
// parse into the manager's table and the prefab system's (target: 5 ms).
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/testing/harness.h"
#include "game/guidance/lanaguage_manager.h"
#include "game/guidance/localized_item_data.h"

namespace {

// Builds the text in memory, so no disk access is timed. Each key is unique because it ends in i,
// and twenty share a panel prefix: i = 45 gives "panel2.text45".
std::string FiveThousandKeys() {
  nlohmann::json list = nlohmann::json::array();
  for (int i = 0; i < 5000; ++i)
    list.push_back(
        {{"Key", "panel" + std::to_string(i / 20) + ".text" + std::to_string(i)},
         {"Content", "顾客坐下后，服务员会过来为他们点餐。第" + std::to_string(i) + "条"}});
  return nlohmann::json{{"TextLanguages", list}}.dump(2);
}

void BM_ParseLanguageFile(benchmark::State& state) {
  const std::string text = FiveThousandKeys();
  for (auto _ : state) {
    // Both the error string and the parsed result are destroyed at the end of each pass, so
    // freeing them is part of the measured time.
    std::string error;
    auto file = LocalizedItemDatas::Parse(text, &error, nullptr);
    benchmark::DoNotOptimize(file);
  }
  // Throughput counts UTF-8 bytes, not characters; a Chinese character here takes three.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseLanguageFile)->Unit(benchmark::kMillisecond);

void BM_LanaguageManagerParsingContent(benchmark::State& state) {
  eng::SetLogToStderr(false);
  const std::string text = FiveThousandKeys();
  eng::Harness h;
  auto* manager = eng::GameObject::Create("LanaguageManager")->AddComponent<LanaguageManager>();
  for (auto _ : state) {
    // The same manager takes the same text each time, so from the second pass on it has already
    // parsed these keys.
    manager->ParsingContent(text);
    benchmark::DoNotOptimize(manager->localizedText.size());
  }
}
BENCHMARK(BM_LanaguageManagerParsingContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
