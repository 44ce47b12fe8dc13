// Two hours of the café in fast game time (bench/cafe_soak.h): every count the soak watches, its
// value once warm (after 20 minutes) and how it moved after — `_range` the spread of the
// minute samples, `_trend` the mean of the last ten minus the mean of the ten after the warm-up
// (a leak shows as a trend that grows with the run), `_max` the highest reading of the whole run
// (read every simulated second) — the resident memory's growth after the warm-up, the saves
// written per minute and the profiler's p99 of the engine and game part of a frame.
//
// The objects are not flat in the living café, and need not be: an event carrier (a furniture
// slot, an area point, a pooled guest, the merchant) keeps the bubble of its first showing for
// good, so the objects climb by a bubble each time a carrier shows for the first time, slowly,
// as the rarely picked ones come up (ten hours do not fill them all).
// `kept_bubbles` counts them against their ceiling `event_carriers`, `objects_besides_kept_bubbles`
// is everything else (flat once warm), and `objects_ceiling` the count the objects reach, and
// never pass, when every carrier holds its bubble. Whatever else moved, by kind of object, is
// printed on stderr at the end.
//
//   BM_CafeSoak2h        the café with guests and waiters only.
//   BM_LivingCafeSoak2h  the same café with everything of the home at once: every event rule at
//                        full chance, a player answering the oldest shown ordinary event every
//                        other minute (as the long press does), chests dropped each minute (one
//                        tapped into the box while it has room, the other left to vanish) and the
//                        box opened every other minute, six resident cats roaming with a wave of
//                        strays every four minutes (the attraction's bubble answered, then the
//                        capture's, then one stroke by hand), and merchants answered and their
//                        gift panel closed.
#include "bench/cafe_soak.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "bench/home_event_gauges.h"
#include "game/data/item_data.h"
#include "game/data/static_game_data.h"
#include "game/npc/cat_controller.h"
#include "game/npc/merchant_controller.h"
#include "game/npc/merchant_gifts_panel.h"
#include "game/npc/npc_base_item.h"
#include "game/npc/pet_cat_panel.h"
#include "game/startup/panel_manager.h"
#include "game/treasures/box_item.h"
#include "game/treasures/treasure_item.h"
#include "game/treasures/treasure_panel.h"

namespace {

constexpr int kSoakMinutes = 120;

double Mean(const std::vector<CafeSoak::Sample>& s, size_t from, size_t to, size_t gauge) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += s[i].gauges[gauge];
  return sum / double(to - from);
}

double SoakP99(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, size_t(double(v.size()) * 0.99))];
}

// The samples' column of the gauge named `name`; none when the soak has no such gauge.
std::optional<size_t> GaugeIndex(const CafeSoak& soak, const std::string& name) {
  for (size_t g = 0; g < soak.gauges.size(); ++g)
    if (soak.gauges[g].name == name) return g;
  return std::nullopt;
}

// The objects' count once every event carrier holds its bubble: the highest count of the other
// objects plus a bubble's worth for each carrier. The objects climb towards it, never past it.
void ReportObjectCeiling(benchmark::State& state, const CafeSoak& soak,
                         const std::vector<CafeSoak::Sample>& samples) {
  const auto objects = GaugeIndex(soak, "objects");
  const auto kept = GaugeIndex(soak, "kept_bubbles");
  const auto carriers = GaugeIndex(soak, "event_carriers");
  const auto besides = GaugeIndex(soak, "objects_besides_kept_bubbles");
  if (!objects || !kept || !carriers || !besides) return;
  const CafeSoak::Sample& last = samples.back();
  if (last.gauges[*kept] <= 0) return;
  const double perBubble = (last.gauges[*objects] - last.gauges[*besides]) / last.gauges[*kept];
  double others = 0;
  for (const auto& s : samples) others = std::max(others, s.peaks[*besides]);
  state.counters["objects_ceiling"] = others + perBubble * last.gauges[*carriers];
}

void Report(benchmark::State& state, const char* soakName, const CafeSoak& soak,
            const std::vector<CafeSoak::Sample>& samples) {
  const size_t warm = size_t(soak.warmMinutes - 1);
  const size_t window = size_t(soak.window);
  for (size_t g = 0; g < soak.gauges.size(); ++g) {
    double lo = samples[warm].gauges[g], hi = lo, peak = 0;
    for (size_t i = warm; i < samples.size(); ++i) {
      lo = std::min(lo, samples[i].gauges[g]);
      hi = std::max(hi, samples[i].gauges[g]);
    }
    for (const auto& s : samples) peak = std::max(peak, s.peaks[g]);
    const std::string& name = soak.gauges[g].name;
    state.counters[name + "_warm"] = samples[warm].gauges[g];
    state.counters[name + "_range"] = hi - lo;
    state.counters[name + "_trend"] = Mean(samples, samples.size() - window, samples.size(), g) -
                                      Mean(samples, warm, warm + window, g);
    state.counters[name + "_max"] = peak;
  }
  state.counters["rss_warm_mb"] = samples[warm].residentMb;
  state.counters["rss_growth_mb"] = samples.back().residentMb - samples[warm].residentMb;
  int saves = 0;
  for (size_t i = warm + 1; i < samples.size(); ++i) saves += samples[i].saves;
  state.counters["saves_per_min"] = double(saves) / double(samples.size() - warm - 1);
  state.counters["engine_game_p99_ms"] = SoakP99(soak.engineGameMs);
  state.counters["hearts"] = GameDataManager::Instance->GetHeart();
  ReportObjectCeiling(state, soak, samples);
  // What moved, by kind, so a drift in a count names its cause in the run's own output.
  for (const auto& [kind, moved] : soak.KindsMoved(0.5))
    std::fprintf(stderr, "%s: objects of kind %s %+.1f after the warm-up\n", soakName, kind.c_str(),
                 moved);
}

// The bubbles kept by the event carriers, read once per frame for the three gauges.
void JoinKeptBubbles(CafeSoak& soak) {
  auto reading = std::make_shared<std::pair<uint64_t, KeptBubbles>>(~uint64_t(0), KeptBubbles{});
  eng::App* app = soak.app.get();
  auto read = [reading, app]() -> const KeptBubbles& {
    if (reading->first != app->time().frameCount)
      *reading = {app->time().frameCount, CountKeptBubbles(*app)};
    return reading->second;
  };
  soak.Gauge("kept_bubbles", [read] { return double(read().kept); });
  soak.Gauge("event_carriers", [read] { return double(read().carriers); });
  // Every other object: flat once warm, whatever the bubbles still have to fill.
  soak.Gauge("objects_besides_kept_bubbles",
             [read, app] { return double(app->objectCount() - read().objects); });
}

void BM_CafeSoak2h(benchmark::State& state) {
  CafeSoak soak;
  if (!soak.app) return state.SkipWithError(soak.error.c_str());
  JoinKeptBubbles(soak);
  std::vector<CafeSoak::Sample> samples;
  for (auto _ : state) samples = soak.Run(kSoakMinutes);
  Report(state, "BM_CafeSoak2h", soak, samples);
}
BENCHMARK(BM_CafeSoak2h)->Unit(benchmark::kSecond)->Iterations(1);

bool Ordinary(HomeEventType t) {
  return t == HomeEventType::Cat || t == HomeEventType::Clear || t == HomeEventType::Repair ||
         t == HomeEventType::Interflow;
}

// The first shown event the test picks; none when nothing shown matches.
EventItemData* FirstShown(const EventManager& events, bool (*wanted)(HomeEventType)) {
  for (const auto& e : events.activeEventsList)
    if (e && e->eventData && wanted(e->eventData->eventType)) return e.get();
  return nullptr;
}

template <HomeEventType T>
bool Is(HomeEventType t) {
  return t == T;
}

size_t Present(const std::vector<eng::Ref<NPCBaseItem>>& list) {
  return size_t(std::count_if(list.begin(), list.end(), [](const auto& n) { return bool(n); }));
}

// What the player did, for the report.
struct Doings {
  int answered = 0, waves = 0, strokes = 0, visits = 0, dropped = 0, tapped = 0, opened = 0;
};

void JoinEvents(CafeSoak& soak, EventManager& events, Doings& did) {
  for (EventGenerationRule& rule : events.eventGenerationRules) {
    rule.decideSuccess = 1;
    rule.minDecide = 0;
  }
  soak.Join("events", [&events, &did](CafeSoak&, int minute) {
    if (minute % 2 != 0) return;
    if (EventItemData* oldest = FirstShown(events, Ordinary)) {
      oldest->FinishEvent();
      ++did.answered;
    }
  });
  soak.Gauge("ordinary_shown", [&events] { return double(events.OrdinaryShown()); });
  soak.Gauge("ghosts", [&events] { return double(EventGhosts(events)); });
  soak.Gauge("longest_candidates", [&events] { return double(LongestCandidates(events)); });
}

void JoinChests(CafeSoak& soak, Doings& did) {
  GameDataManager* store = GameDataManager::Instance.get();
  DropRewardManager* drops = DropRewardManager::Instance.get();
  TreasurePanel* box = PanelManager::Instance->treasure_panel.get();
  // A minute's hatching, so chests keep passing through the box within the run.
  auto record = store->staticGameData->GetTreasureItemData("Treasure_Wood");
  record->time = 1;
  RewardItemData line;
  line.reaward = record;
  line.quantity = 1;
  soak.Join("chests", [store, drops, box, line, &did](CafeSoak&, int minute) {
    for (int i = 0; i < 2; ++i, ++did.dropped) {
      drops->CreateReward(line, {float(did.dropped % 7) - 3.0f, float(did.dropped % 5) - 4.0f, 0});
      if (i == 1 || store->GetSaveTreasureItemDatas().size() >= TreasureItem::kBoxPlaces) continue;
      for (TreasureItem* c : drops->gameObject()->GetComponentsInChildren<TreasureItem>())
        if (c->saveTreasure && c->saveTreasure == store->GetSceneTreasureDatas().back()) {
          c->OnClickSelf();
          ++did.tapped;
        }
    }
    if (minute % 2 == 0) return box->Close();
    box->Open({});
    box->InitPanel();
    for (auto& place : box->boxItems)
      if (place->gameObject()->activeSelf() && place->finish && place->saveTreasure) {
        place->OpenReward();
        ++did.opened;
      }
  });
  soak.Gauge("box_chests", [store] { return double(store->GetSaveTreasureItemDatas().size()); });
}

void JoinCats(CafeSoak& soak, EventManager& events, Doings& did) {
  NPCManager* npcs = NPCManager::Instance.get();
  PetCatPanel* petCat = PanelManager::Instance->petCat_panel.get();
  // Six residents roaming; the tutorial's cat would come alone, so every wave brings three.
  npcs->tutorialCat = nullptr;
  const auto cats = npcs->NoUnlockCatData;
  for (size_t i = 0; i < 6 && i < cats.size(); ++i) npcs->SpawnCat(cats[i], false, false);
  soak.Join("cats", [&events, petCat, &did](CafeSoak&, int minute) {
    switch (minute % 4) {
      case 0:
        if (EventItemData* e = FirstShown(events, Is<HomeEventType::CatAttraction>)) {
          e->FinishEvent();
          ++did.waves;
        }
        break;
      case 1:
        if (EventItemData* e = FirstShown(events, Is<HomeEventType::CaptureCat>)) e->FinishEvent();
        break;
      case 2:
        if (!petCat->IsShown()) break;
        if (petCat->Selected()) {
          petCat->OnFondle();
          ++did.strokes;
        }
        if (petCat->IsShown()) petCat->Close();
        break;
      default:
        break;
    }
  });
  soak.Gauge("strays", [npcs] { return double(Present(npcs->VagrancyCats)); });
  soak.Gauge("residents", [npcs] { return double(Present(npcs->Cats)); });
}

void JoinMerchants(CafeSoak& soak, EventManager& events, Doings& did) {
  MerchantGiftsPanel* gifts = PanelManager::Instance->merchantGifts_panel.get();
  soak.Join("merchants", [&events, gifts, &did](CafeSoak&, int) {
    if (gifts->IsShown()) {
      gifts->Close();
      ++did.visits;
    } else if (EventItemData* e = FirstShown(events, Is<HomeEventType::Merchant>)) {
      e->FinishEvent();
    }
  });
  soak.Gauge("merchants_out", [] {
    double out = 0;
    for (NPCBaseItem* n : NPCManager::Instance->Spawned())
      out += n->gameObject()->GetComponent<MerchantController>() ? 1 : 0;
    return out;
  });
}

void BM_LivingCafeSoak2h(benchmark::State& state) {
  CafeSoak soak;
  if (!soak.app) return state.SkipWithError(soak.error.c_str());
  EventManager* events = EventManager::instance.get();
  if (!events || !PanelManager::Instance) return state.SkipWithError("no event manager");
  Doings did;
  JoinKeptBubbles(soak);
  JoinEvents(soak, *events, did);
  JoinChests(soak, did);
  JoinCats(soak, *events, did);
  JoinMerchants(soak, *events, did);
  std::vector<CafeSoak::Sample> samples;
  for (auto _ : state) samples = soak.Run(kSoakMinutes);
  Report(state, "BM_LivingCafeSoak2h", soak, samples);
  state.counters["events_answered"] = did.answered;
  state.counters["stray_waves"] = did.waves;
  state.counters["strokes"] = did.strokes;
  state.counters["merchant_visits"] = did.visits;
  state.counters["chests_dropped"] = did.dropped;
  state.counters["chests_tapped"] = did.tapped;
  state.counters["chests_opened"] = did.opened;
}
BENCHMARK(BM_LivingCafeSoak2h)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
