#include "sdk/ad_simulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace sdk {

AdSimulator::AdSimulator(AdSettings settings, Send send, uint64_t seed)
    : settings_(settings), send_(std::move(send)), rng_(seed) {}

bool AdSimulator::Draw(double rate) {
  if (!(rate > 0)) return false;  // also NaN
  if (rate >= 1) return true;
  return std::uniform_real_distribution<double>(0, 1)(rng_) < rate;
}

void AdSimulator::Show(AdKind kind) {
  if (showing_ != AdKind::None) {
    eng::LogWarning("Desktop SDK: an advert is already showing; request ignored");
    return;
  }
  showing_ = kind;
  elapsed_ = 0;
  duration_ = std::isfinite(settings_.videoSeconds) ? std::max(0.0, settings_.videoSeconds) : 5.0;
  send_(kind == AdKind::Rewarded ? "REWARD_OPEN" : "INTERSTITIAL_OPEN");
}

void AdSimulator::Tick(double realSeconds) {
  if (showing_ == AdKind::None) return;
  elapsed_ = std::min(duration_, elapsed_ + std::max(0.0, realSeconds));
  if (elapsed_ >= duration_) Finish(true);
}

void AdSimulator::Close() {
  if (showing_ == AdKind::None) return;
  Finish(elapsed_ >= duration_);
}

void AdSimulator::Finish(bool watchedToEnd) {
  AdKind kind = showing_;
  showing_ = AdKind::None;
  if (kind == AdKind::Rewarded) {
    if (watchedToEnd) send_("REWARD_COMPLETE");
    send_("REWARD_CLOSE");
  } else {
    send_("INTERSTITIAL_CLOSE");
  }
}

int AdSimulator::countdown() const {
  if (showing_ == AdKind::None) return 0;
  return static_cast<int>(std::ceil(remaining() - 1e-9));
}

}  // namespace sdk
