#pragma once
// The singleton registry. Managers are scene components reached through a class-wide slot. The
// slot is a weak handle, so a destroyed manager reads as none and the next live one can claim it.
//
//   first wins (YaSingleMono<T>, ClaimFirst): a newcomer while a live one is registered stays
//       alive but unregistered;
//   latest wins (ClaimLatest): every newcomer takes the slot over;
//   self-destroying (ClaimOrDestroy): a newcomer while a live one is registered destroys its own
//       object.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

template <class T>
bool ClaimFirst(eng::Ref<T>& slot, T* self) {
  if (slot && slot.get() != self) return false;
  slot = self;
  return true;
}

template <class T>
void ClaimLatest(eng::Ref<T>& slot, T* self) {
  slot = self;
}

template <class T>
bool ClaimOrDestroy(eng::Ref<T>& slot, T* self) {
  if (slot && slot.get() != self) {
    eng::GameObject::Destroy(self->gameObject());
    return false;
  }
  slot = self;
  return true;
}

// Generic base of component managers whose slot is `Instance` and the first live one wins.
// Subclasses that override Awake call YaSingleMono<T>::Awake() first.
template <class T>
class YaSingleMono : public eng::Component {
 public:
  static inline eng::Ref<T> Instance;

 protected:
  void Awake() override { ClaimFirst(Instance, static_cast<T*>(this)); }
};
