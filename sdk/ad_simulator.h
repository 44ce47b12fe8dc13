#pragma once
// The simulated advert networks. After a successful initialisation each advert kind loads one
// advert at a time, the way the phone SDK's networks do: a request ("..._REQUESTING") is answered
// after a load time by "..._LOADED" (drawn against the fill rate) or "..._FAILED". A loaded advert
// stays available until it is shown; a failed load stands for the retry time before the next
// request. So availability holds still for a while instead of changing with every question.
//
// A show request that cannot be served answers with a failure code, never with silence: a
// rewarded video "REWARD_PLAY_ERROR" (followed by "REWARD_CLOSE" when no video of its own is
// playing, so the request ends), an interstitial "INTERSTITIAL_FAILED". The codes go out through
// `send`; the overlay that shows the advert reads the state.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace sdk {

enum class AdKind { None, Rewarded, Interstitial };
enum class AdLoad { Idle, Loading, Ready, NoFill };

struct AdSettings {
  double videoSeconds = 5;          // length of a simulated advert (real seconds)
  double adFillRate = 1;            // chance that a rewarded video load is filled, 0..1
  double interstitialFillRate = 1;  // the same for interstitials
  double loadSeconds = 0.5;         // from a load request to its answer
  double retrySeconds = 30;         // a failed load stands this long before the next request
  double initFailRate = 0;          // chance that the initialisation fails (no adverts this run)
  double playErrorRate = 0;         // chance that a loaded rewarded video fails to play
};

class AdSimulator {
 public:
  using Send = std::function<void(const std::string& code)>;
  AdSimulator(AdSettings settings, Send send, uint64_t seed);

  // "INIT_SUCCEED" and the first load requests, or "INIT_FAIL". A second call changes nothing.
  void Init();
  // True when an advert of that kind is loaded and nothing is showing.
  bool HasRewardAd() const { return CanShow(rewarded_); }
  bool HasInterstitial() const { return CanShow(interstitial_); }
  // True when the advert started (and the overlay should show it).
  bool ShowRewardAd();
  bool ShowInterstitial();

  // Moves the playing advert and the loads on. At its end a rewarded video sends
  // "REWARD_COMPLETE" then "REWARD_CLOSE", an interstitial "INTERSTITIAL_CLOSE"; the next load
  // of that kind starts.
  void Tick(double realSeconds);
  // The viewer's close button: before the end a rewarded video sends only "REWARD_CLOSE".
  void Close();
  // The viewer tapped the advert: "REWARD_CLICK" or "INTERSTITIAL_CLICK".
  void Click();

  AdKind showing() const { return showing_; }
  AdLoad rewardedLoad() const { return rewarded_.state; }
  AdLoad interstitialLoad() const { return interstitial_.state; }
  bool initialised() const { return initialised_; }
  double duration() const { return duration_; }
  double elapsed() const { return elapsed_; }
  double remaining() const { return showing_ == AdKind::None ? 0 : duration_ - elapsed_; }
  // Whole seconds left, as the countdown shows them (5, 4, ... 1).
  int countdown() const;
  const AdSettings& settings() const { return settings_; }
  // New settings count from the next draw or the next timer started.
  void SetSettings(const AdSettings& s) { settings_ = s; }

 private:
  struct Slot {
    AdKind kind;
    AdLoad state = AdLoad::Idle;
    double left = 0;  // of the load or of the failed answer's standing
  };
  bool CanShow(const Slot& slot) const {
    return showing_ == AdKind::None && slot.state == AdLoad::Ready;
  }
  bool Draw(double rate);
  void StartLoad(Slot& slot);
  void TickSlot(Slot& slot, double dt);
  void Begin(Slot& slot);
  void Finish(bool watchedToEnd);
  void SendFor(const Slot& slot, const char* rewardedCode, const char* interstitialCode);
  static double Seconds(double v, double fallback);

  AdSettings settings_;
  Send send_;
  std::mt19937_64 rng_;
  bool initialised_ = false, initFailed_ = false;
  Slot rewarded_{AdKind::Rewarded};
  Slot interstitial_{AdKind::Interstitial};
  AdKind showing_ = AdKind::None;
  double duration_ = 0;
  double elapsed_ = 0;
};

}  // namespace sdk
