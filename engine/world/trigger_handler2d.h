#pragma once
// Implemented by components that want trigger notices; derive from it beside Component:
//   class Doorway : public Component, public TriggerHandler2D { void OnTriggerEnter2D(...)
//   override; };
// Notices go to the live components of the collider's object and, when different, of the object
// holding its Rigidbody2D. `other` is the collider on the other side.
namespace eng {

class Collider2D;

class TriggerHandler2D {
 public:
  virtual ~TriggerHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

}  // namespace eng
