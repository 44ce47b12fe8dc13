/*
 * Finds the pairs of colliders that overlap in a step and tells their handlers when a contact
 * begins, goes on or ends. Pairs come from a sweep along x, are sorted by serial and merged with
 * the previous step's list. The new list is stored before notices go out, because Touching reads
 * it to drop those whose pair a handler has broken. OnColliderGone takes a collider's pairs out of
 * the same list and sends their exits at once.
 */
#include "engine/world/trigger_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/world/collider2d.h"
#include "engine/world/rigidbody2d.h"
#include "engine/world/trigger_handler2d.h"
#include "engine/world/world_system.h"

namespace eng {

namespace {

enum class Notice { Enter, Stay, Exit };

struct Candidate {
  Rect aabb;
  Rigidbody2D* body;
  Collider2D* collider;
  bool trigger;
};

void NotifyObject(GameObject* go, Collider2D* other, Notice kind) {
  // An object that is going inactive or being destroyed hears nothing, whatever the order in
  // which its components are switched off.
  if (!go->activeInHierarchy() || go->destroyQueued()) return;
  for (auto* h : go->GetComponents<TriggerHandler2D>()) {
    auto* c = dynamic_cast<Component*>(h);
    // Checked right before the call, since an earlier handler in this loop may have switched this
    // one off.
    if (!c || !c->isActiveAndEnabled()) continue;
    switch (kind) {
      case Notice::Enter:
        h->OnTriggerEnter2D(other);
        break;
      case Notice::Stay:
        h->OnTriggerStay2D(other);
        break;
      case Notice::Exit:
        h->OnTriggerExit2D(other);
        break;
    }
  }
}

// Tells the handlers on `self`'s side (its object, and its body's object when different).
void NotifySide(Collider2D* self, Rigidbody2D* body, Collider2D* other, Notice kind) {
  GameObject* go = self->gameObject();
  NotifyObject(go, other, kind);
  if (body && body->gameObject() != go) NotifyObject(body->gameObject(), other, kind);
}

bool KeyLess(uint64_t a1, uint64_t b1, uint64_t a2, uint64_t b2) {
  return a1 != a2 ? a1 < a2 : b1 < b2;
}

}  // namespace

bool TriggerWorld::Touching(const Collider2D* a, const Collider2D* b) const {
  if (!a || !b) return false;
  // Step stores the lower serial first, so the arguments can come in either order.
  uint64_t ka = std::min(a->serial(), b->serial()), kb = std::max(a->serial(), b->serial());
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), std::pair{ka, kb},
                             [](const Contact& c, const std::pair<uint64_t, uint64_t>& k) {
                               return KeyLess(c.keyA, c.keyB, k.first, k.second);
                             });
  return it != contacts_.end() && it->keyA == ka && it->keyB == kb;
}

void TriggerWorld::Step(WorldSystem& world) {
  std::vector<Candidate> cands;
  cands.reserve(world.colliders.size());
  for (Collider2D* c : world.colliders) {
    Rigidbody2D* body = c->attachedRigidbody();
    if (body && !body->simulated()) continue;  // a body switched off takes its colliders along
    cands.push_back({c->bounds(), body, c, c->isTrigger()});
  }
  std::sort(cands.begin(), cands.end(),
            [](const Candidate& x, const Candidate& y) { return x.aabb.x < y.aabb.x; });

  std::vector<Contact> now;
  for (size_t i = 0; i < cands.size(); ++i) {
    const Candidate& p = cands[i];
    // Candidates are sorted by left edge, so the first one past p's right edge ends the scan: for
    // p from 0 to 2, a start at 2 is still tested and 2.1 stops.
    for (size_t j = i + 1; j < cands.size() && cands[j].aabb.x <= p.aabb.xMax(); ++j) {
      const Candidate& q = cands[j];
      if (p.body == q.body) continue;  // the same body, or neither has one
      if (!p.trigger && !q.trigger) continue;
      if (q.aabb.yMin() > p.aabb.yMax() || p.aabb.yMin() > q.aabb.yMax()) continue;
      if (!Overlaps(p.collider->worldShape(), q.collider->worldShape())) continue;
      Collider2D *a = p.collider, *b = q.collider;
      if (b->serial() < a->serial()) std::swap(a, b);
      now.push_back({a, b, a->serial(), b->serial()});
    }
  }
  std::sort(now.begin(), now.end(), [](const Contact& x, const Contact& y) {
    return KeyLess(x.keyA, x.keyB, y.keyA, y.keyB);
  });

  // Merge the old and new sorted lists into notices.
  struct Pending {
    // A handler may destroy a collider before its notice is read, so these are Refs, and a pair
    // with a null side is skipped.
    Ref<Collider2D> a, b;
    Notice kind;
  };
  std::vector<Pending> notices;
  size_t i = 0, j = 0;
  // Both lists share one key order, so the smaller head decides: old (1,2), (1,3) against new
  // (1,3), (2,3) gives Exit, Stay, Enter.
  while (i < contacts_.size() || j < now.size()) {
    bool takeOld = j == now.size() ||
                   (i < contacts_.size() &&
                    KeyLess(contacts_[i].keyA, contacts_[i].keyB, now[j].keyA, now[j].keyB));
    bool same = i < contacts_.size() && j < now.size() && contacts_[i].keyA == now[j].keyA &&
                contacts_[i].keyB == now[j].keyB;
    if (same) {
      notices.push_back({now[j].a, now[j].b, Notice::Stay});
      ++i, ++j;
    } else if (takeOld) {
      notices.push_back({contacts_[i].a, contacts_[i].b, Notice::Exit});
      ++i;
    } else {
      notices.push_back({now[j].a, now[j].b, Notice::Enter});
      ++j;
    }
  }
  contacts_ = std::move(now);

  // Handlers may disable or destroy colliders: an enter or stay is sent only while its pair
  // still stands, and both sides are looked up again each time.
  for (auto& n : notices) {
    Collider2D *a = n.a.get(), *b = n.b.get();
    if (!a || !b) continue;
    // An exit's pair is no longer in contacts_, so the Touching check would silence it.
    if (n.kind != Notice::Exit && !Touching(a, b)) continue;
    NotifySide(a, a->attachedRigidbody(), b, n.kind);
    // The first side's handlers may have led to OnColliderGone removing the pair and sending its
    // exits; the other side must not get an enter or stay after that.
    if (n.kind != Notice::Exit && !Touching(a, b)) continue;
    NotifySide(b, b->attachedRigidbody(), a, n.kind);
  }
}

void TriggerWorld::OnColliderGone(Collider2D* gone) {
  std::vector<Ref<Collider2D>> others;
  // Pairs leave the list before handlers run, so Touching is already false inside them and the
  // next Step sends no second exit.
  std::erase_if(contacts_, [&](const Contact& c) {
    if (c.a.get() == gone)
      others.push_back(c.b);
    else if (c.b.get() == gone)
      others.push_back(c.a);
    else
      return false;
    return true;
  });
  for (auto& ref : others) {
    Collider2D* other = ref.get();
    if (!other) continue;
    // `gone` must still be a valid object here, since its object and body are read and handlers
    // receive it.
    NotifySide(other, other->attachedRigidbody(), gone, Notice::Exit);
    NotifySide(gone, gone->attachedRigidbody(), other, Notice::Exit);
  }
}

}  // namespace eng
