#pragma once
// The simulated advert networks: whether a rewarded video or an interstitial can be shown (drawn
// against a fill rate), and the playing advert's timeline. It sends the SDK's callback codes
// through `send`; the overlay that shows the advert reads its state.
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace sdk {

enum class AdKind { None, Rewarded, Interstitial };

struct AdSettings {
  double videoSeconds = 5;          // length of a simulated advert (real seconds)
  double adFillRate = 1;            // chance that a rewarded video is available, 0..1
  double interstitialFillRate = 1;  // the same for interstitials
};

class AdSimulator {
 public:
  using Send = std::function<void(const std::string& code)>;
  AdSimulator(AdSettings settings, Send send, uint64_t seed);

  bool HasRewardAd() { return Draw(settings_.adFillRate); }
  bool HasInterstitial() { return Draw(settings_.interstitialFillRate); }
  void ShowRewardAd() { Show(AdKind::Rewarded); }
  void ShowInterstitial() { Show(AdKind::Interstitial); }

  // Moves the playing advert on; at its end a rewarded video sends "REWARD_COMPLETE" then
  // "REWARD_CLOSE", an interstitial "INTERSTITIAL_CLOSE", and the advert is gone.
  void Tick(double realSeconds);
  // The viewer's close button: before the end a rewarded video sends only "REWARD_CLOSE".
  void Close();

  AdKind showing() const { return showing_; }
  double duration() const { return duration_; }
  double elapsed() const { return elapsed_; }
  double remaining() const { return showing_ == AdKind::None ? 0 : duration_ - elapsed_; }
  // Whole seconds left, as the countdown shows them (5, 4, ... 1).
  int countdown() const;
  const AdSettings& settings() const { return settings_; }
  void SetSettings(const AdSettings& s) { settings_ = s; }

 private:
  bool Draw(double rate);
  void Show(AdKind kind);
  void Finish(bool watchedToEnd);

  AdSettings settings_;
  Send send_;
  std::mt19937_64 rng_;
  AdKind showing_ = AdKind::None;
  double duration_ = 0;
  double elapsed_ = 0;
};

}  // namespace sdk
