#pragma once
// A one-line (or multi-line) text entry. A tap focuses it and starts the platform's text input
// (the IME shows its candidates near the field); typed text, IME compositions (shown at the caret
// until committed), Backspace/Delete, Left/Right/Home/End and Ctrl+V (paste from the clipboard) are
// handled while focused. Return ends a one-line edit; tapping elsewhere ends it too.
#include <string>

#include "engine/core/callbacks.h"
#include "engine/ui/selectable.h"

namespace eng {

class Text;
class UiImage;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
 public:
  enum class LineType { SingleLine, MultiLine };

  const std::string& text() const { return text_; }
  // Replaces the text (cut to the character limit); notifies onValueChanged when it changed.
  void SetText(std::string utf8);
  void SetTextWithoutNotify(std::string utf8);

  Text* textComponent() const { return textComponent_.get(); }
  void SetTextComponent(Text* t);
  Graphic* placeholder() const { return placeholder_.get(); }
  void SetPlaceholder(Graphic* g);

  // Most code points kept; 0 for no limit.
  int characterLimit = 0;
  LineType lineType = LineType::SingleLine;
  bool readOnly = false;
  Color caretColor = Color::Rgba8(50, 50, 50);
  float caretWidth = 3;
  float caretBlinkRate = 0.85f;  // blinks per second

  Callbacks<const std::string&> onValueChanged;
  Callbacks<const std::string&> onEndEdit;

  bool isFocused() const { return focused_; }
  size_t caretPosition() const { return caret_; }  // code points
  void SetCaretPosition(size_t p);
  const std::string& composition() const { return composition_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Inserts at the caret as typing would (characters beyond the limit are dropped).
  void Insert(const std::string& utf8);

  void OnPointerClick(PointerEventData& e) override;
  void OnSelect() override;
  void OnDeselect() override;
  void OnUpdateSelected() override;

 protected:
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void Refresh();
  void Backspace();
  void DeleteForward();
  void Changed();

  std::string text_;
  std::string composition_;
  size_t caret_ = 0;
  bool focused_ = false;
  float blink_ = 0;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  Ref<UiImage> caretImage_;
};

}  // namespace eng
