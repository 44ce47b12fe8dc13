/*
 * Advances the current clip each update, writes its pose to the target objects and then reports
 * events and completion. Begin resets the playback state for Play and CrossFade, and both show a
 * pose at once through Apply, which Update and Sample use too. Listeners may start or stop clips
 * from inside a callback, so playSerial_ is compared after calling out to notice that the state
 * belongs to a newer playback.
 */
#include "engine/world/animation_player.h"

#include <cmath>

#include "engine/core/app.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/world/color_target.h"
#include "engine/world/sprite_renderer.h"

namespace eng {

// Names are unique within the player: a clip with a known name replaces the old one. If the old
// one is playing, current_ keeps it alive and it plays on until the next Play.
void AnimationPlayer::AddClip(std::shared_ptr<AnimationClip> clip) {
  if (!clip) return;
  for (auto& c : clips_)
    if (c->name() == clip->name()) {
      c = std::move(clip);
      return;
    }
  clips_.push_back(std::move(clip));
}

// The player keeps ownership; replacing the clip through AddClip can end the life of the returned
// pointer.
AnimationClip* AnimationPlayer::GetClip(const std::string& name) const {
  for (auto& c : clips_)
    if (c->name() == name) return c.get();
  return nullptr;
}

// Needs a non-null clip. The target caches are indexed by curve and track, so they are resized and
// emptied here to drop bindings made for the previous clip.
void AnimationPlayer::Begin(std::shared_ptr<AnimationClip> clip, std::function<void()> onComplete) {
  current_ = std::move(clip);
  curveTargets_.assign(current_->curves.size(), {});
  spriteTargets_.assign(current_->spriteTracks.size(), {});
  onComplete_ = std::move(onComplete);
  elapsed_ = 0;
  playing_ = true;
  firstStep_ = true;
  ++playSerial_;
}

bool AnimationPlayer::Play(const std::string& name, std::function<void()> onComplete) {
  for (auto& c : clips_)
    if (c->name() == name) {
      // Ends a cross fade still in progress, whose stored values refer to curve indices of the
      // earlier clip.
      fadeFrom_.clear();
      fadeSeconds_ = 0;
      Begin(c, std::move(onComplete));
      Apply(0, 1);
      return true;
    }
  LogWarning("AnimationPlayer on " + this->name() + ": no clip named " + name);
  return false;
}

bool AnimationPlayer::CrossFade(const std::string& name, float seconds,
                                std::function<void()> onComplete) {
  // Without a duration there is nothing to blend. An unknown name also goes to Play, which logs it
  // and returns false.
  if (seconds <= 0 || !GetClip(name)) return Play(name, std::move(onComplete));
  for (auto& c : clips_)
    if (c->name() == name) {
      Begin(c, std::move(onComplete));
      fadeFrom_.clear();
      // Start values are read after Begin, because Target needs the caches sized for this clip,
      // and before Apply writes to the objects. Curves without a target get no entry.
      for (size_t i = 0; i < current_->curves.size(); ++i)
        if (Transform* t = Target(curveTargets_, i, current_->curves[i].path))
          fadeFrom_.push_back({i, ReadProperty(t, current_->curves[i].property)});
      fadeSeconds_ = seconds;
      fadeElapsed_ = 0;
      // With weight 0 the curves write back the values just read. Sprites cannot be blended, so
      // they switch to the new clip immediately.
      Apply(0, 0);
      break;
    }
  return true;
}

// playSerial_ does not change here, which is why Update also checks playing_ after firing events.
void AnimationPlayer::Stop() {
  playing_ = false;
  onComplete_ = nullptr;
}

float AnimationPlayer::time() const {
  if (!current_) return 0;
  float len = current_->length();
  if (current_->loop && len > 0) return std::fmod(elapsed_, len);
  return std::min(elapsed_, len);
}

// Only moves the position: the pose follows at the next Update or Sample. Events that were jumped
// over do not fire, since the next step starts from the new time.
void AnimationPlayer::SetTime(float seconds) {
  elapsed_ = std::max(0.0f, seconds);
}

float AnimationPlayer::normalizedTime() const {
  if (!current_) return 0;
  float len = current_->length();
  // A clip without length counts as finished, which also avoids dividing by zero.
  if (len <= 0) return 1;
  return current_->loop ? elapsed_ / len : std::min(elapsed_ / len, 1.0f);
}

void AnimationPlayer::SetNormalizedTime(float t) {
  // On a looping clip 2 seconds long, 2.5 gives 5 seconds, halfway through the third pass.
  if (current_) elapsed_ = std::max(0.0f, t) * current_->length();
}

void AnimationPlayer::Sample() {
  if (current_) Apply(time(), 1);
}

void AnimationPlayer::OnEnable() {
  if (!defaultClip.empty()) Play(defaultClip);
}

void AnimationPlayer::OnDisable() {
  playing_ = false;
}

void AnimationPlayer::Update() {
  if (!playing_ || !current_) return;
  TimeState& ts = App::Current()->time();
  float dt = (useUnscaledTime ? ts.unscaledDeltaTime : ts.deltaTime) * speed_;
  float from = elapsed_;
  bool includeFrom = firstStep_;
  firstStep_ = false;
  elapsed_ += dt;
  float len = current_->length();
  bool ends = !current_->loop && elapsed_ >= len;
  // Clamping makes the last Apply show exactly the end pose and keeps events at the very end
  // within the step.
  if (ends) elapsed_ = len;

  float weight = 1;
  if (fadeSeconds_ > 0) {
    // The fade uses the same scaled step as the clip, so at speed 2 a one second fade takes half a
    // second.
    fadeElapsed_ += dt;
    weight = std::min(1.0f, fadeElapsed_ / fadeSeconds_);
    if (weight >= 1) fadeSeconds_ = 0;
  }
  Apply(time(), weight);

  uint64_t serial = playSerial_;
  FireEvents(from, elapsed_, includeFrom);
  if (serial != playSerial_ || !playing_) return;  // a listener started or stopped something
  if (!ends) return;
  playing_ = false;
  // The completion is moved out and playing_ cleared before the call, so the callback can Play
  // again and its new completion is not lost. The name is copied because current_ may then be
  // another clip.
  auto done = std::move(onComplete_);
  onComplete_ = nullptr;
  std::string name = current_->name();
  if (done) done();
  if (serial != playSerial_) return;
  finished.Invoke(name);
}

void AnimationPlayer::FireEvents(float from, float to, bool includeFrom) {
  const auto clip = current_;  // listeners may replace current_
  if (clip->events.empty()) return;
  float len = clip->length();
  uint64_t serial = playSerial_;
  auto fire = [&](const AnimationEvent& e) {
    events.Invoke(e);
    return serial == playSerial_;
  };
  if (!clip->loop || len <= 0) {
    // A step covers times after from, up to and including to, so an event on the border of two
    // steps fires once. The first step also includes from, which lets an event at 0 fire.
    for (const auto& e : clip->events)
      if ((e.time > from || (includeFrom && e.time >= from)) && e.time <= to)
        if (!fire(e)) return;
    return;
  }
  // Looping: walk each pass the step touched.
  int first = static_cast<int>(std::floor(from / len)),
      last = static_cast<int>(std::floor(to / len));
  // With length 1, a step from 0.9 to 2.1 touches passes 0 to 2. An event at 0 is tested at 0, 1
  // and 2 and fires twice, for 1 and 2.
  for (int pass = first; pass <= last; ++pass)
    for (const auto& e : clip->events) {
      float at = pass * len + e.time;
      if ((at > from || (includeFrom && at >= from)) && at <= to)
        if (!fire(e)) return;
    }
}

Transform* AnimationPlayer::Target(std::vector<Binding>& cache, size_t index,
                                   const std::string& path) {
  Binding& b = cache[index];
  // Looks the path up again when nothing was found or the target has since gone, so a child added
  // later is picked up. A path that stays missing costs a Find on each call.
  if (!b.resolved || !b.target) {
    b.target = path.empty() ? transform() : transform()->Find(path);
    b.resolved = true;
  }
  return b.target.get();
}

float AnimationPlayer::ReadProperty(Transform* t, AnimatedProperty p) const {
  auto color = [&]() {
    auto* ct = t->gameObject()->GetComponent<ColorTarget>();
    // Without a ColorTarget the fade starts from white; WriteProperty then skips the object.
    return ct ? ct->color() : Color::White();
  };
  switch (p) {
    case AnimatedProperty::PositionX:
      return t->localPosition().x;
    case AnimatedProperty::PositionY:
      return t->localPosition().y;
    case AnimatedProperty::PositionZ:
      return t->localPosition().z;
    case AnimatedProperty::ScaleX:
      return t->localScale().x;
    case AnimatedProperty::ScaleY:
      return t->localScale().y;
    case AnimatedProperty::ScaleZ:
      return t->localScale().z;
    case AnimatedProperty::Rotation:
      return t->localRotation();
    case AnimatedProperty::ColorR:
      return color().r;
    case AnimatedProperty::ColorG:
      return color().g;
    case AnimatedProperty::ColorB:
      return color().b;
    case AnimatedProperty::ColorA:
      return color().a;
  }
  return 0;
}

void AnimationPlayer::WriteProperty(Transform* t, AnimatedProperty p, float v) const {
  switch (p) {
    case AnimatedProperty::PositionX:
    case AnimatedProperty::PositionY:
    case AnimatedProperty::PositionZ: {
      // The whole vector is read and written back so that the other two axes keep their values.
      Vec3 pos = t->localPosition();
      (p == AnimatedProperty::PositionX   ? pos.x
       : p == AnimatedProperty::PositionY ? pos.y
                                          : pos.z) = v;
      t->SetLocalPosition(pos);
      return;
    }
    case AnimatedProperty::ScaleX:
    case AnimatedProperty::ScaleY:
    case AnimatedProperty::ScaleZ: {
      Vec3 s = t->localScale();
      (p == AnimatedProperty::ScaleX ? s.x : p == AnimatedProperty::ScaleY ? s.y : s.z) = v;
      t->SetLocalScale(s);
      return;
    }
    case AnimatedProperty::Rotation:
      t->SetLocalRotation(v);
      return;
    case AnimatedProperty::ColorR:
    case AnimatedProperty::ColorG:
    case AnimatedProperty::ColorB:
    case AnimatedProperty::ColorA: {
      auto* ct = t->gameObject()->GetComponent<ColorTarget>();
      if (!ct) return;
      Color c = ct->color();
      (p == AnimatedProperty::ColorR   ? c.r
       : p == AnimatedProperty::ColorG ? c.g
       : p == AnimatedProperty::ColorB ? c.b
                                       : c.a) = v;
      ct->SetColor(c);
      return;
    }
  }
}

void AnimationPlayer::Apply(float clipTime, float fadeWeight) {
  // Holding its own reference keeps the clip alive through both loops, even if current_ is
  // reassigned.
  const auto clip = current_;
  for (size_t i = 0; i < clip->spriteTracks.size(); ++i) {
    const SpriteTrack& track = clip->spriteTracks[i];
    if (track.keys.empty()) continue;
    Transform* t = Target(spriteTargets_, i, track.path);
    auto* sr = t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    if (!sr) continue;
    // Picks the last key whose time has come. Keys at 0, 0.1 and 0.2 with a clip time of 0.15 give
    // index 1; before the first key's time, the first sprite is shown.
    size_t k = 0;
    while (k + 1 < track.keys.size() && track.keys[k + 1].time <= clipTime) ++k;
    if (sr->sprite() != track.keys[k].sprite) sr->SetSprite(track.keys[k].sprite);
  }
  for (size_t i = 0; i < clip->curves.size(); ++i) {
    const PropertyCurve& pc = clip->curves[i];
    Transform* t = Target(curveTargets_, i, pc.path);
    if (!t) continue;
    float v = pc.curve.Evaluate(clipTime);
    // Blends from the stored start value: from 2 towards 10 at weight 0.25 gives 4.
    if (fadeWeight < 1)
      for (auto& f : fadeFrom_)
        if (f.curve == i) v = f.value + (v - f.value) * fadeWeight;
    WriteProperty(t, pc.property, v);
  }
}

}  // namespace eng
