/*
 * Stores keyframes sorted by time and turns them into values. Curves look up the pair of keys
 * around a time and interpolate between them, while a clip gathers curves, sprite tracks and
 * events and derives its length from whichever ends last. The insertion methods keep keys and
 * events in order, which the binary searches here depend on.
 */
#include "engine/world/animation_clip.h"

#include <algorithm>

namespace eng {

// The stable sort leaves keys with equal times in the order given. Two keys at one time therefore
// make a step from the first value to the second.
AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interp)
    : keys_(std::move(keys)), interp_(interp) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}}, CurveInterpolation::Linear);
}
AnimationCurve AnimationCurve::Smooth(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0}, {t1, v1}}, CurveInterpolation::Smooth);
}

void AnimationCurve::AddKey(float time, float value) {
  // Finds the place after any keys at the same time, so a later added key comes last among equals,
  // as in the constructor.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(it, {time, value});
}

// Slope at key i: zero at the ends and where the curve turns (so it never overshoots a key),
// else the slope between the neighbours.
float AnimationCurve::Tangent(size_t i) const {
  if (i == 0 || i + 1 >= keys_.size()) return 0;
  const Keyframe &a = keys_[i - 1], &b = keys_[i], &c = keys_[i + 1];
  // A product of zero or less means the curve turns or runs level at b. Values 0, 5, 3 give 5 * -2
  // = -10, so the slope is 0; keys (0,0), (1,1), (2,4) go on to a slope of 4 / 2 = 2.
  if ((b.value - a.value) * (c.value - b.value) <= 0) return 0;
  float dt = c.time - a.time;
  return dt > 0 ? (c.value - a.value) / dt : 0;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The checks above leave a time strictly between the first and last key, so the search can
  // return neither begin nor end, and both i0 and i1 are valid.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  size_t i1 = static_cast<size_t>(it - keys_.begin()), i0 = i1 - 1;
  const Keyframe &k0 = keys_[i0], &k1 = keys_[i1];
  float span = k1.time - k0.time;
  if (span <= 0) return k1.value;
  float u = (time - k0.time) / span;
  switch (interp_) {
    case CurveInterpolation::Constant:
      return k0.value;
    case CurveInterpolation::Linear:
      return k0.value + (k1.value - k0.value) * u;
    case CurveInterpolation::Smooth: {
      float u2 = u * u, u3 = u2 * u;
      // Cubic Hermite weights. Tangents are per second while u runs from 0 to 1, hence the factor
      // span. At u = 0.5 the weights are 0.5, 0.125, 0.5 and -0.125.
      float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
      return h00 * k0.value + h10 * span * Tangent(i0) + h01 * k1.value + h11 * span * Tangent(i1);
    }
  }
  return k1.value;
}

float AnimationClip::length() const {
  if (length_ >= 0) return length_;
  float end = frameEnd_;
  for (auto& c : curves) end = std::max(end, c.curve.duration());
  for (auto& t : spriteTracks)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (auto& e : events) end = std::max(end, e.time);
  return end;
}

// The returned reference points into spriteTracks, so adding another track may invalidate it.
SpriteTrack& AnimationClip::AddSpriteFrames(std::vector<std::shared_ptr<Sprite>> frames,
                                            float frameRate, std::string path) {
  SpriteTrack& track = spriteTracks.emplace_back();
  track.path = std::move(path);
  float step = frameRate > 0 ? 1.0f / frameRate : 0;
  for (size_t i = 0; i < frames.size(); ++i)
    track.keys.push_back({static_cast<float>(i) * step, std::move(frames[i])});
  // The last key marks when the last frame appears, not when it ends. Four frames at 10 per second
  // have their last key at 0.3, and the end is kept as 0.4.
  frameEnd_ = std::max(frameEnd_, static_cast<float>(track.keys.size()) * step);
  return track;
}

PropertyCurve& AnimationClip::AddCurve(AnimatedProperty property, AnimationCurve curve,
                                       std::string path) {
  return curves.emplace_back(PropertyCurve{std::move(path), property, std::move(curve)});
}

void AnimationClip::AddColorCurves(std::vector<std::pair<float, Color>> keys,
                                   CurveInterpolation interp, std::string path) {
  AnimationCurve r, g, b, a;
  for (auto& [t, c] : keys) {
    r.AddKey(t, c.r);
    g.AddKey(t, c.g);
    b.AddKey(t, c.b);
    a.AddKey(t, c.a);
  }
  for (auto* c : {&r, &g, &b, &a}) c->SetInterpolation(interp);
  // The path is copied each time because the next call needs it again.
  AddCurve(AnimatedProperty::ColorR, std::move(r), path);
  AddCurve(AnimatedProperty::ColorG, std::move(g), path);
  AddCurve(AnimatedProperty::ColorB, std::move(b), path);
  AddCurve(AnimatedProperty::ColorA, std::move(a), path);
}

void AnimationClip::AddEvent(AnimationEvent e) {
  // Events at the same time stay in the order they were added, which is also the order they fire
  // in.
  auto it = std::upper_bound(events.begin(), events.end(), e.time,
                             [](float t, const AnimationEvent& x) { return t < x.time; });
  events.insert(it, std::move(e));
}

}  // namespace eng
