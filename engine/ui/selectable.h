#pragma once
// Base of widgets that react to the pointer (buttons, toggles, input fields). It tints its target
// graphic by state (normal, highlighted, pressed, disabled), fading between tints, and is
// interactable only when its own switch and every canvas group above it allow.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/pointer_events.h"

namespace eng {

class Graphic;

struct ColorBlock {
  Color normalColor = Color::White();
  Color highlightedColor = Color::Rgba8(245, 245, 245);
  Color pressedColor = Color::Rgba8(200, 200, 200);
  Color selectedColor = Color::Rgba8(245, 245, 245);
  Color disabledColor = Color::Rgba8(200, 200, 200, 128);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // seconds
};

enum class Transition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Own switch and the canvas groups above.
  bool IsInteractable() const;

  Graphic* targetGraphic() const { return target_.get(); }
  void SetTargetGraphic(Graphic* g);
  Transition transition = Transition::ColorTint;
  ColorBlock colors;

  SelectionState currentState() const;
  bool isPointerDown() const { return pointerDown_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void ApplyTint(bool instant);

  bool interactable_ = true;
  Ref<Graphic> target_;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  Color shown_ = Color::White();
};

}  // namespace eng
