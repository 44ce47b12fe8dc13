#pragma once
// Callbacks that outlive their object safely: the call is skipped once the object is gone.
//   button->onClick.Add(this, eng::WeakBind(this, &Panel::Close));
//   assets->LoadText(a, eng::WeakBind(this, [](Loader& self, const Handle& h) { self.Take(h); }));
// The object is held by a weak handle (Ref), so the callback never reaches freed memory; code that
// must run whether or not the object survives belongs outside the bound call.
#include <type_traits>
#include <utility>

#include "engine/core/object.h"

namespace eng {

// Calls `method` on `object` with the callback's arguments while `object` lives.
template <class T, class Class, class R, class... A>
requires std::is_base_of_v<Class, T>
auto WeakBind(T* object, R (Class::*method)(A...)) {
  return [ref = Ref<T>(object), method](auto&&... args) {
    if (T* o = ref.get()) (o->*method)(std::forward<decltype(args)>(args)...);
  };
}

// Calls `fn(object, args...)` while `object` lives.
template <class T, class Fn>
requires(!std::is_member_function_pointer_v<Fn>) auto WeakBind(T* object, Fn fn) {
  return [ref = Ref<T>(object), fn = std::move(fn)](auto&&... args) mutable {
    if (T* o = ref.get()) fn(*o, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace eng
