// contentgen: makes the game's generated content (find-level packages, thumbnails, UI sprites,
// sound and the Config/ text assets) from the recipes in content/, the vector emoji artwork and
// the system fonts.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bundle_writer.h"
#include "catalog.h"
#include "emoji_art.h"
#include "files.h"
#include "generators.h"
#include "imagination.h"
#include "puzzle.h"
#include "recipes.h"

namespace {

// Settings from the command line. `source` and `out` have no default and main refuses to run
// without them. An empty `levels` means every level, an empty `preview` means no preview pictures,
// and an empty `stamp` means no stamp file.
struct Options {
  std::string source;  // content/ in the source tree
  std::string out;     // the content folder
  std::string part = "all";
  std::string levels;  // "1-3,7"; empty = all
  std::string preview;
  std::string stamp;
  std::string emojiArt = MOSSGATE_EMOJI_ART_DEFAULT;
  // Used as the thread count in RunLevels and handed on to GenerateSounds. atoi turns text that is
  // not a number into 0, which RunLevels raises to 1.
  int jobs = 2;
};

void Usage() {
  std::fprintf(stderr,
               "usage: contentgen --source <content dir> --out <content output dir>\n"
               "                  [--part all|levels|puzzles|imagination|ui|home|sound|config]\n"
               "                  [--levels 1-3,7]\n"
               "                  [--preview <dir>] [--jobs N] [--stamp <file>]\n"
               "                  [--emoji-art <folder with icons.json and chars.json>]\n");
}

// Splits the spec at commas and reads each part as one number or a range. "1-3,7" gives "1-3",
// which inserts 1, 2 and 3, then "7", where a and b are both 7. The set merges duplicates and
// overlapping ranges and keeps the numbers sorted. On false, `out` may already hold the ranges
// before the bad one.
bool ParseLevels(const std::string& spec, int max, std::set<int>* out) {
  size_t pos = 0;
  while (pos < spec.size()) {
    size_t comma = spec.find(',', pos);
    std::string part =
        spec.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    size_t dash = part.find('-');
    // stoi throws when a part has no digits or the number does not fit an int, so "1,,2", "-3" and
    // "4-" all end in the catch. A trailing comma is accepted, because the loop stops once pos
    // reaches the end.
    try {
      int a = std::stoi(part.substr(0, dash));
      int b = dash == std::string::npos ? a : std::stoi(part.substr(dash + 1));
      // Checked before anything is inserted, so `out` holds only numbers from 1 to max. RunLevels
      // relies on this when it indexes the plan.
      if (a < 1 || b > max || a > b) return false;
      for (int n = a; n <= b; ++n) out->insert(n);
    } catch (...) {
      return false;
    }
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return !out->empty();
}

// Builds the wanted levels on a pool of threads that share the catalog, the plan and one counter.
// A failed level clears `ok` but does not stop the others, so one run reports every level that
// falls short. Log lines appear in the order levels finish, not in level order.
bool RunLevels(const Options& o, int levelCount) {
  auto art = cg::EmojiArt::Open(o.emojiArt);
  if (!art) return false;
  auto catalog = cg::LoadCatalog(o.source + "/find/objects.json", *art);
  auto plan = cg::LoadLevelPlan(o.source + "/find/levels.json", levelCount);
  if (!catalog || !plan) return false;
  std::set<int> wanted;
  // An empty list has to be handled here, because ParseLevels returns false when it has inserted
  // nothing.
  if (o.levels.empty()) {
    for (int n = 1; n <= levelCount; ++n) wanted.insert(n);
  } else if (!ParseLevels(o.levels, levelCount, &wanted)) {
    std::fprintf(stderr, "contentgen: bad --levels %s (levels are 1..%d)\n", o.levels.c_str(),
                 levelCount);
    return false;
  }
  std::vector<int> todo(wanted.begin(), wanted.end());
  std::atomic<size_t> next{0};
  // Workers only ever set this to false, so one failure cannot be overwritten by a later success
  // in another thread.
  std::atomic<bool> ok{true};
  std::mutex logMutex;
  auto worker = [&] {
    // fetch_add gives each index to exactly one thread. With three levels and two threads, indices
    // 0, 1 and 2 are built, and the values 3 and 4 end the two loops.
    for (size_t i; (i = next.fetch_add(1)) < todo.size();) {
      // Level numbers start at 1 and the plan's vector at 0, so level 7 is read from index 6.
      const cg::LevelRecipe& r = plan->levels[size_t(todo[i] - 1)];
      cg::LevelOutput lv = cg::BuildLevel(r, *catalog, !o.preview.empty());
      // A level short of its items would ship quietly easier than its neighbours: none is
      // written, and the run fails.
      if (lv.items.size() != size_t(r.difficulty.items)) {
        std::lock_guard<std::mutex> lock(logMutex);
        std::fprintf(stderr, "contentgen: level %d holds %zu of its %d items\n", r.number,
                     lv.items.size(), r.difficulty.items);
        ok = false;
        continue;
      }
      std::vector<cg::BundleEntry> entries;
      // The bytes are moved to avoid copying whole pictures, so lv.entries holds no usable data
      // after this loop. The thumbnail, preview and item list are separate fields and stay valid.
      for (auto& [name, bytes] : lv.entries) entries.push_back({name, std::move(bytes)});
      std::string n = std::to_string(r.number);
      // The && chain stops at the first failure: no thumbnail is written for a level whose bundle
      // could not be.
      bool good =
          cg::WriteBundle(o.out + "/resource/Hollowcase/AssetBundle-Android/" + n, entries) &&
          cg::WriteFileIfChanged(o.out + "/assets/Assets/ProjectRes/Level/Level_" + n + ".png",
                                 lv.thumbnailPng);
      if (!o.preview.empty())
        good = good && cg::WriteFileIfChanged(o.preview + "/level" + n + ".png", lv.previewPng);
      if (!good) ok = false;
      std::lock_guard<std::mutex> lock(logMutex);
      std::printf("level %d (%s): %zu items, %d decoys\n", r.number, r.theme.c_str(),
                  lv.items.size(), lv.decoys);
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < std::max(1, o.jobs); ++t) pool.emplace_back(worker);
  // The worker captures this function's locals by reference, so every thread must end before they
  // go out of scope and before `ok` is read for the result.
  for (auto& t : pool) t.join();
  return ok;
}

}  // namespace

// Reads the options, finds the level count, then runs the chosen parts in a fixed order. Once a
// part fails, `ok &&` keeps the later generators from running. The exit code is 2 for a usage
// error, 1 when the configuration or a part fails, and 0 otherwise.
int main(int argc, char** argv) {
  // libzip turns entry times into DOS times through localtime; pin the zone for stable bytes.
  setenv("TZ", "UTC", 1);
  // Makes the C library take up the new TZ value. Both calls come before any thread starts, since
  // changing the environment is not thread-safe.
  tzset();
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Takes the argument after the current option and moves `i` onto it, so the loop does not read
    // the value as an option. An option at the very end without a value prints the usage and exits
    // with 2.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        Usage();
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--source")
      o.source = value();
    else if (a == "--out")
      o.out = value();
    else if (a == "--part")
      o.part = value();
    else if (a == "--levels")
      o.levels = value();
    else if (a == "--preview")
      o.preview = value();
    else if (a == "--stamp")
      o.stamp = value();
    else if (a == "--emoji-art")
      o.emojiArt = value();
    else if (a == "--jobs")
      o.jobs = std::atoi(value().c_str());
    else {
      Usage();
      return 2;
    }
  }
  if (o.source.empty() || o.out.empty()) {
    Usage();
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
  auto cfg = cg::ReadText(o.source + "/Config/LevelConfig.json");
  std::optional<int> levelCount = cfg ? cg::MaxLevelNum(*cfg) : std::nullopt;
  // Needed whichever part is chosen: the count is the upper limit for --levels and sets how many
  // levels the plan and the config copy are asked for.
  if (!levelCount || *levelCount < 1) {
    std::fprintf(stderr, "contentgen: %s/Config/LevelConfig.json needs \"max_level_num\"\n",
                 o.source.c_str());
    return 1;
  }
  // The generators compared with >= 0 report failure as a negative number, so a count of zero
  // still passes.
  bool all = o.part == "all", ok = true;
  if (all || o.part == "config")
    ok = ok && cg::CopyConfig(o.source, o.out + "/assets", *levelCount) >= 0;
  if (all || o.part == "levels") ok = ok && RunLevels(o, *levelCount);
  if (all || o.part == "ui") {
    // Each part that draws emoji opens the artwork itself, so any of them can be run alone, and
    // the config and sound parts do not need the artwork folder.
    auto art = cg::EmojiArt::Open(o.emojiArt);
    ok = ok && art && cg::GenerateUiSprites(o.out + "/assets", *art) >= 0 &&
         cg::GenerateImaginationThumbnails(o.out + "/assets", *art) >= 0;
  }
  if (all || o.part == "puzzles") {
    auto art = cg::EmojiArt::Open(o.emojiArt);
    ok = ok && art && cg::GeneratePuzzles(o.source, o.out, *art, o.preview) >= 0;
  }
  if (all || o.part == "imagination") {
    auto art = cg::EmojiArt::Open(o.emojiArt);
    ok = ok && art && cg::GenerateImagination(o.source, o.out, *art) >= 0;
  }
  if (all || o.part == "home") {
    auto art = cg::EmojiArt::Open(o.emojiArt);
    ok = ok && art && cg::GenerateHomeSprites(o.source, o.out + "/assets", *art) >= 0;
  }
  if (all || o.part == "sound") ok = ok && cg::GenerateSounds(o.out + "/assets", o.jobs) >= 0;
  // Returning here leaves the stamp file untouched after a failure, so its time does not claim a
  // finished build.
  if (!ok) {
    std::fprintf(stderr, "contentgen: %s failed\n", o.part.c_str());
    return 1;
  }
  if (!o.stamp.empty()) {
    // Always rewritten: the build compares its time with the inputs'.
    std::FILE* f = std::fopen(o.stamp.c_str(), "w");
    if (f) std::fputs((o.part + "\n").c_str(), f), std::fclose(f);
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("contentgen: %s done in %.1f s\n", o.part.c_str(), secs);
  return 0;
}
