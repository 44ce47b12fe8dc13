/*
 * Runs the adverts as a small state machine moved on by Tick. Two slots, one per kind, load on
 * their own timers, while showing_, elapsed_ and duration_ describe the single advert that can be
 * on screen. Begin empties a slot and Finish starts its next load, so the kind being shown has no
 * load running. The codes leave through send_ in the middle of these steps, so the order of state
 * changes and sends matters to a receiver that asks back.
 */
#include "sdk/ad_simulator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace sdk {

AdSimulator::AdSimulator(AdSettings settings, Send send, uint64_t seed)
    : settings_(settings), send_(std::move(send)), rng_(seed) {}

double AdSimulator::Seconds(double v, double fallback) {
  // Negative times become 0. NaN and infinity take the fallback, because an infinite load time
  // would never run out.
  return std::isfinite(v) ? std::max(0.0, v) : fallback;
}

bool AdSimulator::Draw(double rate) {
  if (!(rate > 0)) return false;  // also NaN
  if (rate >= 1) return true;
  // The draw lies in 0 up to but not including 1, so a rate of 0.25 succeeds about one time in
  // four. The early returns above do not advance rng_, so changing a rate to 0 or 1 shifts the
  // later draws of the same seed.
  return std::uniform_real_distribution<double>(0, 1)(rng_) < rate;
}

void AdSimulator::SendFor(const Slot& slot, const char* rewardedCode,
                          const char* interstitialCode) {
  send_(slot.kind == AdKind::Rewarded ? rewardedCode : interstitialCode);
}

void AdSimulator::Init() {
  // A failure is final: initFailed_ prevents a second draw, and as no load was started both slots
  // stay Idle and Tick passes over them.
  if (initialised_ || initFailed_) return;
  if (Draw(settings_.initFailRate)) {
    initFailed_ = true;
    eng::LogWarning("Desktop SDK: initialisation failed (as configured); no adverts this run");
    send_("INIT_FAIL");
    return;
  }
  initialised_ = true;
  send_("INIT_SUCCEED");
  StartLoad(rewarded_);
  StartLoad(interstitial_);
}

void AdSimulator::StartLoad(Slot& slot) {
  slot.state = AdLoad::Loading;
  slot.left = Seconds(settings_.loadSeconds, 0.5);
  SendFor(slot, "REWARD_REQUESTING", "INTERSTITIAL_REQUESTING");
}

void AdSimulator::TickSlot(Slot& slot, double dt) {
  if (slot.state != AdLoad::Loading && slot.state != AdLoad::NoFill) return;
  slot.left -= dt;
  // The tolerance absorbs the rounding left by subtracting many frame times. Time beyond the end
  // is not carried over, so one call makes at most one change of state, however large dt is.
  if (slot.left > 1e-9) return;
  if (slot.state == AdLoad::NoFill) {
    StartLoad(slot);
    return;
  }
  double rate =
      slot.kind == AdKind::Rewarded ? settings_.adFillRate : settings_.interstitialFillRate;
  if (Draw(rate)) {
    slot.state = AdLoad::Ready;
    SendFor(slot, "REWARD_LOADED", "INTERSTITIAL_LOADED");
  } else {
    slot.state = AdLoad::NoFill;
    slot.left = Seconds(settings_.retrySeconds, 30);
    SendFor(slot, "REWARD_FAILED", "INTERSTITIAL_FAILED");
  }
}

bool AdSimulator::ShowRewardAd() {
  if (!CanShow(rewarded_)) {
    bool ownVideoPlays = showing_ == AdKind::Rewarded;
    eng::LogWarning(ownVideoPlays ? "Desktop SDK: a rewarded video is already showing"
                                  : "Desktop SDK: no rewarded video is loaded");
    send_("REWARD_PLAY_ERROR");
    // The playing video's own close ends its request; any other request ends here.
    if (!ownVideoPlays) send_("REWARD_CLOSE");
    return false;
  }
  if (Draw(settings_.playErrorRate)) {
    eng::LogWarning("Desktop SDK: the rewarded video failed to play (as configured)");
    send_("REWARD_PLAY_ERROR");
    send_("REWARD_CLOSE");
    // The advert that failed is spent: the slot goes from Ready to Loading, and the kind is
    // unavailable until a new load is filled.
    StartLoad(rewarded_);
    return false;
  }
  Begin(rewarded_);
  return true;
}

bool AdSimulator::ShowInterstitial() {
  if (!CanShow(interstitial_)) {
    eng::LogWarning(showing_ != AdKind::None ? "Desktop SDK: an advert is already showing"
                                             : "Desktop SDK: no interstitial is loaded");
    send_("INTERSTITIAL_FAILED");
    return false;
  }
  Begin(interstitial_);
  return true;
}

void AdSimulator::Begin(Slot& slot) {
  slot.state = AdLoad::Idle;  // the loaded advert is used up
  showing_ = slot.kind;
  elapsed_ = 0;
  // Fixed when the advert begins, so new settings during playback do not change its length.
  duration_ = Seconds(settings_.videoSeconds, 5);
  SendFor(slot, "REWARD_OPEN", "INTERSTITIAL_OPEN");
}

void AdSimulator::Tick(double realSeconds) {
  double dt = std::isfinite(realSeconds) ? std::max(0.0, realSeconds) : 0;
  // Loads first: a load that an advert's end starts below has not run for any of this time.
  TickSlot(rewarded_, dt);
  TickSlot(interstitial_, dt);
  if (showing_ != AdKind::None) {
    // Clamped so that remaining() does not go below 0: a stall of 8 seconds in a 5 second advert
    // ends it at exactly 5.
    elapsed_ = std::min(duration_, elapsed_ + dt);
    if (elapsed_ >= duration_) Finish(true);
  }
}

void AdSimulator::Close() {
  if (showing_ == AdKind::None) return;
  // Tick finishes an advert as soon as it reaches its end, so this is true only for one of zero
  // length closed before the next tick; it counts as watched.
  Finish(elapsed_ >= duration_);
}

void AdSimulator::Click() {
  if (showing_ == AdKind::None) return;
  send_(showing_ == AdKind::Rewarded ? "REWARD_CLICK" : "INTERSTITIAL_CLICK");
}

void AdSimulator::Finish(bool watchedToEnd) {
  AdKind kind = showing_;
  // Cleared before the codes go out, so a receiver that asks during the close code finds nothing
  // showing. The next load of this kind starts only after that code.
  showing_ = AdKind::None;
  if (kind == AdKind::Rewarded) {
    if (watchedToEnd) send_("REWARD_COMPLETE");
    send_("REWARD_CLOSE");
    StartLoad(rewarded_);
  } else {
    send_("INTERSTITIAL_CLOSE");
    StartLoad(interstitial_);
  }
}

int AdSimulator::countdown() const {
  if (showing_ == AdKind::None) return 0;
  // 4.2 seconds left show as 5. The small subtraction keeps a rounding error such as 3.0000000001
  // from showing as 4.
  return static_cast<int>(std::ceil(remaining() - 1e-9));
}

}  // namespace sdk
