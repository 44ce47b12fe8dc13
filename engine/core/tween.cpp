/*
 * Runs timed value changes, alone or arranged in sequences, and offers ready-made ones for
 * transforms. TweenManager owns the tweens in reusable slots, while callers hold handles that look
 * their tween up by index and generation. Step drives them: it spends delays, starts tweens, moves
 * them to their elapsed time and finishes them. Nested tweens are skipped there, because the
 * sequence that contains them positions them from its own Apply. Ending a tween marks it dead, and
 * Sweep frees the slot later.
 */
#include "engine/core/tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace eng {

// ---- Tween ----

float Tween::FullDuration() const {
  if (loops < 0) return std::numeric_limits<float>::infinity();
  return duration * static_cast<float>(std::max(loops, 1));
}

// Turns a time within one loop into progress from 0 to 1, with a zero duration counting as
// finished. Odd Yoyo loops run backwards: 0.5 s into loop 1 of a 2 s tween is 0.25, flipped to
// 0.75.
void Tween::ApplyLoop(int loopIndex, float position) {
  float p = duration > 0 ? std::clamp(position / duration, 0.0f, 1.0f) : 1.0f;
  if (loopType == LoopType::Yoyo && (loopIndex % 2) == 1) p = 1 - p;
  Apply(p);
}

void Tween::GotoElapsed(float e) {
  elapsed = e;
  float full = FullDuration();
  // The end belongs to the last loop. With 3 loops of 2 s, 6 s would otherwise divide into loop 3
  // at position 0 and snap back to the start.
  if (e >= full) {
    int last = std::max(loops, 1) - 1;
    ApplyLoop(last, duration);
    return;
  }
  if (duration <= 0) {
    ApplyLoop(0, 0);
    return;
  }
  int loop = static_cast<int>(std::floor(e / duration));
  ApplyLoop(loop, e - static_cast<float>(loop) * duration);
}

void Tween::Finish(bool complete) {
  if (complete && onComplete) {
    // Runs from a copy, so a handler that replaces onComplete does not destroy the function being
    // executed.
    auto fn = onComplete;
    fn();
  }
  if (onKill) {
    auto fn = onKill;
    fn();
  }
}

// ---- Sequence ----

void SequenceTween::Recalculate() {
  float d = 0;
  // A child at 1 s with a delay of 0.5 and two loops of 1 s pushes the end to 3.5. Children whose
  // id no longer resolves are left out.
  for (auto& it : items)
    if (Tween* t = manager->Get(it.child)) d = std::max(d, it.start + t->delay + t->FullDuration());
  for (auto& c : calls) d = std::max(d, c.at);
  duration = d;
}

void SequenceTween::Apply(float p) {
  float pos = p * duration;
  if (pos < position && loopType == LoopType::Restart) {
    // A new loop: children and callbacks run again from the start.
    position = -1;
    for (auto& it : items) it.done = false;
  }
  float prev = position;
  for (auto& it : items) {
    Tween* t = manager->Get(it.child);
    if (!t || t->dead) continue;
    // A part whose target is gone dies with it, as a tween on its own does; the rest of the
    // sequence carries on.
    if (t->hasLifetime && !t->lifetime) {
      t->dead = true;
      continue;
    }
    float local = pos - it.start - t->delay;
    // A child begins only when its time comes. One that has started is still driven when local is
    // negative, and the clamp below puts it back at its start, as when a Yoyo sequence runs
    // backwards.
    if (local < 0 && !t->started) continue;
    if (!t->started) {
      t->started = true;
      t->Begin();
      if (t->onStart) t->onStart();
    }
    t->GotoElapsed(std::clamp(local, 0.0f, t->FullDuration()));
    if (t->onUpdate) t->onUpdate();
    // Children are not marked dead at their end, because a looping sequence plays them again; done
    // holds back a second onComplete until a restart clears it.
    if (local >= t->FullDuration() && !it.done) {
      it.done = true;
      if (t->onComplete) t->onComplete();
    }
  }
  // Callbacks after prev, up to and including pos, fire: one at 1.0 fires when a step lands there
  // and not again on the next. Moving backwards leaves the span empty.
  for (auto& c : calls)
    if (c.at <= pos && c.at > prev) c.fn();
  position = pos;
}

// Children are finished without completion: Apply reports onComplete as they reach their end, so
// only their onKill is left.
void SequenceTween::Finish(bool complete) {
  for (auto& it : items)
    if (Tween* t = manager->Get(it.child); t && !t->dead) {
      t->dead = true;
      t->Finish(false);
    }
  Tween::Finish(complete);
}

// ---- Manager ----

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenId TweenManager::Add(std::unique_ptr<Tween> t) {
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    // Tweens are held by pointer, so a callback that adds one can grow slots_ without moving the
    // tween being run.
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.tween = std::move(t);
  active_.push_back(index);
  return TweenId{index, s.generation};
}

Tween* TweenManager::Get(TweenId id) const {
  if (!id || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  return s.generation == id.generation ? s.tween.get() : nullptr;
}

TweenHandle TweenManager::MakeSequence() {
  auto s = std::make_unique<SequenceTween>();
  s->manager = this;
  s->ease = Ease::Linear;
  s->duration = 0;
  return TweenHandle(this, Add(std::move(s)));
}

// The timer is a sequence with no items whose duration is set by hand, and fn is its onComplete,
// so a kill without completion drops the call.
TweenHandle TweenManager::DelayedCall(float seconds, std::function<void()> fn, bool unscaled) {
  auto s = std::make_unique<SequenceTween>();
  s->manager = this;
  s->ease = Ease::Linear;
  s->duration = seconds;
  s->unscaled = unscaled;
  s->onComplete = std::move(fn);
  return TweenHandle(this, Add(std::move(s)));
}

// Compares the address and never follows it; null matches nothing, which spares tweens made
// without a target. A nested tween is stopped where it is, since its time belongs to the sequence,
// which carries on without it.
int TweenManager::KillTarget(const void* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  for (uint32_t i : active_) {
    Tween* t = slots_[i].tween.get();
    if (!t || t->dead || t->target != target) continue;
    if (complete && !t->nested) {
      if (!t->started) {
        t->started = true;
        t->Begin();
      }
      t->GotoElapsed(t->FullDuration() == std::numeric_limits<float>::infinity()
                         ? t->duration
                         : t->FullDuration());
    }
    t->dead = true;
    t->Finish(complete && !t->nested);
    ++n;
  }
  // Step keeps walking active_ and holds a tween pointer, so during a step the removal is left to
  // the Sweep at its end.
  if (!stepping_) Sweep();
  return n;
}

void TweenManager::KillAll(bool complete) {
  for (uint32_t i : active_) {
    Tween* t = slots_[i].tween.get();
    if (t && !t->dead) {
      // Marked before Finish, so a handler that uses a handle to this tween finds it inactive and
      // cannot finish it a second time.
      t->dead = true;
      t->Finish(complete);
    }
  }
  if (!stepping_) Sweep();
}

int TweenManager::activeCount() const {
  int n = 0;
  for (uint32_t i : active_)
    if (slots_[i].tween && !slots_[i].tween->dead) ++n;
  return n;
}

void TweenManager::Step(float dt, float unscaledDt) {
  stepping_ = true;
  size_t n = active_.size();  // tweens made during the step start next frame
  for (size_t k = 0; k < n; ++k) {
    Tween* t = slots_[active_[k]].tween.get();
    if (!t || t->dead || t->nested || t->paused) continue;
    if (t->hasLifetime && !t->lifetime) {
      t->dead = true;  // its target is gone: no completion
      continue;
    }
    float d = t->unscaled ? unscaledDt : dt;
    if (t->delayLeft > 0) {
      t->delayLeft -= d;
      if (t->delayLeft > 0) continue;
      // Time left over from the delay goes to the tween: 0.1 s of delay in a 0.25 s step leaves
      // 0.15 s to play.
      d = -t->delayLeft;
      t->delayLeft = 0;
    }
    if (!t->started) {
      t->started = true;
      t->Begin();
      if (t->onStart) t->onStart();
      // onStart may have killed it. The object is still there, since freeing waits for Sweep.
      if (t->dead) continue;
    }
    float e = t->elapsed + d;
    float full = t->FullDuration();
    t->GotoElapsed(std::min(e, full));
    if (t->onUpdate && !t->dead) t->onUpdate();
    if (e >= full && !t->dead) {
      t->dead = true;
      t->Finish(true);
    }
  }
  stepping_ = false;
  Sweep();
}

void TweenManager::Sweep() {
  size_t out = 0;
  for (size_t k = 0; k < active_.size(); ++k) {
    uint32_t i = active_[k];
    Slot& s = slots_[i];
    if (s.tween && s.tween->dead) {
      s.tween.reset();
      // A new generation makes old ids for this slot fail in Get, even after the slot is reused.
      ++s.generation;
      if (s.generation == 0) s.generation = 1;
      free_.push_back(i);
    } else {
      active_[out++] = i;
    }
  }
  active_.resize(out);
}

// ---- Handle ----

Tween* TweenHandle::get() const {
  if (!manager_) return nullptr;
  Tween* t = manager_->Get(id_);
  // Get still finds a dead tween until Sweep, so it is filtered here; the setters then quietly do
  // nothing.
  return t && !t->dead ? t : nullptr;
}

TweenHandle& TweenHandle::SetEase(Ease ease, float overshoot) {
  if (Tween* t = get()) {
    t->ease = ease;
    t->overshoot = overshoot;
  }
  return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (Tween* t = get()) {
    t->delay = seconds;
    // Step counts delayLeft down, while a sequence reads the untouched delay of its children.
    t->delayLeft = seconds;
  }
  return *this;
}
TweenHandle& TweenHandle::SetLoops(int count, LoopType type) {
  if (Tween* t = get()) {
    t->loops = count == 0 ? 1 : count;
    t->loopType = type;
  }
  return *this;
}
TweenHandle& TweenHandle::SetUnscaled(bool unscaled) {
  if (Tween* t = get()) t->unscaled = unscaled;
  return *this;
}
TweenHandle& TweenHandle::SetRelative(bool relative) {
  if (Tween* t = get()) t->relative = relative;
  return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> fn) {
  if (Tween* t = get()) t->onStart = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> fn) {
  if (Tween* t = get()) t->onUpdate = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
  if (Tween* t = get()) t->onComplete = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::OnKill(std::function<void()> fn) {
  if (Tween* t = get()) t->onKill = std::move(fn);
  return *this;
}
TweenHandle& TweenHandle::SetId(const void* target) {
  if (Tween* t = get()) t->target = target;
  return *this;
}

namespace {
SequenceTween* AsSequence(Tween* t) {
  if (t && t->IsSequence()) return static_cast<SequenceTween*>(t);
  if (t) LogError("Tween: Append/Join/Insert only work on sequences");
  return nullptr;
}
}  // namespace

TweenHandle& TweenHandle::Insert(float at, TweenHandle child) {
  SequenceTween* s = AsSequence(get());
  Tween* c = child.get();
  if (!s || !c || c == s) return *this;
  if (c->loops < 0) {
    LogError("Tween: an endless tween cannot go inside a sequence");
    return *this;
  }
  c->nested = true;
  s->items.push_back({at, child.id()});
  s->lastAppendStart = at;
  s->Recalculate();
  return *this;
}
TweenHandle& TweenHandle::Append(TweenHandle child) {
  SequenceTween* s = AsSequence(get());
  if (!s) return *this;
  return Insert(s->duration, child);
}
TweenHandle& TweenHandle::Join(TweenHandle child) {
  SequenceTween* s = AsSequence(get());
  if (!s) return *this;
  // After appending A of 1 s and B of 2 s, lastAppendStart is 1, so the joined child runs
  // alongside B.
  float at = s->lastAppendStart;
  Insert(at, child);
  s->lastAppendStart = at;
  return *this;
}
TweenHandle& TweenHandle::AppendInterval(float seconds) {
  if (SequenceTween* s = AsSequence(get())) {
    // Recalculate derives the duration from items and calls alone, so the pause needs an empty
    // call at its far end to count. A length of 2 with 0.5 added becomes 2.5.
    s->calls.push_back({s->duration + seconds, [] {}});
    s->lastAppendStart = s->duration;
    s->Recalculate();
  }
  return *this;
}
TweenHandle& TweenHandle::AppendCallback(std::function<void()> fn) {
  if (SequenceTween* s = AsSequence(get())) {
    // A callback at 0 must still fire on the first step, so it sits just past the start.
    s->calls.push_back({std::max(s->duration, 1e-6f), std::move(fn)});
    s->Recalculate();
  }
  return *this;
}
TweenHandle& TweenHandle::InsertCallback(float at, std::function<void()> fn) {
  if (SequenceTween* s = AsSequence(get())) {
    s->calls.push_back({std::max(at, 1e-6f), std::move(fn)});
    s->Recalculate();
  }
  return *this;
}

void TweenHandle::Kill(bool complete) {
  Tween* t = get();
  if (!t) return;
  if (complete) {
    if (!t->started) {
      t->started = true;
      t->Begin();
    }
    // An endless tween has no end to jump to, so only its handlers run.
    if (t->loops >= 0) t->GotoElapsed(t->FullDuration());
  }
  t->dead = true;
  t->Finish(complete);
}
void TweenHandle::Pause() {
  if (Tween* t = get()) t->paused = true;
}
void TweenHandle::Play() {
  if (Tween* t = get()) t->paused = false;
}
bool TweenHandle::IsActive() const {
  return get() != nullptr;
}
bool TweenHandle::IsPlaying() const {
  Tween* t = get();
  return t && !t->paused;
}
float TweenHandle::Duration(bool includeLoops) const {
  Tween* t = get();
  if (!t) return 0;
  return includeLoops ? t->FullDuration() : t->duration;
}
float TweenHandle::Elapsed() const {
  Tween* t = get();
  return t ? t->elapsed : 0;
}

// ---- Shortcuts ----

TweenManager& Tweens::Manager() {
  return App::Current()->tweens();
}

TweenHandle Tweens::Move(Transform* t, Vec3 to, float duration) {
  return Manager().To<Vec3>(
      t, Ref<Object>(t), [t] { return t->position(); }, [t](const Vec3& v) { t->SetPosition(v); },
      to, duration);
}
TweenHandle Tweens::LocalMove(Transform* t, Vec3 to, float duration) {
  return Manager().To<Vec3>(
      t, Ref<Object>(t), [t] { return t->localPosition(); },
      [t](const Vec3& v) { t->SetLocalPosition(v); }, to, duration);
}
TweenHandle Tweens::Scale(Transform* t, Vec3 to, float duration) {
  return Manager().To<Vec3>(
      t, Ref<Object>(t), [t] { return t->localScale(); },
      [t](const Vec3& v) { t->SetLocalScale(v); }, to, duration);
}
TweenHandle Tweens::Rotate(Transform* t, float degrees, float duration) {
  return Manager().To<float>(
      t, Ref<Object>(t), [t] { return t->rotation(); }, [t](const float& v) { t->SetRotation(v); },
      degrees, duration);
}
TweenHandle Tweens::LocalRotate(Transform* t, float degrees, float duration) {
  return Manager().To<float>(
      t, Ref<Object>(t), [t] { return t->localRotation(); },
      [t](const float& v) { t->SetLocalRotation(v); }, degrees, duration);
}

Vec3 QuadBezier(Vec3 p0, Vec3 p1, Vec3 p2, float t) {
  float u = 1 - t;
  return p0 * (u * u) + p1 * (2 * u * t) + p2 * (t * t);
}

TweenHandle Tweens::QuadBezierMove(Transform* t, Vec3 control, Vec3 end, float duration) {
  // Shared, because the setter and the onStart handler need the same point. It is filled when the
  // tween starts, after its delay; a further OnStart on the returned handle would replace that
  // step.
  auto start = std::make_shared<Vec3>();
  auto h = Manager().To<float>(
      t, Ref<Object>(t), [] { return 0.0f; },
      [t, start, control, end](const float& p) {
        t->SetPosition(QuadBezier(*start, control, end, p));
      },
      1.0f, duration);
  h.OnStart([t, start] { *start = t->position(); });
  return h;
}

TweenHandle Tweens::PathMove(Transform* t, std::vector<Vec3> waypoints, float duration) {
  auto pts = std::make_shared<std::vector<Vec3>>(std::move(waypoints));
  auto h = Manager().To<float>(
      t, Ref<Object>(t), [] { return 0.0f; },
      [t, pts](const float& p) {
        auto& v = *pts;
        if (v.size() < 2) {
          if (!v.empty()) t->SetPosition(v[0]);
          return;
        }
        float total = 0;
        for (size_t i = 1; i < v.size(); ++i) total += Vec3::Distance(v[i - 1], v[i]);
        // Progress is measured by length, not by waypoint: for points at 0, 3 and 4 on one axis,
        // 0.5 gives 2, two thirds along the first segment.
        float want = p * total;
        for (size_t i = 1; i < v.size(); ++i) {
          float seg = Vec3::Distance(v[i - 1], v[i]);
          if (want <= seg || i + 1 == v.size()) {
            t->SetPosition(Vec3::Lerp(v[i - 1], v[i], seg > 0 ? std::min(want / seg, 1.0f) : 1.0f));
            return;
          }
          want -= seg;
        }
      },
      1.0f, duration);
  // The path starts where the object is when the tween starts.
  h.OnStart([t, pts] { pts->insert(pts->begin(), t->position()); });
  return h;
}

TweenHandle Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue,
                          const void* target) {
  auto fn = std::make_shared<std::function<void(float)>>(std::move(onValue));
  return Manager().To<float>(
      target, Ref<Object>(), [from] { return from; }, [fn](const float& v) { (*fn)(v); }, to,
      duration);
}

TweenHandle Tweens::Sequence() {
  return Manager().MakeSequence();
}
TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> fn) {
  return Manager().DelayedCall(seconds, std::move(fn));
}
int Tweens::Kill(const void* target, bool complete) {
  return Manager().KillTarget(target, complete);
}

}  // namespace eng

namespace eng {

WaitWhile TweenHandle::operator co_await() const {
  return WaitForTween(*this);
}

// Ends on a kill as well as on completion, and at once for a handle already inactive. A paused
// tween still counts as active, so the wait goes on.
WaitWhile WaitForTween(TweenHandle tween) {
  return WaitWhile([tween] { return tween.IsActive(); });
}

}  // namespace eng
